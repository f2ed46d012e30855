// A new server over the same data folder carries on where the last one stopped.
#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace server_test {
namespace {

TEST(Restart, PlayersSubmissionsAndBoardsSurvive) {
  ServerHarness harness(2);
  std::string board;
  Result r;
  r.gameId = ServerHarness::kFirstWindow;
  r.classic = 24;
  r.rational = 5;
  r.xp = 24;
  r.longestWord = "GOBLIN";
  {
    // This client lives only in this block: restart() moves the server to a new port, which the
    // old connection could not follow.
    TestClient ann = harness.client("ann");
    board = ann.send({{"GameInfo", ""}})["GameInfo"]["board"].GetString();
    ann.send({{"NickSave", R"({"nick":"ANNE"})"}}, false);
    // A nick change bought for 10 gems.
    ann.send(
        {{"ValuableSave",
          R"({"gemChange":-10,"starChange":0,"productID":1006,"awardLevel":-1,"inventory":"{\"sNickChange\":1}"})"}},
        false);
    ASSERT_STREQ(ann.send({{"SubmitGame", r.json(false)}})["SubmitGame"]["submitResult"].GetString(), "OK");
  }
  int made = harness.boards.made.load();
  harness.restart();

  TestClient ann = harness.client("ann");
  Reply user = ann.send({{"UserInfo", ""}, {"GameInfo", ""}});
  EXPECT_STREQ(user["UserInfo"]["nick"].GetString(), "ANNE");
  // A new player's 50 gems less the 10 paid for the nick change.
  EXPECT_EQ(user["UserInfo"]["gems"].GetInt(), 40);
  EXPECT_EQ(user["UserInfo"]["inventory"]["sNickChange"].GetDouble(), 1);
  EXPECT_DOUBLE_EQ(user["UserInfo"]["XP"].GetDouble(), 24);
  // The clock has not moved, so the same window is asked for and must show the same board.
  EXPECT_EQ(user["GameInfo"]["board"].GetString(), board);
  EXPECT_EQ(harness.boards.made.load(), made);  // read back, not made again
  // The stored row has to be recognised by the new server; accepting the result again would raise
  // ann's XP from 24 to 48.
  EXPECT_STREQ(ann.send({{"SubmitGame", r.json(false)}})["SubmitGame"]["submitResult"].GetString(),
               "duplicate");
  Reply list = ann.send({{"ResultList", r.json(true)}});
  bool listed = false;
  // Two opponents are configured and may be listed as well, so ann is looked up by id and not by
  // position.
  for (const auto& p : list["ResultList"]["results"].GetArray())
    listed |= std::string(p["udid"].GetString()) == "ann";
  EXPECT_TRUE(listed);
}

}  // namespace
}  // namespace server_test
