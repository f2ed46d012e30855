#include "match/OutsideReads.h"

#include "app/HClock.h"
#include "app/HostBridge.h"
#include "economy/Inventory.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "sound/SoundManager.h"
#include "text/HLanguage.h"

// Connections still waiting for the subsystem that owns them are marked "not yet wired";
// each is the one place to change when that subsystem is in.
namespace match::outside {

double inventoryValue(const std::string& key) {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  Inventory* inventory = user != nullptr ? user->getInventory() : nullptr;
  return inventory != nullptr ? inventory->GetDouble(key) : 0.0;
}

// Not yet wired: the daily free-life keeper (U::getFreeLifeAvailable). Without it no free
// life is known.
int freeLivesAvailable() { return 0; }

void playTimeWarning() { SoundManager::getInstance()->PlayTimeWarning(); }
void playEffect(const std::string& key) { SoundManager::getInstance()->playEffect(key); }

int deviceUptimeMillis() { return H::getUptimeInMilliseconds(); }

// Before the first server info the server clock is the device clock.
double serverClockOffset() {
  QenJRServerInfo* server = QenJRServerInfo::getLastData();
  return server != nullptr ? server->getClockOffset() : 0.0;
}
double lastServerTime() { return QenJRServerInfo::getServerTime(); }

std::string languageKey() { return H::getLanguage(); }

void reportError(const std::string& text) { analyticsLogError(text); }

void reportWithLanguage(const std::string& format) {
  std::string text = format;
  const auto placeholder = text.find("%s");
  if (placeholder != std::string::npos) text.replace(placeholder, 2, languageKey());
  reportError(text);
}

}  // namespace match::outside
