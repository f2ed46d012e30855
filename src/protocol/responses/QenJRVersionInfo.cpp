/*
 * Compares the catalogue versions of a reply with those kept in the settings store and requests
 * the catalogues that are behind. Parsing fills the version fields, checkVersions then starts the
 * requests, and each request's finish handler writes the new version to the store. Since the store
 * changes only in those handlers, a fetch that does not finish is asked for again at the next
 * check.
 */
#include "protocol/responses/QenJRVersionInfo.h"

#include "engine/SettingsStore.h"
#include "protocol/RequestSenders.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

namespace {
// Ties a key to the field and the request that belong to it. Member pointers let one static table
// serve whichever instance is being parsed or checked.
struct VersionCheck {
  const char* key;
  int QenJRVersionInfo::*version;
  void (QenJRVersionInfo::*request)();
  const char* missing;
};
// Each key is used both to read the reply and to read the settings store, and the finish handlers
// below repeat it as a literal. The spellings must agree, or the stored version is never found and
// the catalogue is requested at each check.
const VersionCheck kChecks[] = {
    {"stringsVersion", &QenJRVersionInfo::stringsVersion, &QenJRVersionInfo::RequestStringData,
     "Network Error 0281 - %s"},
    {"shopVersion", &QenJRVersionInfo::shopVersion, &QenJRVersionInfo::RequestShopData,
     "Network Error 0282 - %s"},
    {"levelsVersion", &QenJRVersionInfo::levelsVersion, &QenJRVersionInfo::RequestLevelsData,
     "Network Error 0283 - %s"},
    {"boardVersion", &QenJRVersionInfo::boardVersion, &QenJRVersionInfo::RequestBoardData,
     "Network Error 0284 - %s"},
    {"upgradeVersion", &QenJRVersionInfo::upgradeVersion, &QenJRVersionInfo::RequestUpgradeData,
     "Network Error 0285 - %s"},
};

void storeVersion(const char* key, int version) { engine::SettingsStore::instance().setInt(key, version); }
}  // namespace

QenJRVersionInfo* QenJRVersionInfo::ParseData(const rapidjson::Value& value) {
  // The fetches start once the new instance is current.
  return protocol::installCurrent<QenJRVersionInfo>(value, {},
                                                    [](QenJRVersionInfo& info) { info.checkVersions(); });
}

QenJRVersionInfo* QenJRVersionInfo::getLastData() { return protocol::ResponseSlot<QenJRVersionInfo>::get(); }

void QenJRVersionInfo::ParseData() {
  for (const VersionCheck& check : kChecks)
    protocol::readInto(this->*check.version, source(), check.key, check.missing);
}

void QenJRVersionInfo::checkVersions() {
  auto& settings = engine::SettingsStore::instance();
  for (const VersionCheck& check : kChecks) {
    // A key never stored counts as 0, so a first run requests each catalogue whose version is 1 or
    // more. With 3 stored, a reply of 5 starts a fetch, while 3 or 2 does nothing.
    if (settings.getInt(check.key, 0) < this->*check.version) (this->*check.request)();
  }
}

void QenJRVersionInfo::RequestStringData() {
  protocol::sendCommands(protocol::senders::RequestStringData, this,
                         &QenJRVersionInfo::RequestStringDataFinish, nullptr);
}
void QenJRVersionInfo::RequestShopData() {
  protocol::sendCommands(protocol::senders::RequestShopData, this, &QenJRVersionInfo::RequestShopDataFinish,
                         nullptr);
}
void QenJRVersionInfo::RequestLevelsData() {
  protocol::sendCommands(protocol::senders::RequestLevelsData, this,
                         &QenJRVersionInfo::RequestLevelsDataFinish, nullptr);
}
void QenJRVersionInfo::RequestBoardData() {
  protocol::sendCommands(protocol::senders::RequestBoardData, this, &QenJRVersionInfo::RequestBoardDataFinish,
                         nullptr);
}
void QenJRVersionInfo::RequestUpgradeData() {
  protocol::sendCommands(protocol::senders::RequestUpgradeData, this,
                         &QenJRVersionInfo::RequestUpgradeDataFinish, nullptr);
}

// The finish handlers store the version held by the instance that sent the request, so the number
// recorded is the one that caused the fetch.
void QenJRVersionInfo::RequestStringDataFinish() { storeVersion("stringsVersion", stringsVersion); }
void QenJRVersionInfo::RequestShopDataFinish() { storeVersion("shopVersion", shopVersion); }
void QenJRVersionInfo::RequestLevelsDataFinish() { storeVersion("levelsVersion", levelsVersion); }
void QenJRVersionInfo::RequestBoardDataFinish() { storeVersion("boardVersion", boardVersion); }
void QenJRVersionInfo::RequestUpgradeDataFinish() { storeVersion("upgradeVersion", upgradeVersion); }
