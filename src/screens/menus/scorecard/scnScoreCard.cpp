/*
 * Sets up a screen on which a long statistics sheet scrolls inside a fixed area, beneath a header
 * and beside a balance panel. FirstInit loads the layout, wraps the sheet's node in a
 * viScoreCardMain and moves that node out of the layout into a vertical scroll view of the area's
 * size. SetData then fills header, sheet and balances, so it depends on FirstInit having run, and
 * it skips a part that was not created.
 */
#include "screens/menus/scorecard/scnScoreCard.h"

#include "app/HState.h"
#include "app/HostBridge.h"
#include "screens/menus/scorecard/viScoreCardMain.h"
#include "screens/menus/shop/viPanelShop.h"
#include "text/Localization.h"
#include "ui/TimelineAccess.h"
#include "ui/events/GameCodes.h"

const tavlo2::LayoutContract& scnScoreCard::contract() {
  static const tavlo2::LayoutContract card{
      "09_scorecard", {{kHeaderTag}, {kSheetTag}, {kAreaTag}, {kBalanceTag}}, {"intro"}};
  return card;
}

void scnScoreCard::FirstInit() {
  engine::Node* root = loadLayout(contract());
  screenId = tavlo2::screenId::scnScoreCard;
  mainPanel = viScoreCardMain::createWithNode(bind({kSheetTag}));
  engine::Node* area = bind({kAreaTag});
  if (mainPanel && area) {
    engine::Node* sheet = mainPanel->getNode();
    // Holds the sheet across the move: removeFromParent gives up the parent's reference before the
    // scroll view takes the node.
    engine::RefPtr<engine::Node> keep(sheet);
    sheet->removeFromParent(false);
    sheet->setAnchorPoint({0, 0});
    sheet->setPosition({0, 0});
    // The area marks what is seen; the sheet is what scrolls.
    engine::RefPtr<engine::ScrollView> view = engine::ScrollView::create(area->getContentSize(), sheet);
    view->setDirection(engine::ScrollView::Direction::Vertical);
    view->setBounceable(false);
    view->setContainerSize(sheet->getContentSize());
    view->setPosition(area->getPosition());
    // The view takes the area's position and drawing order, so it appears where the layout put the
    // area.
    root->addChild(view.get(), area->getLocalZOrder(), kScrollTag);
    // The sheet reads from its top.
    view->setContentOffset(view->minContainerOffset());
    scrollView = view.get();
  }
  InitHeader();
  engine::Node* balances = bind({kBalanceTag});
  shopPanel = viPanelShop::createWithNode(balances);
  // Shown as the shop shows it: the balances without a way into the shop.
  tavlo2::timeline::run(balances, "nobuttun");
}

void scnScoreCard::SetData() {
  H::isWooden = true;
  analyticsLogScreen("Scorecard");
  setLocalization();
  if (mainPanel) mainPanel->SetData();
  if (shopPanel) shopPanel->SetData();
}

void scnScoreCard::setLocalization() {
  if (header) header->setLblDescription(Localization::ReadString("scorecardheader"));
}
