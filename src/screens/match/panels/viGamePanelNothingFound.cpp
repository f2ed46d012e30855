/*
 * Binds the title and text of a notice card, fills them with localized strings and plays its entry
 * and exit timelines. The factory sets no texts; setLocalization does, called from
 * GamePanels::SetData, so that call belongs before playIntro.
 */
#include "screens/match/panels/viGamePanelNothingFound.h"

#include "engine/Create.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"

const tavlo2::LayoutContract& viGamePanelNothingFound::contract() {
  static const tavlo2::LayoutContract notice{
      "", {{kCardTag}, {kCardTag, kTitleTag}, {kCardTag, kTextTag}}, {"intro", "outro"}};
  return notice;
}

engine::RefPtr<viGamePanelNothingFound> viGamePanelNothingFound::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viGamePanelNothingFound> notice = engine::createRef<viGamePanelNothingFound>();
  notice->wrap(node, &contract(), "nothing-found notice " + node->getName());
  notice->checkTimelines(node, contract(), {});
  // Only the two labels are kept; the card has no field of its own.
  notice->bind({kCardTag});
  notice->title = notice->bind<QenUILabel>({kCardTag, kTitleTag});
  notice->text = notice->bind<QenUILabel>({kCardTag, kTextTag});
  return notice;
}

void viGamePanelNothingFound::setLocalization() {
  if (title) title->setString(Localization::ReadString("boardhdr_grace-noword"));
  if (text) text->setString(Localization::ReadString("boardlbl_grace-noworddesc"));
}

void viGamePanelNothingFound::playIntro() { runAnimation("intro"); }

void viGamePanelNothingFound::playOutro() { runAnimation("outro"); }
