#include <unicode/locid.h>
#include <unicode/unistr.h>

#include <string>

#include "app/HostBridge.h"

namespace {
// The game's language keys are mostly ISO 639-1 codes; these few are not.
std::string localeName(const std::string& languageKey) {
  struct Alias {
    const char* key;
    const char* locale;
  };
  static const Alias aliases[] = {{"AL", "sq"}, {"BR", "pt_BR"}, {"BU", "bg"},  {"GR", "el"},
                                  {"MA", "ms"}, {"SE", "sv"},    {"TL", "fil"}, {"NO", "nb"}};
  for (const Alias& alias : aliases) {
    if (languageKey == alias.key) return alias.locale;
  }
  std::string name;
  for (char c : languageKey) name += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  return name;
}
}  // namespace

std::string upperLocale(const std::string& text, const std::string& languageKey) {
  // Invalid UTF-8 becomes U+FFFD on the way in; every valid letter keeps its case rules.
  icu::UnicodeString unicode = icu::UnicodeString::fromUTF8(text);
  unicode.toUpper(icu::Locale(localeName(languageKey).c_str()));
  std::string result;
  unicode.toUTF8String(result);
  return result;
}
