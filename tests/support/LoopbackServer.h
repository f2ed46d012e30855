#pragma once

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/MainThread.h"

namespace testing_support {

// A real server on 127.0.0.1 and a free port standing in for the game server: every POST
// to /command is counted and its body kept, then answered by the responder, or by the
// reply text and status the test sets.
class LoopbackServer {
 public:
  using Responder = std::function<void(const httplib::Request&, httplib::Response&, int attempt)>;
  using Reply = std::function<std::string(const std::string& body)>;

  explicit LoopbackServer(Responder respond) : respond_(std::move(respond)) { start(); }
  explicit LoopbackServer(Reply reply = [](const std::string&) { return std::string("{}"); })
      : reply_(std::move(reply)) {
    respond_ = [this](const httplib::Request& request, httplib::Response& response, int) {
      Reply current;
      {
        std::lock_guard lock(mutex_);
        current = reply_;
        response.status = status_;
      }
      response.set_content(current(request.body), "application/json");
    };
    start();
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // For a server made from a reply: the text and the HTTP status (200 at first) of every
  // answer from now on.
  void setReply(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  void setStatus(int status) {
    std::lock_guard lock(mutex_);
    status_ = status;
  }

  std::size_t requests() const {
    std::lock_guard lock(mutex_);
    return bodies_.size();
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
  void start() {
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
    // stop() only ends a loop that has started: wait for it (bounded), or the destructor
    // could stop nothing and wait for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  Responder respond_;
  Reply reply_;
  int status_ = 200;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
  std::vector<std::string> contentTypes_;
};

// A loopback port with a socket bound to it but not listening: connecting is refused, and
// no other program can take the port while this lives.
class RefusingPort {
 public:
  RefusingPort() {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
  }
  ~RefusingPort() { ::close(fd_); }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  int port() const { return port_; }
  std::string baseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

 private:
  int fd_ = -1;
  int port_ = 0;
};

// Runs main-thread work as worker threads hand it over, until `done` holds once the work
// it let through has run too (a completion may send again), or `limit` of real time
// passes; true when it held. For real sockets only: it waits in real time and steps no
// frame. Wakes on every hand-off, and every few milliseconds for conditions that change
// off the main thread (a server's count).
inline bool drainUntil(const std::function<bool()>& done,
                       std::chrono::duration<double> limit = std::chrono::seconds(20)) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(limit);
  for (;;) {
    engine::drainMainThreadQueue();
    if (done()) {
      engine::drainMainThreadQueue();
      if (done()) return true;
    }
    const auto now = Clock::now();
    if (now >= deadline) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now);
    engine::waitForMainThreadTask(std::min(left, std::chrono::milliseconds(5)));
  }
}

}  // namespace testing_support
