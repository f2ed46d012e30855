#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "server/board/WordListReader.h"

namespace server {

// Where a language's words come from on a Debian machine and which letters its tiles show.
struct LanguageSource {
  enum class Letters {
    Cased,       // letters upper-cased for the board; accents dropped where the alphabet lacks them
    HangulKeys,  // Hangul split into two-set keyboard keys
  };
  struct File {
    std::string path;
    WordListReader::Format format;
    std::string encoding;  // empty: UTF-8, or the .aff's SET for a .dic
    // Read together with path as one list (each must be present): lists split by size.
    std::vector<std::string> parts;
  };

  std::string key;       // upper-case language key, "EN"
  std::string alphabet;  // the board letters, UTF-8
  std::string locale;    // for upper-casing: "tr" makes i İ, "el" drops the accents
  Letters letters = Letters::Cased;
  bool capitalizedWords = false;  // keep words with a leading capital (German nouns)
  // Board letters of which a word needs one; empty: any word. Lists that keep letters'
  // plurals and interjections ("cs", "brr", "nth") hold tokens no player calls a word.
  std::string vowels;
  std::vector<File> files;  // the first one present is read

  // The source of a language key, in any case; null for a language without one.
  static const LanguageSource* find(std::string_view key);
  static const std::vector<LanguageSource>& all();
};

}  // namespace server
