#include "tests/support/ScriptedTransport.h"

#include <algorithm>
#include <cstdio>

#include "engine/Clock.h"
#include "engine/HttpClient.h"
#include "engine/MainThread.h"

namespace testing_support {
namespace {

bool names(const std::string& body, const std::string& command) {
  return command.empty() || body.find('"' + command + '"') != std::string::npos;
}

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.17g", value);
  return text;
}

}  // namespace

ScriptedTransport::Reply ScriptedTransport::ok(std::string body) { return status(200, std::move(body)); }

ScriptedTransport::Reply ScriptedTransport::status(long code, std::string body) {
  Reply reply;
  reply.status = code;
  reply.body = std::move(body);
  return reply;
}

ScriptedTransport::Reply ScriptedTransport::refused() {
  Reply reply;
  reply.connects = false;
  return reply;
}

ScriptedTransport::Reply ScriptedTransport::serverError() { return status(500, "server broke"); }

ScriptedTransport::Reply ScriptedTransport::notJson() { return ok("<html>this is not JSON</html>"); }

ScriptedTransport::Reply ScriptedTransport::valuableSave(const std::string& statusText, double gems,
                                                         double stars) {
  return ok(R"({"ValuableSave":{"gems":)" + number(gems) + R"(,"stars":)" + number(stars) + R"(,"status":")" +
            statusText + R"("}})");
}

ScriptedTransport::Reply ScriptedTransport::held(Reply reply) {
  reply.held = true;
  return reply;
}

ScriptedTransport::Reply ScriptedTransport::after(double seconds, Reply reply) {
  reply.delaySeconds = seconds;
  return reply;
}

ScriptedTransport& ScriptedTransport::install() {
  auto transport = std::make_unique<ScriptedTransport>();
  ScriptedTransport& installed = *transport;
  engine::HttpClient::instance().setTransport(std::move(transport));
  return installed;
}

ScriptedTransport& ScriptedTransport::on(const std::string& command, Reply reply, int times) {
  rules_.push_back(Rule{command, std::move(reply), times});
  return *this;
}

ScriptedTransport& ScriptedTransport::next(Reply reply) {
  rules_.push_back(Rule{"", std::move(reply), 1});
  return *this;
}

ScriptedTransport& ScriptedTransport::otherwise(Reply reply) {
  otherwise_ = std::move(reply);
  return *this;
}

ScriptedTransport::Reply ScriptedTransport::pick(const std::string& body) {
  for (Rule& rule : rules_) {
    if (rule.usesLeft == 0 || !names(body, rule.command)) continue;
    if (rule.usesLeft > 0) --rule.usesLeft;
    return rule.reply;
  }
  return otherwise_;
}

void ScriptedTransport::start(engine::HttpRequest request, int connectSeconds, int readSeconds, Done done) {
  if (stopped_) return;
  const int64_t now = engine::clock::nowMillis();
  sent_.push_back(Sent{request.url, request.body, request.tag, connectSeconds, readSeconds, now});
  Reply reply = pick(request.body);
  if (!reply.held && reply.delaySeconds <= 0) {
    deliver(std::move(reply), std::move(done));
    return;
  }
  waiting_.push_back(Waiting{std::move(reply), now, readSeconds, request.tag, std::move(done)});
}

int ScriptedTransport::poll() {
  const int64_t now = engine::clock::nowMillis();
  std::vector<Waiting> stillWaiting, arrived, timedOut;
  for (Waiting& waiting : waiting_) {
    const bool limited = waiting.readSeconds > 0;
    const int64_t deadline = waiting.startedMillis + int64_t{waiting.readSeconds} * 1000;
    const auto due = waiting.startedMillis + static_cast<int64_t>(waiting.reply.delaySeconds * 1000.0);
    // A reply due before the read limit passes arrives; otherwise the transfer times out.
    if (!waiting.reply.held && now >= due && (!limited || due < deadline)) {
      arrived.push_back(std::move(waiting));
    } else if (limited && now >= deadline) {
      timedOut.push_back(std::move(waiting));
    } else {
      stillWaiting.push_back(std::move(waiting));
    }
  }
  waiting_.swap(stillWaiting);
  for (Waiting& waiting : arrived) deliver(std::move(waiting.reply), std::move(waiting.done));
  for (const Waiting& waiting : timedOut) timeOut(waiting);
  return static_cast<int>(arrived.size() + timedOut.size());
}

std::size_t ScriptedTransport::heldCount() const {
  return static_cast<std::size_t>(
      std::count_if(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return w.reply.held; }));
}

int ScriptedTransport::release(const std::function<bool(const Waiting&)>& which, bool onlyFirst) {
  std::vector<Waiting> released, kept;
  for (Waiting& waiting : waiting_) {
    const bool take = waiting.reply.held && which(waiting) && !(onlyFirst && !released.empty());
    (take ? released : kept).push_back(std::move(waiting));
  }
  waiting_.swap(kept);
  for (Waiting& waiting : released) deliver(std::move(waiting.reply), std::move(waiting.done));
  return static_cast<int>(released.size());
}

int ScriptedTransport::releaseOldest() {
  return release([](const Waiting&) { return true; }, true);
}

int ScriptedTransport::releaseTagged(int tag) {
  return release([tag](const Waiting& waiting) { return waiting.tag == tag; }, false);
}

int ScriptedTransport::releaseAll() {
  return release([](const Waiting&) { return true; }, false);
}

std::vector<ScriptedTransport::Sent> ScriptedTransport::requestsNaming(const std::string& command) const {
  std::vector<Sent> found;
  for (const Sent& sent : sent_)
    if (names(sent.body, command)) found.push_back(sent);
  return found;
}

void ScriptedTransport::shutdown() {
  stopped_ = true;
  *alive_ = false;
  waiting_.clear();
}

void ScriptedTransport::deliver(Reply reply, Done done) {
  engine::HttpResponse response;
  if (!reply.connects) {
    response.errorText = "Failed to connect: connection refused (scripted)";
  } else if (reply.body.size() > engine::kMaxReplyBytes) {
    // As the real transport: an oversized reply is no reply.
    response.errorText = "reply larger than " + std::to_string(engine::kMaxReplyBytes) + " bytes";
  } else {
    response.responseCode = reply.status;
    response.succeeded = reply.status >= 200 && reply.status <= 299;
    if (!response.succeeded) response.errorText = "HTTP status " + std::to_string(reply.status);
    response.body = std::move(reply.body);
  }
  post(std::move(response), std::move(done));
}

void ScriptedTransport::timeOut(const Waiting& waiting) {
  engine::HttpResponse response;
  response.errorText = "Operation timed out after " + std::to_string(waiting.readSeconds * 1000) +
                       " milliseconds (scripted, engine clock)";
  post(std::move(response), waiting.done);
}

void ScriptedTransport::post(engine::HttpResponse response, Done done) {
  engine::postToMainThread([alive = alive_, done = std::move(done), response = std::move(response)] {
    if (*alive && done) done(response);
  });
}

}  // namespace testing_support
