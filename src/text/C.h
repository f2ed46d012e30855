#pragma once

#include <string>
#include <unordered_map>
#include <vector>

// Display texts: numbers (always in the POSIX form, whatever the process locale), "%@"
// templates, lists split at a delimiter, upper-casing in the current language and the
// Korean form of a word.
class C {
 public:
  C() = delete;

  static std::string Concat(const std::string& first, const std::string& second);
  // Fills "%@" placeholders left to right. The arguments are texts ended by a null
  // pointer; the first non-empty one is the template. A value for which no "%@" is left
  // is dropped. A value that itself holds "%@" is filled by the next one.
  static std::string Format(const char* first, ...) __attribute__((sentinel));

  static std::string CSFI(int value);
  static std::string CSFD(long value);
  // At most 6 significant digits, trailing zeros dropped, exponent form when very large or
  // small (12.5, 0.333333, 1e+06).
  static std::string CSFD2(double value);
  static std::string CSFF(float value);
  // Exactly two decimals (3.00, 12.35).
  static std::string CSFDWP(double value);
  // Thousands separated by "." (1.234.567); values up to 999, negatives included, ungrouped.
  static std::string CSFDWithFormat(long value);

  // Upper-cased by the rules of the current language.
  static std::string toUpper(const std::string& text);
  // The pieces between the delimiters; a trailing delimiter gives no empty last piece and
  // an empty text no pieces.
  static std::vector<std::string> Split(const std::string& text, char delimiter);

  // The word typed on the two-set Korean keyboard, written as Hangul syllables
  // ("gksrmf" -> 한글). Letters that join no syllable stay as compatibility letters and
  // characters that are not keys stay as they are.
  static std::string GetHangulWord(std::string word);
  // The keyboard's key-to-letter table (filled on first use).
  static const std::unordered_map<std::string, std::string>& HangulKeyTable();
};
