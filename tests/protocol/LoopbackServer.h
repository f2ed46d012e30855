#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThread.h"

namespace protocol_testing {

// A real game-server stand-in on 127.0.0.1 and a free port: every POST to /command is
// counted, its body kept, and answered by `respond`.
class LoopbackServer {
 public:
  using Responder = std::function<void(const httplib::Request&, httplib::Response&, int attempt)>;

  explicit LoopbackServer(Responder respond) : respond_(std::move(respond)) {
    server_.Post("/command", [this](const httplib::Request& request, httplib::Response& response) {
      int attempt;
      {
        std::lock_guard lock(mutex_);
        bodies_.push_back(request.body);
        contentTypes_.push_back(request.has_header("Content-Type") ? request.get_header_value("Content-Type")
                                                                   : "(none)");
        attempt = static_cast<int>(bodies_.size());
      }
      respond_(request, response, attempt);
    });
    // One request per connection, so that stopping never waits for an idle keep-alive.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // The socket listens from bind on: connections made before the loop starts wait in its
    // backlog. stop() only ends a loop that has started, so wait for it (bounded), or the
    // destructor could stop nothing and wait for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  int requests() const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(bodies_.size());
  }
  std::vector<std::string> bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::vector<std::string> contentTypes() const {
    std::lock_guard lock(mutex_);
    return contentTypes_;
  }

 private:
  Responder respond_;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::vector<std::string> contentTypes_;
};

// A port on which nothing listens: bound once, then closed.
inline int closedPort() {
  const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  address.sin_port = 0;
  socklen_t length = sizeof address;
  ::bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address);
  ::getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length);
  ::close(socket);
  return ntohs(address.sin_port);
}

// Runs main-thread work until `done` holds or `seconds` pass; true when it held.
inline bool drainUntil(const std::function<bool()>& done, double seconds = 10) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    engine::drainMainThreadQueue();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine::drainMainThreadQueue();
  return done();
}

}  // namespace protocol_testing
