/*
 * Turns one word list entry into upper-case board letters or rejects it. Entries of plain a-z take
 * a short path where the locale upper-cases them as ASCII does. Others are composed, checked
 * letter by letter, upper-cased as a whole and then folded to base letters where the alphabet
 * lacks them. Source and alphabet are held by reference, so both must outlive the object.
 */
#include "server/board/BoardSpelling.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <utf8.h>

#include "server/board/HangulKeys.h"

namespace server {

BoardSpelling::BoardSpelling(const LanguageSource& source, const Alphabet& alphabet)
    : source_(source), alphabet_(alphabet), locale_(source.locale.c_str()) {
  UErrorCode status = U_ZERO_ERROR;
  compose_ = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) compose_ = nullptr;
  status = U_ZERO_ERROR;
  decompose_ = icu::Normalizer2::getNFDInstance(status);
  if (U_FAILURE(status)) decompose_ = nullptr;
  // Turkish upper-cases i as İ: there ASCII cannot be taken as it is.
  icu::UnicodeString latin("abcdefghijklmnopqrstuvwxyz");
  asciiCasing_ = latin.toUpper(locale_) == icu::UnicodeString("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

std::optional<std::u32string> BoardSpelling::spell(std::string_view entry) const {
  if (source_.letters == LanguageSource::Letters::HangulKeys) return HangulKeys::keysOf(entry);
  if (entry.empty() || !utf8::is_valid(entry.begin(), entry.end())) return std::nullopt;

  std::u32string result;
  result.reserve(entry.size());
  // Most entries of most lists are plain ASCII: no need for ICU.
  bool ascii = asciiCasing_;
  for (const char byte : entry) ascii = ascii && byte >= 'a' && byte <= 'z';
  if (ascii) {
    for (const char byte : entry) result.push_back(static_cast<char32_t>(byte - 'a' + 'A'));
  } else {
    if (compose_ == nullptr || decompose_ == nullptr) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    // Composing first joins a base letter and its combining accent into one code point, the form
    // that the alphabet lookup below compares.
    icu::UnicodeString word = compose_->normalize(
        icu::UnicodeString::fromUTF8(icu::StringPiece(entry.data(), static_cast<int32_t>(entry.size()))),
        status);
    if (U_FAILURE(status)) return std::nullopt;
    icu::UnicodeString letters;
    int32_t position = 0;
    for (int32_t i = 0; i < word.length(); i = word.moveIndex32(i, 1), ++position) {
      const UChar32 letter = word.char32At(i);
      if (u_charType(letter) == U_NON_SPACING_MARK) continue;  // accents without a composed form
      if (!u_isalpha(letter)) return std::nullopt;
      // With capitalizedWords "Haus" passes but "DDR" does not, since its second capital stands at
      // position 1.
      if ((u_isupper(letter) || u_istitle(letter)) && !(source_.capitalizedWords && position == 0)) {
        return std::nullopt;
      }
      letters.append(letter);
    }
    // Casing the whole string and not single letters allows for a change of length: ß becomes SS.
    letters.toUpper(locale_);
    for (int32_t i = 0; i < letters.length(); i = letters.moveIndex32(i, 1)) {
      UChar32 letter = letters.char32At(i);
      if (!alphabet_.indexOf(static_cast<char32_t>(letter))) {
        // É becomes E where the alphabet has no É; a letter without a decomposition stays as it
        // is.
        icu::UnicodeString base;
        if (decompose_->getDecomposition(letter, base) && base.length() > 0) letter = base.char32At(0);
      }
      result.push_back(static_cast<char32_t>(letter));
    }
  }
  return result;
}

}  // namespace server
