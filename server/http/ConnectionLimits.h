#pragma once

#include <mutex>
#include <string>
#include <unordered_map>

namespace server {

// Counts open connections in all and per remote address, so that one address cannot hold
// every connection the server is willing to keep. Safe for many threads.
class ConnectionLimits {
 public:
  ConnectionLimits(int total, int perAddress) : total_(total), perAddress_(perAddress) {}

  // True, counting the connection, when both limits leave room for it.
  bool admit(const std::string& address);
  void release(const std::string& address);
  int open() const;

 private:
  const int total_;
  const int perAddress_;
  mutable std::mutex mutex_;
  int open_ = 0;
  std::unordered_map<std::string, int> byAddress_;
};

}  // namespace server
