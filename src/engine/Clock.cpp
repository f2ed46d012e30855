/*
 * Serves wall time and uptime either from the system or from pinned values; whether fixedMillis
 * holds a value decides it for both. The functions that set or advance time first pin both clocks
 * at their current readings and then change what they were asked to. Local time and fractional
 * seconds derive from nowMillis() and so follow the pin.
 */
#include "engine/Clock.h"

#include <chrono>
#include <optional>

#include "engine/ProcessSlot.h"

namespace engine::clock {
namespace {
struct State {
  std::optional<int64_t> fixedMillis;
  int64_t fixedUptime = 0;  // meaningful while fixedMillis holds
  std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};
// The reset gives the real clock back and restarts the uptime.
State& state() {
  static ProcessSlot<State> instance;
  return *instance;
}
}  // namespace

int64_t nowMillis() {
  if (state().fixedMillis) return *state().fixedMillis;
  using namespace std::chrono;
  return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

double nowSeconds() { return static_cast<double>(nowMillis()) / 1000.0; }

std::tm localTime() {
  const std::time_t seconds = static_cast<std::time_t>(nowMillis() / 1000);
  std::tm result{};
  localtime_r(&seconds, &result);
  return result;
}

namespace {
int64_t realUptimeMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - state().start).count();
}
// Does nothing when time is already pinned, so successive changes add up: a real uptime of 5000
// ms, advanced by 200 and then by 300, reads 5500.
void fixFromNow() {
  if (state().fixedMillis) return;
  state().fixedUptime = realUptimeMillis();
  state().fixedMillis = nowMillis();
}
}  // namespace

int64_t uptimeMillis() { return state().fixedMillis ? state().fixedUptime : realUptimeMillis(); }

void setFixedMillis(int64_t millis) {
  fixFromNow();
  state().fixedMillis = millis;
}
void setFixedUptimeMillis(int64_t millis) {
  fixFromNow();
  state().fixedUptime = millis;
}
void advanceMillis(int64_t millis) {
  fixFromNow();
  *state().fixedMillis += millis;
  state().fixedUptime += millis;
}
// The uptime returns to its real count too, so it can step back after an advance.
void useRealClock() { state().fixedMillis.reset(); }

}  // namespace engine::clock
