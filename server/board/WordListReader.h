#pragma once

#include <optional>
#include <string>
#include <vector>

namespace server {

// Reads the entries of a word list file into UTF-8 texts.
class WordListReader {
 public:
  enum class Format {
    Plain,     // one word a line, UTF-8 (the /usr/share/dict lists)
    Hunspell,  // a hunspell .dic: count line, then word/flags; encoding from the .aff's SET
  };

  // Null when the file cannot be read.
  static std::optional<std::vector<std::string>> read(const std::string& path, Format format);
};

}  // namespace server
