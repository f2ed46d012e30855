#include "text/C.h"

#include <charconv>
#include <cstdarg>
#include <sstream>

#include "app/HostBridge.h"
#include "text/HLanguage.h"

namespace {
// std::to_chars ignores the process locale, so every number comes out in the POSIX form.
template <class... Options>
std::string number(auto value, Options... options) {
  char buffer[64];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value, options...);
  return std::string(buffer, result.ptr);
}
}  // namespace

std::string C::Concat(const std::string& first, const std::string& second) { return first + second; }

std::string C::Format(const char* first, ...) {
  std::string result;
  va_list arguments;
  va_start(arguments, first);
  for (const char* argument = first; argument; argument = va_arg(arguments, const char*)) {
    if (result.empty()) {
      result = argument;
      continue;
    }
    const auto placeholder = result.find("%@");
    if (placeholder != std::string::npos) result.replace(placeholder, 2, argument);
  }
  va_end(arguments);
  return result;
}

std::string C::CSFI(int value) { return number(value); }

std::string C::CSFD(long value) { return number(value); }

std::string C::CSFD2(double value) { return number(value, std::chars_format::general, 6); }

std::string C::CSFF(float value) { return CSFD2(static_cast<double>(value)); }

std::string C::CSFDWP(double value) { return number(value, std::chars_format::fixed, 2); }

std::string C::CSFDWithFormat(long value) {
  if (value <= 999) return CSFD(value);
  const std::string digits = CSFD(value);
  // A "." before every group of three from the right; for up to ten digits these are
  // exactly the positions 1, 2, 3, then 4 and 1, then 5 and 2, ... counted from the left.
  std::string grouped;
  grouped.reserve(digits.size() + digits.size() / 3);
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += '.';
    grouped += digits[i];
  }
  return grouped;
}

std::string C::toUpper(const std::string& text) { return upperLocale(text, H::getLanguage()); }

std::vector<std::string> C::Split(const std::string& text, char delimiter) {
  std::vector<std::string> pieces;
  std::istringstream stream(text);
  for (std::string piece; std::getline(stream, piece, delimiter);) pieces.push_back(piece);
  return pieces;
}
