#include "engine/Clock.h"

#include <chrono>
#include <optional>

#include "engine/ProcessSlot.h"

namespace engine::clock {
namespace {
// Tests fix the clock for a while; each starts from the real one again.
struct Fixed {
  int64_t wallMillis = 0;
  int64_t uptimeMillis = 0;
};
std::optional<Fixed>& fixed() {
  static ProcessSlot<std::optional<Fixed>> slot;
  return *slot;
}
const std::chrono::steady_clock::time_point& start() {
  static const auto first = std::chrono::steady_clock::now();
  return first;
}
int64_t realUptimeMillis() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - start()).count();
}
// Fixes both clocks where they stand, unless they are fixed already.
Fixed& fixFromNow() {
  if (!fixed()) fixed() = Fixed{nowMillis(), realUptimeMillis()};
  return *fixed();
}
}  // namespace

int64_t nowMillis() {
  if (fixed()) return fixed()->wallMillis;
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

int64_t uptimeMillis() { return fixed() ? fixed()->uptimeMillis : realUptimeMillis(); }

void setFixedMillis(int64_t millis) { fixFromNow().wallMillis = millis; }
void setFixedUptimeMillis(int64_t millis) { fixFromNow().uptimeMillis = millis; }
void advanceMillis(int64_t millis) {
  Fixed& clocks = fixFromNow();
  clocks.wallMillis += millis;
  clocks.uptimeMillis += millis;
}
void useRealClock() { fixed().reset(); }

}  // namespace engine::clock
