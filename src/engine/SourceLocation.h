#pragma once

#include <cstdint>
#include <version>

// Where a call came from: std::source_location where the library can provide it. libstdc++'s
// needs a builtin that clang gains only in version 15, and clang 14 builds the fuzz targets
// and runs the lint, so there the same facts come from the older builtins.
#if defined(__cpp_lib_source_location)
#include <source_location>
namespace engine {
using SourceLocation = std::source_location;
}  // namespace engine
#else
namespace engine {
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          const char* function = __builtin_FUNCTION(),
                                          std::uint_least32_t line = __builtin_LINE()) noexcept {
    SourceLocation here;
    here.file_ = file;
    here.function_ = function;
    here.line_ = line;
    return here;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr std::uint_least32_t line() const noexcept { return line_; }
  constexpr std::uint_least32_t column() const noexcept { return 0; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  std::uint_least32_t line_ = 0;
};
}  // namespace engine
#endif
