#include "server/core/Periods.h"

#include <cmath>
#include <ctime>

namespace server {

Periods Periods::at(double epochSeconds) {
  Periods p;
  auto seconds = static_cast<std::time_t>(std::floor(epochSeconds));
  p.day = static_cast<int64_t>(std::floor(epochSeconds / 86400.0));
  // 1970-01-01 was a Thursday; shifting by three days makes weeks start on Monday.
  p.week = static_cast<int64_t>(std::floor((static_cast<double>(p.day) + 3.0) / 7.0));
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  p.month = static_cast<int64_t>(utc.tm_year + 1900) * 12 + utc.tm_mon;
  return p;
}

}  // namespace server
