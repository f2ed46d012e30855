/*
 * Pins the exact text returned by C's helpers for numbers, templates, joining, splitting and
 * upper-casing. The number and split tests walk tables of input and expected text, so a new case
 * is one more row. Two tests touch wider state: the locale test switches the C and C++ locales and
 * puts both back itself, and the upper-case test changes the current language within a
 * FreshInstallation.
 */
#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdio>
#include <locale>
#include <string>
#include <vector>

#include "engine/SettingsStore.h"
#include "tests/support/FreshInstallation.h"
#include "text/C.h"
#include "text/HLanguage.h"

namespace {

TEST(FormatTest, Integers) {
  const std::pair<int, const char*> ints[] = {{0, "0"},
                                              {7, "7"},
                                              {-42, "-42"},
                                              {1234567, "1234567"},
                                              {INT_MAX, "2147483647"},
                                              {INT_MIN, "-2147483648"}};
  for (const auto& [value, text] : ints) EXPECT_EQ(C::CSFI(value), text);
  // These rows need a 64-bit long: 9876543210 does not fit in 32 bits, and the LONG_MIN text is
  // the 64-bit one.
  const std::pair<long, const char*> longs[] = {
      {0L, "0"}, {-5L, "-5"}, {9876543210L, "9876543210"}, {LONG_MIN, "-9223372036854775808"}};
  for (const auto& [value, text] : longs) EXPECT_EQ(C::CSFD(value), text);
}

TEST(FormatTest, DoublesInTheDefaultStreamForm) {
  // Six significant digits are kept: 123456.0 fits, but 1234567.0 needs seven and is rounded to
  // 1.23457e+06. The exponent form starts at 1e6 on the large side and below 0.0001 on the small
  // side, so 0.0001 stays plain while 0.00001 becomes 1e-05.
  const std::pair<double, const char*> cases[] = {
      {12.5, "12.5"},
      {1.0 / 3.0, "0.333333"},
      {1e6, "1e+06"},
      {123456.0, "123456"},
      {1234567.0, "1.23457e+06"},
      {0.0001, "0.0001"},
      {0.00001, "1e-05"},
      {-2.5, "-2.5"},
      {0.0, "0"},
      {3.0, "3"},
      {100.0, "100"},
      {2.0 / 3.0, "0.666667"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(C::CSFD2(value), text) << value;
  EXPECT_EQ(C::CSFF(12.5f), "12.5");
  EXPECT_EQ(C::CSFF(0.1f), "0.1");  // widened to 0.100000001..., six digits shown
  EXPECT_EQ(C::CSFF(1e7f), "1e+07");
}

TEST(FormatTest, TwoDecimals) {
  // Rounding works on the stored binary value, not on the decimal typed here: 12.345 is stored
  // slightly above itself and so gives 12.35.
  const std::pair<double, const char*> cases[] = {
      {3.0, "3.00"},
      {12.345, "12.35"},
      {12.3449, "12.34"},
      {0.0, "0.00"},
      {-1.5, "-1.50"},
      {1e9, "1000000000.00"},
      // 2.005 is stored just below 2.005, so "%.2f" gives 2.00.
      {2.005, "2.00"},
      {0.125, "0.12"},  // exact ties round to even
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(C::CSFDWP(value), text) << value;
}

TEST(FormatTest, ThousandsSeparators) {
  // Dots are put in from the right, every three digits: LONG_MAX has 19 digits, so one leading
  // digit is followed by six groups. Negative numbers get no dots at all, so -1000 stays "-1000"
  // while 1000 becomes "1.000".
  const std::pair<long, const char*> cases[] = {
      {0L, "0"},
      {999L, "999"},
      {1000L, "1.000"},
      {1234L, "1.234"},
      {9999L, "9.999"},
      {12345L, "12.345"},
      {123456L, "123.456"},
      {1000000L, "1.000.000"},
      {1234567L, "1.234.567"},
      {12345678L, "12.345.678"},
      {123456789L, "123.456.789"},
      {1234567890L, "1.234.567.890"},
      {9999999999L, "9.999.999.999"},
      {12345678901L, "12.345.678.901"},
      {LONG_MAX, "9.223.372.036.854.775.807"},
      {-1L, "-1"},
      {-1000L, "-1000"},
      {-1234567890L, "-1234567890"},
      {LONG_MIN, "-9223372036854775808"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(C::CSFDWithFormat(value), text) << value;
}

TEST(FormatTest, NumbersStayInThePosixFormUnderADecimalCommaLocale) {
  // A null second argument only asks for the current locale. The answer is copied into a string
  // because later setlocale calls may overwrite the buffer it points to.
  const std::string previous = std::setlocale(LC_ALL, nullptr);
  // A failed setlocale changes nothing, so the skip can leave without restoring.
  if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "the de_DE.UTF-8 locale is not installed";
  std::locale previousGlobal = std::locale::global(std::locale("de_DE.UTF-8"));
  char probe[16];
  // snprintf follows the C locale, so this shows whether the decimal comma is really in force;
  // without it the test could pass under a locale that changes nothing.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  const std::string decimalSeparatorSeen = probe;
  // All results are collected while the German locale is active; the comparisons wait until both
  // locales are back.
  const std::vector<std::string> results = {C::CSFD2(12.5),     C::CSFF(0.25f),
                                            C::CSFDWP(3.14159), C::CSFDWithFormat(1234567),
                                            C::CSFI(1234567),   C::CSFD(-1234567L)};
  // The C++ locale goes back first, because setting a named global locale also sets the C locale;
  // the setlocale call after it then has the last word.
  std::locale::global(previousGlobal);
  std::setlocale(LC_ALL, previous.c_str());

  EXPECT_EQ(decimalSeparatorSeen, "1,5") << "the locale should really use a decimal comma";
  EXPECT_EQ(results, (std::vector<std::string>{"12.5", "0.25", "3.14", "1.234.567", "1234567", "-1234567"}));
}

TEST(FormatTest, TemplatesAreFilledLeftToRight) {
  // A nullptr ends each argument list. When the values run out, the remaining placeholders stay in
  // the text, as in "3 of %@".
  EXPECT_EQ(C::Format("%@ of %@", "3", "10", nullptr), "3 of 10");
  EXPECT_EQ(C::Format("%@ of %@", "3", nullptr), "3 of %@");
  EXPECT_EQ(C::Format("no placeholder", nullptr), "no placeholder");
  // A value with no placeholder left is dropped.
  EXPECT_EQ(C::Format("only %@", "one", "two", nullptr), "only one");
  EXPECT_EQ(C::Format("no placeholder", "x", nullptr), "no placeholder");
  // A value holding a placeholder is filled by the next value.
  EXPECT_EQ(C::Format("[%@]", "a%@c", "b", nullptr), "[abc]");
  // The first non-empty text is the template.
  EXPECT_EQ(C::Format("", "%@!", "hi", nullptr), "hi!");
  EXPECT_EQ(C::Format(static_cast<const char*>(nullptr), nullptr), "");
  // After the first value the text is "%%@"; the placeholder now starts at the second percent
  // sign, and filling it with "@" leaves "%@". With no value left, that result is not filled
  // again.
  EXPECT_EQ(C::Format("%@%@", "%", "@", nullptr), "%@");
  EXPECT_EQ(C::Format("Seviye %@ — %@ puan", "7", "1.250", nullptr), "Seviye 7 — 1.250 puan");
}

TEST(FormatTest, Concat) {
  EXPECT_EQ(C::Concat("ab", "cd"), "abcd");
  EXPECT_EQ(C::Concat("", "x"), "x");
  EXPECT_EQ(C::Concat("x", ""), "x");
  EXPECT_EQ(C::Concat("한", "글"), "한글");
}

TEST(FormatTest, SplitPieces) {
  using Pieces = std::vector<std::string>;
  // A delimiter closes the piece before it, and nothing is added for an empty rest after the last
  // one: "a,,b," gives three pieces, "," gives one empty piece, and an empty text gives none.
  const std::tuple<std::string, char, Pieces> cases[] = {
      {"a,,b,", ',', Pieces{"a", "", "b"}},
      {"a,b,c", ',', Pieces{"a", "b", "c"}},
      {"", ',', Pieces{}},
      {"abc", ',', Pieces{"abc"}},
      {",", ',', Pieces{""}},
      {",,", ',', Pieces{"", ""}},
      {",a", ',', Pieces{"", "a"}},
      {"1|2|3", '|', Pieces{"1", "2", "3"}},
      {"a,b", '|', Pieces{"a,b"}},
  };
  for (const auto& [text, delimiter, pieces] : cases) EXPECT_EQ(C::Split(text, delimiter), pieces) << text;
}

TEST(FormatTest, UpperCaseFollowsTheCurrentLanguage) {
  testing_support::FreshInstallation installation;
  // No language has been set yet, so this runs in the default English, where i becomes the dotless
  // I.
  EXPECT_EQ(C::toUpper("istanbul"), "ISTANBUL");
  H::setLanguage("TR");
  // Turkish pairs i with the dotted İ, so the same input now gives another first letter. The
  // language is looked up at each call, so a change takes effect at once.
  EXPECT_EQ(C::toUpper("istanbul"), "İSTANBUL");
  H::setLanguage("AZ");
  EXPECT_EQ(C::toUpper("ılıq"), "ILIQ");
  H::setLanguage("EN");
  EXPECT_EQ(C::toUpper("abc"), "ABC");
}

}  // namespace
