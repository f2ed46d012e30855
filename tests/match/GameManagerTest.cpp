/*
 * Drives GameManager the way the board does: a match is started, a word is emitted as kBoardWord,
 * and the manager's answer is read from the recorded events, the H counters and the scores of its
 * Game. Further tests check the values it derives for each mode, such as XP, completion and result
 * type, and how it picks, holds and releases a match online and in training. The recorder is
 * created after the match has started, so it holds only what the draws cause. GameManager is a
 * single shared instance, so player type and game type set in a test stay set for its later steps.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixtures.h"
#include "app/HState.h"
#include "engine/SettingsStore.h"
#include "match/GClock.h"
#include "protocol/responses/QenJRBoardList.h"
#include "ui/events/Events.h"

namespace {

using match_test::EventRecorder;
using match_test::startOnlineMatch;
using match_test::WordSpec;

// What is expected after one draw. The events are those of this draw alone, while the counters and
// the score are running totals.
struct Draw {
  std::string word;
  std::vector<std::string> events;
  int correct;
  int duplicate;
  int wrong;
  float classicScore;
};

TEST(GameManager, ChecksDrawnWordsThroughTheEventBus) {
  // abcdefg carries two stars, which is why finding it also sends bonus-word-found.
  startOnlineMatch({{"abcd"}, {"abcdefg", 2, 0}, {"abc"}});
  EventRecorder recorder;
  // board-update carries the verdict: 0 wrong, 1 correct, 2 already found. The score events come
  // before it because the word is processed before the answer goes out. abcd pays 3 points and
  // abcdefg 21, which makes 24; a repeated word pays nothing.
  const std::vector<Draw> draws = {
      {"abcd", {"score-update", "board-update:1", "correct-word-found:abcd"}, 1, 0, 0, 3},
      {"abcd", {"board-update:2"}, 1, 1, 0, 3},
      {"zzz", {"board-update:0"}, 1, 1, 1, 3},
      {"ABCD", {"board-update:0"}, 1, 1, 2, 3},  // exact bytes, no case folding
      {"abcdefg",
       {"longest-found", "bonus-word-found:abcdefg", "score-update", "board-update:1",
        "correct-word-found:abcdefg"},
       2,
       1,
       2,
       24},
      {"abcdefg", {"board-update:2"}, 2, 2, 2, 24},
  };
  for (const auto& draw : draws) {
    // Only the record is cleared. The match runs on, which is what turns the second abcd into a
    // duplicate.
    recorder.seen.clear();
    tavlo2::emit(tavlo2::ev::kBoardWord, draw.word);
    EXPECT_EQ(recorder.seen, draw.events) << draw.word;
    EXPECT_EQ(H::correctWord, draw.correct) << draw.word;
    EXPECT_EQ(H::dublicateWord, draw.duplicate) << draw.word;
    EXPECT_EQ(H::wrongWord, draw.wrong) << draw.word;
    EXPECT_EQ(GameManager::getInstance()->getGame()->classicScore, draw.classicScore) << draw.word;
  }
  // The rational score counts words, not letters: two different words were found.
  EXPECT_EQ(GameManager::getInstance()->getGame()->rationalScore, 2.0f);
}

TEST(GameManager, AWordDrawnWithoutAMatchIsWrong) {
  GameManager::getInstance();  // listens from its creation on
  EventRecorder recorder;
  tavlo2::emit(tavlo2::ev::kBoardWord, "abc");
  EXPECT_EQ(recorder.seen, std::vector<std::string>{"board-update:0"});
  EXPECT_EQ(H::wrongWord, 1);
}

// While another screen judges the words (the tutorial), the manager hears none; once it
// listens again it answers as before, and listening twice still answers once.
TEST(GameManager, ChecksNoWordsWhileItsObserverIsRemoved) {
  startOnlineMatch({{"abcd"}, {"abcdefg", 2, 0}});
  EventRecorder recorder;
  GameManager::getInstance()->RemoveObserver();
  tavlo2::emit(tavlo2::ev::kBoardWord, "abcd");
  EXPECT_TRUE(recorder.seen.empty());
  EXPECT_EQ(H::correctWord, 0);
  EXPECT_EQ(GameManager::getInstance()->getGame()->classicScore, 0.0f);

  GameManager::getInstance()->AddObserver();
  GameManager::getInstance()->AddObserver();
  // The same word counts as correct here because the draw made without the observer did not mark
  // it as found.
  tavlo2::emit(tavlo2::ev::kBoardWord, "abcd");
  EXPECT_EQ(recorder.seen,
            (std::vector<std::string>{"score-update", "board-update:1", "correct-word-found:abcd"}));
  EXPECT_EQ(H::correctWord, 1);
}

// 20 five-letter and 20 four-letter words: 40 words worth 200 classic points.
std::vector<WordSpec> fortyWords() {
  std::vector<WordSpec> words;
  for (int i = 0; i < 40; ++i) {
    // Index 0 gives aaxyz and index 20 gives abxy. The first letter runs from a to t and the
    // second tells the two halves apart, so all 40 texts differ. The points are 20 × 7 + 20 × 3 =
    // 200.
    std::string text = {static_cast<char>('a' + i % 20), static_cast<char>('a' + i / 20), 'x', 'y'};
    if (i < 20) text += 'z';
    words.push_back({text});
  }
  return words;
}

// The expected values once ten of the four-letter words have been found in the given mode.
struct ModeCase {
  gameType mode;
  int xp;
  float completion;
  std::string fourLetterPoint;
  int resultType;
};

TEST(GameManager, SelectorsByMode) {
  // Ten finds of 3 points are 30 of 200, so 0.15 in Classic and Survival. Rational counts words,
  // 10 of 40 or 0.25, and spreads the 200 points evenly, 5 per word. XP is the completed share of
  // 200: 30 or 50. Idealist stays at zero because the longest words here have five letters and
  // none was drawn.
  const std::vector<ModeCase> cases = {
      {gameType::Classic, 30, 0.15f, "3", 6},
      {gameType::Rational, 50, 0.25f, "5", 7},
      {gameType::Idealist, 0, 0.0f, "", 8},  // no longest word found yet
      {gameType::Survival, 30, 0.15f, "3", 9},
  };
  for (const auto& c : cases) {
    startOnlineMatch(fortyWords(), c.mode);
    GameManager* manager = GameManager::getInstance();
    // Indexes 20 to 29 are four-letter words. Ten of that length and all twenty five-letter words
    // stay hidden, as the counts in slots 1 and 2 show.
    for (int i = 20; i < 30; ++i) {
      tavlo2::emit(tavlo2::ev::kBoardWord, fortyWords()[static_cast<std::size_t>(i)].text);
    }
    Word* fourLetters = manager->getGame()->findWord(fortyWords()[20].text);
    const std::string mode = getGameTypeString(c.mode);
    EXPECT_EQ(manager->getGameXP(), c.xp) << mode;
    EXPECT_FLOAT_EQ(manager->getComplatePercent(), c.completion) << mode;
    EXPECT_EQ(manager->getGameMaxXP(), 200) << mode;
    EXPECT_EQ(manager->getRationalPoint(fourLetters), 5) << mode;
    EXPECT_EQ(manager->getWordPoint(fourLetters), c.fourLetterPoint) << mode;
    EXPECT_EQ(manager->getResultType(), c.resultType) << mode;
    EXPECT_EQ(manager->getHiddenWordCounts()[1], 10) << mode;
    EXPECT_EQ(manager->getHiddenWordCounts()[2], 20) << mode;
  }
}

TEST(GameManager, IdealistSelectorsAfterTheLongestFind) {
  startOnlineMatch({{"abcdefg"}, {"abc"}, {"abcd"}}, gameType::Idealist);
  // Must come after startOnlineMatch, which sets the clock back to kNow.
  match_test::setClock(match_test::kNow + 19);  // 19 s into the window: 19000
  tavlo2::emit(tavlo2::ev::kBoardWord, "abcdefg");
  GameManager* manager = GameManager::getInstance();
  EXPECT_EQ(manager->getGame()->idealistScore, 19000.0f);
  // A lower time is better: (95000 − 19000) / 95000 = 0.8. The three words are worth 21 + 1 + 3 =
  // 25 points, the base for the XP below.
  EXPECT_FLOAT_EQ(manager->getComplatePercent(), 0.8f);
  EXPECT_EQ(manager->getGameXP(), 20);  // 0.8 × 25
  Word* longest = manager->getGame()->findWord("abcdefg");
  // The longest word shows a bullet sign, written here as its UTF-8 bytes, in place of a number;
  // the others show nothing.
  EXPECT_EQ(manager->getWordPoint(longest), "\xE2\x80\xA2");
  EXPECT_EQ(manager->getWordPoint(manager->getGame()->findWord("abc")), "");
}

TEST(GameManager, IdealistPointByWordCode) {
  // Only code 1, a plain longest word, and code 6, the same word once found, give a point. The
  // longest bonus word, 3 and then 8, gives none.
  const std::vector<std::pair<int, int>> codes = {{0, 0}, {1, 1}, {2, 0}, {3, 0},
                                                  {5, 0}, {6, 1}, {7, 0}, {8, 0}};
  Game* game = startOnlineMatch({{"abc"}});
  Word* word = game->findWord("abc");
  for (const auto& [code, point] : codes) {
    word->type = code;
    EXPECT_EQ(GameManager::getInstance()->getIdealistPoint(word), point) << code;
  }
}

TEST(GameManager, ResultTypeOfOtherModesIsTheModeLessOne) {
  // The named modes 1 to 4 give 6 to 9 in the table further up; these values lie outside them and
  // follow the plain rule, so 0 gives -1.
  for (const auto& [mode, result] : std::vector<std::pair<int, int>>{{0, -1}, {5, 4}, {12, 11}}) {
    GameManager::getInstance()->setGameType(static_cast<gameType>(mode));
    EXPECT_EQ(GameManager::getInstance()->getResultType(), result);
  }
}

TEST(GameManager, BonusXpCountsThirtyPerPlainBonusWordFound) {
  Game* game = startOnlineMatch({{"abcd"}, {"bcde"}, {"cdef"}, {"defg"}, {"efgh"}});
  // All five words are equally long, so loading marks each as a longest word. Three are
  // overwritten here to become plain bonus words, and this has to happen before they are drawn,
  // since a find changes the code.
  for (const char* text : {"abcd", "bcde", "cdef"}) game->findWord(text)->type = WordType::HiddenBonus;
  GameManager* manager = GameManager::getInstance();
  // Bonus words in the list count for nothing until they are found.
  EXPECT_EQ(manager->getBonusXP(), 0);
  for (const char* text : {"abcd", "bcde", "cdef", "defg"})
    tavlo2::emit(tavlo2::ev::kBoardWord, std::string(text));
  // Four finds of 3 points each make 12. The fourth word, defg, adds to this XP but not to the
  // bonus.
  EXPECT_EQ(manager->getGameXP(), 12);
  EXPECT_EQ(manager->getBonusXP(), 90);
}

TEST(GameManager, BonusXpAddsFivePercentPerExperienceBonusLevel) {
  struct Case {
    std::string inventory;
    int bonus;
  };
  // xp 12 with 3 plain bonus words found: 30 each, and 5 % of xp per level, truncated.
  const std::vector<Case> cases = {
      {"{}", 90}, {R"({"sXPBonus":2})", 91}, {R"({"sXPBonus":5})", 93}, {R"({"sXPBonus":20})", 102}};
  for (const auto& c : cases) {
    // Each case needs a new match as well as a new user record, because words already found would
    // only count as duplicates.
    match_test::installUser(c.inventory);
    Game* game = startOnlineMatch({{"abcd"}, {"bcde"}, {"cdef"}, {"defg"}, {"efgh"}});
    for (const char* text : {"abcd", "bcde", "cdef"}) game->findWord(text)->type = WordType::HiddenBonus;
    for (const char* text : {"abcd", "bcde", "cdef", "defg"})
      tavlo2::emit(tavlo2::ev::kBoardWord, std::string(text));
    EXPECT_EQ(GameManager::getInstance()->getBonusXP(), c.bonus) << c.inventory;
  }
}

TEST(GameManager, SelectorsWithoutAMatchOrWithoutWordsAreZero) {
  GameManager* manager = GameManager::getInstance();
  EXPECT_EQ(manager->getGameXP(), 0);
  EXPECT_EQ(manager->getComplatePercent(), 0.0f);
  // With an empty list the word count and the point total are both zero. The selectors have to
  // answer zero rather than divide by them, and getRationalPoint has to accept a null word.
  startOnlineMatch({});
  for (gameType mode : {gameType::Classic, gameType::Rational, gameType::Idealist}) {
    manager->setGameType(mode);
    EXPECT_EQ(manager->getGameXP(), 0);
    EXPECT_EQ(manager->getComplatePercent(), 0.0f);
    EXPECT_EQ(manager->getRationalPoint(nullptr), 0);
  }
}

TEST(GameManager, OnlineMatchHoldsTheCurrentGameInfo) {
  startOnlineMatch({{"abc"}});
  GameManager* manager = GameManager::getInstance();
  // The match runs on the very instance the reply installed, not on a copy.
  EXPECT_EQ(manager->getGameInfo(), QenJRGameInfo::getLastData());
  EXPECT_EQ(manager->getBoardString(), "abcdefghijklmnop");
  // The next reply replaces the current instance; the match keeps its own board.
  rapidjson::Document next = match_test::parse(R"({"nextGame":1,"gameID":2,"board":"b","words":[]})");
  // Keeps the old match alive past the second CreateGame so that its count can be read. A count of
  // 1 at the end means this reference is the last one.
  engine::RefPtr<Game> previous(manager->getGame());
  QenJRGameInfo::ParseData(next);
  EXPECT_EQ(manager->getBoardString(), "abcdefghijklmnop");
  ASSERT_TRUE(manager->CreateGame());
  EXPECT_EQ(manager->getBoardString(), "b");
  EXPECT_EQ(previous->getReferenceCount(), 1u);  // released by the manager
}

TEST(GameManager, RefusesAMatchWithoutABoard) {
  // A cached list would be rebuilt by getLastData and could supply a board for the training
  // attempt below.
  engine::SettingsStore::instance().remove("QenJRBoardList");
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  // This test parses no game info reply, so an online match has nothing to run on.
  EXPECT_FALSE(manager->CreateGame());
  EXPECT_EQ(manager->getGame(), nullptr);
  manager->setPlayerType(playerType::Training);
  EXPECT_FALSE(manager->CreateGame());  // nothing stored
  rapidjson::Document empty = match_test::parse(R"({"items":[]})");
  QenJRBoardList::ParseData(empty);
  EXPECT_FALSE(manager->CreateGame());  // stored, but no boards
  // A refused attempt leaves neither a match nor a game info behind.
  EXPECT_EQ(manager->getGame(), nullptr);
  EXPECT_EQ(manager->getGameInfo(), nullptr);
}

TEST(GameManager, TrainingPlaysAStoredBoardOnItsOwnWindow) {
  const char* boards =
      R"({"items":[{"gameData":"{\"board\":\"abcdefghijklmnop\",\"words\":[{\"w\":\"abc\"}]}"},)"
      R"({"gameData":"{\"board\":\"ponmlkjihgfedcba\",\"words\":[{\"w\":\"cba\"}]}"}]})";
  rapidjson::Document reply = match_test::parse(boards);
  QenJRBoardList::ParseData(reply);
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Training);
  match_test::setClock(match_test::kNow);
  for (int match = 0; match < 5; ++match) {
    ASSERT_TRUE(manager->CreateGame());
    const std::string board = manager->getBoardString();
    // Either stored board may be picked, so the test accepts both and does not rely on an order.
    EXPECT_TRUE(board == "abcdefghijklmnop" || board == "ponmlkjihgfedcba") << board;
    // A training match sets its own end, 120 s after the device clock at its start, whichever
    // board it plays.
    EXPECT_DOUBLE_EQ(manager->getGameInfo()->getNextGame(), G::getDeviceClock() + 120);
    EXPECT_DOUBLE_EQ(G::getRemaningTime(), 120.0);
    EXPECT_EQ(manager->getGame()->words.size(), 1u);
    // Moves on 200 s per match, well past the 120 s window. A window left over from the match
    // before would have run out, so the next round only passes if CreateGame sets a new one.
    match_test::setClock(match_test::kNow + 200 * (match + 1));
  }
}

TEST(GameManager, ASingleStoredBoardServesEveryTrainingMatch) {
  rapidjson::Document reply =
      match_test::parse(R"({"items":[{"gameData":"{\"board\":\"abcdefghijklmnop\",\"words\":[]}"}]})");
  QenJRBoardList::ParseData(reply);
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Training);
  ASSERT_TRUE(manager->CreateGame());
  QenGameInfo* first = manager->getGameInfo();
  ASSERT_TRUE(manager->CreateGame());
  // With one board to choose from, the second match reuses the same info object.
  EXPECT_EQ(manager->getGameInfo(), first);
}

}  // namespace

namespace {

TEST(GameManager, ReleasingTheMatchKeepsTheManagerCheckingWords) {
  startOnlineMatch({{"abc"}});
  GameManager* manager = GameManager::getInstance();
  // This extra reference keeps the match alive after the release, so the count of 1 below shows
  // that the manager's own is gone.
  engine::RefPtr<Game> match(manager->getGame());
  ASSERT_NE(match, nullptr);
  manager->ReleaseMatch();
  EXPECT_EQ(manager->getGame(), nullptr);
  EXPECT_EQ(manager->getGameInfo(), nullptr);
  EXPECT_EQ(match->getReferenceCount(), 1u) << "the manager let go of it";
  EXPECT_EQ(GameManager::getInstance(), manager) << "the instance stays";
  EventRecorder recorder;
  // The word was in the released match, yet it is now judged like any word drawn without one.
  tavlo2::emit(tavlo2::ev::kBoardWord, "abc");
  EXPECT_EQ(recorder.seen, std::vector<std::string>{"board-update:0"}) << "still listening, with no match";
}

}  // namespace
