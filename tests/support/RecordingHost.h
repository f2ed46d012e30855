#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/HostBridge.h"

namespace testing_support {

// Test seam for the host activity: the phone's host cannot run here, so tests install this
// one. It answers what the test has set per method, records every call with its arguments
// and can be told to throw from a method. A method the test has not set is missing.
// "toJNISafeString" is present from the start and gives back the bytes as text.
class RecordingHost : public HostActivity {
 public:
  struct Call {
    std::string method;
    std::vector<HostValue> arguments;
  };
  using Responder = std::function<HostValue(const std::vector<HostValue>& arguments)>;

  RecordingHost();

  // The method exists and answers `value` (std::monostate for a method without answer).
  void answer(const std::string& method, HostValue value);
  void answerWith(const std::string& method, Responder responder);
  // The host no longer has the method.
  void remove(const std::string& method);
  // Calling the method throws (a std::runtime_error, or an int when `nonStandard`).
  void throwFrom(const std::string& method, bool nonStandard = false);

  std::optional<HostValue> call(const std::string& method, const std::vector<HostValue>& arguments) override;

  const std::vector<Call>& calls() const { return calls_; }
  // The calls of one method, in order.
  std::vector<Call> callsOf(const std::string& method) const;
  // The calls other than "toJNISafeString", in order: what the game asked of the host.
  std::vector<std::string> methodsCalled() const;

 private:
  std::map<std::string, Responder> responders_;
  std::map<std::string, bool> throwing_;
  std::vector<Call> calls_;
};

// The text an argument carries, "" for any other kind of value.
std::string textOf(const HostValue& value);

}  // namespace testing_support
