#pragma once

// The millisecond count the match clocks measure phases with.
namespace H {

// Wall-clock milliseconds in signed 32-bit arithmetic: the count wraps modulo 2^32, so
// callers use only the difference between two readings.
int getUptimeInMilliseconds();

}  // namespace H
