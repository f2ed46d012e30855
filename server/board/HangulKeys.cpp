/*
 * Splits Korean text into keyboard keys by table lookup. Precomposed syllables are taken apart by
 * arithmetic on their code point, while conjoining jamo index the same three tables directly. A
 * single code point of any other kind rejects the whole word, as does empty or invalid input.
 */
#include "server/board/HangulKeys.h"

#include <utf8.h>

#include <array>

namespace server {

namespace {

// In Unicode order of the conjoining jamo (and of the syllable arithmetic).
constexpr std::array<std::string_view, 19> kInitials = {"r", "R", "s", "e", "E", "f", "a", "q", "Q", "t",
                                                        "T", "d", "w", "W", "c", "z", "x", "v", "g"};
constexpr std::array<std::string_view, 21> kMedials = {"k",  "o",  "i",  "O",  "j",  "p",  "u",
                                                       "P",  "h",  "hk", "ho", "hl", "y",  "n",
                                                       "nj", "np", "nl", "b",  "m",  "ml", "l"};
// Final 0 is "none"; these are finals 1..27.
constexpr std::array<std::string_view, 27> kFinals = {"r",  "R",  "rt", "s",  "sw", "sg", "e", "f", "fr",
                                                      "fa", "fq", "ft", "fx", "fv", "fg", "a", "q", "qt",
                                                      "t",  "T",  "d",  "w",  "c",  "z",  "x", "v", "g"};

constexpr char32_t kSyllableFirst = 0xAC00;
constexpr char32_t kSyllableLast = 0xD7A3;
constexpr char32_t kInitialFirst = 0x1100;
constexpr char32_t kMedialFirst = 0x1161;
constexpr char32_t kFinalFirst = 0x11A8;

void append(std::u32string& keys, std::string_view ascii) {
  for (const char key : ascii) keys.push_back(static_cast<char32_t>(key));
}

}  // namespace

std::optional<std::u32string> HangulKeys::keysOf(std::string_view word) {
  // Must come before the loop: unchecked::next neither validates nor stops at the end of the text.
  if (!utf8::is_valid(word.begin(), word.end())) return std::nullopt;
  std::u32string keys;
  for (auto it = word.begin(); it != word.end();) {
    const auto letter = static_cast<char32_t>(utf8::unchecked::next(it));
    if (letter >= kSyllableFirst && letter <= kSyllableLast) {
      const char32_t offset = letter - kSyllableFirst;
      // Syllables are numbered with 28 finals (none included) to a medial and 21 medials to an
      // initial. 닭 has offset 1773: 1773 / 588 = 3 gives "e", 63 % 21 = 0 gives "k", and 1773 % 28
      // = 9 gives "fr" from kFinals[8].
      append(keys, kInitials[offset / (21 * 28)]);
      append(keys, kMedials[offset / 28 % 21]);
      // Remainder 0, as in 과 with offset 252, means no final. The table starts at final 1, hence
      // the minus one here and none for the jamo below, where U+11A8 is already final 1.
      if (offset % 28 != 0) append(keys, kFinals[offset % 28 - 1]);
    } else if (letter >= kInitialFirst && letter < kInitialFirst + kInitials.size()) {
      append(keys, kInitials[letter - kInitialFirst]);
    } else if (letter >= kMedialFirst && letter < kMedialFirst + kMedials.size()) {
      append(keys, kMedials[letter - kMedialFirst]);
    } else if (letter >= kFinalFirst && letter < kFinalFirst + kFinals.size()) {
      append(keys, kFinals[letter - kFinalFirst]);
    } else {
      return std::nullopt;
    }
  }
  if (keys.empty()) return std::nullopt;
  return keys;
}

}  // namespace server
