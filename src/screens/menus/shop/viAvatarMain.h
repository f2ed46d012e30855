#pragma once

#include <array>
#include <string>
#include <vector>

#include "economy/Product.h"
#include "engine/Ref.h"
#include "engine/ScrollView.h"
#include "ui/DesignerView.h"
#include "ui/events/EventProcessor.h"

class QenUILabel;
class QenUIViewController;
class viShopButton;

// One avatar slot of the avatar list (a "shop_avatar_slot" node): the k-th avatar product,
// locked behind its level or on sale, owned, or too dear. The slot is the button that opens
// the avatar's detail; its buy button (700) buys the avatar at once.
class viAvatarListButton : public engine::Ref, public tavlo2::DesignerView {
 public:
  static constexpr int kPortraitTag = 100;
  static constexpr int kBadgeTag = 102;
  static constexpr int kNameTag = 200;
  static constexpr int kLevelWordTag = 201;
  static constexpr int kLevelTag = 202;
  static constexpr int kBuyTag = 700;

  static const tavlo2::LayoutContract& contract();
  // Over a slot node of the grid; the slot opens its detail through screen.
  static engine::RefPtr<viAvatarListButton> createWithNode(engine::Node* node, int slotNumber,
                                                           engine::ScrollView* scroll,
                                                           QenUIViewController* screen);

  // Shows product (hides the slot for none), then Process().
  void AssignData(Product* product);
  // The lock, the portrait and the buy button's state, from the level and the balances.
  void Process();
  // "avatar-bought" and "bought-from-details".
  void avatarBought();
  void btnBuyClick();
  void btnDetailClick();

  Product* getProduct() const { return product_.get(); }
  int getUnlockLevel() const { return unlockLevel_; }
  int getSlotNumber() const { return slotNumber_; }
  viShopButton* getSlotButton() const { return slotButton_; }
  viShopButton* getBuyButton() const { return buyButton_; }

  // The level from which an avatar product can be bought: the level that brings its
  // requiredBenefit, 0 (no lock) when it names none or there is no level list.
  static int unlockLevelOf(const Product* product);
  // The inventory says the avatar is owned.
  static bool owns(const Product* product);

 protected:
  viAvatarListButton() = default;

 private:
  tavlo2::PerInstanceEvents events;
  engine::RefPtr<Product> product_;
  int slotNumber_ = 0;
  int unlockLevel_ = 0;
  QenUIViewController* screen_ = nullptr;  // the avatar list, which holds the slot
  viShopButton* slotButton_ = nullptr;
  viShopButton* buyButton_ = nullptr;
  engine::Node* portrait_ = nullptr;
  engine::Node* badge_ = nullptr;
  QenUILabel* name_ = nullptr;
  QenUILabel* levelWord_ = nullptr;
  QenUILabel* level_ = nullptr;
};

// The avatar grid of the avatar list (child 500): the tier headings 201 ... 205 and the ten
// slots 701 ... 710, slot k showing the k-th avatar product of the product list.
class viAvatarMain : public engine::Ref, public tavlo2::DesignerView {
 public:
  static constexpr int kSlotCount = 10;
  static constexpr int kFirstSlotTag = 701;
  static constexpr int kFirstTierTag = 201;
  static constexpr int kTierCount = 5;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viAvatarMain> createWithNode(engine::Node* node, engine::ScrollView* scroll,
                                                     QenUIViewController* screen);

  // The tier headings, then every slot's product.
  void SetData();

  viAvatarListButton* getSlot(int index) const { return slots_.at(static_cast<std::size_t>(index)).get(); }
  // The avatar products of the current product list, in its order.
  static std::vector<Product*> avatarProducts();

 protected:
  viAvatarMain() = default;

 private:
  std::array<engine::RefPtr<viAvatarListButton>, kSlotCount> slots_;
  std::array<QenUILabel*, kTierCount> tiers_{};
};
