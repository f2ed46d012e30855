/*
 * Checks the helpers that treat UTF-8 text as letters rather than bytes: counting, picking one by
 * index and reversing. Board strings depend on them, since a tile's letter may take several bytes.
 * The last test checks the names of the game modes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "match/GLetters.h"
#include "match/GameTypes.h"

namespace {

struct LengthCase {
  std::string text;
  int letters;
};

TEST(Letters, CountsCodePointsNotBytes) {
  // Some literals are split in two because a hex escape takes in every hex digit that follows:
  // written in one piece, the a and b after \xA7 would become part of it. The zero-byte case
  // passes its length, as the constructor would otherwise stop at that byte.
  const std::vector<LengthCase> cases = {
      {"", 0},
      {"ab", 2},
      {"\xC3\xA7"
       "ab",
       3},                              // ç + two ASCII letters: 4 bytes
      {"\xED\x95\x9C\xEA\xB8\x80", 2},  // two Hangul syllables
      {"\xF0\x9F\x98\x80x", 2},         // a four-byte letter
      {std::string("ab\0cd", 5), 2},    // the count ends at a zero byte
  };
  for (const auto& c : cases) EXPECT_EQ(G::getLength(c.text), c.letters) << c.text;
  EXPECT_EQ(std::string("\xC3\xA7"
                        "ab")
                .size(),
            4u);
}

TEST(Letters, PicksEveryTileLetterWhole) {
  // Six of the sixteen tiles take two bytes, so the board is 22 bytes long and a byte index would
  // go wrong from index 1 on.
  const std::vector<std::string> tiles = {"k", "\xC4\xB1", "r", "\xC5\x9F", "a", "\xC3\xA7", "e",
                                          "l", "\xC3\xB6", "d", "\xC3\xBC", "m", "\xC4\x9F", "t",
                                          "o", "p"};
  std::string board;
  for (const auto& tile : tiles) board += tile;
  ASSERT_EQ(G::getLength(board), 16);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(G::getChar(board, i), tiles[static_cast<std::size_t>(i)]) << i;
}

struct PickCase {
  std::string text;
  int index;
  std::string letter;
};

TEST(Letters, PickOutsideTheTextOrOnInvalidTextIsEmpty) {
  // The whole text is checked before anything is picked: a followed by a cut-off sequence gives
  // nothing even for index 0, where the letter itself is fine.
  const std::vector<PickCase> cases = {
      {"abc", -1, ""},
      {"abc", 3, ""},
      {"", 0, ""},
      {"a\xC3", 0, ""},  // truncated sequence anywhere rejects the text
      {"\xFF"
       "bc",
       1, ""},  // invalid lead byte
      {"\xED\xA0\x80"
       "a",
       1, ""},  // encoded surrogate
      {"abc", 2, "c"},
  };
  for (const auto& c : cases) EXPECT_EQ(G::getChar(c.text, c.index), c.letter) << c.text << " " << c.index;
}

TEST(Letters, ReversesLetters) {
  // Whole letters change places while the bytes of each keep their order. Invalid text gives an
  // empty result, as with picking.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"", ""},      {"a", "a"}, {"\xC3\xA7", "\xC3\xA7"}, {"abc", "cba"}, {"k\xC4\xB1r", "r\xC4\xB1k"},
      {"a\xC3", ""},
  };
  for (const auto& [text, reversed] : cases) EXPECT_EQ(G::ReverseMe(text), reversed) << text;
}

TEST(GameTypes, NamesEveryModeAndNothingElse) {
  // The casts reach values on both sides of the named modes 1 to 4; those give an empty name.
  const std::vector<std::pair<int, std::string>> cases = {
      {0, ""}, {1, "Classic"}, {2, "Rational"}, {3, "Idealist"}, {4, "Survival"}, {5, ""}, {-1, ""}};
  for (const auto& [value, name] : cases) EXPECT_EQ(getGameTypeString(static_cast<gameType>(value)), name);
}

}  // namespace
