#include "protocol/OutsideReads.h"

#include "app/HostBridge.h"
#include "engine/SettingsStore.h"

namespace protocol::outside {

std::string languageKey() { return engine::SettingsStore::instance().getString("hLanguage", "EN"); }

std::string agentString() { return "Android_" + Agent(); }
std::string deviceId() { return engine::SettingsStore::instance().getString("md5udid"); }
std::string secondDeviceId() { return getMacaddress2(); }
std::string networkId() { return getSSID(); }
std::string applicationVersion() { return Version(); }

std::string upperCase(const std::string& text) { return upperLocale(text, languageKey()); }
std::string hangulWord(const std::string& text) { return text; }

int deviceUptimeMillis() { return 0; }

void reportError(const std::string& text) { analyticsLogError(text); }
void reportEvent(const std::string& text) { analyticsLogEvent(text); }
void submitPlayerRating(int rating) { submitRating(rating); }
std::string decodeReply(const std::string& text) { return decryptData(text, static_cast<int>(text.size())); }

void showInformation(int number) {
  // The information pop-up screen (scnInfo::ShowInfo) is not built yet: until it is, the
  // request is written to the analytics error log so that it can still be observed.
  analyticsLogError("ShowInfo " + std::to_string(number));
}

}  // namespace protocol::outside
