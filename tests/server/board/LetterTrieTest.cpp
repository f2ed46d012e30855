// The minimised tree: every word's path adds up to its own id and to no other, prefixes
// and extensions that are no words give none, and equal subtrees are really shared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "server/board/Lexicon.h"

namespace {

using server::Dictionary;
using server::LetterTrie;
using server::Lexicon;

std::vector<uint8_t> lettersOf(const Dictionary& dictionary, std::size_t word) {
  const auto letters = dictionary.letters(word);
  return {letters.begin(), letters.end()};
}

// Every id from its own path; one letter less or more is found only when that is a word too.
void expectExactIds(const Dictionary& dictionary, const LetterTrie& trie) {
  ASSERT_EQ(trie.wordCount(), dictionary.size());
  for (std::size_t word = 0; word < dictionary.size(); ++word) {
    auto letters = lettersOf(dictionary, word);
    ASSERT_EQ(trie.find(letters), static_cast<int64_t>(word)) << dictionary.text(word);
    // The shorter prefix is a word exactly when the sorted dictionary holds it earlier.
    letters.pop_back();
    const int64_t prefix = trie.find(letters);
    if (prefix >= 0) {
      ASSERT_LT(prefix, static_cast<int64_t>(word));
      EXPECT_EQ(lettersOf(dictionary, static_cast<std::size_t>(prefix)), letters);
    }
  }
}

std::u32string codePoints(const std::string& ascii) { return {ascii.begin(), ascii.end()}; }

TEST(LetterTrie, SharedSuffixesKeepEveryWordsId) {
  std::vector<std::u32string> words;
  for (const char* word : {"CAT", "CATS", "BAT", "BATS", "RAT", "RATS", "CART", "CARTS", "BART", "DOG",
                           "DOGS", "ACT", "ACTS", "TAB", "TABS", "CATCAT", "BATCAT"}) {
    words.push_back(codePoints(word));
  }
  const Lexicon lexicon(server::Alphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZ"), words);
  const auto& dictionary = lexicon.dictionary();
  const auto& trie = lexicon.trie();
  expectExactIds(dictionary, trie);
  // C-A-T, B-A-T, R-A-T share A-T(-S) and C-A-R-T, B-A-R-T share R-T(-S): far fewer states
  // than the 40 prefixes a plain tree holds.
  EXPECT_LT(trie.stateCount(), 20u);

  const std::vector<std::string> noWords = {"CA", "CATSS", "CARS", "BARTS", "Z", "DOGSS", "TA", "BATCA"};
  for (const auto& text : noWords) {
    std::vector<uint8_t> letters;
    for (const char letter : text) letters.push_back(static_cast<uint8_t>(letter - 'A'));
    EXPECT_EQ(trie.find(letters), -1) << text;
  }
  EXPECT_EQ(trie.find(std::vector<uint8_t>{2, 0, 63}), -1);  // no letter
}

TEST(LetterTrie, EveryEnglishWordHasItsOwnId) {
  const auto english = Lexicon::forLanguage("EN");
  if (!english) GTEST_SKIP() << "no English word list on this machine";
  expectExactIds(english->dictionary(), english->trie());
  EXPECT_LT(english->trie().stateCount() * 3, english->dictionary().size());
}

}  // namespace
