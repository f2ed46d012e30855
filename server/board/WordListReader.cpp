/*
 * Loads a word list whole, converts it to UTF-8 where needed and hands its words to a callback
 * line by line. read takes the encoding from the caller or, for a Hunspell list without one, from
 * the affix file next to it.
 */
#include "server/board/WordListReader.h"

#include <unicode/unistr.h>

#include <fstream>
#include <optional>
#include <sstream>

namespace server {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  std::string text = content.str();
  // Left in place, the mark would stick to the first word or hide a SET on the first line.
  if (text.compare(0, kByteOrderMark.size(), kByteOrderMark) == 0) text.erase(0, kByteOrderMark.size());
  return text;
}

std::string trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return "";
  const auto last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The SET line of the affix file beside a .dic names its encoding.
std::string hunspellEncoding(const std::string& dicPath) {
  std::string affPath = dicPath;
  if (affPath.size() > 4 && affPath.compare(affPath.size() - 4, 4, ".dic") == 0) {
    affPath.replace(affPath.size() - 4, 4, ".aff");
  }
  const auto aff = readFile(affPath);
  if (!aff) return "";
  std::istringstream lines(*aff);
  std::string line;
  while (std::getline(lines, line)) {
    // The blank after SET is required, so a longer keyword with the same start does not match.
    if (line.compare(0, 3, "SET") == 0 && line.size() > 3 && (line[3] == ' ' || line[3] == '\t')) {
      return trimmed(std::string_view(line).substr(4));
    }
  }
  return "";
}

// An empty name counts as UTF-8, which also covers an affix file that is absent or has no SET
// line.
bool isUtf8(const std::string& encoding) {
  return encoding.empty() || encoding == "UTF-8" || encoding == "utf-8" || encoding == "UTF8";
}

std::string toUtf8(const std::string& bytes, const std::string& encoding) {
  const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), encoding.c_str());
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace

bool WordListReader::read(const std::string& path, Format format, const std::string& encoding,
                          const std::function<void(std::string_view)>& entry) {
  auto content = readFile(path);
  if (!content) return false;
  // A given encoding wins over the affix file, and a plain list does not look for one.
  const std::string charset =
      !encoding.empty() || format != Format::Hunspell ? encoding : hunspellEncoding(path);
  if (!isUtf8(charset)) *content = toUtf8(*content, charset);

  std::size_t start = 0;
  bool first = true;
  while (start < content->size()) {
    auto end = content->find('\n', start);
    // The last line may lack a newline. For "ab\ncd" the second pass ends at 5 and sets start to
    // 6, which stops the loop.
    if (end == std::string::npos) end = content->size();
    std::string_view line(content->data() + start, end - start);
    start = end + 1;
    if (format == Format::Hunspell) {
      // The first line is dropped without checking that it holds a number.
      if (first) {  // the entry count
        first = false;
        continue;
      }
      // Affix flags follow a slash, morphological fields a tab or a space.
      line = line.substr(0, line.find_first_of("/\t "));
    }
    // Files with CRLF line ends leave a carriage return on plain lines and on Hunspell words
    // without flags; after flags it is already cut off.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // The view points into content, which dies with this call, so a callback that keeps the word
    // must copy it.
    if (!line.empty()) entry(line);
  }
  return true;
}

}  // namespace server
