#pragma once

// The player's switches in the settings store: "pMusic", "pSound" (both on until changed)
// and "isFirst" (true until a language has been chosen on this device).
namespace H {

bool getMusicSetting();
bool getSoundSetting();
// Stored without a flush: the store is flushed when the game goes to the background.
void changeMusicSetting(bool on);
void changeSoundSetting(bool on);
bool isFirst();

}  // namespace H
