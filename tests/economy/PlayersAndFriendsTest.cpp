/*
 * Checks how players, high-score rows, level benefits and the friend list are built from JSON, and
 * how levels are worked out from experience. Replies go through QenNJResponseManager::ParseData,
 * which fills the shared data that G's level and friend functions read, so a level list or user
 * record has to be parsed before the calls that depend on it. The friend tests change the list
 * through G and read it back from the last user record.
 */
#include <gtest/gtest.h>

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "app/HState.h"
#include "economy/GFriends.h"
#include "economy/GLevels.h"
#include "economy/HighScoreStats.h"
#include "economy/LevelBenefits.h"
#include "economy/Player.h"
#include "protocol/QenNJRequestManager.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "tests/protocol/ProtocolFixture.h"

namespace {

using protocol_testing::ProtocolTest;

// The document is returned with the allocator that owns its values, so it does not depend on
// `json` afterwards. Malformed text is not reported here; it comes back as a document with its
// parse error set.
rapidjson::Document parse(const std::string& json) {
  rapidjson::Document document;
  document.Parse(json.c_str());
  return document;
}

// The parsed document is a temporary that ends with the return statement, so the Player has to
// hold copies of what it reads.
engine::RefPtr<Player> playerOf(const std::string& json) {
  return engine::RefPtr<Player>::adopt(Player::createWith(parse(json)));
}

// Levels 1 … 4 starting at 0, 100, 250 and 500 experience.
const char* const kLevels =
    R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"levelID":1,"level":1},)"
    R"({"xpofcurrentlevel":100,"levelID":2,"level":2},{"xpofcurrentlevel":250,"levelID":3,"level":3},)"
    R"({"xpofcurrentlevel":500,"levelID":4,"level":4,"benefits":"UNLOCK_FRIEND"}]}})";

class PlayersTest : public ProtocolTest {};

// The level list is parsed first because the level is worked out while the player is read: 260
// lies between 250 and 500, which gives level 3.
TEST_F(PlayersTest, APlayerReadsEveryKeyAndKeepsDefaultsForTheRest) {
  QenNJResponseManager::ParseData(kLevels);
  auto player = playerOf(
      R"({"nick":"ayşe","rating":"1.250","longestWord":"KALEM","udid":"p1","XP":260,"monthlyXP":3.5,"dailyXP":1,)"
      R"("weeklyXP":2,"version":"new","avatar":4.8,"cup":2,"classicScore":57,"rationalScore":9,"idealistScore":12.5,)"
      R"("survivalScore":3.9,"gameMode":2})");
  EXPECT_EQ(player->nick, "AYŞE");
  EXPECT_EQ(player->rating, "1.250");
  EXPECT_EQ(player->longestWord, "KALEM");
  EXPECT_EQ(player->udid, "p1");
  EXPECT_EQ(player->XP, 260.0);
  EXPECT_EQ(player->monthlyXP, 3.5);
  EXPECT_EQ(player->dailyXP + player->weeklyXP, 3.0);
  EXPECT_FALSE(player->oldClient);
  EXPECT_EQ(player->avatar, 4);
  EXPECT_EQ(player->cup, 2);
  EXPECT_EQ(player->level, 3);
  // 57 + 9 + 12.5. The half survives here, while survivalScore is cut from 3.9 to 3 and avatar
  // from 4.8 to 4.
  EXPECT_EQ(player->classicScore + player->rationalScore + player->idealistScore, 78.5);
  EXPECT_EQ(player->survivalScore, 3.0);
  EXPECT_EQ(player->gameMode, 2.0);

  // Values of the wrong type count as missing and log nothing. Level 0 shows that no level was
  // computed, since 0 experience would give level 1 with this list.
  auto empty = playerOf(R"({"nick":7,"XP":"260","avatar":"4"})");
  EXPECT_EQ(empty->nick, "");
  EXPECT_EQ(empty->XP, 0.0);
  EXPECT_EQ(empty->avatar, 0);
  EXPECT_EQ(empty->level, 0);
  EXPECT_TRUE(errors().empty());
}

// Both players end with 0 experience, but they differ in level. A sent 0 lies between the starts
// -10 and 100 and gives level 1; a record without the key keeps level 0.
TEST_F(PlayersTest, LevelIsComputedOnlyWhenExperienceIsSent) {
  QenNJResponseManager::ParseData(
      R"({"LevelList":{"items":[{"xpofcurrentlevel":-10,"level":1},{"xpofcurrentlevel":100,"level":2}]}})");
  EXPECT_EQ(playerOf(R"({})")->level, 0);
  EXPECT_EQ(playerOf(R"({"XP":0})")->level, 1);
}

// The comparison covers the whole text and its case, so even a trailing space makes the client a
// current one.
TEST_F(PlayersTest, OnlyTheExactWordOldMarksAnOldClient) {
  EXPECT_TRUE(playerOf(R"({"version":"old"})")->oldClient);
  EXPECT_FALSE(playerOf(R"({"version":"OLD"})")->oldClient);
  EXPECT_FALSE(playerOf(R"({"version":"old "})")->oldClient);
  EXPECT_FALSE(playerOf(R"({})")->oldClient);
}

// Ranks are sent counted from zero and stored one higher: 9 becomes 10 and 0 becomes 1. A rank
// sent as text stays 0, which therefore means no rank.
TEST_F(PlayersTest, HighScoreStatsCountRanksFromOne) {
  QenNJResponseManager::ParseData(kLevels);
  auto stats = engine::RefPtr<HighScoreStats>::adopt(HighScoreStats::createWith(parse(
      R"({"rating":"2.5","rank_rating":9,"XP":120,"rank_XP":0,"monthlyXP":4,"rank_monthlyXP":"1","cup":3})")));
  EXPECT_EQ(stats->rating, "2.5");
  EXPECT_EQ(stats->ratingRank, 10.0);
  EXPECT_EQ(stats->XPRank, 1.0);
  EXPECT_EQ(stats->monthlyXP, 4.0);
  EXPECT_EQ(stats->monthlyXPRank, 0.0);
  EXPECT_EQ(stats->cup, 3);
  EXPECT_EQ(stats->level, 2);
  EXPECT_TRUE(errors().empty());
  // Experience sent as text logs a network error here, whereas a Player given the same mistake
  // stays silent.
  auto withoutXP =
      engine::RefPtr<HighScoreStats>::adopt(HighScoreStats::createWith(parse(R"({"XP":"many"})")));
  EXPECT_EQ(withoutXP->level, 0);
  EXPECT_EQ(errors(), std::vector<std::string>{"Network Error 0331 - EN"});
}

// The percentage is the way covered from the level's start to the next one's: 400 is 150 of the
// 250 steps between 250 and 500, so 60. The last level reads as 100, and experience below the
// first start gives level 0 and 0 percent.
TEST_F(PlayersTest, LevelsFollowTheLevelList) {
  EXPECT_EQ(G::getLevelFromXP(1000), 0);  // no level list
  QenNJResponseManager::ParseData(kLevels);
  struct Case {
    double xp;
    int level;
    double percent;
  } cases[] = {{0, 1, 0},    {50, 1, 50},   {99.9, 1, 99.9}, {100, 2, 0},
               {400, 3, 60}, {500, 4, 100}, {1e9, 4, 100},   {-1, 0, 0}};
  for (const Case& c : cases) {
    EXPECT_EQ(G::getLevelFromXP(c.xp), c.level) << c.xp;
    EXPECT_NEAR(G::getExperiencePercentageForLevel(c.xp), c.percent, 1e-9) << c.xp;
  }
  // A list of one level gives level 0 even for experience past that level's start.
  QenNJResponseManager::ParseData(R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"level":1}]}})");
  EXPECT_EQ(G::getLevelFromXP(10), 0);
}

// Nine pieces leave seven entries: "nothing" matches no name, and the second GIVE_GEMS is dropped.
// The amount is the number after the first colon, so "25:9" reads as 25, and GIVE_FREEGAME:3
// yields 6, double what was written.
TEST(LevelBenefits, EntriesAreRecognisedByTheNameTheyContain) {
  auto benefits = engine::RefPtr<LevelBenefits>::adopt(
      LevelBenefits::Create("UNLOCK_SHOP,GIVE_GEMS:10,GIVE_GEMS:99,GIVE_FREEGAME:3,xUNLOCK_RATE:25:9,UNLOCK_"
                            "ICON2,nothing,UNLOCK_BONUS,"
                            "UNLOCK_AVATAR5"));
  EXPECT_EQ(benefits->entries().size(), 7u);
  EXPECT_TRUE(benefits->has(UNLOCK_SHOP));
  EXPECT_EQ(benefits->amount(GIVE_GEMS), 10);  // the first entry of a type wins
  EXPECT_EQ(benefits->amount(GIVE_FREEGAME), 6);
  EXPECT_EQ(benefits->amount(UNLOCK_RATE), 25);
  EXPECT_TRUE(benefits->has(UNLOCK_ICON2));
  EXPECT_TRUE(benefits->has(UNLOCK_BONUS));
  EXPECT_TRUE(benefits->has(UNLOCK_AVATAR5));
  EXPECT_FALSE(benefits->has(UNLOCK_NICK));
  // An entry without an amount, or with one that is no number, is still accepted and has amount 0.
  auto amounts = engine::RefPtr<LevelBenefits>::adopt(LevelBenefits::Create("GIVE_GEMS,GIVE_FREEGAME:x"));
  EXPECT_EQ(amounts->amount(GIVE_GEMS), 0);
  EXPECT_EQ(amounts->amount(GIVE_FREEGAME), 0);
  EXPECT_TRUE(engine::RefPtr<LevelBenefits>::adopt(LevelBenefits::Create(""))->entries().empty());
}

class FriendsTest : public ProtocolTest {
 protected:
  void SetUp() override {
    ProtocolTest::SetUp();
    QenNJResponseManager::ParseData(R"({"UserInfo":{"nick":"me","friends":["a","b"]}})");
  }
  // Looks the record up at each call, because a new UserInfo replaces it; do not keep the returned
  // reference across a ParseData.
  const std::vector<std::string>& friends() const { return QenJRUserInfo::getLastData()->friends; }
};

TEST_F(FriendsTest, IsFriendComparesTheExactId) {
  EXPECT_TRUE(G::isFriend("a"));
  EXPECT_FALSE(G::isFriend("A"));
  EXPECT_FALSE(G::isFriend(""));
}

// addFriend() is a toggle: an unknown id is appended, a known one is removed. Its true means that
// the list changed, not that the player is now a friend.
TEST_F(FriendsTest, TogglingTwiceRestoresTheListAndAnswersTrueBothTimes) {
  auto stranger = playerOf(R"({"nick":"other","udid":"c"})");
  EXPECT_TRUE(G::addFriend(*stranger));
  EXPECT_EQ(friends(), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_TRUE(G::addFriend(*stranger));
  EXPECT_EQ(friends(), (std::vector<std::string>{"a", "b"}));
  auto known = playerOf(R"({"nick":"x","udid":"a"})");
  EXPECT_TRUE(G::addFriend(*known));
  EXPECT_EQ(friends(), std::vector<std::string>{"b"});
}

// The refusal is told from a removal by its false result; the list keeps both entries.
TEST_F(FriendsTest, TheUserCannotBefriendHimself) {
  auto self = playerOf(R"({"nick":"ME","udid":"mine"})");
  EXPECT_FALSE(G::addFriend(*self));
  EXPECT_EQ(friends(), (std::vector<std::string>{"a", "b"}));
}

// The list is set by hand because toggling cannot create a duplicate. One call removes one entry,
// so "a" is still listed afterwards.
TEST_F(FriendsTest, RemovingTakesTheFirstEntryOnly) {
  QenJRUserInfo::getLastData()->friends = {"a", "b", "a"};
  auto a = playerOf(R"({"udid":"a"})");
  EXPECT_TRUE(G::removeFriend(*a));
  EXPECT_EQ(friends(), (std::vector<std::string>{"b", "a"}));
  auto z = playerOf(R"({"udid":"z"})");
  EXPECT_FALSE(G::removeFriend(*z));
  EXPECT_EQ(friends(), (std::vector<std::string>{"b", "a"}));
}

// The friend list travels as JSON text inside a JSON string, hence the escaped quotes in the
// expected command.
TEST_F(FriendsTest, FriendSaveSendsTheChangedListAndANewUserInfoReplacesIt) {
  auto stranger = playerOf(R"({"nick":"other","udid":"c"})");
  G::addFriend(*stranger);
  const std::string text = QenNJRequestManager::commandListText({14});
  EXPECT_NE(text.find(R"({"function":"FriendSave","parameters":{"friendsJson":"[\"a\",\"b\",\"c\"]"}})"),
            std::string::npos)
      << text;
  QenNJResponseManager::ParseData(R"({"UserInfo":{"nick":"me","friends":[]}})");
  EXPECT_TRUE(friends().empty());
  // An emptied list is still sent, as "[]", rather than left out.
  EXPECT_NE(QenNJRequestManager::commandListText({14}).find(R"("friendsJson":"[]")"), std::string::npos);
}

}  // namespace
