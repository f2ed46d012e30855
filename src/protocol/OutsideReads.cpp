/*
 * Forwards each call to the app, text or screen code that does the work, so that protocol code
 * depends on this one header instead of theirs. Nothing is kept here: every read asks the
 * subsystem again, so a caller that needs one steady value has to hold its own copy.
 */
#include "protocol/OutsideReads.h"

#include "app/HClock.h"
#include "app/HDevice.h"
#include "app/HostBridge.h"
#include "app/ScreenPorts.h"
#include "text/C.h"
#include "text/HLanguage.h"

namespace protocol::outside {

std::string languageKey() { return H::getLanguage(); }

std::string agentString() { return H::getAgentString(); }
std::string deviceId() { return H::macAddress(); }
std::string secondDeviceId() { return H::nudid(); }
std::string networkId() { return H::ssid(); }
std::string applicationVersion() { return Version(); }

std::string upperCase(const std::string& text) { return C::toUpper(text); }
std::string hangulWord(const std::string& text) { return C::GetHangulWord(text); }

// An int of milliseconds runs out after about 24.8 days, so a later reading can be smaller or
// negative.
int deviceUptimeMillis() { return H::getUptimeInMilliseconds(); }

void reportError(const std::string& text) { analyticsLogError(text); }
void reportEvent(const std::string& text) { analyticsLogEvent(text); }
void submitPlayerRating(int rating) { submitRating(rating); }
std::string decodeReply(const std::string& text) { return decryptData(text, static_cast<int>(text.size())); }

void showInformation(int number) { app::screens().showInformation(number); }
bool isActiveScreen(int number) { return app::screens().isActiveScreen(number); }

}  // namespace protocol::outside
