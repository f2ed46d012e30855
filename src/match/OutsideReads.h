#pragma once

#include <string>

// Everything the match rules read from, or hand to, other subsystems passes through one
// function here, so each connection is made (or changed) in exactly one place.
namespace match::outside {

// Counter of the current user's inventory ("sExtraTime", "sXPBonus"); 0 without a user.
double inventoryValue(const std::string& key);
// Free lives left today.
int freeLivesAvailable();
// The ten-second warning of the play phase.
void playTimeWarning();
// A one-shot effect by key ("marjinalGong").
void playEffect(const std::string& key);

// The device's uptime reading in milliseconds, as the host clock gives it: wall-clock
// milliseconds in signed 32-bit arithmetic (wrapping). Callers only use differences, and
// the server offset is taken on the same reading, so both sides must use this one.
int deviceUptimeMillis();
// Device clock minus server clock, in seconds, as the last server info measured it.
double serverClockOffset();
// "serverTime" of the last server info, in seconds; 0 before any.
double lastServerTime();

// Current language key, for the numbered network error texts.
std::string languageKey();
// The host's analytics error log.
void reportError(const std::string& text);

}  // namespace match::outside

namespace match::outside {
// Reports a numbered network error text with the language key in place of its "%s".
void reportWithLanguage(const std::string& format);
}  // namespace match::outside
