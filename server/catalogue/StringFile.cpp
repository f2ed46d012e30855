/*
 * Turns the text of a string file into a version, an ordered entry list and a key lookup, and
 * stops at the first line that breaks the format. read() loads the bytes and hands them to
 * parse(), which goes line by line and collects comment lines in a pending note until a text takes
 * it or a blank or version line drops it. A failure returns no StringFile, not a partial one, and
 * the reason is written only if the caller passed an error string.
 */
#include "server/catalogue/StringFile.h"

#include <fstream>
#include <sstream>

namespace server {

namespace {

// "\r" counts as a space so that files with CRLF line ends parse like those with "\n" alone.
std::string_view trimmed(std::string_view text) {
  const char* spaces = " \t\r";
  size_t first = text.find_first_not_of(spaces);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(spaces) - first + 1);
}

std::nullopt_t fail(std::string* error, int line, const std::string& reason) {
  if (error) *error = "line " + std::to_string(line) + ": " + reason;
  return std::nullopt;
}

}  // namespace

bool isValidUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    auto byte = static_cast<unsigned char>(text[i]);
    // The lead byte gives the sequence length: 0xC3 >> 5 is 6, so two bytes. A stray continuation
    // byte such as 0x80 fits no case and gives 0.
    size_t length = byte < 0x80           ? 1
                    : (byte >> 5) == 0x6  ? 2
                    : (byte >> 4) == 0xE  ? 3
                    : (byte >> 3) == 0x1E ? 4
                                          : 0;
    if (length == 0 || i + length > text.size()) return false;
    // The mask drops the length bits of the lead byte. For 0xC3 0xA9 it is 0x1F, leaving 3, and
    // the next byte makes it (3 << 6) | 0x29 = 0xE9.
    char32_t point = length == 1 ? byte : byte & (0x7F >> length);
    for (size_t k = 1; k < length; ++k) {
      auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    // Indexed by length: the smallest code point that needs that many bytes. 0xC0 0x80 decodes to
    // 0, below 0x80, and is refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::optional<StringFile> StringFile::parse(std::string_view contents, std::string* error) {
  StringFile file;
  std::string note;
  bool hasVersion = false;
  int number = 0;
  size_t at = 0;
  while (at < contents.size()) {
    size_t end = contents.find('\n', at);
    if (end == std::string_view::npos) end = contents.size();
    std::string_view line = trimmed(contents.substr(at, end - at));
    at = end + 1;
    ++number;
    if (!isValidUtf8(line)) return fail(error, number, "not valid UTF-8");
    if (line.empty()) {
      note.clear();
    } else if (line[0] == '#') {
      if (!note.empty()) note += '\n';
      note += trimmed(line.substr(1));
    } else if (line.rfind("@version", 0) == 0) {
      std::string_view value = trimmed(line.substr(8));
      // Six digits at most keep std::stoi from throwing on overflow.
      if (hasVersion || value.empty() || value.find_first_not_of("0123456789") != std::string_view::npos ||
          value.size() > 6)
        return fail(error, number, "expected one \"@version N\"");
      file.version = std::stoi(std::string(value));
      hasVersion = true;
      note.clear();
    } else {
      // Only the first "=" splits the line, so "a = b = c" gives the key "a" and the text "b = c".
      size_t equals = line.find('=');
      if (equals == std::string_view::npos) return fail(error, number, "expected \"key = text\"");
      std::string key(trimmed(line.substr(0, equals)));
      std::string text(trimmed(line.substr(equals + 1)));
      if (key.empty() || key.find_first_of(" \t") != std::string::npos)
        return fail(error, number, "a key is one word");
      if (text.empty()) return fail(error, number, "the text of " + key + " is empty");
      if (!file.texts.emplace(key, text).second) return fail(error, number, key + " appears twice");
      file.entries.push_back({key, text, note, number});
      note.clear();
    }
  }
  // The number here is that of the last line, or 0 for empty contents.
  if (!hasVersion) return fail(error, number, "no \"@version N\" line");
  return file;
}

std::optional<StringFile> StringFile::read(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return std::nullopt;
  }
  std::stringstream contents;
  contents << in.rdbuf();
  std::string reason;
  auto file = parse(contents.str(), &reason);
  if (!file && error) *error = path + ", " + reason;
  return file;
}

}  // namespace server
