#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Who has been heard from lately: the "online" count of the server info. Kept in memory
// only; after a restart the count builds up again within minutes.
class ActivityTracker {
 public:
  static constexpr double kOnlineSeconds = 300;

  void seen(const std::string& udid, double now);
  int64_t onlineCount(double now);

 private:
  void prune(double now);
  std::mutex mutex_;
  std::unordered_map<std::string, double> lastSeen_;
  double lastPrune_ = 0;
};

// A count that is expensive to take, refreshed at most every few seconds.
class CachedCount {
 public:
  template <class Count>
  int64_t get(double now, Count count) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (now - takenAt_ >= 5 || now < takenAt_ || !valid_) {
      value_ = count();
      takenAt_ = now;
      valid_ = true;
    }
    return value_;
  }
  void invalidate() {
    std::lock_guard<std::mutex> lock(mutex_);
    valid_ = false;
  }

 private:
  std::mutex mutex_;
  int64_t value_ = 0;
  double takenAt_ = 0;
  bool valid_ = false;
};

}  // namespace server
