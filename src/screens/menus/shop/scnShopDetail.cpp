/*
 * Shows one avatar product large and sells it. FirstInit binds the nodes that AssignData later
 * fills from the product, along with the buy button's state: owned, too dear or on sale. A
 * purchase goes through M, and its success comes back as the kAvatarBought event; avatarBought
 * then shows the owned state and emits kBoughtFromDetails for the slot that opened the screen.
 */
#include "screens/menus/shop/scnShopDetail.h"

#include "economy/M.h"
#include "screens/menus/shop/viAvatarMain.h"
#include "screens/menus/shop/viPanelShop.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

const tavlo2::LayoutContract& scnShopDetail::contract() {
  static const tavlo2::LayoutContract detail{
      "20_shopdetail",
      {{kHeaderTag}, {kBalanceTag}, {kPortraitTag}, {kBadgeTag}, {kDescriptionTag}, {kBuyTag}},
      {"intro"}};
  return detail;
}

void scnShopDetail::FirstInit() {
  loadLayout(contract());
  screenId = tavlo2::screenId::scnShopDetail;
  balances_ = viPanelShop::createWithNode(bind({kBalanceTag}));
  if (balances_) balances_->runAnimation("nobuttun");
  description_ = bind<QenUILabel>({kDescriptionTag});
  const engine::Node* buyNode = find({kBuyTag});
  // Taken before bindWidget, which may put the button in the node's place; 0 if the layout has no
  // such node.
  const int buyZ = buyNode ? buyNode->getLocalZOrder() : 0;
  buy_ = bindWidget<QenUIButton>({kBuyTag});
  if (buy_) {
    buy_->setLocalZOrder(buyZ);  // above the card, where the layout draws it
    buy_->callback = [this] { btnBuyClick(); };
  }
  badge_ = bind({kBadgeTag});
  portrait_ = bind({kPortraitTag});
  InitHeader();
}

void scnShopDetail::SetData() {
  if (balances_) balances_->SetData();
}

void scnShopDetail::AssignData(Product* product) {
  product_ = product;
  // A null product is stored all the same, which makes btnBuyClick do nothing.
  if (!product) return;
  const std::string avatar = C::CSFI(product->amount);
  if (QenUIHelper::hasSequence(portrait_, avatar)) tavlo2::timeline::run(portrait_, avatar);
  if (header) header->setLblDescription(product->itemName);
  if (badge_) badge_->setVisible(product->badge);
  if (description_) description_->setString(Localization::ReadString("shopdetail_avatardesc"));
  if (!buy_) return;
  if (QenUILabel* caption = buy_->getLabel(0))
    caption->setString(Localization::ReadString("shopbtn_avatarbuy"));
  if (QenUILabel* price = buy_->getLabel(1)) price->setString(C::CSFD(static_cast<long>(product->price)));
  // Ownership is tested before the balance, so an owned avatar shows as owned even when the player
  // could not afford its price now.
  if (viAvatarListButton::owns(product)) {
    ownedState();
  } else if (!M::getInstance()->checkBalance(product)) {
    buy_->runAnimation("nofunds");
    buy_->setEnabled(false);
  } else {
    buy_->setEnabled(true);
    buy_->runAnimation("idle");
  }
}

void scnShopDetail::btnBuyClick() {
  if (!product_) return;
  // Subscribed before the purchase is started, so that an event sent from within BuyAvatar is not
  // missed.
  events.on(tavlo2::ev::kAvatarBought, [this] { avatarBought(); });
  M::getInstance()->BuyAvatar(product_.get());
}

void scnShopDetail::ownedState() {
  if (!buy_) return;
  buy_->setEnabled(false);
  buy_->runAnimation("owned");
}

void scnShopDetail::avatarBought() {
  ownedState();
  // Ends the subscription made in btnBuyClick, so purchases announced later no longer reach this
  // screen.
  events.off(tavlo2::ev::kAvatarBought);
  tavlo2::emit(tavlo2::ev::kBoughtFromDetails);
}
