/*
 * Feeds replies to the response manager as raw text and checks what they leave behind: the record
 * of their kind, global state, pop-ups, events and log entries. The top-level key picks the kind,
 * and its latest record is read back through getLastData(). Some kinds also write into the user
 * record, so their tests send a UserInfo reply first to give it known values. An empty error list
 * serves as a second check that a reply was read without complaint, since problems are logged
 * under numbered texts.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/HClock.h"
#include "app/HState.h"
#include "engine/SettingsStore.h"
#include "protocol/QenNJResponseManager.h"
#include "protocol/ResponseFields.h"
#include "protocol/responses/QenJRFriendInfo.h"
#include "protocol/responses/QenJRHighScoreList.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRProductList.h"
#include "protocol/responses/QenJRResultList.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRTipList.h"
#include "protocol/responses/QenJRUpgradeList.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "protocol/responses/QenJRValuableSave.h"
#include "tests/protocol/ProtocolFixture.h"
#include "ui/events/Events.h"

namespace {

using namespace protocol_testing;

class ResponseKindsTest : public ProtocolTest {
 protected:
  void reply(const std::string& text) { QenNJResponseManager::ParseData(text); }
  int popUps(int number) const { return screens.informationCount(number); }
};

TEST_F(ResponseKindsTest, ServerInfoReadsItsFieldsAndTheClockOffset) {
  // With no reply taken yet, the static getters give zero, so callers need not check for a record
  // first.
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 0.0);
  EXPECT_EQ(QenJRServerInfo::getServerTime(), 0.0);
  // The offset is the uptime in seconds minus the server time, taken at some moment while the
  // reply is handled. The two readings around the call therefore bracket it: an uptime of 5000 ms
  // would give 5.0 - 1000.5 = -995.5.
  const int before = H::getUptimeInMilliseconds();
  reply(R"({"ServerInfo":{"serverStatus":1,"onlineUserCount":1520,"serverMessage":"hi","serverTime":1000.5,)"
        R"("registeredUserCount":9e6,"minimumRequiredVersion":"2.0","dictionaryService":"tdk"}})");
  const int after = H::getUptimeInMilliseconds();
  QenJRServerInfo* info = QenJRServerInfo::getLastData();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->serverStatus, 1);
  EXPECT_EQ(QenJRServerInfo::getOnlineUserCount(), 1520.0);
  EXPECT_EQ(QenJRServerInfo::getServerTime(), 1000.5);
  EXPECT_EQ(info->registeredUserCount, 9e6);
  EXPECT_EQ(info->getMinimumRequiredVersion(), "2.0");
  EXPECT_EQ(info->getDictionaryService(), "tdk");
  EXPECT_TRUE(info->hasDictionaryService);
  EXPECT_GE(info->getClockOffset(), before / 1000.0 - 1000.5);
  EXPECT_LE(info->getClockOffset(), after / 1000.0 - 1000.5);
  EXPECT_TRUE(errors().empty());
  // The flag belongs to the latest reply. It does not carry over from the earlier record, so a
  // server that stops naming a dictionary service is noticed.
  reply(R"({"ServerInfo":{"serverTime":1}})");
  EXPECT_FALSE(QenJRServerInfo::getLastData()->hasDictionaryService);
}

TEST_F(ResponseKindsTest, UserInfoReadsTheWholeRecord) {
  // Several values are changed on the way in: the nick is upper-cased, a cup of 2.9 is cut to 2,
  // and the registration text ends at its first space. The 7 among the friends is not text and is
  // dropped, without an error being logged.
  reply(
      R"({"UserInfo":{"rating":"1.234","XP":350,"dailyXP":5,"weeklyXP":6,"monthlyXP":7,"udid":"u","agent":"a",)"
      R"("nick":"abc","registered":"2024-01-02 10:11:12","singleGamesPlayed":3,"gamesPlayed":4,"userStatus":1,)"
      R"("cup":2.9,"awardLevel":3,"gems":12.5,"stars":40,"avatar":5,"friends":["f1",7,"f2"],)"
      R"("scoreCard":{"sGames":1},"inventory":{"sPro":1}}})");
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  EXPECT_EQ(user->rating, "1.234");
  EXPECT_EQ(user->XP, 350.0);
  EXPECT_EQ(user->dailyXP + user->weeklyXP + user->monthlyXP, 18.0);
  EXPECT_EQ(user->udid, "u");
  EXPECT_EQ(user->agent, "a");
  EXPECT_EQ(user->nick, "ABC");
  EXPECT_EQ(user->getRegistered(), "2024-01-02");
  EXPECT_EQ(user->singleGamesPlayed, 3.0);
  EXPECT_EQ(user->gamesPlayed, 4.0);
  EXPECT_EQ(user->userStatus, 1);
  EXPECT_EQ(user->cup, 2);
  EXPECT_EQ(user->awardLevel, 3);
  EXPECT_EQ(user->gems, 12.5);
  EXPECT_EQ(user->stars, 40.0);
  EXPECT_EQ(user->getAvatar(), 5);
  EXPECT_EQ(user->friends, (std::vector<std::string>{"f1", "f2"}));
  ASSERT_NE(user->getScoreCardValue(), nullptr);
  ASSERT_NE(user->getInventory(), nullptr);
  EXPECT_EQ(user->getInventory()->GetDouble("sPro"), 1.0);
  EXPECT_TRUE(errors().empty());
}

// The date is cut at a space if there is one. When none is found, the full text must come back
// rather than an empty one.
TEST_F(ResponseKindsTest, RegisteredWithoutASpaceIsTheWholeText) {
  reply(R"({"UserInfo":{"registered":"2024-01-02"}})");
  EXPECT_EQ(QenJRUserInfo::getLastData()->getRegistered(), "2024-01-02");
}

TEST_F(ResponseKindsTest, ValuableSaveStatusCodes) {
  // Codes 1 and 2 mean gems missing or not a number, 3 and 4 the same for stars, 5 and 6 a status
  // missing or not text, and 7 a text that does not begin with "OK". The last problem found wins:
  // with only "FAIL" present, gems and stars are missing too, yet the code is 7. A valid amount is
  // stored whatever the status says, as the lower-case "ok" case shows with 12 and 3.
  struct Case {
    const char* member;
    int status;
    double gems;
    double stars;
  } cases[] = {
      {R"({"gems":12,"stars":3,"status":"OK"})", 0, 12, 3},
      {R"({"gems":12,"stars":3,"status":"OK then more"})", 0, 12, 3},
      {R"({"gems":12,"stars":3,"status":"ok"})", 7, 12, 3},
      {R"({"gems":12,"status":"OK"})", 3, 12, 100},
      {R"({"stars":4,"status":"OK"})", 1, 50, 4},
      {R"({"gems":"12","stars":4,"status":"OK"})", 2, 50, 4},
      {R"({"gems":12,"stars":null,"status":"OK"})", 4, 12, 100},
      {R"({"gems":12,"stars":3})", 5, 12, 3},
      {R"({"gems":12,"stars":3,"status":0})", 6, 12, 3},
      {R"({"status":"FAIL"})", 7, 50, 100},
      {R"({})", 5, 50, 100},
  };
  for (const Case& c : cases) {
    // Puts both balances back to known values, so an amount that was left alone (50 or 100) can be
    // told from one that was written.
    reply(R"({"UserInfo":{"gems":50,"stars":100}})");
    int published = 0;
    tavlo2::PerInstanceEvents events;
    events.on(tavlo2::ev::kQenjrValuableSave, [&](QenNJResponse*) {
      ++published;
      // Checked inside the handler because listeners read the status there: it has to be set
      // before the event goes out.
      EXPECT_EQ(QenJRValuableSave::lastStatus, c.status);
    });
    reply(std::string(R"({"ValuableSave":)") + c.member + "}");
    EXPECT_EQ(QenJRValuableSave::lastStatus, c.status) << c.member;
    // A failed save is published as well, exactly once, so a listener waiting for the answer is
    // not left hanging.
    EXPECT_EQ(published, 1) << c.member;
    EXPECT_EQ(QenJRUserInfo::getLastData()->gems, c.gems) << c.member;
    EXPECT_EQ(QenJRUserInfo::getLastData()->stars, c.stars) << c.member;
  }
}

TEST_F(ResponseKindsTest, ResultListRanksAndWritesRatingAndExperience) {
  // These starting values differ from those in myStats below, so the later checks prove that the
  // result overwrote them.
  reply(R"({"UserInfo":{"rating":"1.000","XP":10}})");
  int published = 0;
  tavlo2::PerInstanceEvents events;
  events.on(tavlo2::ev::kQenjrResultList, [&](QenNJResponse*) { ++published; });
  reply(
      R"({"ResultList":{"results":[{"nick":"a"},{"nick":"b"}],"friends":[{"nick":"c"}],)"
      R"("stats":{"totalPlayers":120},"myStats":{"rank":0,"starEarned":4,"gemEarned":2,"rating":"1.234","XP":99.5}}})");
  QenJRResultList* result = QenJRResultList::getLastData();
  ASSERT_NE(result, nullptr);
  // The server counts ranks from zero and the record from one, so the 0 in the reply becomes 1.
  // That leaves 0 free to mean that no rank was given.
  EXPECT_EQ(result->rank, 1);
  EXPECT_EQ(result->totalPlayers, 120);
  EXPECT_EQ(result->starEarned, 4);
  EXPECT_EQ(result->gemEarned, 2);
  ASSERT_EQ(result->getResults().size(), 2u);
  EXPECT_EQ(result->getResults()[1]->nick, "B");
  // The reply has no list for these friends. The getter then gives an empty list, and the missing
  // key is not logged.
  EXPECT_TRUE(result->getSsidfriends().empty());
  EXPECT_EQ(result->getFriends().size(), 1u);
  EXPECT_EQ(QenJRUserInfo::getLastData()->rating, "1.234");
  EXPECT_EQ(QenJRUserInfo::getLastData()->XP, 99.5);
  EXPECT_EQ(published, 1);
  EXPECT_TRUE(errors().empty());
}

TEST(RatingSubmission, TheLeadingIntegerOfARatingTextStaysInRange) {
  // Leading space and a sign are accepted and reading stops at the first character that is not a
  // digit, so " -12x" gives -12. Text without a leading number gives 0, and values beyond the int
  // range are held at its ends instead of wrapping round.
  const std::vector<std::pair<std::string, int>> cases = {
      {"1234", 1234},
      {" -12x", -12},
      {"abc", 0},
      {"", 0},
      {"99999999999999", INT_MAX},
      {"-99999999999999", INT_MIN},
  };
  for (const auto& [text, expected] : cases) EXPECT_EQ(protocol::leadingInteger(text), expected) << text;
}

TEST_F(ResponseKindsTest, ResultListWithoutMyStatsKeepsTheUserRecord) {
  reply(R"({"UserInfo":{"rating":"7","XP":10}})");
  reply(R"({"ResultList":{"results":[],"friends":[],"stats":{}}})");
  // Rank 0 here is the absent value: a real first place would read 1.
  EXPECT_EQ(QenJRResultList::getLastData()->rank, 0);
  EXPECT_EQ(QenJRUserInfo::getLastData()->rating, "7");
  // One entry is logged for the whole reply, although totalPlayers is absent from stats as well as
  // myStats from the result.
  EXPECT_EQ(errors(), std::vector<std::string>{"Network Error 034 4 - EN"});
}

TEST_F(ResponseKindsTest, FriendsAreOrderedByTheirRatingValue) {
  // The ratings are texts but must be compared as numbers, highest first. Compared as text, "12"
  // would fall behind "7" and "5.5". A rating that is no number goes last.
  reply(R"({"FriendInfo":{"friends":[{"nick":"x","rating":"5.5"},{"nick":"y","rating":"12"},)"
        R"({"nick":"z","rating":"7"},{"nick":"w","rating":"none"}]}})");
  std::vector<std::string> ratings;
  for (const auto& player : QenJRFriendInfo::getLastData()->getFriends()) ratings.push_back(player->rating);
  EXPECT_EQ(ratings, (std::vector<std::string>{"12", "7", "5.5", "none"}));
  // A friends member that is not a list replaces the earlier friends with an empty list and logs
  // nothing.
  reply(R"({"FriendInfo":{"friends":"none"}})");
  EXPECT_TRUE(QenJRFriendInfo::getLastData()->getFriends().empty());
  EXPECT_TRUE(errors().empty());
}

TEST_F(ResponseKindsTest, HighScoreListKeepsServerOrderAndCountsRanksFromOne) {
  // Ranks are raised by one: rank_rating 4 becomes 5 and rank_XP 0 becomes 1. The monthly, daily
  // and weekly ranks 1, 2 and 3 become 2, 3 and 4, which gives the sum of 9 below. The empty
  // object in XPWeeklyList still counts as a player.
  reply(
      R"({"HighScoreList":{"myStats":{"rating":"3","rank_rating":4,"XP":100,"rank_XP":0,"monthlyXP":1,)"
      R"("rank_monthlyXP":1,"dailyXP":2,"rank_dailyXP":2,"weeklyXP":3,"rank_weeklyXP":3,"cup":1},)"
      R"("RankList":[{"nick":"b"},{"nick":"a"}],"XPList":[],"XPDailyList":[],"XPWeeklyList":[{}],"XPMonthlyList":[]}})");
  QenJRHighScoreList* list = QenJRHighScoreList::getLastData();
  ASSERT_NE(list, nullptr);
  HighScoreStats* stats = list->getStats();
  ASSERT_NE(stats, nullptr);
  EXPECT_EQ(stats->ratingRank, 5.0);
  EXPECT_EQ(stats->XPRank, 1.0);
  EXPECT_EQ(stats->monthlyXPRank + stats->dailyXPRank + stats->weeklyXPRank, 9.0);
  EXPECT_EQ(stats->cup, 1);
  ASSERT_EQ(list->getRankList().size(), 2u);
  // "b" stays ahead of "a": unlike the friends list, this one is not sorted again after reading.
  EXPECT_EQ(list->getRankList()[0]->nick, "B");
  EXPECT_EQ(list->getXPWeeklyList().size(), 1u);
  EXPECT_TRUE(errors().empty());
}

TEST_F(ResponseKindsTest, NickSaveAnswers) {
  // An OK stores the new nick and shows pop-up 10, while ERR1 and ERR2 show 11 and 12. Other
  // texts, lower-case "ok" included, show nothing, and a status that is not text is logged. A
  // popUp of 0 in the table means that none is expected.
  struct Case {
    const char* status;
    int popUp;
    bool used;
  } cases[] = {{"\"OK\"", 10, true},
               {"\"ERR1\"", 11, false},
               {"\"ERR2\"", 12, false},
               {"\"ok\"", 0, false},
               {"3", 0, false}};
  for (const Case& c : cases) {
    reply(R"({"UserInfo":{"nick":"old"}})");
    // This is where an accepted answer takes the nick from, as the reply itself carries a status
    // and no name.
    H::newNickString = "NEW";
    std::vector<std::string> heard;
    tavlo2::PerInstanceEvents events;
    events.on(tavlo2::ev::kNickChangeUsed, [&] { heard.push_back("used"); });
    events.on(tavlo2::ev::kNickChangeCancelWaiting, [&] { heard.push_back("cancel"); });
    const std::size_t before = errors().size();
    // Recorded pop-ups pile up across the loop, and the check below compares the whole list.
    screens.clear();
    reply(std::string(R"({"NickSave":{"status":)") + c.status + "}}");
    // The waiting state is ended for failures too, or the nick screen would stay blocked. On
    // success "used" has to come first.
    EXPECT_EQ(heard,
              (c.used ? std::vector<std::string>{"used", "cancel"} : std::vector<std::string>{"cancel"}))
        << c.status;
    EXPECT_EQ(QenJRUserInfo::getLastData()->nick, c.used ? "NEW" : "OLD") << c.status;
    const auto all = errors();
    std::vector<std::string> expected;
    if (std::string(c.status) == "3") expected.push_back("Network Error 024 1 - EN");
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<long>(before), all.end()), expected)
        << c.status;
    EXPECT_EQ(screens.information(), c.popUp ? std::vector<int>{c.popUp} : std::vector<int>{}) << c.status;
  }
}

TEST_F(ResponseKindsTest, OnlyAnExactDuplicateSubmissionShowsItsPopUp) {
  // The match is by case, so "Duplicate" with a capital passes without the pop-up.
  reply(R"({"SubmitGame":{"submitResult":"Duplicate"}})");
  reply(R"({"SubmitGame":{"submitResult":"ok"}})");
  EXPECT_EQ(popUps(6), 0);
  reply(R"({"SubmitGame":{"submitResult":"duplicate"}})");
  EXPECT_EQ(popUps(6), 1);
}

TEST_F(ResponseKindsTest, PunishUserWritesTheRating) {
  reply(R"({"UserInfo":{"rating":"9"}})");
  // The event is counted as well as the rating, since listeners learn of the new rating through
  // it.
  int published = 0;
  tavlo2::PerInstanceEvents events;
  events.on(tavlo2::ev::kQenjrPunishUser, [&](QenNJResponse*) { ++published; });
  reply(R"({"PunishUser":{"rating":"8.5"}})");
  EXPECT_EQ(QenJRUserInfo::getLastData()->rating, "8.5");
  EXPECT_EQ(published, 1);
}

TEST_F(ResponseKindsTest, WordInfoSetsTheMeaningOrClearsIt) {
  reply(R"({"WordInfo":{"meaning":"a tool for writing"}})");
  EXPECT_EQ(H::wordMeaning, "a tool for writing");
  // A reply without a meaning empties the text, so the meaning of the previous word is not shown
  // for this one.
  reply(R"({"WordInfo":{}})");
  EXPECT_EQ(H::wordMeaning, "");
}

TEST_F(ResponseKindsTest, TipsAreChosenAtRandomAmongAll) {
  reply(R"({"TipList":{"items":[]}})");
  // An empty list has nothing to choose from and gives null, which callers have to check before
  // reading the word.
  EXPECT_EQ(QenJRTipList::getLastData()->getRandom(), nullptr);
  reply(R"({"TipList":{"items":[{"WordType":"n","Word":"KALEM","Meaning":"pen"}]}})");
  for (int i = 0; i < 5; ++i) EXPECT_EQ(QenJRTipList::getLastData()->getRandom()->word, "KALEM");
  reply(R"({"TipList":{"items":[{"Word":"A"},{"Word":"B"},{"Word":"C","Meaning":4}]}})");
  // A fixed seed makes the draws repeatable if the choice uses the drand48 family. An even choice
  // gives about 100 hits for each of the three tips, so the bound of 50 leaves ample room.
  srand48(7);
  std::vector<int> seen(3);
  for (int i = 0; i < 300; ++i)
    ++seen[static_cast<std::size_t>(QenJRTipList::getLastData()->getRandom()->word[0] - 'A')];
  for (int count : seen) EXPECT_GT(count, 50);
  // A meaning that is a number is taken as empty text, and the tip itself is kept.
  EXPECT_EQ(QenJRTipList::getLastData()->getTips()[2]->meaning, "");
}

TEST_F(ResponseKindsTest, UpgradeListFillsTheFirstSixSlots) {
  // Slots are filled by position, not by upgradeID: the item with id 4 lands at index 3. The costs
  // text is split at its commas.
  reply(R"({"UpgradeList":{"items":[{"upgradeID":1,"costs":"10,20,30","currency":"star","itemName":"time"},)"
        R"({"upgradeID":2},{"upgradeID":3},{"upgradeID":4}]}})");
  QenJRUpgradeList* upgrades = QenJRUpgradeList::getLastData();
  EXPECT_EQ(upgrades->getItem(0)->costs, (std::vector<std::string>{"10", "20", "30"}));
  EXPECT_EQ(upgrades->getItem(0)->currency, "star");
  EXPECT_EQ(upgrades->getItem(3)->upgradeID, 4);
  // Slots without an item are null, and so is an index past the last slot, so callers may ask for
  // any of these and test the result.
  EXPECT_EQ(upgrades->getItem(4), nullptr);
  EXPECT_EQ(upgrades->getItem(5), nullptr);
  EXPECT_EQ(upgrades->getItem(6), nullptr);
  // Seven items meet six slots. The surplus one must not be written behind the last slot, which is
  // index 5.
  reply(R"({"UpgradeList":{"items":[{},{},{},{},{},{},{"upgradeID":7}]}})");
  EXPECT_NE(QenJRUpgradeList::getLastData()->getItem(5), nullptr);
}

TEST_F(ResponseKindsTest, ProductListReadsTheCatalogueRecords) {
  // The currency text becomes a number: gem is 2, star is 3 and an unknown text such as coin is 0.
  // A product type of 9 is likewise turned into 0, whereas 2 is kept. A null text reads as empty.
  reply(
      R"({"ProductList":{"items":[)"
      R"({"itemDesctiption":null,"itemName":"avatar3","requiredBenefit":"UNLOCK_AVATAR1","currency":"gem",)"
      R"("price":120,"amount":3,"productID":2003,"productType":2,"badge":1},)"
      R"({"currency":"star","productType":4,"badge":2.7},{"productType":9,"currency":"coin","badge":1.0}]}})");
  auto list = QenJRProductList::getLastData()->getList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0]->itemDesctiption, "");
  EXPECT_EQ(list[0]->requiredBenefit, "UNLOCK_AVATAR1");
  EXPECT_EQ(list[0]->currency, 2);
  EXPECT_EQ(list[0]->price, 120.0);
  EXPECT_EQ(list[0]->amount, 3);
  EXPECT_EQ(list[0]->productID, 2003);
  EXPECT_EQ(list[0]->productType, 2);
  // The badge member has two readings. An integer 1 sets the flag and leaves badgeValue at 0,
  // while 2.7 leaves the flag unset and stores the number cut to 2.
  EXPECT_TRUE(list[0]->badge);
  EXPECT_EQ(list[0]->badgeValue, 0);
  EXPECT_EQ(list[1]->currency, 3);
  EXPECT_EQ(list[1]->badgeValue, 2);
  EXPECT_FALSE(list[1]->badge);
  EXPECT_EQ(list[2]->productType, 0);
  EXPECT_EQ(list[2]->currency, 0);
}

TEST_F(ResponseKindsTest, LevelItemsWithNullBenefitsHaveNone) {
  // The benefits text is a comma-separated list in which an entry may carry an amount after a
  // colon, so GIVE_GEMS:10 yields 10.
  reply(R"({"LevelList":{"items":[{"xpofcurrentlevel":0,"levelID":1,"level":1,"benefits":null},)"
        R"({"xpofcurrentlevel":50.5,"levelID":2,"level":2,"benefits":"UNLOCK_SHOP,GIVE_GEMS:10"}]}})");
  const auto& items = QenJRLevelList::getLastData()->getItems();
  // Null benefits stay a null pointer instead of an empty object, so code walking the levels has
  // to test it before asking for an amount.
  EXPECT_EQ(items[0]->benefits, nullptr);
  EXPECT_EQ(items[1]->xpofcurrentlevel, 50.5);
  EXPECT_EQ(items[1]->benefits->amount(GIVE_GEMS), 10);
  // The search gives the level that grants the benefit, here 2. A benefit that no level grants
  // gives 0, which is not a level in this list.
  EXPECT_EQ(QenJRLevelList::GetLevelForBenefit(UNLOCK_SHOP), 2);
  EXPECT_EQ(QenJRLevelList::GetGemForBenefit(GIVE_GEMS), 10);
  EXPECT_EQ(QenJRLevelList::GetLevelForBenefit(UNLOCK_NICK), 0);
  EXPECT_EQ(QenJRLevelList::getCountOfLevels(), 2);
  EXPECT_TRUE(errors().empty());
}

}  // namespace
