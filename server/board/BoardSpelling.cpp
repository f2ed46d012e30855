#include "board/BoardSpelling.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <utf8.h>

#include "board/HangulKeys.h"

namespace server {

namespace {

// The base letter of an accented one: its canonical decomposition without the marks.
UChar32 withoutAccent(UChar32 letter) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfd = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status) || nfd == nullptr) return letter;
  icu::UnicodeString decomposition;
  if (!nfd->getDecomposition(letter, decomposition) || decomposition.length() == 0) return letter;
  return decomposition.char32At(0);
}

}  // namespace

std::optional<std::u32string> BoardSpelling::spell(const std::string& entry,
                                                   LanguageSource::Letters letters) {
  using Letters = LanguageSource::Letters;
  if (letters == Letters::HangulKeys) return HangulKeys::keysOf(entry);
  if (!utf8::is_valid(entry.begin(), entry.end())) return std::nullopt;
  std::u32string result;
  for (auto it = entry.begin(); it != entry.end();) {
    auto letter = static_cast<UChar32>(utf8::unchecked::next(it));
    if (!u_isalpha(letter) || u_isupper(letter) || u_istitle(letter)) return std::nullopt;
    if (letters == Letters::Unaccented) letter = withoutAccent(letter);
    if (letters == Letters::TurkicCased && letter == U'i') {
      letter = U'\u0130';
    } else {
      letter = u_toupper(letter);  // the dotless ı becomes I in every language
    }
    result.push_back(static_cast<char32_t>(letter));
  }
  return result;
}

}  // namespace server
