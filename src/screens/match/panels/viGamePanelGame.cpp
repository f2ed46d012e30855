/*
 * Shows the score, the hidden-word counts or their teaser, the completion meter and the mode
 * badge, and passes timer refreshes on to the countdown timer. createWithNode binds the nodes and
 * subscribes to two events: a score update redraws the numbers through Update, while a state
 * change goes to StateHandler, which shows, animates or hides parts of the panel. SetData chooses
 * between counts and teaser; showStats only applies that choice, so hiding and showing again does
 * not change it.
 */
#include "screens/match/panels/viGamePanelGame.h"

#include <cstdlib>

#include "app/HDevice.h"
#include "app/ScreenPorts.h"
#include "economy/Inventory.h"
#include "engine/Create.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {
bool isProPlayer() {
  Inventory* inventory = QenJRUserInfo::getLastData()->getInventory();
  return inventory && inventory->GetDouble("sPro") == 1;
}
}  // namespace

const tavlo2::LayoutContract& viGamePanelGame::contract() {
  static const tavlo2::LayoutContract panel = [] {
    tavlo2::LayoutContract made{"",
                                {{kHiddenBlockTag},
                                 {kHiddenBlockTag, kBlockTitleTag},
                                 {kHiddenBlockTag, kBadgeTag},
                                 {kScoreTitleTag},
                                 {kScoreTag},
                                 {kMaximumTag},
                                 {kTeaserTag},
                                 {kTeaserTag, kTeaserTitleTag},
                                 {kTeaserTag, kTeaserTextTag},
                                 {kMeterBackTag},
                                 {kMeterBackTag, kMeterTag},
                                 {kMissionTag},
                                 {kTimerTag}},
                                {}};
    for (int k = 0; k < 8; ++k) made.tags.push_back({kHiddenBlockTag, kFirstCountTag + k});
    return made;
  }();
  return panel;
}

engine::RefPtr<viGamePanelGame> viGamePanelGame::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viGamePanelGame> panel = engine::createRef<viGamePanelGame>();
  panel->wrap(node, &contract(), "game panel " + node->getName());
  panel->hiddenBlock = panel->bind({kHiddenBlockTag});
  panel->blockTitle = panel->bind<QenUILabel>({kHiddenBlockTag, kBlockTitleTag});
  for (int k = 0; k < 8; ++k)
    panel->counts[static_cast<std::size_t>(k)] =
        panel->bind<QenUILabel>({kHiddenBlockTag, kFirstCountTag + k});
  panel->badge = panel->bind({kHiddenBlockTag, kBadgeTag});
  panel->scoreTitle = panel->bind<QenUILabel>({kScoreTitleTag});
  panel->score = panel->bind<QenUILabel>({kScoreTag});
  panel->maximum = panel->bind<QenUILabel>({kMaximumTag});
  // The teaser's labels are bound before its button takes the block's place.
  panel->teaserTitle = panel->bind<QenUILabel>({kTeaserTag, kTeaserTitleTag});
  panel->teaserText = panel->bind<QenUILabel>({kTeaserTag, kTeaserTextTag});
  if (panel->teaserTitle) panel->teaserTitle->setFontSize(panel->teaserTitle->getFontSize() - 2);
  if (engine::Node* teaser = panel->bind({kTeaserTag})) {
    panel->teaserButton = panel->bindWidget<QenUIButton>({kTeaserTag});
    // Where a button was made it stands in for the plain node, so visibility changes must go to
    // it; otherwise the original node is kept.
    panel->teaserNode = panel->teaserButton ? static_cast<engine::Node*>(panel->teaserButton) : teaser;
    if (panel->teaserButton) {
      // A plain pointer, since a counted reference held by the panel's own button could keep the
      // panel alive.
      viGamePanelGame* self = panel.get();
      panel->teaserButton->callback = [self] { self->noHintsPopUpClick(); };
    }
  }
  panel->meterBack = panel->bind({kMeterBackTag});
  panel->meter = panel->bind({kMeterBackTag, kMeterTag});
  if (panel->meter) {
    // RefreshScoreMeter changes the width later; with the anchor left out of the placement, that
    // does not shift where the bar starts.
    panel->meter->setIgnoreAnchorPointForPosition(true);
    panel->meter->setVisible(false);
  }
  panel->mission = panel->bind({kMissionTag});
  panel->timer = viGameCountdownTimer::createWithNode(panel->bind({kTimerTag}));

  viGamePanelGame* self = panel.get();
  panel->events.on(tavlo2::ev::kScoreUpdate, [self] { self->Update(); });
  panel->events.on(tavlo2::ev::kStateChanged, [self](int code) { self->StateHandler(code); });
  return panel;
}

// The event handlers hold a plain pointer to this panel, so they are dropped before its members
// go.
viGamePanelGame::~viGamePanelGame() { events.clear(); }

void viGamePanelGame::setLocalization() {
  const std::string hidden = Localization::ReadString("boardlbl_hiddenwords");
  if (blockTitle) blockTitle->setString(hidden);
  if (teaserTitle) teaserTitle->setString(hidden);
  if (teaserText) teaserText->setString(Localization::ReadString("boardlbl_nonpro-hiddenwordsdesc"));
  if (scoreTitle) scoreTitle->setString(Localization::ReadString("boardlbl_score"));
}

void viGamePanelGame::SetData() {
  setLocalization();
  // Decided afresh at each call: a player without pro and above level 3 gets the teaser about half
  // the time.
  teaserShown = !isProPlayer() && (lrand48() % 2 == 1) && QenJRUserInfo::getLastData()->GetLevel() > 3;
  if (teaserButton) teaserButton->setEnabled(teaserShown);
  showStats(true);
}

// At most one of teaser and counts is visible, and with shown false both are hidden. The badge
// sits in the hidden-words block and goes with it.
void viGamePanelGame::showStats(bool shown) {
  for (engine::Node* node : {static_cast<engine::Node*>(scoreTitle), static_cast<engine::Node*>(score),
                             static_cast<engine::Node*>(maximum), meterBack}) {
    if (node) node->setVisible(shown);
  }
  if (teaserNode) teaserNode->setVisible(shown && teaserShown);
  if (hiddenBlock) hiddenBlock->setVisible(shown && !teaserShown);
}

void viGamePanelGame::noHintsPopUpClick() {
  // Checked again at the click, since the player may have become pro after the teaser was chosen.
  if (!isProPlayer()) app::screens().showInformation(tavlo2::infoPopup::kProHint);
}

QenUILabel* viGamePanelGame::getCountLabel(int letters) const {
  if (letters < 3 || letters > 10) return nullptr;
  // Label 241 + k counts the words of 10 - k letters.
  return counts[static_cast<std::size_t>(10 - letters)];
}

void viGamePanelGame::Update() {
  GameManager* manager = GameManager::getInstance();
  if (maximum) maximum->setString(C::CSFI(manager->getGameMaxXP()));
  if (score) score->setString(C::CSFI(manager->getGameXP()));
  RefreshWordCounts();
  RefreshScoreMeter();
}

void viGamePanelGame::RefreshWordCounts() {
  const auto& hidden = GameManager::getInstance()->getHiddenWordCounts();
  for (int letters = 3; letters <= 10; ++letters) {
    QenUILabel* label = getCountLabel(letters);
    if (!label) continue;
    // This list runs from short to long and the labels from long to short: words of 9 letters are
    // hidden[6] but counts[1]. A length with none left is shown blank rather than as 0.
    const int count = hidden[static_cast<std::size_t>(letters - 3)];
    label->setString(count == 0 ? std::string() : C::CSFI(count));
  }
}

void viGamePanelGame::RefreshScoreMeter() {
  if (!meter || !meterBack) return;
  float p = GameManager::getInstance()->getComplatePercent();
  // A small gain must still be visible: 0.01 is raised to 0.05, which on a back 200 wide gives 10.
  // Exactly 0 is left alone, so the meter can be hidden below.
  if (p > 0 && p < kSmallestShare) p = kSmallestShare;
  float w = p * meterBack->getContentSize().width;
  const int type = H::getScreenType();
  // On a back 100 wide, 0.05 gives only 5, so these screens draw 8.
  if ((type == 4 || type == 5) && w > 0 && w < kSmallestWidth) w = kSmallestWidth;
  meter->setVisible(p != 0);
  meter->setContentSize({w, meter->getContentSize().height});
}

void viGamePanelGame::StartGameAnimations() {
  switch (GameManager::getInstance()->getGameType()) {
    case gameType::Classic:
      tavlo2::timeline::run(badge, "classic");
      break;
    case gameType::Rational:
      tavlo2::timeline::run(badge, "rational");
      break;
    case gameType::Survival:
      tavlo2::timeline::run(badge, "survival");
      break;
    case gameType::Idealist: {
      const auto& hidden = GameManager::getInstance()->getHiddenWordCounts();
      // Takes the longest length that still has hidden words: with none of 10 or 9 but some of 8,
      // the badge plays idealist8. If nothing from 7 up is left, no timeline is run.
      for (int letters = 10; letters >= 7; --letters) {
        if (hidden[static_cast<std::size_t>(letters - 3)] == 0) continue;
        std::string timeline = "idealist";
        timeline += std::to_string(letters);
        tavlo2::timeline::run(badge, timeline);
        break;
      }
      break;
    }
  }
}

void viGamePanelGame::StateHandler(int code) {
  switch (code) {
    case tavlo2::gameState::kPlayBegins:
      showStats(true);
      Update();
      StartGameAnimations();
      // The contract lists no timelines for this panel, so the intro and the outro are optional
      // and are looked up first.
      if (hasAnimation("intro")) runAnimation("intro");
      break;
    // The score and the counts leave with the play phase; the timer stays.
    case tavlo2::gameState::kPlayOver:
      if (hasAnimation("outro")) runAnimation("outro");
      break;
    case tavlo2::gameState::kGamePanelsOut:
      showStats(false);
      break;
    default:
      break;
  }
}

void viGamePanelGame::RefreshTimer(double shown, double full, int kind) {
  // -1 tells the timer there is no Survival time, so it shows the plain time.
  if (timer) timer->setTime(shown, full, kind, -1);
}

void viGamePanelGame::RefreshTimer(double shown, double full, int kind, double survivalLeft) {
  if (timer) timer->setTime(shown, full, kind, survivalLeft);
}
