#include "app/HLog.h"

#include "engine/ProcessReset.h"

namespace H {
namespace {
LogSink& sink() {
  static LogSink current;
  static const bool registered = [] {
    engine::registerResetHook([] { current = nullptr; });
    return true;
  }();
  (void)registered;
  return current;
}
}  // namespace

void LogError(const std::string& text) {
  if (sink()) sink()(text);
}
void LogError(const std::string& text1, const std::string& text2) {
  if (sink()) sink()(text1 + " " + text2);
}
void Logger(const std::string& text) {
  if (sink()) sink()(text);
}
void setLogSink(LogSink sink_) { sink() = std::move(sink_); }

}  // namespace H
