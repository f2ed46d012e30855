// Nick, avatar, friends, score card, currency changes, rating penalty and word meanings.
#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace server_test {
namespace {

// Sends player commands and checks both the reply and what a later command reports. A test has its
// own harness, where a new player starts with 50 gems, 200 stars and a rating of 1500, and later
// steps build on the balances and purchases that earlier ones leave. Currency changes go through
// one body builder, which pastes its inventory argument in as raw JSON, so callers pass it with
// its quotes, and leaves the field out for nullptr.
std::string change(int gems, int stars, int product, int awardLevel = -1, const char* inventory = nullptr) {
  std::string text = "{\"gemChange\":" + std::to_string(gems) + ",\"starChange\":" + std::to_string(stars) +
                     ",\"productID\":" + std::to_string(product) +
                     ",\"awardLevel\":" + std::to_string(awardLevel);
  if (inventory) text += std::string(",\"inventory\":") + inventory;
  return text + "}";
}

TEST(PlayerCommands, NickSaveChecksFormAndUniqueness) {
  ServerHarness harness;
  TestClient ann = harness.client("ann"), bob = harness.client("bob");
  struct Case {
    TestClient* client;
    const char* nick;
    const char* status;
  };
  // The order matters, since an accepted nick stays taken for the cases after it. Ann takes
  // WORDSMITH, Bob is refused it in capitals and in small letters, and Ann may save her own nick
  // again. Two characters are too few and sixteen too many, while ÇAĞLA passes with its letters
  // outside ASCII.
  std::vector<Case> cases = {
      {&ann, "WORDSMITH", "OK"},  {&bob, "WORDSMITH", "ERR1"},  {&bob, "wordsmith", "ERR1"},
      {&ann, "WORDSMITH", "OK"},  {&bob, "AB", "ERR2"},         {&bob, "ABCDEFGHIJKLMNOP", "ERR2"},
      {&bob, " LEADING", "ERR2"}, {&bob, "TAB\\tHERE", "ERR2"}, {&bob, "ÇAĞLA", "OK"},
  };
  for (const auto& c : cases) {
    // The nick is pasted into the JSON unescaped, so the backslash and the t in the TAB case
    // become a real tab when the body is parsed.
    Reply reply = c.client->send({{"NickSave", std::string(R"({"nick":")") + c.nick + "\"}"}}, false);
    EXPECT_STREQ(reply["NickSave"]["status"].GetString(), c.status) << c.nick;
  }
  EXPECT_STREQ(ann.send({{"UserInfo", ""}})["UserInfo"]["nick"].GetString(), "WORDSMITH");
  EXPECT_STREQ(bob.send({{"UserInfo", ""}})["UserInfo"]["nick"].GetString(), "ÇAĞLA");
  Reply missing = bob.send({{"NickSave", "{}"}}, false);
  EXPECT_STREQ(missing["NickSave"]["status"].GetString(), "ERR2");
}

TEST(PlayerCommands, ValuableSaveAppliesSignedChangesAndRefusesOverdrafts) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  ann.send({{"GameInfo", ""}});
  // A match that used 10 gems; the fixed board pays at most 3 stars and 3 more for a bonus word.
  Result r;
  r.gameId = ServerHarness::kFirstWindow;
  r.classic = 24;
  r.rational = 5;
  r.xp = 24;
  // The submission records the gems used; the first change below settles them with -10 for product
  // 999, which is accepted a single time.
  r.gemUsed = 10;
  r.longestWord = "GOBLIN";
  ASSERT_STREQ(ann.send({{"SubmitGame", r.json(false)}})["SubmitGame"]["submitResult"].GetString(), "OK");
  struct Case {
    std::string change;
    const char* status;
    int gems, stars;
  };
  // Each case starts from the balance the one before left: 50 - 10 = 40 gems and 200 + 6 = 206
  // stars, then 206 - 100 = 106 stars, then 40 + 5 = 45 gems. Refusals report the balance
  // unchanged. The terms are checked before the funds: -230 stars is more than the 206 held, yet
  // the answer is ERR_REFUSED, while -150, the right price of the second level, gives ERR_FUNDS
  // with 106 stars.
  std::vector<Case> cases = {
      {change(-10, 6, 999), "OK", 40, 206},             // end of the match: gems used, stars won
      {change(-10, 6, 999), "ERR_NO_MATCH", 40, 206},   // once
      {change(0, -230, 1005), "ERR_REFUSED", 40, 206},  // not the next bonus-word level's cost
      {change(-60, 0, 1004), "ERR_FUNDS", 40, 206},     // pro costs more gems than there are
      {change(0, -100, 1001), "OK", 40, 106},           // extra time, first level
      {change(0, -100, 1001), "ERR_REFUSED", 40, 106},  // the second costs 150
      {change(0, -150, 1001), "ERR_FUNDS", 40, 106},
      {change(5, 0, 10084), "OK", 45, 106},           // an advert's gems
      {change(4, 0, 10084), "ERR_REFUSED", 45, 106},  // not what an advert pays
      {change(5000, 0, 10084), "ERR_REFUSED", 45, 106},
      {change(7, 0, 12345), "ERR_REFUSED", 45, 106},  // no such product
      {change(-7, 0, 12345), "ERR_REFUSED", 45, 106},
  };
  for (const auto& c : cases) {
    Reply reply = ann.send({{"ValuableSave", c.change}}, false);
    const auto& save = reply["ValuableSave"];
    EXPECT_STREQ(save["status"].GetString(), c.status) << c.change;
    EXPECT_EQ(save["gems"].GetInt(), c.gems) << c.change;
    EXPECT_EQ(save["stars"].GetInt(), c.stars) << c.change;
  }
  Reply user = ann.send({{"UserInfo", ""}});
  EXPECT_EQ(user["UserInfo"]["gems"].GetInt(), 45);
  EXPECT_EQ(user["UserInfo"]["stars"].GetInt(), 106);
  EXPECT_EQ(user["UserInfo"]["inventory"]["sExtraTime"].GetDouble(), 1);
  // Which error a text in place of a number gives is left open; the status just must not contain
  // OK.
  Reply malformed =
      ann.send({{"ValuableSave", R"({"gemChange":"ten","starChange":0,"productID":999})"}}, false);
  EXPECT_EQ(std::string(malformed["ValuableSave"]["status"].GetString()).find("OK"), std::string::npos);
}

TEST(PlayerCommands, BuyingFromTheShopMustPayTheCataloguePrice) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  // The outer quotes belong to the raw string: the inventory travels as a JSON string that itself
  // contains JSON. It lists items 0 and 1 and the avatar 2 that is to be bought.
  const char* inventory = R"("{\"0\":1,\"1\":1,\"2\":1}")";
  // The avatars of the first tier and the star packs come with the shop at level 3.
  Reply locked = ann.send({{"ValuableSave", change(-20, 0, 2002, -1, inventory)}}, false);
  // The price offered is already the right one, so the level is the ground for this refusal.
  EXPECT_STREQ(locked["ValuableSave"]["status"].GetString(), "ERR_LOCKED");
  harness.earnXP(ann, 1);
  // Avatar 2 costs 20 gems; star pack 3001 gives 300 stars for 20 gems.
  Reply cheap = ann.send({{"ValuableSave", change(-1, 0, 2002, -1, inventory)}}, false);
  EXPECT_STREQ(cheap["ValuableSave"]["status"].GetString(), "ERR_REFUSED");
  // The refused purchase already listed avatar 2 in its inventory, so this shows that a refused
  // save does not make an item owned.
  Reply avatar = ann.send({{"AvatarSave", R"({"avatar":2})"}});
  EXPECT_STREQ(avatar["AvatarSave"]["status"].GetString(), "ERR_NOT_OWNED");
  Reply bought = ann.send({{"ValuableSave", change(-20, 0, 2002, -1, inventory)}}, false);
  EXPECT_STREQ(bought["ValuableSave"]["status"].GetString(), "OK");
  EXPECT_EQ(bought["ValuableSave"]["gems"].GetInt(), 30);
  Reply twice = ann.send({{"ValuableSave", change(-20, 0, 2002, -1, inventory)}}, false);
  EXPECT_STREQ(twice["ValuableSave"]["status"].GetString(), "ERR_OWNED");
  EXPECT_EQ(twice["ValuableSave"]["gems"].GetInt(), 30);
  EXPECT_STREQ(ann.send({{"AvatarSave", R"({"avatar":2})"}})["AvatarSave"]["status"].GetString(), "OK");
  Reply user = ann.send({{"UserInfo", ""}});
  EXPECT_EQ(user["UserInfo"]["avatar"].GetInt(), 2);
  EXPECT_EQ(user["UserInfo"]["inventory"]["2"].GetDouble(), 1);
  Reply pack = ann.send({{"ValuableSave", change(-20, 300, 3001)}}, false);
  EXPECT_STREQ(pack["ValuableSave"]["status"].GetString(), "OK");
  // 200 + 300 stars. The payment leaves 30 - 20 = 10 gems, so the greedy request that follows
  // lacks the funds as well, but is refused for its terms first.
  EXPECT_EQ(pack["ValuableSave"]["stars"].GetInt(), 500);
  Reply greedy = ann.send({{"ValuableSave", change(-20, 3000, 3001)}}, false);
  EXPECT_STREQ(greedy["ValuableSave"]["status"].GetString(), "ERR_REFUSED");
  Reply badInventory = ann.send({{"ValuableSave", change(0, 0, 1006, -1, R"("[1,2]")")}}, false);
  EXPECT_STREQ(badInventory["ValuableSave"]["status"].GetString(), "ERR_INPUT");
}

TEST(PlayerCommands, LevelAwardsArePaidOncePerLevel) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  ann.send({{"GameInfo", ""}});
  // Level 2 begins at 100 XP and gives 5 gems; a match of 160 XP reaches it.
  Result r;
  r.gameId = ServerHarness::kFirstWindow;
  r.classic = 50;
  r.rational = 8;
  r.xp = 160;
  r.longestWord = "DOGFISH";
  ASSERT_STREQ(ann.send({{"SubmitGame", r.json(false)}})["SubmitGame"]["submitResult"].GetString(), "OK");
  EXPECT_STREQ(
      ann.send({{"ValuableSave", change(5, 0, 40003, 3)}}, false)["ValuableSave"]["status"].GetString(),
      "ERR_REFUSED");  // level 3 is not reached
  EXPECT_STREQ(
      ann.send({{"ValuableSave", change(50, 0, 40003, 2)}}, false)["ValuableSave"]["status"].GetString(),
      "ERR_REFUSED");  // more than level 2 gives
  // Refused claims do not use up the award: the correct one still pays, 50 + 5 = 55.
  Reply paid = ann.send({{"ValuableSave", change(5, 0, 40003, 2)}}, false);
  EXPECT_STREQ(paid["ValuableSave"]["status"].GetString(), "OK");
  EXPECT_EQ(paid["ValuableSave"]["gems"].GetInt(), 55);
  // Another product number with the same awardLevel is refused too, so the payment is remembered
  // by level and not by product.
  Reply again = ann.send({{"ValuableSave", change(5, 0, 10003, 2)}}, false);
  EXPECT_STREQ(again["ValuableSave"]["status"].GetString(), "ERR_AWARDED");
  EXPECT_EQ(again["ValuableSave"]["gems"].GetInt(), 55);
  EXPECT_EQ(ann.send({{"UserInfo", ""}})["UserInfo"]["awardLevel"].GetInt(), 2);
}

TEST(PlayerCommands, FriendsAreSavedAndListed) {
  ServerHarness harness;
  TestClient ann = harness.client("ann"), bob = harness.client("bob"), cid = harness.client("cid");
  // Bob and Cid contact the server before Ann names them as friends; "nobody", who has not, is
  // dropped from the list below.
  bob.send({{"UserInfo", ""}});
  cid.send({{"UserInfo", ""}});
  cid.send({{"PunishUser", "{}"}}, false);  // 1485 against Bob's 1500
  Reply saved =
      ann.send({{"FriendSave", R"({"friendsJson":"[\"cid\",\"bob\",\"ann\",\"nobody\",\"bob\"]"})"}});
  EXPECT_STREQ(saved["FriendSave"]["status"].GetString(), "OK");
  Reply user = ann.send({{"UserInfo", ""}, {"FriendInfo", ""}});
  const auto& friends = user["UserInfo"]["friends"];
  // Five names shrink to two: Ann herself, the unknown "nobody" and the second "bob" are left out.
  ASSERT_EQ(friends.Size(), 2u);
  // The list keeps the saved order. By rating Bob, with 1500, would come before Cid, with 1485.
  EXPECT_STREQ(friends[0].GetString(), "cid");
  EXPECT_STREQ(friends[1].GetString(), "bob");
  const auto& listed = user["FriendInfo"]["friends"];
  ASSERT_EQ(listed.Size(), 2u);
  for (const auto& p : listed.GetArray()) {
    for (const char* key : {"nick", "rating", "udid", "longestWord", "version"})
      EXPECT_TRUE(p[key].IsString()) << key;
    for (const char* key : {"XP", "dailyXP", "weeklyXP", "monthlyXP", "avatar", "cup"})
      EXPECT_TRUE(p[key].IsNumber()) << key;
  }
  // Saving an empty list clears the friends, and FriendInfo in the same request already sees that,
  // so it is answered after the save.
  Reply empty = ann.send({{"FriendSave", R"({"friendsJson":"[]"})"}, {"FriendInfo", ""}});
  EXPECT_EQ(empty["FriendInfo"]["friends"].Size(), 0u);
  Reply bad = ann.send({{"FriendSave", R"({"friendsJson":"{\"a\":1}"})"}});
  EXPECT_STREQ(bad["FriendSave"]["status"].GetString(), "ERR_INPUT");
}

TEST(PlayerCommands, TheScoreCardComesBackAsSaved) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  Reply saved = ann.send(
      {{"ScoreCardSave", R"({"scoreCardJson":"{\"sTotal\":3.0,\"sBestLongestWord\":\"DOGFISH\"}"})"}});
  EXPECT_STREQ(saved["ScoreCardSave"]["status"].GetString(), "OK");
  Reply user = ann.send({{"UserInfo", ""}});
  EXPECT_DOUBLE_EQ(user["UserInfo"]["scoreCard"]["sTotal"].GetDouble(), 3.0);
  EXPECT_STREQ(user["UserInfo"]["scoreCard"]["sBestLongestWord"].GetString(), "DOGFISH");
  // A card has to be a JSON object of plain values sent as a string; the cases break this with an
  // array, a nested object and a bare number.
  for (const char* bad :
       {R"({"scoreCardJson":"[1]"})", R"({"scoreCardJson":"{\"a\":{\"b\":1}}"})", R"({"scoreCardJson":7})"}) {
    Reply refused = ann.send({{"ScoreCardSave", bad}});
    EXPECT_STREQ(refused["ScoreCardSave"]["status"].GetString(), "ERR_INPUT") << bad;
  }
}

TEST(PlayerCommands, PunishUserLowersTheRating) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  // A penalty takes 15 points, from 1500 to 1485 to 1470, and the text form has two decimals.
  EXPECT_STREQ(ann.send({{"PunishUser", "{}"}}, false)["PunishUser"]["rating"].GetString(), "1485.00");
  EXPECT_STREQ(ann.send({{"PunishUser", "{}"}}, false)["PunishUser"]["rating"].GetString(), "1470.00");
  EXPECT_STREQ(ann.send({{"UserInfo", ""}})["UserInfo"]["rating"].GetString(), "1470.00");
}

TEST(PlayerCommands, HighScoreListRanksByRatingAndXP) {
  ServerHarness harness;
  TestClient ann = harness.client("ann"), bob = harness.client("bob");
  ann.send({{"GameInfo", ""}});
  Result r;
  r.gameId = ServerHarness::kFirstWindow;
  r.classic = 20;
  r.rational = 4;
  r.xp = 20;
  bob.send({{"SubmitGame", r.json(false)}});
  // Ann plays no match, so the penalty is what puts her rating below Bob's.
  ann.send({{"PunishUser", "{}"}}, false);
  Reply reply = ann.send({{"HighScoreList", ""}});
  const auto& list = reply["HighScoreList"];
  const auto& me = list["myStats"];
  EXPECT_STREQ(me["rating"].GetString(), "1485.00");
  // Ranks count from 0, so 1 means that one player is ahead: Bob, with 1500 against 1485 and with
  // 20 XP against none.
  EXPECT_EQ(me["rank_rating"].GetInt(), 1);
  EXPECT_EQ(me["rank_XP"].GetInt(), 1);
  EXPECT_EQ(me["rank_dailyXP"].GetInt(), 1);
  for (const char* key : {"RankList", "XPList", "XPDailyList", "XPWeeklyList", "XPMonthlyList"})
    ASSERT_TRUE(list[key].IsArray()) << key;
  EXPECT_STREQ(list["XPList"][0]["udid"].GetString(), "bob");
  EXPECT_STREQ(list["RankList"][0]["udid"].GetString(), "bob");
  EXPECT_EQ(list["XPDailyList"].Size(), 1u);
  // A day later the daily XP counts from zero again; the overall XP stays.
  harness.clock.advance(86400);
  Reply nextDay = bob.send({{"HighScoreList", ""}, {"UserInfo", ""}});
  EXPECT_EQ(nextDay["HighScoreList"]["XPDailyList"].Size(), 0u);
  EXPECT_DOUBLE_EQ(nextDay["UserInfo"]["dailyXP"].GetDouble(), 0);
  EXPECT_DOUBLE_EQ(nextDay["UserInfo"]["XP"].GetDouble(), 20);
}

TEST(PlayerCommands, WordInfoGivesEnglishMeaningsFromWordNet) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  Reply info = ann.send({{"ServerInfo", ""}});
  if (std::string(info["ServerInfo"]["dictionaryService"].GetString()).empty())
    GTEST_SKIP() << "no WordNet here";
  struct Case {
    const char* word;
    const char* part;
  };
  // Inflected words must lead to the entry of their base form: cats to cat, WOLVES to wolf, RAN to
  // run, CITIES to city. The check looks for a part of the meaning because the reply may hold more
  // text around it.
  for (Case c :
       {Case{"CAT", "feline"}, Case{"cats", "feline"}, Case{"WOLVES", "canine"}, Case{"RAN", "move fast"},
        // A sense whose pointers run to many kilobytes before its gloss.
        Case{"CITIES", "large and densely populated urban area"}}) {
    Reply reply = ann.send({{"WordInfo", std::string(R"({"word":")") + c.word + R"(","language":"EN"})"}});
    EXPECT_NE(std::string(reply["WordInfo"]["meaning"].GetString()).find(c.part), std::string::npos)
        << c.word;
  }
  Reply unknown = ann.send({{"WordInfo", R"({"word":"QXZV","language":"EN"})"}});
  EXPECT_STREQ(unknown["WordInfo"]["meaning"].GetString(), "");
  Reply other = ann.send({{"WordInfo", R"({"word":"KATZE","language":"DE"})"}});
  EXPECT_STREQ(other["WordInfo"]["meaning"].GetString(), "");
}

}  // namespace
}  // namespace server_test
