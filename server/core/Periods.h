#pragma once

#include <cstdint>

namespace server {

// The day, week and month (UTC) a moment belongs to; daily, weekly and monthly XP count
// only within the current one.
struct Periods {
  int64_t day = 0;    // days since the epoch
  int64_t week = 0;   // weeks since the epoch, starting on Mondays
  int64_t month = 0;  // year * 12 + month (0-based)

  static Periods at(double epochSeconds);
};

}  // namespace server
