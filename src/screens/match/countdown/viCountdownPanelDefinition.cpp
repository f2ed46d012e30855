/*
 * Fills the countdown's mode panel with either the chosen mode's title and description or a random
 * word and its meaning. createWithNode wraps the layout's node and binds the four labels; the
 * countdown then calls setData on each visit and may follow it with setWordTip, which starts its
 * own timeline. A mode's opening is started by the countdown instead.
 */
#include "screens/match/countdown/viCountdownPanelDefinition.h"

#include "engine/Create.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRTipList.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"

namespace {
struct ModeTexts {
  const char* title;
  const char* description;
};
// Indexed by game type minus 1: type 4 reads the last row.
constexpr ModeTexts kModeTexts[] = {{"gamemodeshdr_classic", "gamemodeslbl_classic-desc"},
                                    {"gamemodeshdr_rational", "gamemodeslbl_rational-desc"},
                                    {"gamemodeshdr_idealist", "gamemodeslbl_idealist-desc"},
                                    {"gamemodeshdr_marginal", "gamemodeslbl_marginal-desc"}};
}  // namespace

const tavlo2::LayoutContract& viCountdownPanelDefinition::contract() {
  // Each intro needs an outro with the same ending, because the countdown builds the outro's name
  // from the opening it played.
  static const tavlo2::LayoutContract panel{
      "",
      {{kTitleTag}, {kDescriptionTag}, {kWordTag}, {kMeaningTag}},
      {"introClassic", "outroClassic", "introRational", "outroRational", "introIdealistic", "outroIdealistic",
       "introSurvival", "outroSurvival", "introDefinition", "outroDefinition"}};
  return panel;
}

engine::RefPtr<viCountdownPanelDefinition> viCountdownPanelDefinition::createWithNode(engine::Node* node) {
  // Without a node there is no panel, and callers must allow for a null one.
  if (!node) return nullptr;
  engine::RefPtr<viCountdownPanelDefinition> panel = engine::createRef<viCountdownPanelDefinition>();
  panel->wrap(node, &contract(), "countdown mode panel");
  panel->checkTimelines(node, contract(), {});
  panel->title = panel->bind<QenUILabel>({kTitleTag});
  panel->description = panel->bind<QenUILabel>({kDescriptionTag});
  panel->word = panel->bind<QenUILabel>({kWordTag});
  panel->meaning = panel->bind<QenUILabel>({kMeaningTag});
  return panel;
}

QenUILabel* viCountdownPanelDefinition::getLabel(int tag) const {
  switch (tag) {
    case kTitleTag:
      return title;
    case kDescriptionTag:
      return description;
    case kWordTag:
      return word;
    case kMeaningTag:
      return meaning;
    default:
      return nullptr;
  }
}

void viCountdownPanelDefinition::setData() { setLocalization(); }

void viCountdownPanelDefinition::setLocalization() {
  const int type = static_cast<int>(GameManager::getInstance()->getGameType());
  // A type outside the table leaves the labels with the texts they had.
  if (type < 1 || type > 4) return;
  const ModeTexts& texts = kModeTexts[type - 1];
  if (title) title->setString(Localization::ReadString(texts.title));
  if (description) description->setString(Localization::ReadString(texts.description));
}

bool viCountdownPanelDefinition::setWordTip() {
  QenJRTipList* tips = QenJRTipList::getLastData();
  // Returns before touching labels or timelines, so the caller can still play the mode's opening.
  if (!tips || tips->getTips().empty()) return false;
  runAnimation("introDefinition");
  QenJRTipItem* tip = tips->getRandom();
  // A null tip blanks the labels, yet the method returns true because the timeline is already
  // running.
  if (word) word->setString(tip ? tip->word : "");
  if (meaning) meaning->setString(tip ? tip->meaning : "");
  return true;
}
