/*
 * Reads and writes boolean switches directly in the settings store under fixed keys, keeping no
 * copy here; the getters pass true as the value for an absent key.
 */
#include "app/HSettings.h"

#include "engine/SettingsStore.h"

namespace H {

bool getMusicSetting() { return engine::SettingsStore::instance().getBool("pMusic", true); }
bool getSoundSetting() { return engine::SettingsStore::instance().getBool("pSound", true); }
void changeMusicSetting(bool on) { engine::SettingsStore::instance().setBool("pMusic", on); }
void changeSoundSetting(bool on) { engine::SettingsStore::instance().setBool("pSound", on); }
bool isFirst() { return engine::SettingsStore::instance().getBool("isFirst", true); }

}  // namespace H
