/*
 * Turns plain function calls into named calls on one installed host object, and its variant
 * answers back into text or bool. Operations that reach the host go through callHost, mostly by
 * way of textAnswer, boolAnswer or noAnswer, which differ in the kind of answer they accept. Text
 * arguments are first converted by the host itself, so one operation can make several host calls.
 * The installed host sits in a process slot shared by all of them.
 */
#include "app/HostBridge.h"

#include <utility>

#include "app/HLog.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"

namespace {

std::shared_ptr<HostActivity>& installedHost() {
  static engine::ProcessSlot<std::shared_ptr<HostActivity>> host;
  return *host;
}

// Every host call goes through here: a missing host, a missing method and anything the
// host throws all end as "no answer", so the caller falls back to the neutral one.
std::optional<HostValue> callHost(const std::string& method, const std::vector<HostValue>& arguments) {
  // A copy keeps the host alive even if the call installs another one.
  std::shared_ptr<HostActivity> host = installedHost();
  if (!host) return std::nullopt;
  try {
    return host->call(method, arguments);
  } catch (...) {
    return std::nullopt;
  }
}

std::string textAnswer(const std::string& method, const std::vector<HostValue>& arguments = {}) {
  std::string text;
  if (auto answer = callHost(method, arguments)) {
    // get_if yields null when the variant holds another type, so a host answering with an int
    // counts as giving empty text.
    if (auto* value = std::get_if<std::string>(&*answer)) text = *value;
  }
  H::Logger(text);
  return text;
}

bool boolAnswer(const std::string& method, const std::vector<HostValue>& arguments = {}) {
  if (auto answer = callHost(method, arguments)) {
    if (auto* value = std::get_if<bool>(&*answer)) return *value;
  }
  return false;
}

void noAnswer(const std::string& method, const std::vector<HostValue>& arguments = {}) {
  callHost(method, arguments);
}

HostValue hostText(const std::string& text) { return toJString(text); }

}  // namespace

void setHostActivity(std::shared_ptr<HostActivity> host) { installedHost() = std::move(host); }

// The pointer is borrowed: it stays valid only while a shared_ptr, such as the installed one,
// still holds the host.
HostActivity* getHostActivity() { return installedHost().get(); }

// Uses callHost directly, so the converted text does not go to the logger. Without a host the
// result is empty, and so is each text argument built through hostText.
std::string toJString(const std::string& text) {
  auto answer = callHost("toJNISafeString", {HostBytes(text.begin(), text.end())});
  if (answer) {
    if (auto* value = std::get_if<std::string>(&*answer)) return *value;
  }
  return "";
}

std::string nUDID() {
  std::string address = textAnswer("getMAC");
  auto& store = engine::SettingsStore::instance();
  store.setString("nudid", address);
  // Flushed at once; what was stored is whatever came back, empty text included.
  store.flush();
  return address;
}

std::string getMacaddress2() { return textAnswer("getMAC2"); }

std::string Agent() { return textAnswer("getAgent"); }

std::string getSSID() { return textAnswer("getSSID"); }

std::string Version() { return textAnswer("getVersion"); }

void SendMail(const std::string& address, const std::string& body) {
  // Each conversion is a host call of its own, made before SendMail itself.
  HostValue hostAddress = hostText(address);
  HostValue hostBody = hostText(body);
  noAnswer("SendMail", {std::move(hostAddress), std::move(hostBody)});
}

// Goes through textAnswer although the result is dropped, so a text the host returns still reaches
// the logger.
void RateUs() { textAnswer("RateUs"); }

void analyticsLogAny(const std::string& kind, const std::string& value) {
  HostValue hostKind = hostText(kind);
  HostValue hostValue = hostText(value);
  noAnswer("analyticsLog", {std::move(hostKind), std::move(hostValue)});
}

void analyticsLogScreen(const std::string& name) { analyticsLogAny("screen", name); }
void analyticsLogEvent(const std::string& text) { analyticsLogAny("event", text); }
void analyticsLogError(const std::string& text) { analyticsLogAny("error", text); }

bool isGameCenterLoginAlready() { return boolAnswer("isGameCenterLoginAlready"); }

void ExitGame() { noAnswer("ExitGame"); }

std::string decryptData(const std::string& text, int length) {
  return textAnswer("Decode", {hostText(text), length});
}

void showIncentive(int provider) { noAnswer("showIncentive", {provider}); }

bool canShowIncentive(int provider) { return boolAnswer("canShowIncentive", {provider}); }

// Services the phone's game platform offers and this one has no counterpart for.
void GCAuthenticate() {}
void ReloadGame() {}
void submitRating(int) {}
void NewVersionPopup(const std::string&, const std::string&, const std::string&) {}
