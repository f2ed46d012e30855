#pragma once

#include <functional>
#include <string>

// Diagnostic hooks. In the product they write nothing (diagnostics that matter go to the
// host's analytics error log); a test or a debugging session can install a sink to see them.
namespace H {

void LogError(const std::string& text);
void LogError(const std::string& text1, const std::string& text2);
void Logger(const std::string& text);

// Receives every text handed to the hooks above; an empty function restores silence.
using LogSink = std::function<void(const std::string& text)>;
void setLogSink(LogSink sink);

}  // namespace H
