#include "server/core/ActivityTracker.h"

namespace server {

void ActivityTracker::seen(const std::string& udid, double now) {
  std::lock_guard<std::mutex> lock(mutex_);
  lastSeen_[udid] = now;
  if (now - lastPrune_ > 10 || now < lastPrune_) prune(now);
}

int64_t ActivityTracker::onlineCount(double now) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Pruning walks every entry, so it runs at most once a second however often this is asked.
  if (now - lastPrune_ >= 1 || now < lastPrune_) prune(now);
  return static_cast<int64_t>(lastSeen_.size());
}

void ActivityTracker::prune(double now) {
  lastPrune_ = now;
  for (auto it = lastSeen_.begin(); it != lastSeen_.end();)
    it = now - it->second > kOnlineSeconds ? lastSeen_.erase(it) : std::next(it);
}

}  // namespace server
