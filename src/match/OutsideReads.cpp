#include "match/OutsideReads.h"

#include "app/HClock.h"
#include "app/HostBridge.h"
#include "engine/ProcessReset.h"
#include "text/HLanguage.h"

// Connections still waiting for the subsystem that owns them are marked "not yet wired";
// each is the one place to change when that subsystem is in.
namespace match::outside {

// Not yet wired: the current user's Inventory. Without a user record the player owns no
// upgrades, which is what 0 means.
double inventoryValue(const std::string& /*key*/) { return 0.0; }

// Not yet wired: the daily free-life keeper. Without it no free life is known.
int freeLivesAvailable() { return 0; }

namespace {
std::function<void(const std::string&)>& soundRecorder() {
  static std::function<void(const std::string&)> recorder;
  static const bool registered = [] {
    engine::registerResetHook([] { recorder = nullptr; });
    return true;
  }();
  (void)registered;
  return recorder;
}
}  // namespace

void setSoundRecorderForTesting(std::function<void(const std::string& key)> recorder) {
  soundRecorder() = std::move(recorder);
}

// Not yet wired: the sound manager (its PlayTimeWarning and playEffect).
void playTimeWarning() {
  if (soundRecorder()) soundRecorder()("timeWarning");
}
void playEffect(const std::string& key) {
  if (soundRecorder()) soundRecorder()(key);
}

int deviceUptimeMillis() { return H::getUptimeInMilliseconds(); }

// Not yet wired: the server info's clock offset and server time.
double serverClockOffset() { return 0.0; }
double lastServerTime() { return 0.0; }

std::string languageKey() { return H::getLanguage(); }

void reportError(const std::string& text) { analyticsLogError(text); }

void reportWithLanguage(const std::string& format) {
  std::string text = format;
  const auto placeholder = text.find("%s");
  if (placeholder != std::string::npos) text.replace(placeholder, 2, languageKey());
  reportError(text);
}

}  // namespace match::outside
