#include "app/HClock.h"

#include <cstdint>

#include "engine/Clock.h"

namespace H {

int getUptimeInMilliseconds() {
  // Unsigned arithmetic wraps without undefined behaviour; the conversion back to a
  // signed 32-bit value is modular.
  const auto millis = static_cast<uint64_t>(engine::clock::nowMillis());
  return static_cast<int32_t>(static_cast<uint32_t>(millis));
}

}  // namespace H
