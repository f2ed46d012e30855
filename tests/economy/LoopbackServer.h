#pragma once

#include <httplib.h>
#include <rapidjson/document.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/HttpClient.h"
#include "engine/MainThread.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/RequestFields.h"

namespace economy_test {

// A game server on 127.0.0.1 and a free port that every exchange of the test is pointed
// at: it keeps each POSTed body and answers with `reply(body)`.
class LoopbackServer {
 public:
  using Reply = std::function<std::string(const std::string& body)>;

  explicit LoopbackServer(Reply reply = [](const std::string&) { return std::string("{}"); })
      : reply_(std::move(reply)) {
    server_.Post("/command", [this](const httplib::Request& request, httplib::Response& response) {
      Reply reply;
      int status;
      {
        std::lock_guard lock(mutex_);
        bodies_.push_back(request.body);
        reply = reply_;
        status = status_;
      }
      response.status = status;
      response.set_content(reply(request.body), "application/json");
    });
    // One request per connection: a connection kept open would hold stop() for its timeout.
    server_.set_keep_alive_max_count(1);
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() only ends a loop that has started: wait for it (bounded), or the destructor
    // could stop nothing and wait for ever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_.is_running() && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    QenNJRequestManager::setServerBaseUrl("http://127.0.0.1:" + std::to_string(port_));
  }
  ~LoopbackServer() {
    server_.stop();
    thread_.join();
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  void setReply(Reply reply) {
    std::lock_guard lock(mutex_);
    reply_ = std::move(reply);
  }
  // The HTTP status of every answer from now on (200 at first).
  void setStatus(int status) {
    std::lock_guard lock(mutex_);
    status_ = status;
  }
  std::vector<std::string> bodies() const {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  std::size_t requests() const {
    std::lock_guard lock(mutex_);
    return bodies_.size();
  }

 private:
  Reply reply_;
  int status_ = 200;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::vector<std::string> bodies_;
};

// Runs main-thread work until `done` holds, and still holds once the work it let through has
// run (a completion may send again), or ten seconds pass; true when it held.
inline bool drainUntil(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < deadline) {
    engine::drainMainThreadQueue();
    if (done()) {
      engine::drainMainThreadQueue();
      if (done()) return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  engine::drainMainThreadQueue();
  return done();
}

// The command list a body carried, as compact text ("" when it has none).
inline std::string commandsOf(const std::string& body) {
  rapidjson::Document document;
  document.Parse(body.c_str(), body.size());
  if (document.HasParseError() || !document.IsObject() || !document.HasMember("commands")) return "";
  return tavlo2::toStr(document["commands"]);
}

// `text` as a JSON string value.
inline std::string quoted(const std::string& text) {
  rapidjson::Document document;
  document.SetString(text.c_str(), static_cast<rapidjson::SizeType>(text.size()), document.GetAllocator());
  return tavlo2::toStr(document);
}

// The server has had `requests` requests and every completion has been handed over.
inline bool sentAndSettled(const LoopbackServer& server, std::size_t requests) {
  return server.requests() >= requests && engine::HttpClient::instance().pendingCount() == 0;
}

}  // namespace economy_test
