// Words a family game keeps off its boards although a word list has them.
#include <gtest/gtest.h>
#include <utf8.h>

#include "server/board/Alphabet.h"
#include "server/board/BoardSpelling.h"
#include "server/board/LanguageSource.h"
#include "server/board/Lexicon.h"
#include "server/board/WordBlocklist.h"
#include "tests/support/TempDir.h"

namespace {

using server::WordBlocklist;

// The list compares code points, so UTF-8 test text is decoded first; a folded or accented letter
// then counts as one unit.
std::u32string letters(const std::string& text) { return utf8::utf8to32(text); }

TEST(WordBlocklist, ReadsWholeWordsSpelledLikeTheWordList) {
  testing_support::TempDir dir;
  // Of the five lines with text, two count. Both lines starting with # are dropped, the blank one
  // is skipped, the \r after "mist" is cut off, and "da-da" has no board spelling because of its
  // hyphen. MIST and SCHEISSE are left, hence the size of 2.
  testing_support::writeFile(dir.file("DE.txt"), "# a comment line\n\nmist\r\nScheiße\n# Sau\nda-da\n");
  const server::LanguageSource* german = server::LanguageSource::find("DE");
  ASSERT_NE(german, nullptr);
  const server::Alphabet alphabet(german->alphabet);
  const server::BoardSpelling spelling(*german, alphabet);
  const WordBlocklist list = WordBlocklist::read(dir.path(), *german, spelling);
  EXPECT_EQ(list.size(), 2u);
  EXPECT_TRUE(list.blocks(letters("MIST")));
  EXPECT_TRUE(list.blocks(letters("SCHEISSE")));  // upper-cased by the language's rules
  EXPECT_FALSE(list.blocks(letters("SAU")));      // commented out
  EXPECT_FALSE(list.blocks(letters("MISTEL")));   // a longer word holding one stays
  // The folder "none" was never created: a missing folder gives an empty list, not an error.
  EXPECT_EQ(WordBlocklist::read(dir.file("none"), *german, spelling).size(), 0u);
}

TEST(WordBlocklist, EnglishDictionaryHoldsNoListedWord) {
  auto lexicon = server::Lexicon::forLanguage("EN");
  if (!lexicon) GTEST_SKIP() << "no English word list on this machine";
  const server::LanguageSource* english = server::LanguageSource::find("EN");
  const server::Alphabet alphabet(english->alphabet);
  const server::BoardSpelling spelling(*english, alphabet);
  const WordBlocklist list = WordBlocklist::read(WordBlocklist::defaultFolder(), *english, spelling);
  // Guards the loop below: an empty list would block nothing, and the check would pass without
  // proving anything.
  ASSERT_GT(list.size(), 50u);
  const auto& dictionary = lexicon->dictionary();
  bool hasScrap = false;
  for (std::size_t word = 0; word < dictionary.size(); ++word) {
    const std::string text = dictionary.text(word);
    EXPECT_FALSE(list.blocks(letters(text))) << text;
    hasScrap = hasScrap || text == "SCRAP";
  }
  // The filter must take out single words, not empty the dictionary.
  EXPECT_GT(dictionary.size(), 50000u);
  EXPECT_TRUE(hasScrap);  // a word holding a listed one is kept
}

}  // namespace
