#pragma once

#include <rapidjson/document.h>

#include <type_traits>
#include <vector>

#include "app/HState.h"
#include "protocol/QenNJRequestManager.h"

// Every exchange the game starts, by the operation that starts it: its commands, request
// tag, time-out, attempts and whether it names itself in H::networkErrorId. Screens call
// sendCommands / sendDocument with their entry.
namespace protocol {

struct RequestSender {
  const char* name;  // the operation that sends it
  int tag;
  int timeout;                // seconds
  int attempts;               // the first included
  bool setsErrorId;           // H::networkErrorId becomes the tag before sending
  std::vector<int> commands;  // command ids; empty for request-class documents
};

namespace senders {
namespace scnDefault {
extern const RequestSender RequestData, startChecked;
}
namespace scnMain {
extern const RequestSender CheckNetwork, CheckServerInfo;
}
namespace scnCountdown {
extern const RequestSender RequestGameInfo;
}
namespace GameManager {
extern const RequestSender SaveFriends;
}
namespace QenJRUserInfo {
extern const RequestSender setAvatar, ValidateGems;
}
namespace viProfileInfoPopUp {
extern const RequestSender wordInfoRequest;
}
extern const RequestSender RequestStringData, RequestShopData, RequestLevelsData, RequestBoardData,
    RequestUpgradeData;  // QenJRVersionInfo
namespace scnHighScoreType {
extern const RequestSender RequestData;
}
namespace scnFriends {
extern const RequestSender RequestFriendData;
}
namespace scnLanguages {
extern const RequestSender UpdateStrings;
}
namespace scnStartLanguages {
extern const RequestSender UpdateStrings;
}
namespace ScoreCardManager {
extern const RequestSender CreateSave;
}
namespace viPanelNickName {
extern const RequestSender btnUpdateClick, InventorySaveReq;
}
namespace M {
extern const RequestSender InventorySaveRequest, AddStar, AddGem, MyInventorySave;
}
namespace viRateUsPopUp {
extern const RequestSender btnRateClicked;
}
namespace viProfilePanelMain {
extern const RequestSender NewInventorySave;
}
namespace viPopup {
extern const RequestSender AddGem;
}
namespace viGamePanelMission {
extern const RequestSender InventorySaveReq;
}
namespace scnGame {
extern const RequestSender onEnter, CreateSubmit, GetResult, GetResult1;
}
namespace viListExtrasPanelTableCell {
extern const RequestSender btnBuyClick;
}
namespace viGamePanelSummary {
extern const RequestSender InventorySaveReq;
}
namespace viGamePanelFooter {
extern const RequestSender AddBoth;
}
// Every entry above, in table order.
const std::vector<const RequestSender*>& all();
}  // namespace senders

// Applies `sender` to `manager` (tag, time-out, attempts, error id).
void configure(QenNJRequestManager& manager, const RequestSender& sender);

// Builds `sender`'s command list, configures and performs it.
template <class T>
QenNJRequestManager* sendCommands(const RequestSender& sender, T* target,
                                  std::type_identity_t<void (T::*)()> success,
                                  std::type_identity_t<void (T::*)()> failure) {
  QenNJRequestManager* manager = QenNJRequestManager::CreateRequestFrom(sender.commands);
  manager->setCallbacks(target, success, failure);
  configure(*manager, sender);
  manager->Perform();
  return manager;
}
QenNJRequestManager* sendCommands(const RequestSender& sender);

// Posts a finished request-class document with `sender`'s settings.
template <class T>
QenNJRequestManager* sendDocument(const RequestSender& sender, const rapidjson::Document& document, T* target,
                                  std::type_identity_t<void (T::*)()> success,
                                  std::type_identity_t<void (T::*)()> failure) {
  auto* manager = new QenNJRequestManager();
  manager->setRequest(document);
  manager->setCallbacks(target, success, failure);
  configure(*manager, sender);
  manager->Perform();
  return manager;
}
QenNJRequestManager* sendDocument(const RequestSender& sender, const rapidjson::Document& document);

}  // namespace protocol
