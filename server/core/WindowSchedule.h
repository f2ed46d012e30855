#pragma once

#include <cmath>
#include <cstdint>

namespace server {

// Every language plays the same board in consecutive 120-second windows on the server clock.
// Window k covers [k * 120, (k + 1) * 120); its index is also its game id.
namespace windows {

inline constexpr double kLength = 120;
// During the last seconds of a window a client asking for a game is given the next one,
// since it is then waiting for that window to begin.
inline constexpr double kHandOver = 30;
// The client fetches results 19 seconds before the end of the window; every submission is
// in by then, so rank awards are fixed from this moment on.
inline constexpr double kResultsFinal = 21;

inline int64_t indexAt(double now) { return static_cast<int64_t>(std::floor(now / kLength)); }
inline double endOf(int64_t index) { return static_cast<double>(index + 1) * kLength; }
inline double startOf(int64_t index) { return static_cast<double>(index) * kLength; }

// The window whose board a game-info request is given.
inline int64_t forGameInfo(double now) {
  int64_t current = indexAt(now);
  return endOf(current) - now > kHandOver ? current : current + 1;
}

// Submissions of a window are taken while it runs and during the next one (late retries).
inline bool acceptsSubmissions(int64_t index, double now) {
  int64_t current = indexAt(now);
  return index == current || index == current - 1;
}

inline bool resultsFinal(int64_t index, double now) { return now >= endOf(index) - kResultsFinal; }

}  // namespace windows
}  // namespace server
