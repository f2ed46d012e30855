/*
 * Checks upper-casing by language code against a table of words, then against text that is not
 * valid UTF-8.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/HostBridge.h"

namespace {

struct Case {
  const char* text;
  const char* language;
  const char* upper;
};

TEST(UpperLocaleTest, UpperCasesByTheRulesOfTheLanguage) {
  const Case cases[] = {
      {"abc", "EN", "ABC"},
      {"istanbul", "EN", "ISTANBUL"},
      {"istanbul", "TR", "İSTANBUL"},  // dotted capital I
      {"ıiİI", "TR", "IİİI"},          // dotless i keeps its own capital
      {"bilgi", "AZ", "BİLGİ"},
      {"ılıq", "AZ", "ILIQ"},
      {"straße", "DE", "STRASSE"},
      {"çğöşü", "TR", "ÇĞÖŞÜ"},
      {"привет", "RU", "ПРИВЕТ"},
      {"άλφα", "GR", "ΑΛΦΑ"},  // Greek drops the accents of capitals
      {"mañana", "ES", "MAÑANA"},
      {"한글 abc", "KO", "한글 ABC"},
      {"", "EN", ""},
      {"already UPPER 123", "XX", "ALREADY UPPER 123"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(upperLocale(c.text, c.language), c.upper) << c.text << " in " << c.language;
  }
}

TEST(UpperLocaleTest, InvalidUtf8IsReplacedNotFatal) {
  const std::string broken = std::string("ab") + '\xff' + "c";
  // The byte 0xFF cannot occur in UTF-8 and becomes U+FFFD, the bytes EF BF BD, while its
  // neighbours are still upper-cased. The literal is split because the C would otherwise be read
  // as a further hex digit of the escape.
  EXPECT_EQ(upperLocale(broken, "EN"),
            "AB\xEF\xBF\xBD"
            "C");
}

}  // namespace
