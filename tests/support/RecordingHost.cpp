/*
 * A scripted host for tests: each method name maps to a responder or is marked as throwing, and
 * call looks the name up. Fixed answers are wrapped as responders, so both kinds take one path.
 * The recorded calls feed the queries that tests make afterwards.
 */
#include "tests/support/RecordingHost.h"

#include <stdexcept>

namespace testing_support {

RecordingHost::RecordingHost() {
  answerWith("toJNISafeString", [](const std::vector<HostValue>& arguments) -> HostValue {
    // A wrong argument count or type gives the empty answer, not a missing method.
    if (arguments.size() != 1) return std::monostate{};
    const auto* bytes = std::get_if<HostBytes>(&arguments[0]);
    if (!bytes) return std::monostate{};
    return std::string(bytes->begin(), bytes->end());
  });
}

void RecordingHost::answer(const std::string& method, HostValue value) {
  answerWith(method, [value](const std::vector<HostValue>&) { return value; });
}

void RecordingHost::answerWith(const std::string& method, Responder responder) {
  responders_[method] = std::move(responder);
  // Setting an answer also ends an earlier throwFrom, which would otherwise win in call.
  throwing_.erase(method);
}

void RecordingHost::remove(const std::string& method) {
  responders_.erase(method);
  throwing_.erase(method);
}

void RecordingHost::throwFrom(const std::string& method, bool nonStandard) {
  // A responder already set stays stored but is not reached while this mark exists.
  throwing_[method] = nonStandard;
}

std::optional<HostValue> RecordingHost::call(const std::string& method,
                                             const std::vector<HostValue>& arguments) {
  // Recorded first, so calls that throw or find no method are kept too.
  calls_.push_back(Call{method, arguments});
  if (auto throwing = throwing_.find(method); throwing != throwing_.end()) {
    // An int escapes handlers that catch only std::exception.
    if (throwing->second) throw 42;
    throw std::runtime_error("host failure in " + method);
  }
  auto responder = responders_.find(method);
  if (responder == responders_.end()) return std::nullopt;
  return responder->second(arguments);
}

std::vector<RecordingHost::Call> RecordingHost::callsOf(const std::string& method) const {
  std::vector<Call> found;
  for (const Call& call : calls_) {
    if (call.method == method) found.push_back(call);
  }
  return found;
}

std::vector<std::string> RecordingHost::methodsCalled() const {
  std::vector<std::string> methods;
  for (const Call& call : calls_) {
    if (call.method != "toJNISafeString") methods.push_back(call.method);
  }
  return methods;
}

std::string textOf(const HostValue& value) {
  const auto* text = std::get_if<std::string>(&value);
  return text ? *text : std::string();
}

}  // namespace testing_support
