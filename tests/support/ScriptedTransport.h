#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/HttpTransport.h"

namespace testing_support {

// An HTTP transport with no socket and no thread: each request is answered as the test
// scripted it, and time runs on engine::clock, so time-outs, retries and late replies
// need no real waiting. Replies that are due are posted to the main thread at once (from
// start()) or when poll() finds them due; a held or late transfer whose read limit passes
// on engine::clock fails as a time-out at the next poll(). Main thread only.
class ScriptedTransport final : public engine::HttpTransport {
 public:
  // What one request gets.
  struct Reply {
    bool connects = true;  // false: the connection is refused (no reply, code 0)
    long status = 200;
    std::string body;
    double delaySeconds = 0;  // arrives this long after the start, on engine::clock
    bool held = false;        // arrives only when released (or times out)
  };
  static Reply ok(std::string body);
  static Reply status(long code, std::string body = "");
  static Reply refused();
  static Reply serverError();  // 500 with a short text body
  static Reply notJson();      // 200 with a body no JSON parser accepts
  // A "ValuableSave" member with this status text and balances, e.g. "OK", "ERR".
  static Reply valuableSave(const std::string& statusText, double gems = 0, double stars = 0);
  static Reply held(Reply reply = ok("{}"));
  static Reply after(double seconds, Reply reply);

  // One request as it was started.
  struct Sent {
    std::string url;
    std::string body;
    int tag = 0;
    int connectSeconds = 0;
    int readSeconds = 0;
    int64_t startedMillis = 0;  // engine::clock
  };

  static constexpr int kEvery = -1;

  // Makes a scripted transport the shared client's (HttpClient::instance()) and returns
  // it; valid until the process reset or another transport is installed.
  static ScriptedTransport& install();

  // Requests whose body names `command` (as a quoted JSON string, "ValuableSave") get
  // `reply`, `times` times. Rules are tried in the order scripted; the first that matches
  // and has uses left answers.
  ScriptedTransport& on(const std::string& command, Reply reply, int times = kEvery);
  // The next request that no earlier rule takes gets `reply` (once, in scripting order).
  ScriptedTransport& next(Reply reply);
  // What a request no rule takes gets; at first a refused connection.
  ScriptedTransport& otherwise(Reply reply);

  // Delivers the due replies and fails the transfers whose read limit has passed on
  // engine::clock; returns how many finished. The bench calls it every frame.
  int poll();
  // Held transfers not yet released nor timed out.
  std::size_t heldCount() const;
  // Lets the oldest held transfer, every held transfer of one request tag, or every one,
  // answer now; returns how many.
  int releaseOldest();
  int releaseTagged(int tag);
  int releaseAll();

  const std::vector<Sent>& requests() const { return sent_; }
  // The requests whose body names `command`.
  std::vector<Sent> requestsNaming(const std::string& command) const;

  void start(engine::HttpRequest request, int connectSeconds, int readSeconds, Done done) override;
  void shutdown() override;
  std::size_t pendingCount() const override { return waiting_.size(); }

  ScriptedTransport() = default;
  ~ScriptedTransport() override { shutdown(); }

 private:
  struct Rule {
    std::string command;  // "" matches every request
    Reply reply;
    int usesLeft;
  };
  struct Waiting {
    Reply reply;
    int64_t startedMillis;
    int readSeconds;
    int tag;
    Done done;
  };

  Reply pick(const std::string& body);
  void deliver(Reply reply, Done done);
  void timeOut(const Waiting& waiting);
  int release(const std::function<bool(const Waiting&)>& which, bool onlyFirst);
  void post(engine::HttpResponse response, Done done);

  std::vector<Rule> rules_;
  Reply otherwise_ = refused();
  std::vector<Sent> sent_;
  std::vector<Waiting> waiting_;  // in start order
  bool stopped_ = false;
  // Shared with every posted completion, so a shutdown drops those not yet drained.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace testing_support
