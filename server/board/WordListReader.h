#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace server {

// Reads the entries of a word list file into UTF-8 texts.
class WordListReader {
 public:
  enum class Format {
    Plain,     // one word a line (the /usr/share/dict lists)
    Hunspell,  // a hunspell .dic: a count line, then word/flags
  };

  // Hands each entry to `entry`, in file order. encoding: an ICU converter name; empty for
  // UTF-8, or for a .dic the SET line of the .aff beside it. False when the file cannot be
  // read.
  static bool read(const std::string& path, Format format, const std::string& encoding,
                   const std::function<void(std::string_view)>& entry);
};

}  // namespace server
