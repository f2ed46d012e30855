/*
 * Lets the user save a typed nick or buy a nick change with gems. The inventory counter
 * "sNickChange" ties the two together: below 1 the panel shows "updategem", otherwise "update". A
 * purchase raises the counter before its request is sent and lowers it again on failure; an
 * accepted nick lowers it through the kNickChangeUsed event. The save button starts disabled and
 * follows events sent by the drawer's typing check.
 */
#include "screens/menus/nick/viPanelNickName.h"

#include <cmath>
#include <cstdlib>

#include "app/HState.h"
#include "economy/M.h"
#include "economy/ProductNumbers.h"
#include "economy/UpgradeItem.h"
#include "engine/Create.h"
#include "protocol/QenNJRNickSave.h"
#include "protocol/QenNJRValuableSave.h"
#include "protocol/RequestSenders.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "screens/menus/popups/scnInfo.h"
#include "screens/menus/profile/scnProfile.h"
#include "text/C.h"
#include "text/Localization.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/QenUILabel.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

namespace {

UpgradeItem* nickChangeItem() { return QenJRUpgradeList::getLastData()->getItem(UpgradeSlot::kNickChange); }

// A missing item, an empty cost list or text without a leading number gives 0, and so do infinity
// and NaN. A fraction is cut off: "12.7" becomes 12.
long firstCost(const UpgradeItem* item) {
  if (!item || item->costs.empty()) return 0;
  const double cost = std::strtod(item->costs.front().c_str(), nullptr);
  return std::isfinite(cost) ? static_cast<long>(cost) : 0;
}

// Creates an empty inventory when the user has none, so callers can read and write counters
// without testing for null. The user keeps the reference; the pointer returned is borrowed.
Inventory* inventory() {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  if (!user->inventory) {
    rapidjson::Value none(rapidjson::kObjectType);
    user->inventory = engine::RefPtr<Inventory>::adopt(Inventory::Create(none));
  }
  return user->inventory.get();
}

// Compared without letter case, as the server compares nicks.
bool sameNick(const std::string& typed) {
  return C::toUpper(typed) == C::toUpper(QenJRUserInfo::getLastData()->nick);
}

}  // namespace

const tavlo2::LayoutContract& viPanelNickName::contract() {
  static const tavlo2::LayoutContract panel{
      "", {{kSaveTag}, {kBuyTag}, {kBuyTag, kPriceTag}}, {"update", "updategem"}};
  return panel;
}

// The callbacks hold a bare pointer: a counted one, stored in the panel's own event members, would
// keep the panel alive for ever.
engine::RefPtr<viPanelNickName> viPanelNickName::createWithNode(engine::Node* node) {
  if (!node) return nullptr;
  engine::RefPtr<viPanelNickName> panel = engine::createRef<viPanelNickName>();
  viPanelNickName* self = panel.get();
  panel->wrap(node, &contract(), "nick panel");
  panel->checkTimelines(node, contract(), {});
  panel->save = panel->bindWidget<QenUIButton>({kSaveTag}, true);
  panel->buy = panel->bindWidget<QenUIButton>({kBuyTag}, true);
  if (panel->save) panel->save->callback = [self] { self->btnUpdateClick(); };
  if (panel->buy) panel->buy->callback = [self] { self->btnUpdateNickClick(); };
  panel->DisableSaveButton();
  panel->events.on(tavlo2::ev::kNickChangeUsed, [self] { self->nickChangeUsed(); });
  panel->events.on(tavlo2::ev::kEnableSaveNickButton, [self] { self->EnableSaveButton(); });
  panel->events.on(tavlo2::ev::kDisableSaveNickButton, [self] { self->DisableSaveButton(); });
  return panel;
}

void viPanelNickName::SetData() {
  if (save && save->getLabel(0))
    save->getLabel(0)->setString(Localization::ReadString("profilebtn_settings-save"));
  if (buy) {
    if (QenUILabel* caption = buy->getLabel(0))
      caption->setString(Localization::ReadString("profilebtn_settings-nickchange"));
    if (QenUILabel* cost = buy->getLabel(1)) cost->setString(C::CSFDWithFormat(firstCost(nickChangeItem())));
  }
  // Anything below 1 counts as no nick change at hand. checkBalance then sets the buy button and
  // turns saving off until EnableSaveButton runs.
  runAnimation(inventory()->GetDouble("sNickChange") < 1 ? "updategem" : "update");
  checkBalance();
}

void viPanelNickName::checkBalance() {
  if (buy) {
    const bool affordable = M::getInstance()->checkBalance(nickChangeItem());
    buy->setEnabled(affordable);
    buy->runAnimation(affordable ? "idle" : "nofunds");
  }
  if (save) save->setEnabled(false);
}

void viPanelNickName::EnableSaveButton() {
  if (!save) return;
  save->runAnimation("idle");
  save->setEnabled(true);
}

void viPanelNickName::DisableSaveButton() {
  if (!save) return;
  save->runAnimation("disabled");
  save->setEnabled(false);
}

void viPanelNickName::btnUpdateNickClick() {
  if (!scnProfile::isSettingsOpen || buying) return;
  UpgradeItem* item = nickChangeItem();
  if (!item) return;
  Inventory* counters = inventory();
  const double held = std::trunc(counters->GetDouble("sNickChange"));
  // Raised before the reply is known; NickChangeFailed undoes it. 0 becomes 1, 2 becomes 3, and a
  // negative count restarts at 1.
  counters->SetDouble("sNickChange", held < 0 ? 1 : held + 1);
  // Stops a second click from buying again until NickChangeBought or NickChangeFailed clears it.
  buying = true;
  QenUIHelper::AddWaiting();
  auto request = QenNJRValuableSave::CreateRequest();
  const long cost = firstCost(item);
  request->AddScorecardGem(static_cast<int>(-cost), ProductNumber::forUpgrade(item->upgradeID));
  protocol::sendDocument(protocol::senders::viPanelNickName::InventorySaveReq, request->getDocument(), this,
                         &viPanelNickName::NickChangeBought, &viPanelNickName::NickChangeFailed);
}

void viPanelNickName::NickChangeBought() {
  // A reply can arrive and still carry a refusal: any status but 0 takes the failure path, which
  // also undoes the counter.
  if (QenJRValuableSave::lastStatus != 0) return NickChangeFailed();
  buying = false;
  QenUIHelper::CancelWaiting();
  runAnimation("update");
  DisableSaveButton();
  // The drawer may have closed while the request was out, and then no keyboard is opened.
  if (scnProfile::isSettingsOpen) tavlo2::emit(tavlo2::ev::kNickChangeKeyPad);
}

void viPanelNickName::NickChangeFailed() {
  // The nick change was not paid for: it is not kept (the upgrades are taken back alike).
  buying = false;
  Inventory* counters = inventory();
  // Takes back the one added by btnUpdateNickClick, never going below 0. SetData has to follow, so
  // that the panel returns to "updategem" when none is left.
  counters->SetDouble("sNickChange", std::max(0.0, std::trunc(counters->GetDouble("sNickChange")) - 1));
  QenUIHelper::CancelWaiting();
  scnInfo::ShowInfo(tavlo2::infoPopup::kNetworkError);
  SetData();
}

void viPanelNickName::btnUpdateClick() {
  if (!scnProfile::isSettingsOpen || sameNick(H::newNickString)) return;
  QenUIHelper::AddWaiting();
  auto request = QenNJRNickSave::CreateRequest();
  protocol::sendDocument(protocol::senders::viPanelNickName::btnUpdateClick, request->getDocument(), this,
                         &viPanelNickName::NickSaveFinished, &viPanelNickName::NickSaveFailed);
  // Every nick reply ends the wait, whichever way it went.
  waitingListener.on(tavlo2::ev::kNickChangeCancelWaiting, [this] {
    QenUIHelper::CancelWaiting();
    waitingListener.off(tavlo2::ev::kNickChangeCancelWaiting);
  });
}

void viPanelNickName::NickSaveFinished() { QenUIHelper::CancelWaiting(); }

void viPanelNickName::NickSaveFailed() {
  QenUIHelper::CancelWaiting();
  scnInfo::ShowInfo(tavlo2::infoPopup::kNetworkError);
}

// With 2 held the counter drops to 1, is saved, and the panel keeps its "update" look. With 1 it
// drops to 0, is saved, and the "updategem" look follows. With 0 nothing is written, but the
// buttons are still brought up to date.
void viPanelNickName::nickChangeUsed() {
  Inventory* counters = inventory();
  const int held = static_cast<int>(std::trunc(counters->GetDouble("sNickChange")));
  if (held > 0) {
    counters->SetDouble("sNickChange", held - 1);
    M::getInstance()->InventorySaveRequest();
    if (held > 1) {
      DisableSaveButton();
      return;
    }
  }
  // The nick just accepted is the user's nick now: there is nothing left to save.
  DisableSaveButton();
  runAnimation("updategem");
  if (buy && !M::getInstance()->checkBalance(nickChangeItem())) {
    buy->setEnabled(false);
    buy->runAnimation("nofunds");
  }
}
