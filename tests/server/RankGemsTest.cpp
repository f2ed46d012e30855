// The gems a rank earns ("gemEarned" of a final result list) are in the balance the server
// reports next, whichever reply reports it, and only once: the results screen adds them to
// the player's cached balance, and the next balance from the server must agree with it.
#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace server_test {
namespace {

constexpr int64_t kWindow = ServerHarness::kFirstWindow;

Result classic(double score) {
  Result r;
  r.gameId = kWindow;
  r.classic = score;
  r.rational = 5;
  r.xp = static_cast<int>(score);
  r.longestWord = "GOBLIN";
  return r;
}

int64_t reportedGems(TestClient& client, const char* how) {
  if (std::string(how) == "UserInfo") return client.send({{"UserInfo", ""}})["UserInfo"]["gems"].GetInt64();
  // A save the server refuses still reports the balance it holds.
  Reply save = client.send(
      {{"ValuableSave", R"({"gemChange":5,"starChange":0,"productID":999,"awardLevel":-1})"}}, false);
  EXPECT_EQ(std::string(save["ValuableSave"]["status"].GetString()).find("OK"), std::string::npos);
  return save["ValuableSave"]["gems"].GetInt64();
}

TEST(RankGems, TheNextReportedBalanceHoldsTheGemsOfTheRankOnce) {
  for (const char* how : {"UserInfo", "ValuableSave"}) {
    ServerHarness harness;
    TestClient ann = harness.client("ann"), bob = harness.client("bob"), cid = harness.client("cid");
    ann.send({{"GameInfo", ""}});
    const int64_t before = reportedGems(ann, "UserInfo");
    for (auto [client, score] : {std::pair{&ann, 40.0}, {&bob, 30.0}, {&cid, 20.0}})
      ASSERT_STREQ(client->send({{"SubmitGame", classic(score).json(false)}})["SubmitGame"]["submitResult"]
                       .GetString(),
                   "OK");
    harness.clock.set(120.0 * kWindow + 101);  // 19 seconds left: the results are final
    Reply list = ann.send({{"ResultList", classic(40).json(true)}});
    const int earned = list["ResultList"]["myStats"]["gemEarned"].GetInt();
    ASSERT_EQ(earned, 3) << "the first of three";
    EXPECT_EQ(reportedGems(ann, how), before + earned) << how;
    // The list fetched again (a retry) pays nothing more.
    ann.send({{"ResultList", classic(40).json(true)}});
    EXPECT_EQ(reportedGems(ann, how), before + earned) << how;
  }
}

}  // namespace
}  // namespace server_test
