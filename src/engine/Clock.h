#pragma once

#include <cstdint>
#include <ctime>
#include <functional>

// Every clock the game reads goes through here, so that tests can set time.
namespace engine::clock {

// Wall clock in milliseconds since the Unix epoch.
int64_t nowMillis();
// Wall clock in seconds (with fractions), the time the match clocks compare against.
double nowSeconds();
// Local time of day, as localtime_r gives it for nowMillis().
std::tm localTime();
// Monotonic milliseconds since the process started (uptime).
int64_t uptimeMillis();

// Tests: replace the wall clock (and with it localTime) by a fixed, steppable time. The
// uptime is fixed with it, from where it stood, and advances with it.
void setFixedMillis(int64_t millis);
// Tests: pins the fixed uptime (the wall clock is fixed too, from where it stood).
void setFixedUptimeMillis(int64_t millis);
void advanceMillis(int64_t millis);
// Back to the real clock.
void useRealClock();

}  // namespace engine::clock
