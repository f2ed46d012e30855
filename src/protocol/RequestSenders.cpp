/*
 * Defines the settings of each exchange and the steps that start one. An entry goes to
 * sendCommands, which builds the request from its command ids, or to sendDocument, which posts a
 * ready document and does not read the ids. Both apply the entry through configure before Perform,
 * so the manager starts with its tag, time-out and attempts set. The entries have external linkage
 * only because the included header declares them extern, so a new one needs a declaration there, a
 * definition here and a line in all().
 */
#include "protocol/RequestSenders.h"

#include <string>

namespace protocol {
namespace senders {
namespace scnDefault {
// Reads as tag 1, 20 seconds, 2 attempts in all, error id set to "1", then commands 1, 2, 5, 16
// and 4 in that order.
const RequestSender RequestData{"scnDefault::RequestData", 1, 20, 2, true, {1, 2, 5, 16, 4}};
const RequestSender startChecked{"scnDefault::startChecked",      15, 60, 1, true,
                                 {6, 1, 2, 5, 10, 11, 12, 16, 17}};
}  // namespace scnDefault
namespace scnMain {
// The false keeps configure from touching H::networkErrorId, so an id left by an earlier exchange
// stays in place.
const RequestSender CheckNetwork{"scnMain::CheckNetwork", 2, 10, 1, false, {1}};
const RequestSender CheckServerInfo{"scnMain::CheckServerInfo", 3, 10, 2, false, {1, 2, 4, 5}};
}  // namespace scnMain
namespace scnCountdown {
const RequestSender RequestGameInfo{"scnCountdown::RequestGameInfo", 4, 10, 2, false, {5}};
}
namespace GameManager {
const RequestSender SaveFriends{"GameManager::SaveFriends", 5, 10, 2, true, {14}};
}
namespace QenJRUserInfo {
const RequestSender setAvatar{"QenJRUserInfo::setAvatar", 6, 10, 2, true, {20}};
// The empty id list goes with a document exchange: the content comes from the document given to
// sendDocument. viPopup::AddGem has the same tag 26, time-out and attempts.
const RequestSender ValidateGems{"QenJRUserInfo::ValidateGems", 26, 30, 2, true, {}};
}  // namespace QenJRUserInfo
namespace viProfileInfoPopUp {
const RequestSender wordInfoRequest{"viProfileInfoPopUp::wordInfoRequest", 7, 5, 1, false, {19}};
}
// These five sit directly in senders although their names carry a QenJRVersionInfo prefix. Each
// sends a single command that scnDefault::startChecked also sends as part of its batch: 12, 10, 6,
// 17 and 11.
const RequestSender RequestStringData{"QenJRVersionInfo::RequestStringData", 8, 10, 2, false, {12}};
const RequestSender RequestShopData{"QenJRVersionInfo::RequestShopData", 9, 10, 2, false, {10}};
const RequestSender RequestLevelsData{"QenJRVersionInfo::RequestLevelsData", 10, 10, 2, false, {6}};
const RequestSender RequestBoardData{"QenJRVersionInfo::RequestBoardData", 11, 10, 2, false, {17}};
const RequestSender RequestUpgradeData{"QenJRVersionInfo::RequestUpgradeData", 12, 10, 2, false, {11}};
namespace scnHighScoreType {
const RequestSender RequestData{"scnHighScoreType::RequestData", 13, 10, 2, true, {7}};
}
namespace scnFriends {
const RequestSender RequestFriendData{"scnFriends::RequestFriendData", 14, 10, 2, true, {15}};
}
namespace scnLanguages {
// Same tag, time-out, attempts and commands as scnDefault::startChecked; only the name differs, so
// a change to one batch has to be weighed for the other.
const RequestSender UpdateStrings{"scnLanguages::UpdateStrings",   15, 60, 1, true,
                                  {6, 1, 2, 5, 10, 11, 12, 16, 17}};
}
namespace scnStartLanguages {
// Differs from the scnLanguages batch by tag 16, the added command 4 and command 17 coming first.
const RequestSender UpdateStrings{"scnStartLanguages::UpdateStrings", 16, 60, 1, true,
                                  {17, 6, 1, 4, 2, 5, 10, 11, 12, 16}};
}
namespace ScoreCardManager {
const RequestSender CreateSave{"ScoreCardManager::CreateSave", 17, 10, 2, false, {18}};
}
namespace viPanelNickName {
const RequestSender btnUpdateClick{"viPanelNickName::btnUpdateClick", 19, 10, 1, true, {}};
const RequestSender InventorySaveReq{"viPanelNickName::InventorySaveReq", 20, 10, 1, true, {}};
}  // namespace viPanelNickName
namespace M {
const RequestSender InventorySaveRequest{"M::InventorySaveRequest", 21, 10, 1, true, {}};
const RequestSender AddStar{"M::AddStar", 34, 10, 2, true, {}};
const RequestSender AddGem{"M::AddGem", 35, 10, 2, true, {}};
const RequestSender MyInventorySave{"M::MyInventorySave", 99, 10, 1, true, {}};
}  // namespace M
namespace viRateUsPopUp {
const RequestSender btnRateClicked{"viRateUsPopUp::btnRateClicked", 23, 10, 2, true, {}};
}
namespace viProfilePanelMain {
const RequestSender NewInventorySave{"viProfilePanelMain::NewInventorySave", 25, 30, 1, true, {}};
}
namespace viPopup {
const RequestSender AddGem{"viPopup::AddGem", 26, 30, 2, true, {}};
}
namespace viGamePanelMission {
const RequestSender InventorySaveReq{"viGamePanelMission::InventorySaveReq", 27, 10, 1, true, {}};
}
namespace scnGame {
const RequestSender onEnter{"scnGame::onEnter", 29, 10, 2, false, {}};
const RequestSender CreateSubmit{"scnGame::CreateSubmit", 36, 5, 1, false, {9}};
const RequestSender GetResult{"scnGame::GetResult", 37, 10, 1, true, {5, 8}};
// Asks for the same commands 5 and 8 as GetResult, but with 20 seconds and 3 attempts instead of
// 10 and 1.
const RequestSender GetResult1{"scnGame::GetResult1", 38, 20, 3, true, {5, 8}};
}  // namespace scnGame
namespace viListExtrasPanelTableCell {
const RequestSender btnBuyClick{"viListExtrasPanelTableCell::btnBuyClick", 30, 10, 2, true, {}};
}
namespace viGamePanelSummary {
const RequestSender InventorySaveReq{"viGamePanelSummary::InventorySaveReq", 31, 10, 1, true, {}};
}
namespace viGamePanelFooter {
const RequestSender AddBoth{"viGamePanelFooter::AddBoth", 39, 10, 2, true, {}};
}

const std::vector<const RequestSender*>& all() {
  // Ordered by ascending tag, not by definition: startChecked, defined second, stands fifteenth
  // because its tag is 15. Only addresses are stored, so the entries are not copied.
  static const std::vector<const RequestSender*> table = {
      &scnDefault::RequestData,
      &scnMain::CheckNetwork,
      &scnMain::CheckServerInfo,
      &scnCountdown::RequestGameInfo,
      &GameManager::SaveFriends,
      &QenJRUserInfo::setAvatar,
      &viProfileInfoPopUp::wordInfoRequest,
      &RequestStringData,
      &RequestShopData,
      &RequestLevelsData,
      &RequestBoardData,
      &RequestUpgradeData,
      &scnHighScoreType::RequestData,
      &scnFriends::RequestFriendData,
      &scnDefault::startChecked,
      &scnLanguages::UpdateStrings,
      &scnStartLanguages::UpdateStrings,
      &ScoreCardManager::CreateSave,
      &viPanelNickName::btnUpdateClick,
      &viPanelNickName::InventorySaveReq,
      &M::InventorySaveRequest,
      &viRateUsPopUp::btnRateClicked,
      &viProfilePanelMain::NewInventorySave,
      &QenJRUserInfo::ValidateGems,
      &viPopup::AddGem,
      &viGamePanelMission::InventorySaveReq,
      &scnGame::onEnter,
      &viListExtrasPanelTableCell::btnBuyClick,
      &viGamePanelSummary::InventorySaveReq,
      &M::AddStar,
      &M::AddGem,
      &scnGame::CreateSubmit,
      &scnGame::GetResult,
      &scnGame::GetResult1,
      &viGamePanelFooter::AddBoth,
      &M::MyInventorySave,
  };
  return table;
}
}  // namespace senders

void configure(QenNJRequestManager& manager, const RequestSender& sender) {
  manager.setTag(sender.tag);
  manager.setTimeout(sender.timeout);
  manager.setMaxAttempts(sender.attempts);
  // The id is written here, before Perform, so it already names this exchange when the request
  // starts; M::AddStar gives "34".
  if (sender.setsErrorId) H::networkErrorId = std::to_string(sender.tag);
}

QenNJRequestManager* sendCommands(const RequestSender& sender) {
  // No callbacks are attached in this form; the template overload sets them before configuring.
  QenNJRequestManager* manager = QenNJRequestManager::CreateRequestFrom(sender.commands);
  configure(*manager, sender);
  manager->Perform();
  return manager;
}

QenNJRequestManager* sendDocument(const RequestSender& sender, const rapidjson::Document& document) {
  auto* manager = new QenNJRequestManager();
  manager->setRequest(document);
  configure(*manager, sender);
  manager->Perform();
  return manager;
}

}  // namespace protocol
