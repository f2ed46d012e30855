/*
 * Keeps reply members in the settings store as compact JSON text and reads them back under the
 * same key.
 */
#include "protocol/ResponseInstall.h"

#include "engine/SettingsStore.h"
#include "protocol/RequestFields.h"

namespace protocol {

void storeCachedText(const char* key, const rapidjson::Value& value) {
  engine::SettingsStore::instance().setString(key, tavlo2::toStr(&value));
}

std::string cachedText(const char* key) { return engine::SettingsStore::instance().getString(key); }

}  // namespace protocol
