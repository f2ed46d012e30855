/*
 * Turns the product list into a grid of avatar slots that sell directly or open a detail screen.
 * viAvatarMain picks out the avatar products and hands them to its slots in order, with null for
 * the slots left over. A slot works out its unlock level, and Process then sets the lock, the
 * price and the button states from the player's level, inventory and balance. Purchases run
 * through M; the kAvatarBought and kBoughtFromDetails events lead back to Process, which reads the
 * current data again.
 */
#include "screens/menus/shop/viAvatarMain.h"

#include "app/HostBridge.h"
#include "economy/HBenefits.h"
#include "economy/Inventory.h"
#include "economy/M.h"
#include "engine/Create.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "screens/menus/shop/scnShopDetail.h"
#include "screens/menus/shop/viShopButton.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIViewController.h"
#include "ui/TimelineAccess.h"
#include "ui/events/Events.h"

namespace {
constexpr int kAvatarProductType = 2;
}

// ---- one slot ------------------------------------------------------------------------

const tavlo2::LayoutContract& viAvatarListButton::contract() {
  static const tavlo2::LayoutContract slot{
      "",
      {{kPortraitTag}, {kBadgeTag}, {kNameTag}, {kLevelWordTag}, {kLevelTag}, {kBuyTag}},
      {"locked", "lockednew", "available", "availablenew"}};
  return slot;
}

engine::RefPtr<viAvatarListButton> viAvatarListButton::createWithNode(engine::Node* node, int slotNumber,
                                                                      engine::ScrollView* scroll,
                                                                      QenUIViewController* screen) {
  // Without a node there is no slot; the grid keeps the null and its SetData passes over it.
  if (!node) return nullptr;
  engine::RefPtr<viAvatarListButton> slot = engine::createRef<viAvatarListButton>();
  slot->slotNumber_ = slotNumber;
  slot->screen_ = screen;
  slot->wrap(node, &contract(), "avatar slot " + std::to_string(slotNumber));
  slot->checkTimelines(node, contract(), {});
  slot->portrait_ = slot->bind({kPortraitTag});
  slot->badge_ = slot->bind({kBadgeTag});
  slot->name_ = slot->bind<QenUILabel>({kNameTag});
  slot->levelWord_ = slot->bind<QenUILabel>({kLevelWordTag});
  slot->level_ = slot->bind<QenUILabel>({kLevelTag});
  // The buy button first: the slot's button then takes the node's place with it inside.
  if (engine::Node* buy = slot->bind({kBuyTag})) slot->buyButton_ = viShopButton::createWithNode(buy, scroll);
  slot->slotButton_ = viShopButton::createWithNode(node, scroll);
  // The callbacks capture a plain pointer. A counted reference in the event handler would sit
  // inside the slot's own events and keep the slot alive for good. The slot must therefore live as
  // long as its buttons can call it, which the grid's references provide for.
  viAvatarListButton* raw = slot.get();
  if (raw->buyButton_) raw->buyButton_->callback = [raw] { raw->btnBuyClick(); };
  if (raw->slotButton_) {
    raw->slotButton_->callback = [raw] { raw->btnDetailClick(); };
    // A touch on the buy button is the buy button's alone.
    raw->slotButton_->leavesTouchAt = [raw](engine::Vec2 world) {
      viShopButton* buy = raw->buyButton_;
      // A hidden buy button, as on a locked slot, claims no touches, so they stay with the slot's
      // button.
      if (!buy || !buy->isVisible() || !buy->getParent()) return false;
      // The touch arrives in world coordinates while the bounding box is in the parent's space,
      // hence the conversion.
      return buy->getBoundingBox().containsPoint(buy->getParent()->convertToNodeSpace(world));
    };
  }
  // The event carries no product, so a slot checks its own ownership and balance again whichever
  // avatar was bought.
  slot->events.on(tavlo2::ev::kAvatarBought, [raw] { raw->avatarBought(); });
  return slot;
}

int viAvatarListButton::unlockLevelOf(const Product* product) {
  if (!product) return 0;
  const benefitType benefit = H::GetBenefitType(product->requiredBenefit);
  // Level 0 means no lock: Process locks a slot only while the player's level is below this value.
  if (benefit == 0) return 0;
  return QenJRLevelList::GetLevelForBenefit(benefit);
}

bool viAvatarListButton::owns(const Product* product) {
  Inventory* inventory = QenJRUserInfo::getLastData()->getInventory();
  // The inventory key is the avatar id as text, taken from the product's amount: a product with
  // amount 5 is owned when the entry for 5 is exactly 1.
  return product && inventory && inventory->GetDouble(C::CSFI(product->amount)) == 1;
}

void viAvatarListButton::AssignData(Product* product) {
  // The slot's button has taken the node's place with the node inside it, so showing and hiding
  // must act on the button; the bare node is used only when there is no button.
  engine::Node* shown = slotButton_ ? static_cast<engine::Node*>(slotButton_) : getNode();
  // Stored before the null test, so that an emptied slot drops its old product and its click and
  // event handlers return early.
  product_ = product;
  if (!product) {
    if (shown) shown->setVisible(false);
    return;
  }
  if (shown) shown->setVisible(true);
  if (badge_) badge_->setVisible(product->badge);
  // Has to be set before Process, which compares the player's level with it.
  unlockLevel_ = unlockLevelOf(product);
  if (name_) name_->setString(product->itemName);
  Process();
}

// Sets the whole look anew on each call, so it can be repeated after a purchase or a change of
// level or balance.
void viAvatarListButton::Process() {
  if (!product_) return;
  // The portrait follows the product's avatar id, also behind the lock (seen veiled); an id
  // the game has no picture for keeps the default portrait.
  const std::string avatar = C::CSFI(product_->amount);
  if (QenUIHelper::hasSequence(portrait_, avatar)) tavlo2::timeline::run(portrait_, avatar);
  // With an unlock level of 5, a player at level 4 finds the slot locked and one at level 5 finds
  // it open.
  const bool locked = QenJRUserInfo::getLastData()->GetLevel() < unlockLevel_;
  if (locked) {
    runAnimation(product_->badge ? "locked" : "lockednew");
    if (levelWord_) levelWord_->setString(Localization::ReadString("generallbl_lvl"));
    if (level_) level_->setString(C::CSFI(unlockLevel_));
    if (buyButton_) buyButton_->setVisible(false);
    // This also closes the way to the detail screen, where the avatar could otherwise be bought
    // despite the lock.
    if (slotButton_) slotButton_->setEnabled(false);
    return;
  }
  runAnimation(product_->badge ? "available" : "availablenew");
  // Undoes the disabling left by an earlier call that found the slot locked.
  if (slotButton_) slotButton_->setEnabled(true);
  if (!buyButton_) return;
  buyButton_->setVisible(true);
  if (QenUILabel* price = buyButton_->getLabel(0))
    price->setString(C::CSFD(static_cast<long>(product_->price)));
  // Ownership goes first: at a price of 500 and a balance of 300, an owned avatar shows "owned"
  // and only one not yet owned shows "nofunds".
  if (owns(product_.get())) {
    buyButton_->runAnimation("owned");
    buyButton_->setEnabled(false);
  } else if (!M::getInstance()->checkBalance(product_.get())) {
    buyButton_->runAnimation("nofunds");
    buyButton_->setEnabled(false);
  } else {
    buyButton_->runAnimation("idle");
    buyButton_->setEnabled(true);
  }
}

void viAvatarListButton::avatarBought() {
  if (!product_) return;
  if (buyButton_ && owns(product_.get())) {
    buyButton_->runAnimation("owned");
    buyButton_->setEnabled(false);
  }
  Process();
}

void viAvatarListButton::btnBuyClick() {
  // Nothing changes on the slot here; it is updated when kAvatarBought arrives.
  if (product_) M::getInstance()->BuyAvatar(product_.get());
}

void viAvatarListButton::btnDetailClick() {
  if (!product_ || !screen_) return;
  viAvatarListButton* raw = this;
  events.on(tavlo2::ev::kBoughtFromDetails, [raw] { raw->avatarBought(); });
  engine::RefPtr<engine::Scene> detail = scnShopDetail::scene();
  // The controller is a tagged child of the scene, and scene() takes no product, so the product is
  // handed over here, before the scene is pushed.
  if (auto* controller =
          dynamic_cast<scnShopDetail*>(detail->getChildByTag(QenUIViewController::kControllerTag)))
    controller->AssignData(product_.get());
  screen_->pushScene(detail);
}

// ---- the grid ------------------------------------------------------------------------

const tavlo2::LayoutContract& viAvatarMain::contract() {
  static const tavlo2::LayoutContract grid{"",
                                           {{201},
                                            {202},
                                            {203},
                                            {204},
                                            {205},
                                            {701},
                                            {702},
                                            {703},
                                            {704},
                                            {705},
                                            {706},
                                            {707},
                                            {708},
                                            {709},
                                            {710}},
                                           {}};
  return grid;
}

engine::RefPtr<viAvatarMain> viAvatarMain::createWithNode(engine::Node* node, engine::ScrollView* scroll,
                                                          QenUIViewController* screen) {
  if (!node) return nullptr;
  engine::RefPtr<viAvatarMain> grid = engine::createRef<viAvatarMain>();
  grid->wrap(node, &contract(), "avatar grid");
  for (int t = 0; t < kTierCount; ++t) grid->tiers_[t] = grid->bind<QenUILabel>({kFirstTierTag + t});
  // The last slot, k = 9, binds tag 710 and gets slot number 11.
  for (int k = 0; k < kSlotCount; ++k) {
    // Slot k stands for avatar k + 2: the avatars 0 and 1 are everybody's.
    grid->slots_[k] =
        viAvatarListButton::createWithNode(grid->bind({kFirstSlotTag + k}), k + 2, scroll, screen);
  }
  return grid;
}

// The pointers returned are plain ones; a slot takes its own reference in AssignData.
std::vector<Product*> viAvatarMain::avatarProducts() {
  std::vector<Product*> avatars;
  const QenJRProductList* list = QenJRProductList::getLastData();
  if (!list) return avatars;  // no catalogue yet: every slot hidden
  // Null entries and other types leave no gap, so the place among the avatars alone decides the
  // slot: with types 1, 2, 3, 2 the two avatars come out at 0 and 1.
  for (Product* product : list->getList())
    if (product && product->productType == kAvatarProductType) avatars.push_back(product);
  return avatars;
}

void viAvatarMain::SetData() {
  for (int t = 0; t < kTierCount; ++t) {
    if (!tiers_[t]) continue;
    // Headings count from 1, so index 0 is shown as tier 1.
    const std::string tier = C::CSFI(t + 1);
    tiers_[t]->setString(
        C::Format(Localization::ReadString("shoplbl_avatar-tier").c_str(), tier.c_str(), nullptr));
  }
  const std::vector<Product*> avatars = avatarProducts();
  for (int k = 0; k < kSlotCount; ++k) {
    if (!slots_[k]) continue;
    // With seven avatar products, slots 0 to 6 get one each and slots 7 to 9 get null, which hides
    // them. Products past the tenth are not shown.
    slots_[k]->AssignData(k < static_cast<int>(avatars.size()) ? avatars[static_cast<std::size_t>(k)]
                                                               : nullptr);
  }
}
