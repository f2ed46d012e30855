#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <unicode/locid.h>
#include <unicode/normalizer2.h>

#include "server/board/Alphabet.h"
#include "server/board/LanguageSource.h"

namespace server {

// Turns word list entries into board letters the way their language asks.
class BoardSpelling {
 public:
  BoardSpelling(const LanguageSource& source, const Alphabet& alphabet);

  // Null unless the entry is a plain word: valid UTF-8, letters only (no digits,
  // apostrophes or hyphens), lower case (so no names; a leading capital where the language
  // writes nouns so), every letter in the alphabet once upper-cased or stripped of its
  // accent. Korean entries become two-set keys.
  std::optional<std::u32string> spell(std::string_view entry) const;

 private:
  const LanguageSource& source_;
  const Alphabet& alphabet_;
  icu::Locale locale_;
  const icu::Normalizer2* compose_ = nullptr;
  const icu::Normalizer2* decompose_ = nullptr;
  bool asciiCasing_ = false;  // a-z upper-case to A-Z
};

}  // namespace server
