// Boards as the server hands them out: rich enough, every word really on the board, the
// same seed giving the same board.
#include <gtest/gtest.h>

#include <utf8.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "BoardPaths.h"
#include "server/board/Alphabet.h"
#include "server/board/BoardMaker.h"
#include "server/board/HangulKeys.h"
#include "server/board/LanguageSource.h"
#include "server/board/LetterDraw.h"
#include "server/board/LexiconBoardMaker.h"
#include "server/board/WordRules.h"

namespace {

using server::Board;
using server::BoardMaker;

// The checks shared by the board tests. An ASSERT in here leaves only this function, so a caller's
// loop goes on to its next board.
void expectSoundBoard(const Board& board, std::size_t minWords) {
  const auto tiles = board_test::splitLetters(board.letters);
  ASSERT_EQ(tiles.size(), 16u) << board.letters;
  EXPECT_GE(board.words.size(), minWords) << board.letters;
  std::set<std::string> seen;
  std::size_t longest = 0;
  // Starts at 0 so that the first word passes; from then on a word may be as long as the one
  // before it, but not shorter.
  std::size_t previousLength = 0;
  for (const auto& word : board.words) {
    SCOPED_TRACE(board.letters + " " + word.text);
    const auto letters = board_test::splitLetters(word.text);
    EXPECT_TRUE(board_test::spellsOnBoard(tiles, letters));
    EXPECT_TRUE(seen.insert(word.text).second) << "listed twice";
    EXPECT_GE(letters.size(), 3u);
    EXPECT_LE(letters.size(), 10u);
    EXPECT_GE(letters.size(), previousLength) << "shorter words come first";
    previousLength = letters.size();
    longest = std::max(longest, letters.size());
    EXPECT_GE(word.category, 0);
    EXPECT_LE(word.category, 3);
    EXPECT_GE(word.stars, 0);
    EXPECT_LE(word.stars, server::WordRules::kMaxStars);
    EXPECT_GT(word.bonusStars, word.stars);
    EXPECT_LE(word.bonusStars, server::WordRules::kMaxBonusStars);
    EXPECT_GT(word.bonusWeight, 0.0);
  }
  // Holds even when minWords is 0, so a board without words fails too, as longest is then still 0.
  EXPECT_GE(longest, 6u) << board.letters;
}

TEST(BoardMaker, UnknownLanguagesHaveNoMaker) {
  EXPECT_EQ(BoardMaker::forLanguage("XX"), nullptr);
  EXPECT_EQ(BoardMaker::forLanguage(""), nullptr);
}

TEST(BoardMaker, LanguageKeysAreCaseBlindLikeHostNames) {
  auto upper = BoardMaker::forLanguage("EN");
  auto lower = BoardMaker::forLanguage("en");
  // A missing maker for a known key means there is no word list here. Once the upper-case key has
  // given one, the lower-case key has no such excuse.
  if (!upper) GTEST_SKIP() << "no English word list on this machine";
  ASSERT_NE(lower, nullptr);
  EXPECT_EQ(upper->make(5).letters, lower->make(5).letters);
}

TEST(BoardMaker, EnglishBoardsAreRichAndTrueOnManySeeds) {
  auto maker = BoardMaker::forLanguage("EN");
  if (!maker) GTEST_SKIP() << "no English word list on this machine";
  std::set<std::string> boards;
  for (uint64_t seed = 1; seed <= 60; ++seed) {
    // Multiplying by a large odd number spreads the small seeds over all 64 bits. The product
    // wraps, but an odd factor never maps two seeds to the same value.
    const Board board = maker->make(seed * 0x9E3779B97F4A7C15ull);
    // The bound comes from the maker's own default rules, so changing them moves this test along.
    expectSoundBoard(board, server::LexiconBoardMaker::Rules{}.minWords);
    for (const char byte : board.letters) EXPECT_TRUE(byte >= 'A' && byte <= 'Z') << board.letters;
    boards.insert(board.letters);
  }
  // Up to four repeats among the sixty boards are let through.
  EXPECT_GT(boards.size(), 55u) << "seeds should give different boards";
}

TEST(BoardMaker, TheSameSeedGivesTheSameBoard) {
  auto first = BoardMaker::forLanguage("EN");
  auto second = BoardMaker::forLanguage("EN");
  if (!first) GTEST_SKIP() << "no English word list on this machine";
  // The ends of the range are included; for the last seed, seed + 1 wraps round to 0.
  for (const uint64_t seed : {0ull, 1ull, 42ull, ~0ull}) {
    const Board a = first->make(seed);
    first->make(seed + 1);  // no state carried from one board to the next
    const Board b = second->make(seed);
    const Board c = first->make(seed);
    EXPECT_EQ(a.letters, b.letters);
    EXPECT_EQ(a.letters, c.letters);
    // Guards the loop below, which indexes both lists by the size of the first.
    ASSERT_EQ(a.words.size(), b.words.size());
    for (std::size_t i = 0; i < a.words.size(); ++i) {
      EXPECT_EQ(a.words[i].text, b.words[i].text);
      EXPECT_EQ(a.words[i].stars, b.words[i].stars);
    }
  }
}

TEST(BoardMaker, ConcurrentCallersShareOneDictionary) {
  // Asked once before the threads start, so that a machine without the list skips the test instead
  // of counting 0.
  if (!BoardMaker::forLanguage("EN")) GTEST_SKIP() << "no English word list on this machine";
  std::atomic<int> made{0};
  std::vector<std::thread> threads;
  for (int thread = 0; thread < 4; ++thread) {
    // The thread number is captured by value because the loop variable changes while the threads
    // run. The workers only count their successes, and the check waits until all have been joined.
    threads.emplace_back([&made, thread] {
      auto maker = BoardMaker::forLanguage("EN");
      if (maker && maker->make(static_cast<uint64_t>(thread)).letters.size() == 16) ++made;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(made.load(), 4);
}

TEST(BoardMaker, KoreanBoardsHoldTwoSetKeysThatComposeIntoHangul) {
  auto maker = BoardMaker::forLanguage("KO");
  if (!maker) GTEST_SKIP() << "no Korean word list on this machine";
  const std::string keys(server::HangulKeys::kAlphabet);
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    const Board board = maker->make(seed);
    expectSoundBoard(board, server::LexiconBoardMaker::Rules{}.minWords);
    for (const char key : board.letters) EXPECT_NE(keys.find(key), std::string::npos) << board.letters;
    for (const auto& word : board.words) {
      const std::string hangul = board_test::composeHangul(word.text);
      ASSERT_FALSE(hangul.empty()) << word.text;
      const auto again = server::HangulKeys::keysOf(hangul);  // syllables only, and the same keys
      ASSERT_TRUE(again.has_value()) << word.text;
      // The keys are ASCII, so widening each byte gives its code point. Composing and taking apart
      // again must return the same keys, or a word on the board would show as a different one.
      EXPECT_EQ(std::u32string(word.text.begin(), word.text.end()), *again) << hangul;
    }
  }
}

// Every language with a word list here: a few boards each. Under the sanitizers only the
// smaller lists, to keep the run short.
class LanguageBoards : public testing::TestWithParam<std::string> {};

TEST_P(LanguageBoards, AreRichAndDrawnFromTheAlphabet) {
  const auto* source = server::LanguageSource::find(GetParam());
  ASSERT_NE(source, nullptr);
#if defined(__SANITIZE_ADDRESS__)
  std::error_code error;
  // The error code form does not throw when the file is missing; the test then goes on and is
  // skipped below for want of a maker. Only the first of the language's files is weighed.
  const auto size = std::filesystem::file_size(source->files.front().path, error);
  if (!error && size > 2'000'000) GTEST_SKIP() << "a large list: left to the unsanitized run";
#endif
  auto maker = BoardMaker::forLanguage(GetParam());
  if (!maker) GTEST_SKIP() << "no word list for " << GetParam() << " on this machine";
  const server::Alphabet alphabet(source->alphabet);
  for (uint64_t seed = 1; seed <= 3; ++seed) {
    const Board board = maker->make(seed);
    expectSoundBoard(board, server::LexiconBoardMaker::Rules{}.minWords);
    for (const auto& tile : board_test::splitLetters(board.letters)) {
      std::u32string letter;
      // The alphabet is searched by code point, so the tile's bytes are decoded first. Anything
      // but a single code point fails.
      utf8::utf8to32(tile.begin(), tile.end(), std::back_inserter(letter));
      EXPECT_TRUE(letter.size() == 1 && alphabet.indexOf(letter[0]).has_value()) << tile;
    }
  }
}

std::vector<std::string> languageKeys() {
  std::vector<std::string> keys;
  for (const auto& source : server::LanguageSource::all()) keys.push_back(source.key);
  return keys;
}

// Instances are named by language key instead of by number. GoogleTest takes only letters, digits
// and underscores in such names and no duplicates, so the keys must keep to that.
INSTANTIATE_TEST_SUITE_P(Languages, LanguageBoards, testing::ValuesIn(languageKeys()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(BoardMaker, WhenNoDrawPassesTheRichestDrawIsTaken) {
  auto lexicon = server::Lexicon::forLanguage("EN");
  if (!lexicon) GTEST_SKIP() << "no English word list on this machine";
  server::LexiconBoardMaker::Rules impossible;
  // No board can hold this many words, so all twenty attempts fail and the maker has to fall back
  // on the best one.
  impossible.minWords = 100000;
  impossible.maxAttempts = 20;
  server::LexiconBoardMaker maker(lexicon, impossible);
  const Board board = maker.make(99);
  expectSoundBoard(board, 0);

  // The same twenty draws, replayed: the board taken is the one with the most words among
  // those with a 6-letter word.
  const server::LetterDraw draw(lexicon->dictionary().letterCounts());
  server::BoardSolver solver(lexicon->trie());
  // The replay needs the maker's seed and a single generator running through all attempts, with
  // one draw per tile in tile order. If the maker ever uses its random numbers in another order,
  // this part must change with it.
  std::mt19937_64 random(99);
  std::size_t most = 0;
  for (int attempt = 0; attempt < 20; ++attempt) {
    server::BoardLetters letters{};
    for (auto& letter : letters) letter = draw.draw(random);
    const auto found = solver.solve(letters);
    bool longEnough = false;
    for (const uint32_t word : found) longEnough = longEnough || lexicon->dictionary().length(word) >= 6;
    if (longEnough) most = std::max(most, found.size());
  }
  // With no such draw, most would stay 0 and the comparison would say nothing about the choice.
  ASSERT_GT(most, 0u) << "no draw with a 6-letter word: pick another seed";
  EXPECT_EQ(board.words.size(), most);
}

TEST(BoardMaker, ALexiconWithoutWordsGivesAnEmptyBoard) {
  // The lexicon's one word has two letters, under the three that a word on a board needs. The
  // maker must then return no letters at all rather than sixteen tiles with nothing to find.
  auto empty =
      std::make_shared<const server::Lexicon>(server::Alphabet("AB"), std::vector<std::u32string>{U"AB"});
  server::LexiconBoardMaker maker(empty);
  const Board board = maker.make(1);
  EXPECT_TRUE(board.letters.empty());
  EXPECT_TRUE(board.words.empty());
}

// One row of the table: letters and rare go in, the rest is what must come out.
struct RuleCase {
  std::size_t letters;
  std::size_t rare;
  int category;
  int stars;
  int bonusStars;
  double weight;
};

TEST(WordRules, CategoryStarsAndWeightFollowLengthAndRarity) {
  // One rare letter lifts a six-letter word from category 2 to 3 and adds a star to both counts,
  // while its weight stays 4. The weight peaks at 5 for five letters and falls to 1 for the
  // longest words.
  const std::vector<RuleCase> cases = {
      {3, 0, 0, 0, 1, 1}, {3, 1, 1, 0, 2, 1}, {4, 0, 1, 0, 1, 3}, {5, 0, 2, 0, 2, 5},  {6, 0, 2, 0, 2, 4},
      {6, 1, 3, 1, 3, 4}, {7, 0, 3, 0, 3, 2}, {8, 1, 3, 2, 4, 1}, {10, 3, 3, 2, 5, 1},
  };
  for (const auto& rule : cases) {
    SCOPED_TRACE(testing::Message() << rule.letters << " letters, " << rule.rare << " rare");
    // The counts come from the arguments and not from the text, which is why "X" can stand for a
    // word of any length.
    const auto word = server::WordRules::describe("X", rule.letters, rule.rare);
    EXPECT_EQ(word.category, rule.category);
    EXPECT_EQ(word.stars, rule.stars);
    EXPECT_EQ(word.bonusStars, rule.bonusStars);
    EXPECT_DOUBLE_EQ(word.bonusWeight, rule.weight);
    EXPECT_EQ(word.hint, "");
    EXPECT_EQ(word.text, "X");
  }
}

}  // namespace

TEST(BoardMaker, EnglishBoardsHoldWordsNotAbbreviationsNamesOrLetterTokens) {
  auto lexicon = server::Lexicon::forLanguage("EN");
  if (!lexicon) GTEST_SKIP() << "no English word list on this machine";
  std::set<std::string> words;
  // Looks at the whole dictionary rather than at boards, since a given word may not turn up on any
  // board drawn here.
  for (std::size_t i = 0; i < lexicon->dictionary().size(); ++i) words.insert(lexicon->dictionary().text(i));
  struct Case {
    const char* text;
    bool held;
  };
  const Case cases[] = {
      {"HOUSE", true},  {"RHYTHM", true}, {"GYM", true},   {"CATS", true},   // words, with y as a vowel
      {"ACCT", false},  {"BLVD", false},  {"ADJ", false},  {"ASST", false},  // abbreviations
      {"BRR", false},   {"NTH", false},   {"SHH", false},  {"HMM", false},   // no vowel
      {"PARIS", false}, {"CANT", true},   {"DONT", false},                   // a name; contractions
  };
  for (const auto& c : cases) EXPECT_EQ(words.count(c.text) > 0, c.held) << c.text;
}
