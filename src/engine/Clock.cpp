#include "engine/Clock.h"

#include <chrono>
#include <optional>

#include "engine/ProcessSlot.h"

namespace engine::clock {
namespace {
// Tests fix the clock for a while; each starts from the real one again.
std::optional<int64_t>& fixedMillis() {
  static ProcessSlot<std::optional<int64_t>> fixed;
  return *fixed;
}
const std::chrono::steady_clock::time_point& start() {
  static const auto first = std::chrono::steady_clock::now();
  return first;
}
}  // namespace

int64_t nowMillis() {
  if (fixedMillis()) return *fixedMillis();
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

int64_t uptimeMillis() {
  if (fixedMillis()) return *fixedMillis();
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now() - start()).count();
}

void setFixedMillis(int64_t millis) { fixedMillis() = millis; }
void advanceMillis(int64_t millis) {
  if (!fixedMillis()) fixedMillis() = nowMillis();
  *fixedMillis() += millis;
}
void useRealClock() { fixedMillis().reset(); }

}  // namespace engine::clock
