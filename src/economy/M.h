#pragma once

#include <string>

#include "economy/Inventory.h"
#include "economy/Product.h"
#include "engine/Ref.h"

class UpgradeItem;

// The common purchases and rewards: each changes the current user's inventory or balance
// and reports the change to the server with "ValuableSave", whose reply brings the new
// balances.
class M : public engine::Ref {
 public:
  static M* getInstance();

  // Rewards of an advert (or of rating the game) in gems or stars.
  void AddGem(int gems);
  void AddStar(int stars);

  // Whether the player's gems cover the price (of an upgrade: its first cost).
  bool checkBalance(const Product* product) const;
  bool checkBalance(const UpgradeItem* item) const;

  // Marks the avatar as owned, pays for it and selects it once the server has confirmed; a
  // failed or refused purchase takes the mark back.
  void BuyAvatar(Product* product);
  void MyInventorySave();
  void MyInventorySaveFinish();
  void MyInventorySaveFaied();

  // At the level that unlocks nick changes, one nick change is given free.
  void CheckNickChange(int level);
  void InventorySaveRequest();

  void InventorySaveFailed();
  void AddStarFailed();
  void AddGemFailed();

  // The avatar product being bought; none before the first purchase.
  Product* getProduct() const { return product_.get(); }

 private:
  M() = default;
  ~M() override = default;

  // Held, so that a product list arriving meanwhile cannot take it away mid-purchase.
  engine::RefPtr<Product> product_;
  // The inventory marked by the purchase in flight, the key and its value before.
  engine::RefPtr<Inventory> markedInventory_;
  std::string markedKey_;
  double markedBefore_ = 0;
};
