/*
 * Reads the wall clock as fractional seconds, which may step backwards.
 */
#include "server/core/Clock.h"

#include <chrono>

namespace server {

double SystemClock::nowSeconds() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace server
