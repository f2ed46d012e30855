/*
 * Keeps a total and a count per address under one mutex; admit raises both or neither, and each
 * admitted connection must be released once with the same address.
 */
#include "server/http/ConnectionLimits.h"

namespace server {

bool ConnectionLimits::admit(const std::string& address) {
  std::lock_guard lock(mutex_);
  if (open_ >= total_) return false;
  int& held = byAddress_[address];
  if (held >= perAddress_) {
    // The lookup has just made an entry for a new address; without this, refused addresses would
    // pile up in the map.
    if (held == 0) byAddress_.erase(address);
    return false;
  }
  ++held;
  ++open_;
  return true;
}

void ConnectionLimits::release(const std::string& address) {
  std::lock_guard lock(mutex_);
  auto it = byAddress_.find(address);
  if (it == byAddress_.end()) return;
  --open_;
  if (--it->second == 0) byAddress_.erase(it);
}

int ConnectionLimits::open() const {
  std::lock_guard lock(mutex_);
  return open_;
}

}  // namespace server
