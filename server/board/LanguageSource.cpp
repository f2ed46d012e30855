#include "board/LanguageSource.h"

#include <algorithm>
#include <cctype>

#include "board/HangulKeys.h"

namespace server {

namespace {

using Format = WordListReader::Format;
using Letters = LanguageSource::Letters;

constexpr const char* kLatin = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";

LanguageSource::File dict(const std::string& name) { return {"/usr/share/dict/" + name, Format::Plain}; }
LanguageSource::File hunspell(const std::string& name) {
  return {"/usr/share/hunspell/" + name + ".dic", Format::Hunspell};
}

std::vector<LanguageSource> makeSources() {
  const std::string latin = kLatin;
  return {
      {"EN", latin, Letters::Cased, {dict("american-english")}},
      {"KO", std::string(HangulKeys::kAlphabet), Letters::HangulKeys, {hunspell("ko")}},
  };
}

}  // namespace

const std::vector<LanguageSource>& LanguageSource::all() {
  static const std::vector<LanguageSource> sources = makeSources();
  return sources;
}

const LanguageSource* LanguageSource::find(std::string_view key) {
  // Host names are case-blind, so "en" finds English as well.
  const auto sameKey = [key](const std::string& candidate) {
    return candidate.size() == key.size() &&
           std::equal(candidate.begin(), candidate.end(), key.begin(),
                      [](char a, char b) { return a == std::toupper(static_cast<unsigned char>(b)); });
  };
  for (const auto& source : all()) {
    if (sameKey(source.key)) return &source;
  }
  return nullptr;
}

}  // namespace server
