/*
 * Exercises the daily count of free games: the allowance a level gives, spending it, storing it
 * under a key made from the server's date, and the XP bonus it brings to a match. Tests install a
 * level list, a user and a server time, then act through U, Inventory or GameManager. These work
 * on shared data, namely the settings store and the last parsed responses, so installing new data
 * in the middle of a test changes what the next call sees.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "economy/Inventory.h"
#include "economy/U.h"
#include "engine/SettingsStore.h"
#include "match/GameManager.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "tests/economy/EconomyFixture.h"
#include "ui/events/Events.h"

namespace economy_test {
namespace {

// 5 January 2016, one second before midnight UTC, and the next day's first second.
constexpr double kLastSecondOfDay = 1452038399;
constexpr double kNextDay = 1452038400;
// The month in the key counts from zero, so 5 January 2016 reads "2016_0_5".
const char* const kToday = "2016_0_5";
const char* const kTomorrow = "2016_0_6";

class FreeLives : public EconomyTest {
 protected:
  // Fixing the server time makes the date key the same on whatever day the tests run.
  void SetUp() override {
    EconomyTest::SetUp();
    installServerTime(kLastSecondOfDay);
  }
  // A ladder of five levels 100 XP apart, with free games on levels 2, 4 and 5.
  void installLadder() {
    // An allowance is twice the number in the text, so levels 1 to 5 allow 0, 2, 2, 4 and 6. Level
    // 3 brings nothing of its own and keeps the 2 of level 2.
    installLevels({{0},
                   {100, "GIVE_FREEGAME:1"},
                   {200},
                   {300, "UNLOCK_SHOP,GIVE_FREEGAME:2"},
                   {400, "GIVE_FREEGAME:3"}});
  }
  // The user at `level` of the ladder.
  void userAtLevel(int level) { installUser(R"({"XP":)" + std::to_string((level - 1) * 100 + 50) + "}"); }

  static engine::SettingsStore& settings() { return engine::SettingsStore::instance(); }
  // What the store holds on disk under `key` (-1 when nothing).
  int flushedCount(const std::string& key) const {
    // A second store opened on the same path does not see values held just in the memory of the
    // shared instance, so a count that was set but not flushed would be missed here. The -1 tells
    // "nothing stored" from a stored zero.
    return engine::SettingsStore(engine::SettingsStore::settingsPath()).getInt(key, -1);
  }
  // Fetched after the base class has built its fresh installation, since base members are
  // constructed first.
  U* lives = U::getInstance();
};

TEST_F(FreeLives, TheAllowanceIsTheFreeGamesOfTheHighestLevelThatCarriesThem) {
  EXPECT_EQ(lives->GetFreeLifeForLevel(3), 0);  // no level list
  // Level 2 gives 2 * 3 = 6, which levels 3 and 4 inherit. Level 5 replaces it instead of adding
  // to it, and just its first entry counts: 2 * 1 = 2.
  installLevels(
      {{0}, {100, "GIVE_FREEGAME:3"}, {200}, {300}, {400, "GIVE_FREEGAME:1,GIVE_FREEGAME:5"}, {500}});
  const std::vector<std::pair<int, int>> cases = {{-1, 0},
                                                  {0, 0},
                                                  {1, 0},
                                                  {2, 6},
                                                  {3, 6},
                                                  {4, 6},
                                                  {5, 2},
                                                  {6, 2},
                                                  // beyond the list: its last level's allowance
                                                  {7, 2},
                                                  {1000, 2}};
  for (const auto& [level, allowance] : cases)
    EXPECT_EQ(lives->GetFreeLifeForLevel(level), allowance) << level;
}

TEST_F(FreeLives, EachSummarySpendsOneUntilNoneIsLeftAndTheCountStaysAtZero) {
  installLadder();
  Inventory* inventory = installUser(R"({"XP":450,"inventory":{}})")->getInventory();  // level 5: allowance 6
  EXPECT_EQ(lives->getFreeLifeAvailable(), 6);
  EXPECT_FALSE(settings().contains(kToday));  // looking writes nothing
  // Each call both answers 1 and spends one game, so the six calls take the stored count from 5
  // down to 0, and each step must reach the disk at once.
  for (int left = 5; left >= 0; --left) {
    EXPECT_EQ(inventory->getDailyXPBonusCount(), 1.0);
    EXPECT_EQ(settings().getInt(kToday, -1), left);
    EXPECT_EQ(flushedCount(kToday), left);
  }
  // The seventh call finds nothing left: it answers 0 and the count does not turn negative.
  EXPECT_EQ(inventory->getDailyXPBonusCount(), 0.0);
  EXPECT_FALSE(lives->isFreeLifeAvailable());
  EXPECT_EQ(flushedCount(kToday), 0);
  EXPECT_EQ(lives->getFreeLifeAvailable(), 0);
}

TEST_F(FreeLives, ANewServerDayStartsFromTheAllowanceAndKeepsThePreviousDayStored) {
  installLadder();
  userAtLevel(4);  // allowance 4
  EXPECT_TRUE(lives->isFreeLifeAvailable());
  EXPECT_TRUE(lives->isFreeLifeAvailable());
  EXPECT_EQ(lives->getFreeLifeAvailable(), 2);
  // The new date has a new key with nothing stored under it, so the count starts again at 4, and
  // spending one stores 3 there while the old key keeps its 2.
  installServerTime(kNextDay);
  EXPECT_EQ(lives->getFreeLifeAvailable(), 4);
  EXPECT_TRUE(lives->isFreeLifeAvailable());
  EXPECT_EQ(flushedCount(kTomorrow), 3);
  EXPECT_EQ(flushedCount(kToday), 2);
  // The day follows the server's clock, not the device's: an earlier server time reads
  // the earlier day again.
  installServerTime(kLastSecondOfDay);
  EXPECT_EQ(lives->getFreeLifeAvailable(), 2);
}

TEST_F(FreeLives, WithoutAnAllowanceNothingIsSpentOrWritten) {
  userAtLevel(3);
  EXPECT_EQ(lives->getFreeLifeAvailable(), 0);  // no level list
  EXPECT_FALSE(lives->isFreeLifeAvailable());
  installLevels({{0}, {100}, {200}});
  EXPECT_FALSE(lives->isFreeLifeAvailable());
  // The level-up check must not write a zero either: a stored count would take the place of the
  // allowance for the rest of the day.
  lives->CheckDailyBonusIncrease();
  EXPECT_FALSE(settings().contains(kToday));
  EXPECT_EQ(flushedCount(kToday), -1);
}

// Items are counted from zero, so item L + 1 belongs to level L + 2. With 5 stored at level 3 the
// sum is 5 + 6 - 2 = 9; with nothing stored the allowance of level 3 is the start, 2 + 6 - 2 = 6.
TEST_F(FreeLives, ALevelUpAddsTheFreeGamesOfItemLPlusOneLessTheAllowanceOfLevelL) {
  installLadder();  // allowances by level: 0, 2, 2, 4, 6
  struct Case {
    int level;
    int storedBefore;  // -1: nothing stored today
    int after;         // -1: still nothing stored
  } cases[] = {
      {1, -1, -1},               // item 2 (level 3) brings no free games: nothing written
      {1, 0, 0},   {2, -1, 4},   // item 3 (level 4): 2 + 4 - 2
      {2, 0, 2},                 // spent to zero before the level-up
      {3, -1, 6},                // item 4 (level 5): 2 + 6 - 2
      {3, 5, 9},   {4, -1, -1},  // the last two levels have no item at L + 1: nothing changes
      {4, 1, 1},   {5, -1, -1}, {5, 3, 3},
  };
  for (const Case& c : cases) {
    // All rows use the same day, so the result of the previous row has to go before the next one
    // starts.
    settings().remove(kToday);
    if (c.storedBefore >= 0) settings().setInt(kToday, c.storedBefore);
    userAtLevel(c.level);
    lives->CheckDailyBonusIncrease();
    EXPECT_EQ(settings().getInt(kToday, -1), c.after) << "level " << c.level << " from " << c.storedBefore;
    // The disk is checked just for rows that change the count, as the others need not have written
    // anything.
    if (c.after >= 0 && c.after != c.storedBefore) {
      EXPECT_EQ(flushedCount(kToday), c.after) << "level " << c.level;
    }
  }
}

TEST_F(FreeLives, ALevelUpNeverLeavesTheCountBelowZero) {
  installLevels({{0}, {100, "GIVE_FREEGAME:3"}, {200}, {300, "GIVE_FREEGAME:1"}});
  userAtLevel(2);  // allowance 6; item 3 brings 2
  settings().setInt(kToday, 1);
  // 1 + 2 - 6 would be -3; the count is held at 0.
  lives->CheckDailyBonusIncrease();
  EXPECT_EQ(settings().getInt(kToday, -1), 0);
  EXPECT_FALSE(lives->isFreeLifeAvailable());
}

// A match on a board of one word, "kalem", found once.
class FreeLifeBonus : public FreeLives {
 protected:
  // The game info must be parsed before CreateGame builds a match from it, and the word is
  // announced after that, when there is a match to count it.
  GameManager* playOneWord() {
    QenJRGameInfo::ParseData(parse(R"({"nextGame":1000,"gameID":7,"board":"kalemxxxxxxxxxxx",)"
                                   R"("words":[{"c":"","wt":1,"w":"kalem","s":0,"bs":0,"fs":1}]})"));
    GameManager* manager = GameManager::getInstance();
    manager->setPlayerType(playerType::Online);
    manager->setGameType(gameType::Classic);
    EXPECT_TRUE(manager->CreateGame());
    tavlo2::emit(tavlo2::ev::kBoardWord, std::string("kalem"));
    return manager;
  }
};

TEST_F(FreeLifeBonus, TheMatchXPCountsTwiceWhileAFreeLifeIsLeftAndLookingSpendsNone) {
  installLadder();
  userAtLevel(2);  // allowance 2
  GameManager* manager = playOneWord();
  const int xp = manager->getGameXP();
  // With no XP the bonus would be 0 with or without a free life, and the comparisons below would
  // prove nothing.
  ASSERT_GT(xp, 0);
  EXPECT_EQ(manager->getBonusXP(), xp);
  EXPECT_EQ(manager->getBonusXP(), xp);
  EXPECT_EQ(lives->getFreeLifeAvailable(), 2);
  // This call spends, unlike getBonusXP: the count goes from 2 to 1 and the bonus stays. The
  // second call takes it to 0 and the bonus is gone.
  EXPECT_TRUE(lives->isFreeLifeAvailable());
  EXPECT_EQ(manager->getBonusXP(), xp);
  EXPECT_TRUE(lives->isFreeLifeAvailable());
  EXPECT_EQ(manager->getBonusXP(), 0);
}

TEST_F(FreeLifeBonus, AMatchWithoutXPStillSpendsAtTheSummaryButEarnsNoBonus) {
  installLadder();
  userAtLevel(2);
  QenJRGameInfo::ParseData(parse(R"({"nextGame":1000,"gameID":7,"board":"kalemxxxxxxxxxxx","words":[]})"));
  GameManager* manager = GameManager::getInstance();
  manager->setPlayerType(playerType::Online);
  ASSERT_TRUE(manager->CreateGame());
  EXPECT_EQ(manager->getBonusXP(), 0);
  // The user is installed again to have an inventory; 150 XP is still level 2, so the allowance of
  // 2 drops to 1.
  Inventory* inventory = installUser(R"({"XP":150,"inventory":{}})")->getInventory();
  EXPECT_EQ(inventory->getDailyXPBonusCount(), 1.0);
  EXPECT_EQ(lives->getFreeLifeAvailable(), 1);
}

}  // namespace
}  // namespace economy_test
