/*
 * Turns a reply text into installed responses. ParseData tries the text as plain JSON first, then
 * decodes it and tries again, and hands whichever document parses to ParseDocument. That walks a
 * fixed table pairing member names with installers, so the table's order, not the reply's, decides
 * what is installed first. Both documents are locals of ParseData, so an installer has to copy
 * what it wants to keep.
 */
#include "protocol/QenNJResponseManager.h"

#include "app/HState.h"
#include "engine/BoundedJson.h"
#include "protocol/OutsideReads.h"
#include "protocol/responses/QenJRBoardList.h"
#include "protocol/responses/QenJRFriendInfo.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "protocol/responses/QenJRHighScoreList.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRNewsInfo.h"
#include "protocol/responses/QenJRNickSave.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRPunishUser.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRStringList.h"
#include "protocol/responses/QenJRSubmitGame.h"
#include "protocol/responses/QenJRTipList.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "protocol/responses/QenJRVersionInfo.h"
#include "protocol/responses/QenJRWordInfo.h"
#include "ui/events/GameCodes.h"

namespace {
using Install = void (*)(const rapidjson::Value&);

// Drops whatever a kind's ParseData returns, so installers with different return types fit the one
// Install pointer type.
template <class Kind>
void install(const rapidjson::Value& value) {
  Kind::ParseData(value);
}

struct Member {
  const char* name;
  Install install;
};
// Processing order: a reply carrying "UserInfo" and "ValuableSave" or "ResultList" installs
// the user info first, and the later members write into it.
const Member kMembers[] = {
    {"LevelList", install<QenJRLevelList>},
    {"ServerInfo", install<QenJRServerInfo>},
    {"NewsInfo", install<QenJRNewsInfo>},
    {"UserInfo", install<QenJRUserInfo>},
    {"GameInfo", install<QenJRGameInfo>},
    {"UpgradeList", install<QenJRUpgradeList>},
    {"HighScoreList", install<QenJRHighScoreList>},
    {"ResultList", install<QenJRResultList>},
    {"ProductList", install<QenJRProductList>},
    {"StringList", install<QenJRStringList>},
    {"FriendInfo", install<QenJRFriendInfo>},
    {"ValuableSave", install<QenJRValuableSave>},
    {"TipList", install<QenJRTipList>},
    {"VersionInfo", install<QenJRVersionInfo>},
    {"BoardList", install<QenJRBoardList>},
    {"SubmitGame", install<QenJRSubmitGame>},
    {"PunishUser", install<QenJRPunishUser>},
    {"NickSave", install<QenJRNickSave>},
    {"WordInfo", install<QenJRWordInfo>},
};

}  // namespace

bool QenNJResponseManager::ParseData(const std::string& text) {
  rapidjson::Document document;
  const engine::JsonParse plain = engine::parseBoundedJson(document, text.c_str(), text.size());
  if (plain) {
    ParseDocument(document);
    return true;
  }
  // Too much nesting ends the attempt here; only text that fails in another way goes on to
  // decoding.
  if (plain.tooDeep) return false;
  std::string decoded = protocol::outside::decodeReply(text);
  // Cuts whatever follows the last closing brace: {"a":1}xx has its last brace at index 6 and is
  // cut to 7 characters. Without a brace the text becomes empty.
  const auto last = decoded.rfind('}');
  decoded.resize(last == std::string::npos ? 0 : last + 1);
  rapidjson::Document decodedDocument;
  const engine::JsonParse decodedParse =
      engine::parseBoundedJson(decodedDocument, decoded.c_str(), decoded.size());
  if (decodedParse.tooDeep) return false;
  // This failure is dealt with here by the error state and the popup, so the caller still gets
  // true; false is left for text nested too deep.
  if (!decodedParse) {
    H::networkErrorId = "404";
    H::isOnline = false;
    H::newGameExist = false;
    protocol::outside::showInformation(tavlo2::infoPopup::kNetworkError);
    return true;
  }
  ParseDocument(decodedDocument);
  return true;
}

void QenNJResponseManager::ParseDocument(const rapidjson::Value& document) {
  // A reply that parses to an array, a string or null installs nothing, yet ParseData still
  // returns true.
  if (!document.IsObject()) return;
  for (const Member& member : kMembers) {
    auto found = document.FindMember(member.name);
    if (found == document.MemberEnd()) continue;
    // The entry is recognised by its installer, not its name. While the profile screen is active
    // the user info is skipped, but later members are still installed.
    if (member.install == install<QenJRUserInfo> &&
        protocol::outside::isActiveScreen(tavlo2::screenId::scnProfile))
      continue;
    member.install(found->value);
  }
}
