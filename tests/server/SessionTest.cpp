// Server info, user info, versions, and how a request document is answered.
#include <gtest/gtest.h>

#include <set>

#include "ServerHarness.h"

namespace server_test {
namespace {

TEST(Session, ServerInfoCarriesTheServerClockAndCounts) {
  ServerHarness harness;
  TestClient a = harness.client("a"), b = harness.client("b");
  a.send({{"ServerInfo", ""}});
  Reply reply = b.send({{"ServerInfo", ""}});
  const auto& info = reply["ServerInfo"];
  EXPECT_EQ(info["serverStatus"].GetInt(), 1);
  EXPECT_DOUBLE_EQ(info["serverTime"].GetDouble(), ServerHarness::kStart);
  // Both have sent a request by now: a before, and b with this very one.
  EXPECT_EQ(info["onlineUserCount"].GetInt(), 2);
  EXPECT_EQ(info["registeredUserCount"].GetInt(), 2);
  EXPECT_TRUE(info["serverMessage"].IsString());
  EXPECT_STREQ(info["minimumRequiredVersion"].GetString(), "1.0");
  EXPECT_TRUE(info["dictionaryService"].IsString());
  // Players who went quiet are no longer counted online.
  harness.clock.advance(301);
  // After 301 silent seconds a is no longer online, while b counts again through the request that
  // asks.
  EXPECT_EQ(b.send({{"ServerInfo", ""}})["ServerInfo"]["onlineUserCount"].GetInt(), 1);
}

TEST(Session, AFirstContactCreatesThePlayer) {
  ServerHarness harness;
  TestClient client = harness.client("0123456789abcdef0123456789abcdef");
  Reply reply = client.send({{"UserInfo", ""}});
  const auto& user = reply["UserInfo"];
  EXPECT_STREQ(user["udid"].GetString(), "0123456789abcdef0123456789abcdef");
  // PLAYER followed by the first six characters of the id, in capitals where letters occur
  // elsewhere or not, is not tested here; with this id they are the digits 012345.
  EXPECT_STREQ(user["nick"].GetString(), "PLAYER012345");
  // The rating travels as text with two decimals, unlike gems and stars, which are numbers.
  EXPECT_STREQ(user["rating"].GetString(), "1500.00");
  EXPECT_EQ(user["gems"].GetInt(), 50);
  EXPECT_EQ(user["stars"].GetInt(), 200);
  EXPECT_EQ(user["awardLevel"].GetInt(), 1);
  EXPECT_EQ(user["avatar"].GetInt(), 0);
  EXPECT_STREQ(user["agent"].GetString(), "tavlo-test");
  EXPECT_TRUE(user["friends"].IsArray());
  EXPECT_TRUE(user["scoreCard"].IsObject());
  EXPECT_EQ(user["inventory"]["1"].GetDouble(), 1);
  for (const char* key :
       {"XP", "dailyXP", "weeklyXP", "monthlyXP", "singleGamesPlayed", "gamesPlayed", "userStatus", "cup"})
    EXPECT_TRUE(user[key].IsNumber()) << key;
  std::string registered = user["registered"].GetString();
  // Ten characters of date, a space at index 10 and eight of time make 19.
  EXPECT_EQ(registered.size(), 19u);
  EXPECT_EQ(registered[10], ' ');
}

TEST(Session, DifferentIdsArePlayersOfTheirOwnWithDistinctNicks) {
  ServerHarness harness;
  // The first nick comes from the id; two ids that share their start still get two nicks.
  TestClient a = harness.client("abcdef-1"), b = harness.client("abcdef-2");
  // Both ids begin with the same six characters, abcdef, so the suggested nick is the same for
  // both and the second player needs another.
  std::string nickA = a.send({{"UserInfo", ""}})["UserInfo"]["nick"].GetString();
  std::string nickB = b.send({{"UserInfo", ""}})["UserInfo"]["nick"].GetString();
  EXPECT_NE(nickA, nickB);
}

TEST(Session, ManyIdsSharingTheirStartAllRegister) {
  ServerHarness harness;
  // Every one of them suggests the same first nick; one has also been chosen by hand by a
  // player registered earlier, where the numbered nicks go.
  TestClient chooser = harness.client("zzzzzz");
  ASSERT_STREQ(chooser.send({{"NickSave", R"({"nick":"PLAYER3"})"}}, false)["NickSave"]["status"].GetString(),
               "OK");
  // Starts with the nick chosen by hand, so a numbered nick that repeats it fails the insert just
  // as a repeat among the new players does.
  std::set<std::string> nicks{"PLAYER3"};
  for (int i = 0; i < 120; ++i) {
    TestClient client = harness.client("abcdef-" + std::to_string(i));
    Reply reply = client.send({{"UserInfo", ""}});
    // Stops at the first refused registration, because the next line needs a user block to read.
    ASSERT_EQ(reply.status, 200) << i;
    EXPECT_TRUE(nicks.insert(reply["UserInfo"]["nick"].GetString()).second) << i;
  }
}

TEST(Session, VersionInfoReportsTheDataFileVersions) {
  ServerHarness harness;
  Reply reply = harness.client("a").send({{"VersionInfo", ""}, {"NewsInfo", ""}});
  const auto& versions = reply["VersionInfo"];
  for (const char* key :
       {"stringsVersion", "shopVersion", "levelsVersion", "boardVersion", "upgradeVersion"}) {
    // The type is asserted first, since reading a non-integer with GetInt() would break
    // RapidJSON's own precondition.
    ASSERT_TRUE(versions[key].IsInt()) << key;
    EXPECT_GE(versions[key].GetInt(), 1) << key;
  }
  EXPECT_TRUE(reply["NewsInfo"]["items"].IsArray());
}

TEST(Session, OneReplyMemberPerCommandAndUnknownCommandsIgnored) {
  ServerHarness harness;
  TestClient client = harness.client("a");
  Reply reply = client.send({{"ServerInfo", ""}, {"Teleport", ""}, {"UserInfo", ""}, {"ServerInfo", ""}});
  EXPECT_EQ(reply.status, 200);
  ASSERT_TRUE(reply.document.IsObject());
  // Four commands give two members: the repeated ServerInfo shares one, and Teleport gets none.
  EXPECT_EQ(reply.document.MemberCount(), 2u) << reply.body;
  EXPECT_TRUE(reply.has("ServerInfo"));
  EXPECT_TRUE(reply.has("UserInfo"));
  // The request classes send no "version"; such documents are answered the same way.
  Reply classDocument = client.send({{"PunishUser", "{}"}}, false);
  EXPECT_TRUE(classDocument.has("PunishUser"));
}

TEST(Session, TheLanguageIsTheFirstLabelOfTheHost) {
  ServerHarness harness;
  // With boards for every language, the status depends on the host alone and not on a missing
  // board.
  harness.boards.englishOnly = false;
  TestClient client = harness.client("a");
  struct Case {
    const char* host;
    int status;
  };
  // Lower case and a port are accepted. An unknown label, a host with no language label and an
  // empty host each give 404.
  for (Case c : {Case{"EN.localhost", 200}, Case{"en.localhost:8888", 200}, Case{"KO.localhost", 200},
                 Case{"XX.localhost", 404}, Case{"localhost", 404}, Case{"", 404}}) {
    // sendRaw() is used because send() would put the client's own host into the request.
    Reply reply =
        client.sendRaw(R"({"commands":[{"function":"GameInfo"}],"parameters":{"udid":"a"}})", c.host);
    EXPECT_EQ(reply.status, c.status) << c.host;
    if (c.status == 404) {
      EXPECT_TRUE(reply.has("error")) << c.host;
    }
  }
}

TEST(Session, EachLanguagePlaysItsOwnGames) {
  ServerHarness harness;
  harness.boards.englishOnly = false;
  Reply en = harness.client("a", "EN").send({{"GameInfo", ""}});
  Reply de = harness.client("a", "DE").send({{"GameInfo", ""}});
  // The id follows from the clock, which both languages share. FixedBoards takes its letters from
  // the seed only, so different boards show that each language gets a seed of its own.
  EXPECT_EQ(en["GameInfo"]["gameID"].GetInt64(), de["GameInfo"]["gameID"].GetInt64());
  EXPECT_STRNE(en["GameInfo"]["board"].GetString(), de["GameInfo"]["board"].GetString());
}

TEST(Session, ALanguageWithoutDictionaryHasNoGame) {
  // englishOnly keeps its default here, so the board source returns nothing for FI.
  ServerHarness harness;
  Reply reply = harness.client("a", "FI").send({{"GameInfo", ""}, {"ServerInfo", ""}});
  EXPECT_EQ(reply.status, 200);
  // The member is still present, only without a board, and the other command of the request is
  // answered as usual.
  EXPECT_FALSE(reply["GameInfo"].HasMember("board"));
  EXPECT_TRUE(reply.has("ServerInfo"));
}

}  // namespace
}  // namespace server_test
