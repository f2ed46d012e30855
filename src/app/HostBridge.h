#pragma once

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

// The bridge to the host activity: its static methods are reached by their exact names
// ("getMAC", "Decode", ...). A missing method, or one that fails, gives the neutral answer
// (empty text, false); nothing the host does can throw into the game.

// The raw UTF-8 bytes of a native text, as handed to "toJNISafeString".
using HostBytes = std::vector<unsigned char>;
// One argument or answer crossing the bridge.
using HostValue = std::variant<std::monostate, bool, int, std::string, HostBytes>;

// The host activity. The desktop game installs DesktopHost; tests install RecordingHost.
class HostActivity {
 public:
  virtual ~HostActivity() = default;
  // Calls host method `method`; nullopt when the host has no such method. It may throw:
  // the bridge catches everything and answers neutrally.
  virtual std::optional<HostValue> call(const std::string& method,
                                        const std::vector<HostValue>& arguments) = 0;
};

// Installs the host used by every operation below (none: every call is neutral).
void setHostActivity(std::shared_ptr<HostActivity> host);
HostActivity* getHostActivity();

// Native-to-host operations, one per host method.
std::string toJString(const std::string& text);                      // "toJNISafeString"
std::string nUDID();                                                 // "getMAC"; stores "nudid" and flushes
std::string getMacaddress2();                                        // "getMAC2"
std::string Agent();                                                 // "getAgent"
std::string getSSID();                                               // "getSSID"
std::string Version();                                               // "getVersion"
void SendMail(const std::string& address, const std::string& body);  // "SendMail"
void RateUs();                                                       // "RateUs"
void analyticsLogAny(const std::string& kind, const std::string& value);  // "analyticsLog"
void analyticsLogScreen(const std::string& name);                         // kind "screen"
void analyticsLogEvent(const std::string& text);                          // kind "event"
void analyticsLogError(const std::string& text);                          // kind "error"
bool isGameCenterLoginAlready();                                          // "isGameCenterLoginAlready"
void ExitGame();                                                          // "ExitGame"
std::string decryptData(const std::string& text, int length);             // "Decode"
void showIncentive(int provider);                                         // "showIncentive"
bool canShowIncentive(int provider);                                      // "canShowIncentive"

// Platform operations with no host call.
void GCAuthenticate();
void ReloadGame();
// Upper-cases by the rules of the language (ICU), unlike the phone platform.
std::string upperLocale(const std::string& text, const std::string& languageKey);
void submitRating(int rating);
void NewVersionPopup(const std::string& title, const std::string& text, const std::string& button);

// Host-to-native callbacks: credit the pending advert reward (H::AdReward).
extern "C" void giveAdGem();
extern "C" void giveRateGem();
