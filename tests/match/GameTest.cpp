/*
 * Checks the scoring inside Game. Loading a word list fills the totals, the hidden counts by
 * length and the codes of the longest words; ProcessWord then takes one word of that list and
 * updates every score, the word's code and the events together. Matches are started through the
 * shared fixture, which sets the clock to kNow, so tests that depend on time move the clock
 * afterwards. Words are looked up with findWord and handed over directly, without the manager's
 * check for wrong or repeated words.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixtures.h"
#include "app/HState.h"
#include "match/GClock.h"
#include "match/Game.h"

namespace {

using match_test::EventRecorder;
using match_test::startOnlineMatch;
using match_test::WordSpec;

TEST(Game, ClassicPointsByLetterCount) {
  // Below three letters a word pays nothing. From 3 to 10 letters the steps grow by two, 1, 3, 7,
  // 13 and so on up to 57, and longer words stay at 57.
  const std::vector<std::pair<int, int>> table = {{0, 0},   {1, 0},   {2, 0},  {3, 1},  {4, 3},
                                                  {5, 7},   {6, 13},  {7, 21}, {8, 31}, {9, 43},
                                                  {10, 57}, {11, 57}, {16, 57}};
  for (const auto& [letters, points] : table) EXPECT_EQ(Game::getClassicPoint(letters), points) << letters;
}

TEST(Game, LoadingTotalsTheListAndMarksEveryLongestWord) {
  Game* game = startOnlineMatch({{"abc"}, {"abcdefg"}, {"abcd"}, {"gfedcba"}, {"abcde"}});
  EXPECT_EQ(game->wordCount, 5.0f);
  EXPECT_EQ(game->maxClassicScore, 1.0f + 21 + 3 + 21 + 7);
  // The starting value is the worst possible one, equal to finding the longest word after 95 s or
  // later.
  EXPECT_EQ(game->idealistScore, 95000.0f);
  const std::vector<std::pair<std::string, int>> codes = {
      {"abc", 0}, {"abcdefg", 1}, {"abcd", 0}, {"gfedcba", 1}, {"abcde", 0}};
  for (const auto& [text, code] : codes) EXPECT_EQ(game->findWord(text)->type, code) << text;
  // The first of the equally long words in list order.
  EXPECT_EQ(game->longestWord, game->findWord("abcdefg"));
  // The slot is the letter count less three: one word each of 3, 4 and 5 letters, none of 6 and
  // two of 7.
  const std::array<int32_t, 8> hidden = {1, 1, 1, 0, 2, 0, 0, 0};
  EXPECT_EQ(game->hiddenCounts, hidden);
  EXPECT_EQ(game->HiddenWordCounts(), 5);
}

TEST(Game, DuplicateEntriesCountTwiceButTheMapAndTheLongestHoldTheLaterOne) {
  // The entries for abcdefg differ in their stars, so the checks below can tell which of the two
  // was kept.
  Game* game = startOnlineMatch({{"abcdefg", 1, 0}, {"abc"}, {"abcdefg", 3, 4}});
  // The map holds one word per text, but the totals are taken from the list, so the repeated word
  // is counted and paid for twice.
  EXPECT_EQ(game->words.size(), 2u);
  EXPECT_EQ(game->wordCount, 3.0f);
  EXPECT_EQ(game->maxClassicScore, 21.0f + 1 + 21);
  EXPECT_EQ(game->hiddenCounts[4], 2);
  // Never the replaced (released) word: the one the map holds.
  ASSERT_EQ(game->longestWord, game->findWord("abcdefg"));
  EXPECT_EQ(game->longestWord->stars, 3);
  EXPECT_EQ(game->longestWord->bonusStars, 4);
  EXPECT_EQ(game->longestWord->type, 1);
}

TEST(Game, WordsWithoutASlotAreKeptOutOfTheHiddenCounts) {
  Game* game = startOnlineMatch({{"ab"}, {"abcdefghijkl"}, {"abcdefghij"}, {"abc"}});
  const std::array<int32_t, 8> hidden = {1, 0, 0, 0, 0, 0, 0, 2};  // 12 letters count as "10 or more"
  EXPECT_EQ(game->hiddenCounts, hidden);
  // A two-letter word has no slot, so processing it must leave the counts alone; it also pays
  // nothing. The twelve-letter word takes the last slot from 2 to 1 and pays 57.
  game->ProcessWord(game->findWord("ab"));
  game->ProcessWord(game->findWord("abcdefghijkl"));
  const std::array<int32_t, 8> after = {1, 0, 0, 0, 0, 0, 0, 1};
  EXPECT_EQ(game->hiddenCounts, after);
  EXPECT_EQ(game->classicScore, 57.0f);
}

TEST(Game, AFourLetterFindScoresEveryMode) {
  Game* game = startOnlineMatch({{"abcd"}, {"abcdefg"}});
  QenGameInfo* info = GameManager::getInstance()->getGameInfo();
  // The reply sets no survival end, so the test supplies one. The match itself runs in Classic
  // mode, and the find still lengthens it by 2 × (4 − 2) = 4 seconds, from 30 to 34.
  info->setSurvivalEnd(match_test::kNow + 30);
  EventRecorder recorder;
  game->ProcessWord(game->findWord("abcd"));
  EXPECT_EQ(game->classicScore, 3.0f);
  EXPECT_EQ(game->rationalScore, 1.0f);
  EXPECT_EQ(game->hiddenCounts[1], 0);
  // A find raises the code by five, here from 0 to 5.
  EXPECT_EQ(game->findWord("abcd")->type, 5);
  EXPECT_EQ(game->longestFoundText, "abcd");
  EXPECT_DOUBLE_EQ(info->getSurvivalEnd(), match_test::kNow + 34);
  EXPECT_EQ(recorder.seen, std::vector<std::string>{"score-update"});
}

// Seconds since the start of the match window, and the expected score in thousandths of a second.
struct IdealistCase {
  double elapsed;
  float score;
};

TEST(Game, IdealistScoreIsTheTimeOfTheFirstLongestFind) {
  // A find at 62.5 s scores 62500. At 100 s the score is held at 95000.
  const std::vector<IdealistCase> cases = {{0, 0}, {30, 30000}, {62.5, 62500}, {95, 95000}, {100, 95000}};
  for (const auto& c : cases) {
    Game* game = startOnlineMatch({{"abcdefg"}, {"gfedcba"}, {"abc"}});
    match_test::setClock(match_test::kNow + c.elapsed);
    EventRecorder recorder;
    // gfedcba is not the word longestWord points to, but any word of the greatest length sets the
    // time.
    game->ProcessWord(game->findWord("gfedcba"));
    EXPECT_EQ(game->idealistScore, c.score) << c.elapsed;
    EXPECT_TRUE(game->longestFound);
    EXPECT_EQ(recorder.seen, (std::vector<std::string>{"longest-found", "score-update"}));
    // The second longest word scores, but the time stays the first one's.
    match_test::setClock(match_test::kNow + c.elapsed + 5);
    // In the 30 s case a second timing would give 35000, so an unchanged score shows that only the
    // first longest find is timed.
    game->ProcessWord(game->findWord("abcdefg"));
    EXPECT_EQ(game->idealistScore, c.score);
    EXPECT_EQ(game->classicScore, 42.0f);
    EXPECT_EQ(game->rationalScore, 2.0f);
    // The second find adds one event, its score-update; longest-found is not sent again.
    EXPECT_EQ(recorder.seen.size(), 3u);
  }
}

TEST(Game, LongestFoundTextKeepsTheFirstOfEqualLength) {
  Game* game = startOnlineMatch({{"abc"}, {"abcd"}, {"dcba"}, {"cba"}});
  // abcd stands before dcba in the list but is found later, so the order of finding decides, not
  // the order of the list.
  const std::vector<std::pair<std::string, std::string>> finds = {
      {"abc", "abc"}, {"dcba", "dcba"}, {"abcd", "dcba"}, {"cba", "dcba"}};
  for (const auto& [find, longest] : finds) {
    game->ProcessWord(game->findWord(find));
    EXPECT_EQ(game->longestFoundText, longest) << find;
  }
}

// A word's code and stars before the find, and the code, scores, list membership and events
// expected after it.
struct StarCase {
  const char* name;
  int codeBefore;
  int stars;
  int bonusStars;
  int codeAfter;
  float starScore;
  float bonusStarScore;
  bool inFoundBonusWords;
  std::vector<std::string> events;
};

TEST(Game, StarAndBonusStarAccounting) {
  // The code before the find decides what is paid: 0 and 1 pay the stars, 2 and 3 the bonus stars.
  // Only code 2 enters foundBonusWords. bonus-word-found is sent for a word with stars or a bonus
  // code, even when the bonus stars are zero.
  const std::vector<StarCase> cases = {
      {"plain without stars", 0, 0, 5, 5, 0, 0, false, {"score-update"}},
      {"plain with stars", 0, 2, 5, 5, 2, 0, false, {"bonus-word-found:abcd", "score-update"}},
      {"bonus word", 2, 2, 5, 7, 0, 5, true, {"bonus-word-found:abcd", "score-update"}},
      {"bonus word paying nothing", 2, 2, 0, 7, 0, 0, true, {"bonus-word-found:abcd", "score-update"}},
      {"longest bonus word",
       3,
       2,
       5,
       8,
       0,
       5,
       false,
       {"longest-found", "bonus-word-found:abcd", "score-update"}},
      {"longest with stars",
       1,
       2,
       5,
       6,
       2,
       0,
       false,
       {"longest-found", "bonus-word-found:abcd", "score-update"}},
  };
  for (const auto& c : cases) {
    Game* game = startOnlineMatch({{"abcd", c.stars, c.bonusStars}, {"abc"}});
    Word* word = game->findWord("abcd");
    // Loading gives abcd code 1 in every case, as the longest word of its list, so the wanted code
    // is set by hand before the find.
    word->type = c.codeBefore;
    EventRecorder recorder;
    game->ProcessWord(word);
    EXPECT_EQ(word->type, c.codeAfter) << c.name;
    EXPECT_EQ(game->starScore, c.starScore) << c.name;
    EXPECT_EQ(game->bonusStarScore, c.bonusStarScore) << c.name;
    EXPECT_EQ(game->foundBonusWords == std::vector<Word*>{word}, c.inFoundBonusWords) << c.name;
    EXPECT_EQ(recorder.seen, c.events) << c.name;
    EXPECT_EQ(game->longestFound, c.codeBefore == 1 || c.codeBefore == 3) << c.name;
  }
}

TEST(Game, InitialisationResetsTheWordCheckCounters) {
  // The counters are globals and would otherwise carry over from one match to the next.
  H::correctWord = 3;
  H::dublicateWord = 2;
  H::wrongWord = 1;
  Game* game = startOnlineMatch({{"abc"}});
  EXPECT_EQ(H::correctWord + H::dublicateWord + H::wrongWord, 0);
  EXPECT_EQ(game->gemsUsed, 0);
}

TEST(Game, NoBoardGivesAnEmptyMatch) {
  // Without a game info there is no list to load, and the selectors must still work on the empty
  // match.
  auto game = engine::RefPtr<Game>::adopt(Game::CreateWithInfo(nullptr));
  EXPECT_TRUE(game->words.empty());
  EXPECT_EQ(game->longestWord, nullptr);
  EXPECT_EQ(game->HiddenWordCounts(), 0);
}

}  // namespace
