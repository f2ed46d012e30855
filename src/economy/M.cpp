#include "economy/M.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

#include "app/HState.h"
#include "economy/Inventory.h"
#include "economy/LevelBenefits.h"
#include "economy/OutsideReads.h"
#include "economy/ProductNumbers.h"
#include "economy/UpgradeItem.h"
#include "engine/ProcessSlot.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "text/C.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

// Toward zero, held at the int limits; a NaN is no amount.
int truncated(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// The inventory of the current user; a user without one starts an empty one, so that what
// is bought is recorded and reported rather than lost.
Inventory* userInventory() {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (!user->inventory) {
    rapidjson::Value none(rapidjson::kObjectType);
    user->inventory = engine::RefPtr<Inventory>::adopt(Inventory::Create(none));
  }
  return user->inventory.get();
}

}  // namespace

M* M::getInstance() {
  static engine::ProcessSlot<engine::RefPtr<M>> instance;
  if (!*instance) instance = engine::RefPtr<M>::adopt(new M());
  return instance->get();
}

void M::AddGem(int gems) {
  auto request = QenNJRValuableSave::CreateRequest();
  request->AddGem(gems, ProductNumber::kAdvertGems);
  protocol::sendDocument(protocol::senders::M::AddGem, request->getDocument(), this, nullptr,
                         &M::AddGemFailed);
}

void M::AddStar(int stars) {
  auto request = QenNJRValuableSave::CreateRequest();
  request->AddStar(stars, ProductNumber::kAdvertStars);
  protocol::sendDocument(protocol::senders::M::AddStar, request->getDocument(), this, nullptr,
                         &M::AddStarFailed);
}

bool M::checkBalance(const Product* product) const {
  if (!product) return false;
  return QenJRUserInfo::getLastData()->gems >= product->price;
}

bool M::checkBalance(const UpgradeItem* item) const {
  // An item without a price list has nothing left to sell.
  if (!item || item->costs.empty()) return false;
  return QenJRUserInfo::getLastData()->gems >= std::strtod(item->costs.front().c_str(), nullptr);
}

void M::BuyAvatar(Product* product) {
  if (!product) return;
  economy::outside::showWaitingIndicator();
  product_ = product;
  Inventory* inventory = userInventory();
  const std::string key = C::CSFI(product->amount);
  markedInventory_ = inventory;
  markedKey_ = key;
  markedBefore_ = inventory->GetDouble(key);
  inventory->SetDouble(key, 1);
  MyInventorySave();
}

void M::MyInventorySave() {
  if (!product_) return;
  auto request = QenNJRValuableSave::CreateRequest();
  const int price = truncated(product_->price);
  // Negating the lowest int has no int result.
  request->AddScorecardGem(
      price == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : -price,
      product_->productID);
  protocol::sendDocument(protocol::senders::M::MyInventorySave, request->getDocument(), this,
                         &M::MyInventorySaveFinish, &M::MyInventorySaveFaied);
}

void M::MyInventorySaveFinish() {
  if (QenJRValuableSave::lastStatus != 0 || !product_) {
    MyInventorySaveFaied();
    return;
  }
  economy::outside::hideWaitingIndicator();
  markedInventory_ = nullptr;
  QenJRUserInfo::getLastData()->setAvatar(product_->amount);
  tavlo2::emit(tavlo2::ev::kAvatarBought);
  H::boughtAvatar = product_->itemName;
  economy::outside::showInformation(tavlo2::infoPopup::kAvatarBought);
}

void M::MyInventorySaveFaied() {
  // The server took no gems, so the avatar is not owned: the mark goes back to what it was,
  // unless a newer user record (the server's word) has replaced the inventory meanwhile.
  if (markedInventory_ && markedInventory_.get() == QenJRUserInfo::getLastData()->getInventory())
    markedInventory_->SetDouble(markedKey_, markedBefore_);
  markedInventory_ = nullptr;
  economy::outside::hideWaitingIndicator();
  economy::outside::showInformation(tavlo2::infoPopup::kAvatarNotBought);
}

void M::CheckNickChange(int level) {
  // Without a level that brings nick changes, no level gives one free.
  const int unlockLevel = QenJRLevelList::GetLevelForBenefit(UNLOCK_NICK);
  if (unlockLevel < 1 || level != unlockLevel) return;
  // The change is reported under the nick-change upgrade; without it there is nothing to report it as.
  if (!QenJRUpgradeList::getLastData()->getItem(UpgradeSlot::kNickChange)) return;
  tavlo2::emit(tavlo2::ev::kNickChangeBought);
  Inventory* inventory = userInventory();
  inventory->SetDouble("sNickChange", inventory->GetDouble("sNickChange") + 1);
  InventorySaveRequest();
}

void M::InventorySaveRequest() {
  UpgradeItem* nickChange = QenJRUpgradeList::getLastData()->getItem(UpgradeSlot::kNickChange);
  if (!nickChange) return;
  auto request = QenNJRValuableSave::CreateRequest();
  request->AddScorecardStar(0, ProductNumber::forUpgrade(nickChange->upgradeID));
  protocol::sendDocument(protocol::senders::M::InventorySaveRequest, request->getDocument(), this, nullptr,
                         &M::InventorySaveFailed);
}

void M::InventorySaveFailed() { economy::outside::showInformation(tavlo2::infoPopup::kNetworkError); }
void M::AddStarFailed() { economy::outside::showInformation(tavlo2::infoPopup::kNetworkError); }
void M::AddGemFailed() { economy::outside::showInformation(tavlo2::infoPopup::kNetworkError); }
