#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "board/WordListReader.h"

namespace server {

// Where a language's words come from on a Debian machine and which letters its tiles show.
struct LanguageSource {
  enum class Letters {
    Cased,        // lower-case entries only, upper-cased for the board
    TurkicCased,  // the same with i -> İ and ı -> I
    Unaccented,   // the same, accents dropped first (Greek capitals carry none)
    HangulKeys,   // Hangul split into two-set keyboard keys
  };
  struct File {
    std::string path;
    WordListReader::Format format;
  };

  std::string key;       // upper-case language key, "EN"
  std::string alphabet;  // the board letters, UTF-8
  Letters letters = Letters::Cased;
  std::vector<File> files;  // the first one present is read

  // The source of a language key, in any case; null for a language without one.
  static const LanguageSource* find(std::string_view key);
  static const std::vector<LanguageSource>& all();
};

}  // namespace server
