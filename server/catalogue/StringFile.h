#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

// A language's interface texts as a translator edits them: one "key = text" a line, "#"
// comment lines (the ones right above a text say where it is shown), blank lines, and one
// "@version N" line. Spaces around keys and texts are dropped.
struct StringFile {
  struct Entry {
    std::string key;
    std::string text;
    std::string note;  // the comment lines right above, joined by "\n"; "" when none
    int line = 0;
  };

  int version = 0;
  std::vector<Entry> entries;  // in file order
  std::map<std::string, std::string> texts;

  // None, with the line and the reason in error, when a line is not a comment, a version or
  // "key = text", a key is repeated or has spaces, a text is empty, the text is not valid
  // UTF-8, or the version is missing.
  static std::optional<StringFile> parse(std::string_view contents, std::string* error);
  static std::optional<StringFile> read(const std::string& path, std::string* error);
};

// True when text is valid UTF-8 (no overlong forms, surrogates or code points past U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace server
