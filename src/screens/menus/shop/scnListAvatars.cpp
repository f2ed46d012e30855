#include "screens/menus/shop/scnListAvatars.h"

#include "app/HState.h"
#include "app/HostBridge.h"
#include "screens/menus/shop/viAvatarMain.h"
#include "screens/menus/shop/viPanelShop.h"
#include "text/Localization.h"
#include "ui/events/GameCodes.h"

const tavlo2::LayoutContract& scnListAvatars::contract() {
  static const tavlo2::LayoutContract avatars{"18_listavatar",
                                              {{kHeaderTag}, {kBalanceTag}, {kScrollPlaceTag}, {kGridTag}},
                                              {"intro", "reoutro", "reintro"}};
  return avatars;
}

void scnListAvatars::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnListAvatars;
  engine::Node* place = bind({kScrollPlaceTag});
  engine::Node* gridNode = bind({kGridTag});
  if (place && gridNode) {
    // The grid scrolls inside the place the layout keeps for it; the place's timelines
    // move the scroll view with it.
    engine::RefPtr<engine::Node> keep(gridNode);
    gridNode->removeFromParent(false);
    scroll_ = engine::ScrollView::create(place->getContentSize(), gridNode);
    scroll_->setDirection(engine::ScrollView::Direction::Vertical);
    scroll_->setBounceable(false);
    scroll_->setTag(kScrollTag);
    scroll_->setContainerSize(gridNode->getContentSize());
    place->addChild(scroll_.get());
    // The first tier at the top.
    scroll_->setContentOffset(scroll_->minContainerOffset());
  }
  grid_ = viAvatarMain::createWithNode(gridNode, scroll_.get(), this);
  InitHeader();
  balances_ = viPanelShop::createWithNode(bind({kBalanceTag}));
  if (balances_) balances_->runAnimation("nobuttun");
}

void scnListAvatars::SetData() {
  H::isWooden = true;
  analyticsLogScreen("Avatars");
  if (header) header->setLblDescription(Localization::ReadString("shophdr_avatars"));
  if (balances_) balances_->SetData();
  if (grid_) grid_->SetData();
}

void scnListAvatars::onEnter() {
  const bool comingBack = !firstEnter;
  QenUIVCWithHeader::onEnter();
  // "reoutro" took the grid away before the detail opened; it comes back the same way.
  if (comingBack && hasAnimation("reintro")) runAnimation("reintro");
}
