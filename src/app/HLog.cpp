/*
 * Passes diagnostic texts to one replaceable sink kept in a process slot; while that sink is
 * empty, each call tests it and drops the text.
 */
#include "app/HLog.h"

#include "engine/ProcessSlot.h"

namespace H {
namespace {
LogSink& sink() {
  static engine::ProcessSlot<LogSink> current;
  return *current;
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
