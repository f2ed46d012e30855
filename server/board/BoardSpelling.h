#pragma once

#include <optional>
#include <string>

#include "board/LanguageSource.h"

namespace server {

// Turns a word list entry into board letters the way its language asks.
class BoardSpelling {
 public:
  // Null unless the entry is valid UTF-8 made only of lower-case letters (no capitals, so
  // no names; no digits, apostrophes or hyphens), or of Hangul for HangulKeys.
  static std::optional<std::u32string> spell(const std::string& entry, LanguageSource::Letters letters);
};

}  // namespace server
