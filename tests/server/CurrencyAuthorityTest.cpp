// The server decides what currencies and inventory a reported change may move: every way a
// client could make gems, stars or items out of nothing is refused and changes nothing, while
// the changes the game makes go through.
#include <gtest/gtest.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <atomic>
#include <thread>

#include "ServerHarness.h"

namespace server_test {
namespace {

// Builds the parameters of a ValuableSave. change(-3, 6, 999) gives
// {"gemChange":-3,"starChange":6,"productID":999,"awardLevel":-1}. The award level is sent even
// when it is the default -1, whereas an empty inventory is left out altogether.
std::string change(int gems, int stars, int product, int awardLevel = -1, const std::string& inventory = "") {
  std::string text = "{\"gemChange\":" + std::to_string(gems) + ",\"starChange\":" + std::to_string(stars) +
                     ",\"productID\":" + std::to_string(product) +
                     ",\"awardLevel\":" + std::to_string(awardLevel);
  if (!inventory.empty()) {
    std::string quoted;
    // The inventory travels as JSON text inside a JSON string, so its quotes need a backslash:
    // {"sNickChange":1} is sent as {\"sNickChange\":1}. Backslashes are not escaped, so an
    // inventory passed in must not contain one.
    for (char c : inventory) quoted += c == '"' ? std::string("\\\"") : std::string(1, c);
    text += ",\"inventory\":\"" + quoted + "\"";
  }
  return text + "}";
}

// Every avatar, pro, the highest upgrade levels and 99 nick changes.
const std::string kEverything =
    R"({"0":1,"1":1,"2":1,"3":1,"4":1,"5":1,"6":1,"7":1,"8":1,"9":1,"10":1,"11":1,)"
    R"("sPro":1,"sExtraTime":15,"sXPBonus":20,"sAddBonus":6,"sNickChange":99})";

// What a player owns at one moment. The inventory is kept as text, so that two snapshots can be
// compared with a plain ==.
struct Holdings {
  int64_t gems = 0;
  int64_t stars = 0;
  std::string inventory;
};

// Asks the server afresh on each call, so two snapshots around a request show what that request
// changed.
Holdings holdings(TestClient& client) {
  Reply user = client.send({{"UserInfo", ""}});
  const auto& info = user["UserInfo"];
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  // Writes the inventory out as compact JSON. Members in another order would count as a
  // difference, even with the same values.
  info["inventory"].Accept(writer);
  return {info["gems"].GetInt64(), info["stars"].GetInt64(), buffer.GetString()};
}

struct Attempt {
  const char* why;
  std::string change;
  const char* status;
};

// Each attempt is refused with its status and leaves balances and inventory as they were.
void expectAllRefused(TestClient& client, const std::vector<Attempt>& attempts) {
  // Each attempt gets its own snapshot, so a failure points at the attempt that moved something
  // and not at a later one.
  for (const auto& a : attempts) {
    Holdings before = holdings(client);
    Reply reply = client.send({{"ValuableSave", a.change}}, false);
    const auto& save = reply["ValuableSave"];
    std::string status = save["status"].GetString();
    EXPECT_EQ(status, a.status) << a.why;
    // Not implied by the check above: it also fails when the expected status in the table contains
    // "OK" itself, so no refusal can be mistaken for a success by a search for those letters.
    EXPECT_EQ(status.find("OK"), std::string::npos) << a.why;
    // A refusal has to report the balances too, and they must be the unchanged ones. The second
    // snapshot then checks what the server really holds.
    EXPECT_EQ(save["gems"].GetInt64(), before.gems) << a.why;
    EXPECT_EQ(save["stars"].GetInt64(), before.stars) << a.why;
    Holdings after = holdings(client);
    EXPECT_EQ(after.gems, before.gems) << a.why;
    EXPECT_EQ(after.stars, before.stars) << a.why;
    EXPECT_EQ(after.inventory, before.inventory) << a.why;
  }
}

// gems and stars are the balances expected after the change, not the amounts of the change. The
// inventory is not checked here.
void expectAccepted(TestClient& client, const std::string& changeText, int64_t gems, int64_t stars,
                    const char* why) {
  Reply reply = client.send({{"ValuableSave", changeText}}, false);
  EXPECT_STREQ(reply["ValuableSave"]["status"].GetString(), "OK") << why;
  EXPECT_EQ(reply["ValuableSave"]["gems"].GetInt64(), gems) << why;
  EXPECT_EQ(reply["ValuableSave"]["stars"].GetInt64(), stars) << why;
}

// The statuses show which rule applies first. The star pack for no gems gets ERR_LOCKED, so its
// level counts before its price, while pro for nothing gets ERR_REFUSED. Because no attempt
// changes anything, their order does not matter.
TEST(CurrencyAuthority, ANewPlayerCannotMintAnything) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  ann.send({{"GameInfo", ""}});
  std::vector<Attempt> attempts = {
      {"the rating reward below its level", change(20, 0, 10002), "ERR_LOCKED"},
      {"the end of a match never played", change(0, 1000, 999), "ERR_NO_MATCH"},
      {"gems at the end of a match never played", change(5, 0, 999), "ERR_NO_MATCH"},
      {"an advert paying more than any advert", change(50, 0, 10084), "ERR_REFUSED"},
      {"advert stars beyond any advert", change(0, 1000, 10083), "ERR_REFUSED"},
      {"advert gems under the stars' number", change(100, 0, 10083), "ERR_REFUSED"},
      {"extra time for nothing", change(0, 0, 1001, -1, kEverything), "ERR_REFUSED"},
      {"an XP bonus for nothing", change(0, 0, 1002), "ERR_REFUSED"},
      {"the slot that is not sold", change(0, 0, 1003), "ERR_REFUSED"},
      {"pro for nothing", change(0, 0, 1004, -1, kEverything), "ERR_REFUSED"},
      {"a bonus word level for nothing", change(0, 0, 1005, -1, kEverything), "ERR_REFUSED"},
      {"pro for stars", change(0, -60, 1004), "ERR_REFUSED"},
      {"the free nick change below its level", change(0, 0, 1006, -1, kEverything), "ERR_LOCKED"},
      {"a nick change without an inventory", change(0, 0, 1006), "ERR_REFUSED"},
      {"a nick change with stars", change(0, 5, 1006), "ERR_REFUSED"},
      {"an avatar below its tier", change(-20, 0, 2002, -1, kEverything), "ERR_LOCKED"},
      {"a star pack for no gems", change(0, 300, 3001), "ERR_LOCKED"},
      {"an advert product bought directly", change(0, 100, 4001), "ERR_REFUSED"},
      {"a level award not reached", change(5, 0, 40003, 2), "ERR_REFUSED"},
      {"an award of a level paid", change(5, 0, 10003, 1), "ERR_AWARDED"},
      {"stars with a level award", change(0, 5, 40003, 2), "ERR_REFUSED"},
      {"an unknown product", change(1, 1, 77777), "ERR_REFUSED"},
      {"the inventory with a zero change", change(0, 0, 999, -1, kEverything), "ERR_NO_MATCH"},
      {"the inventory with an unknown product", change(0, 0, 12345, -1, kEverything), "ERR_REFUSED"},
  };
  expectAllRefused(ann, attempts);
  // An avatar no purchase made is not worn, and wearing it pays or costs nothing.
  Holdings before = holdings(ann);
  // Several refused attempts sent an inventory listing avatar 11. ERR_NOT_OWNED here shows that
  // none of those lists was taken over.
  std::string status = ann.send({{"AvatarSave", R"({"avatar":11})"}})["AvatarSave"]["status"].GetString();
  EXPECT_EQ(status, "ERR_NOT_OWNED");
  EXPECT_EQ(status.find("OK"), std::string::npos);
  Reply user = ann.send({{"UserInfo", ""}});
  EXPECT_NE(user["UserInfo"]["avatar"].GetInt(), 11);
  Holdings after = holdings(ann);
  EXPECT_EQ(after.gems, before.gems);
  EXPECT_EQ(after.stars, before.stars);
  EXPECT_EQ(after.inventory, before.inventory);
}

TEST(CurrencyAuthority, AMatchPaysItsStarsOnceAndOnlyAfterItsResult) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  ann.send({{"GameInfo", ""}});
  Result r;
  r.gameId = ServerHarness::kFirstWindow;
  r.classic = 24;
  r.rational = 5;
  r.xp = 24;
  // The match's save has to take exactly these 3 gems: the attempts below with a gem change of 0
  // or 3 are refused.
  r.gemUsed = 3;
  r.longestWord = "GOBLIN";
  // The result must be in before the save, since product 999 is paid against a submitted match.
  // Without this line the attempts below would get ERR_NO_MATCH and test nothing about amounts.
  ASSERT_STREQ(ann.send({{"SubmitGame", r.json(false)}})["SubmitGame"]["submitResult"].GetString(), "OK");
  // The fixed board's words carry 3 stars, and a bonus word 3 more.
  expectAllRefused(ann, {
                            {"more stars than the board holds", change(-3, 7, 999), "ERR_REFUSED"},
                            {"fewer gems than the match used", change(0, 6, 999), "ERR_REFUSED"},
                            {"gems won at the end of a match", change(3, 6, 999), "ERR_REFUSED"},
                            {"stars taken away", change(-3, -6, 999), "ERR_REFUSED"},
                        });
  // From the starting 50 gems and 200 stars: 50 - 3 = 47 and 200 + 6 = 206. The refused attempts
  // before it must not have used up the match's one payment.
  expectAccepted(ann, change(-3, 6, 999), 47, 206, "the match's own save");
  expectAllRefused(ann, {{"the same match again", change(-3, 6, 999), "ERR_NO_MATCH"}});
  // Still there in the next window (a late save), but not twice.
  harness.clock.advance(120);
  // Two minutes on, the match is still known as paid; forgetting it with its window would pay it
  // twice.
  expectAllRefused(ann, {{"the same match a window later", change(-3, 6, 999), "ERR_NO_MATCH"}});
}

TEST(CurrencyAuthority, ATrainingMatchPaysItsStarsOnce) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  // Training matches carry game id 0 and are noted once per window.
  Result r;
  r.gameId = 0;
  r.classic = 5;
  r.rational = 2;
  r.xp = 5;
  r.gemUsed = 2;
  r.longestWord = "EAR";
  // Sent before any result, so there is no training match to pay for, although the same amounts
  // are accepted further down.
  expectAllRefused(ann, {{"the end of a training match not reported", change(-2, 1, 999), "ERR_NO_MATCH"}});
  EXPECT_STREQ(ann.send({{"SubmitGame", r.json(false)}})["SubmitGame"]["submitResult"].GetString(), "OK");
  // A second result in the same window is turned away, so it must not open a second payment
  // either.
  EXPECT_STREQ(ann.send({{"SubmitGame", r.json(false)}})["SubmitGame"]["submitResult"].GetString(),
               "too soon");
  expectAllRefused(ann, {{"more stars than any training board holds", change(-2, 100000, 999), "ERR_REFUSED"},
                         {"fewer gems than the training match used", change(0, 1, 999), "ERR_REFUSED"}});
  // 50 - 2 = 48 gems and 200 + 1 = 201 stars.
  expectAccepted(ann, change(-2, 1, 999), 48, 201, "the training match's save");
  expectAllRefused(ann, {{"the training match again", change(-2, 1, 999), "ERR_NO_MATCH"}});
  // The next window's training match is another one.
  harness.clock.advance(120);
  EXPECT_STREQ(ann.send({{"SubmitGame", r.json(false)}})["SubmitGame"]["submitResult"].GetString(), "OK");
  // Continues from the first payment: 48 - 2 = 46 gems and 201 + 1 = 202 stars.
  expectAccepted(ann, change(-2, 1, 999), 46, 202, "the next training match's save");
}

TEST(CurrencyAuthority, AdvertsPayTheirAmountUpToTheDailyCap) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  // products.json: "advertsPerDay" 10; advert 4001 pays 100 stars, 5001 pays 5 gems.
  int64_t gems = 50, stars = 200;
  for (int i = 0; i < 10; ++i) {
    // Even rounds are star adverts, odd ones gem adverts, five of each. That ends at 200 + 500 =
    // 700 stars and 50 + 25 = 75 gems.
    bool starsAdvert = i % 2 == 0;
    if (starsAdvert)
      stars += 100;
    else
      gems += 5;
    expectAccepted(ann, starsAdvert ? change(0, 100, 10083) : change(5, 0, 10084), gems, stars, "an advert");
  }
  // Each kind was paid only five times, yet both are now refused: the cap of 10 counts the two
  // kinds together.
  expectAllRefused(ann, {{"the eleventh advert gems of the day", change(5, 0, 10084), "ERR_GIVEN"},
                         {"the eleventh advert stars of the day", change(0, 100, 10083), "ERR_GIVEN"}});
  harness.clock.advance(24 * 3600);
  expectAccepted(ann, change(5, 0, 10084), gems + 5, stars, "the next day's first advert");
}

TEST(CurrencyAuthority, RequestsRacingEachOtherArePaidAsOftenAsAllowed) {
  ServerHarness harness;
  // The player's first request is made before the threads start, so that they race for the rewards
  // and not to be first.
  harness.client("ann").send({{"UserInfo", ""}});
  // 24 advert rewards at once from 8 connections of one player: the cap of 10 holds.
  std::atomic<int> paid{0};
  std::vector<std::thread> devices;
  for (int d = 0; d < 8; ++d)
    devices.emplace_back([&] {
      TestClient device = harness.client("ann");
      for (int i = 0; i < 3; ++i) {
        Reply reply = device.send({{"ValuableSave", change(5, 0, 10084)}}, false);
        // Which requests win depends on timing, so a single refusal is no failure; only the total
        // is checked, after the threads have ended.
        if (std::string(reply["ValuableSave"]["status"].GetString()) == "OK") paid++;
      }
    });
  // The threads use the harness and the counter by reference, so they must end before the counter
  // is read and before either goes away.
  for (auto& device : devices) device.join();
  EXPECT_EQ(paid.load(), 10);
  TestClient ann = harness.client("ann");
  // 50 + 50 = 100 gems. The balance must agree with the count of OK replies, which catches an
  // update lost between two threads or a payment made under a refusal.
  EXPECT_EQ(holdings(ann).gems, 50 + 10 * 5);
}

TEST(CurrencyAuthority, OnceOnlyRewardsAndPurchasesFollowTheLevelList) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  // 14 results of 350 XP: 4900 XP, level 10, where the rating reward (20 gems) unlocks.
  harness.earnXP(ann, 14);
  Reply user = ann.send({{"UserInfo", ""}});
  // Everything below depends on the level reached, so with too little XP the test stops here and
  // does not fail later for a misleading reason.
  ASSERT_GE(user["UserInfo"]["XP"].GetDouble(), 4680);
  // Read from the server, as earning the XP may have moved them. From here on they are running
  // balances: a call such as gems += 20 updates them and passes the new value on.
  int64_t gems = user["UserInfo"]["gems"].GetInt64(), stars = user["UserInfo"]["stars"].GetInt64();

  expectAllRefused(ann,
                   {{"a rating reward larger than the level list's", change(40, 0, 10002), "ERR_REFUSED"}});
  // The refused claim of 40 gems must not have used up the reward, which can be had only once.
  expectAccepted(ann, change(20, 0, 10002), gems += 20, stars, "the rating reward");
  expectAllRefused(ann, {{"the rating reward again", change(20, 0, 10002), "ERR_GIVEN"}});

  // The free nick change of the nick-unlock level (6), once; a used one is reported back.
  expectAccepted(ann, change(0, 0, 1006, -1, R"({"sNickChange":1})"), gems, stars, "the free nick change");
  expectAllRefused(
      ann, {{"a second free nick change", change(0, 0, 1006, -1, R"({"sNickChange":2})"), "ERR_GIVEN"}});
  // A zero change is accepted here because the count goes down from 1 to 0. Raising it to 2 for
  // nothing was refused just above.
  expectAccepted(ann, change(0, 0, 1006, -1, R"({"sNickChange":0})"), gems, stars, "the nick change used");
  // With the free one spent, a further nick change costs 10 gems and brings the count from 0 back
  // to 1.
  expectAccepted(ann, change(-10, 0, 1006, -1, R"({"sNickChange":1})"), gems -= 10, stars,
                 "a nick change bought");

  expectAccepted(ann, change(-20, 300, 3001), gems -= 20, stars += 300, "a star pack");
  // Upgrades: level after level at the listed prices, whatever the inventory sent says.
  expectAccepted(ann, change(0, -100, 1001, -1, kEverything), gems, stars -= 100, "extra time level 1");
  // The second level costs 150, not 100. The inventory sent claims level 15 both times, but each
  // purchase adds a single level.
  expectAccepted(ann, change(0, -150, 1001, -1, kEverything), gems, stars -= 150, "extra time level 2");
  expectAllRefused(ann,
                   {{"extra time at the first level's price again", change(0, -100, 1001), "ERR_REFUSED"}});
  Reply after = ann.send({{"UserInfo", ""}});
  const auto& inventory = after["UserInfo"]["inventory"];
  // Two purchases make level 2, although the inventories sent said 15.
  EXPECT_EQ(inventory["sExtraTime"].GetDouble(), 2);
  EXPECT_EQ(inventory["sNickChange"].GetDouble(), 1);
  // Both inventories sent with the upgrades listed pro and avatar 11. Neither was bought, so
  // neither may appear.
  EXPECT_FALSE(inventory.HasMember("sPro"));
  EXPECT_FALSE(inventory.HasMember("11"));
}

}  // namespace
}  // namespace server_test
