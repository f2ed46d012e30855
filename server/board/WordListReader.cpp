#include "board/WordListReader.h"

#include <unicode/unistr.h>

#include <fstream>
#include <sstream>

namespace server {

namespace {

std::optional<std::string> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

// The SET line of the affix file beside a .dic names its encoding; UTF-8 when unknown.
std::string hunspellEncoding(const std::string& dicPath) {
  std::string affPath = dicPath;
  if (affPath.size() > 4 && affPath.compare(affPath.size() - 4, 4, ".dic") == 0) {
    affPath.replace(affPath.size() - 4, 4, ".aff");
  }
  std::ifstream aff(affPath);
  std::string line;
  while (std::getline(aff, line)) {
    if (line.rfind("SET ", 0) == 0) {
      std::string name = line.substr(4);
      while (!name.empty() && (name.back() == '\r' || name.back() == ' ')) name.pop_back();
      return name;
    }
  }
  return "UTF-8";
}

std::string toUtf8(const std::string& bytes, const std::string& encoding) {
  if (encoding == "UTF-8" || encoding == "utf-8") return bytes;
  const icu::UnicodeString text(bytes.data(), static_cast<int32_t>(bytes.size()), encoding.c_str());
  std::string result;
  text.toUTF8String(result);
  return result;
}

}  // namespace

std::optional<std::vector<std::string>> WordListReader::read(const std::string& path, Format format) {
  auto content = readFile(path);
  if (!content) return std::nullopt;
  if (format == Format::Hunspell) *content = toUtf8(*content, hunspellEncoding(path));

  std::vector<std::string> entries;
  std::istringstream lines(*content);
  std::string line;
  bool first = true;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (format == Format::Hunspell) {
      if (first) {  // the entry count
        first = false;
        continue;
      }
      // Affix flags follow a slash, morphological fields a tab or a space.
      const auto end = line.find_first_of("/\t ");
      if (end != std::string::npos) line.resize(end);
    }
    if (!line.empty()) entries.push_back(std::move(line));
  }
  return entries;
}

}  // namespace server
