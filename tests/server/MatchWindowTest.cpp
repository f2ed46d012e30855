// A whole window as clients play it: game info, submissions, result lists, rank awards.
#include <gtest/gtest.h>

#include "ServerHarness.h"

namespace server_test {
namespace {

// Plays 120-second windows against a test server by setting the harness clock and sending the
// commands a client would send. A test asks for the game info first, so that the window has a
// game, then submits result blocks and reads the verdicts or the result lists. Times are written
// as 120.0 * kWindow plus the seconds into that window. Submissions, awards and clock moves build
// up within a test, so the order of its requests matters.
constexpr int64_t kWindow = ServerHarness::kFirstWindow;

// The word count goes into rational, the score that ranks mode 2, so a test can make a result for
// another mode by changing mode alone.
Result classic(double score, int words, const char* longest, int xp) {
  Result r;
  r.gameId = kWindow;
  r.mode = 1;
  r.classic = score;
  r.rational = words;
  r.xp = xp;
  r.longestWord = longest;
  return r;
}

// Refusals such as "duplicate" also come back with status 200, so the verdict has to be read from
// submitResult. A failed status check prints the body but does not stop the test.
std::string submitResult(TestClient& client, const Result& result) {
  Reply reply = client.send({{"SubmitGame", result.json(false)}});
  EXPECT_EQ(reply.status, 200) << reply.body;
  return reply["SubmitGame"]["submitResult"].GetString();
}

// Collects the udid values in list order, so one comparison with a vector checks who is listed and
// how they are ranked.
std::vector<std::string> nicksOf(const rapidjson::Value& list) {
  std::vector<std::string> nicks;
  for (const auto& player : list.GetArray()) nicks.push_back(player["udid"].GetString());
  return nicks;
}

TEST(MatchWindow, GameInfoGivesTheCurrentWindowUntilItsLastThirtySeconds) {
  ServerHarness harness;
  TestClient client = harness.client("u1");
  struct Case {
    double secondsIntoWindow;
    int64_t window;
  };
  // The switch lies between 89.5 seconds, with 30.5 left, and 90.5, with 29.5 left. The cases run
  // in ascending time because they share one harness, so its clock does not go back.
  for (Case c : {Case{0, kWindow}, Case{10, kWindow}, Case{89.5, kWindow}, Case{90.5, kWindow + 1},
                 Case{119.9, kWindow + 1}}) {
    harness.clock.set(120.0 * kWindow + c.secondsIntoWindow);
    Reply reply = client.send({{"GameInfo", ""}});
    const auto& info = reply["GameInfo"];
    EXPECT_EQ(info["gameID"].GetInt64(), c.window) << c.secondsIntoWindow;
    // nextGame is the end of the window returned, not of the one running: at 90.5 seconds the
    // reply names kWindow + 1 and so gives 120 * (kWindow + 2).
    EXPECT_DOUBLE_EQ(info["nextGame"].GetDouble(), 120.0 * (c.window + 1)) << c.secondsIntoWindow;
    EXPECT_EQ(std::string(info["board"].GetString()).size(), 16u);
    ASSERT_TRUE(info["words"].IsArray());
    EXPECT_EQ(info["words"].Size(), static_cast<unsigned>(FixedBoards::kWordCount));
    const auto& word = info["words"][7];
    EXPECT_STREQ(word["w"].GetString(), "DOGFISH");
    EXPECT_EQ(word["wt"].GetInt(), 3);
    EXPECT_EQ(word["s"].GetInt(), 2);
    EXPECT_EQ(word["bs"].GetInt(), 5);
    EXPECT_DOUBLE_EQ(word["fs"].GetDouble(), 1.0);
    EXPECT_STREQ(word["c"].GetString(), "a small shark");
  }
}

TEST(MatchWindow, EveryPlayerOfAWindowGetsTheSameBoardMadeOnce) {
  ServerHarness harness;
  TestClient a = harness.client("a"), b = harness.client("b");
  Reply first = a.send({{"GameInfo", ""}});
  Reply second = b.send({{"GameInfo", ""}});
  // The comparison starts at the board key, which leaves out whatever the reply puts in front of
  // it. If the key were absent, substr would throw on npos and fail the test.
  EXPECT_EQ(first.body.substr(first.body.find("\"board\"")),
            second.body.substr(second.body.find("\"board\"")));
  harness.clock.advance(120);
  Reply next = a.send({{"GameInfo", ""}});
  EXPECT_NE(std::string(next["GameInfo"]["board"].GetString()), first["GameInfo"]["board"].GetString());
  // The current window, the one prepared ahead of it and the next one: each made once.
  harness.server().boards().boardFor("EN", kWindow + 2);
  EXPECT_EQ(harness.boards.made.load(), 3);
}

TEST(MatchWindow, AWindowFromGameInfoToResultList) {
  ServerHarness harness;
  TestClient ann = harness.client("ann"), bob = harness.client("bob"), cid = harness.client("cid"),
             dan = harness.client("dan");
  for (TestClient* c : {&ann, &bob, &cid, &dan}) c->send({{"GameInfo", ""}});
  // Ann and Bob are friends; Dan plays Rational and is ranked apart.
  ann.send({{"FriendSave", R"({"friendsJson":"[\"bob\"]"})"}});

  harness.clock.set(120.0 * kWindow + 85);  // grace phase: results come in
  EXPECT_EQ(submitResult(ann, classic(28, 6, "GOBLIN", 28)), "OK");
  EXPECT_EQ(submitResult(bob, classic(40, 7, "DOGFISH", 40)), "OK");
  Result cidResult = classic(5, 3, "BIRD", 5);
  // Ann and Bob keep the default ssid, so this field keeps Cid out of ssidfriends while he stays
  // in the overall results.
  cidResult.ssid = "other-network";
  EXPECT_EQ(submitResult(cid, cidResult), "OK");
  Result rational = classic(10, 5, "TOAST", 31);
  rational.mode = 2;
  EXPECT_EQ(submitResult(dan, rational), "OK");

  harness.clock.set(120.0 * kWindow + 101);  // 19 seconds left: the result fetch
  // One request carries both commands. With 19 seconds left GameInfo already gives kWindow + 1,
  // while ResultList goes by the gameId in the block and reports kWindow.
  Reply reply = ann.send({{"GameInfo", ""}, {"ResultList", classic(28, 6, "GOBLIN", 28).json(true)}});
  EXPECT_EQ(reply["GameInfo"]["gameID"].GetInt64(), kWindow + 1);
  const auto& list = reply["ResultList"];
  EXPECT_EQ(list["stats"]["totalPlayers"].GetInt(), 3);
  // Ranks count from 0: Bob's 40 points give 0, Ann's 28 give 1 and Cid's 5 give 2.
  EXPECT_EQ(list["myStats"]["rank"].GetInt(), 1);
  EXPECT_EQ(nicksOf(list["results"]), (std::vector<std::string>{"bob", "ann", "cid"}));
  EXPECT_EQ(nicksOf(list["ssidfriends"]), (std::vector<std::string>{"bob", "ann"}));
  // The list holds the asking player too, ranked among her friends.
  EXPECT_EQ(nicksOf(list["friends"]), (std::vector<std::string>{"bob", "ann"}));
  const auto& top = list["results"][0];
  EXPECT_DOUBLE_EQ(top["classicScore"].GetDouble(), 40);
  EXPECT_EQ(top["gameMode"].GetInt(), 1);
  EXPECT_STREQ(top["longestWord"].GetString(), "DOGFISH");
  EXPECT_DOUBLE_EQ(list["myStats"]["XP"].GetDouble(), 28);
  // Second of three: two gems and nine stars, credited to the balance.
  EXPECT_EQ(list["myStats"]["gemEarned"].GetInt(), 2);
  EXPECT_EQ(list["myStats"]["starEarned"].GetInt(), 9);
  // A new player holds 50 gems, so the 2 just earned make 52.
  Reply user = ann.send({{"UserInfo", ""}});
  EXPECT_EQ(user["UserInfo"]["gems"].GetInt(), 52);
  EXPECT_EQ(user["UserInfo"]["gamesPlayed"].GetInt(), 1);
  EXPECT_DOUBLE_EQ(user["UserInfo"]["dailyXP"].GetDouble(), 28);

  // Asking again (a retry) credits nothing more.
  ann.send({{"ResultList", classic(28, 6, "GOBLIN", 28).json(true)}});
  EXPECT_EQ(ann.send({{"UserInfo", ""}})["UserInfo"]["gems"].GetInt(), 52);

  // The winner beat players of equal rating: his rating rose, the last one's fell.
  double bobRating = std::stod(bob.send({{"UserInfo", ""}})["UserInfo"]["rating"].GetString());
  double cidRating = std::stod(cid.send({{"UserInfo", ""}})["UserInfo"]["rating"].GetString());
  EXPECT_GT(bobRating, 1500);
  EXPECT_LT(cidRating, 1500);
  Reply bobList = bob.send({{"ResultList", classic(40, 7, "DOGFISH", 40).json(true)}});
  EXPECT_EQ(bobList["ResultList"]["myStats"]["rank"].GetInt(), 0);
  EXPECT_EQ(bobList["ResultList"]["myStats"]["gemEarned"].GetInt(), 3);

  // Dan is alone in his mode.
  Reply danList = dan.send({{"ResultList", rational.json(true)}});
  EXPECT_EQ(danList["ResultList"]["stats"]["totalPlayers"].GetInt(), 1);
  EXPECT_EQ(danList["ResultList"]["myStats"]["rank"].GetInt(), 0);
  // First in a field of one pays nothing, whereas rank 0 among three brought Bob 3 gems.
  EXPECT_EQ(danList["ResultList"]["myStats"]["gemEarned"].GetInt(), 0);
}

TEST(MatchWindow, EachModeRanksByItsOwnScore) {
  struct Case {
    int mode;
    Result better, worse;
  };
  auto result = [](int mode, double classicScore, double rational, double idealist, int survival) {
    Result r;
    r.gameId = kWindow;
    r.mode = mode;
    r.classic = classicScore;
    r.rational = rational;
    r.idealist = idealist;
    r.survival = survival;
    r.xp = static_cast<int>(classicScore);
    return r;
  };
  // In all but the last pair the worse result leads in a score that its mode does not put first,
  // so ranking by the wrong field would swap the two. In mode 2, 6 words beat 4 although the
  // Classic scores are 10 and 30. The last pair ties at 1 round, and 20 points beat 10.
  std::vector<Case> cases = {
      {1, result(1, 20, 3, 95000, 0), result(1, 10, 5, 95000, 0)},
      {2, result(2, 10, 6, 95000, 0), result(2, 30, 4, 95000, 0)},
      {3, result(3, 10, 4, 31000, 0), result(3, 40, 7, 62000, 0)},  // the earlier longest word wins
      {3, result(3, 10, 4, 62000, 0), result(3, 40, 7, 95000, 0)},  // 95000: longest word not found
      {4, result(4, 5, 3, 95000, 2), result(4, 40, 7, 95000, 1)},   // rounds survived first
      {4, result(4, 20, 3, 95000, 1), result(4, 10, 3, 95000, 1)},  // then Classic points
  };
  for (const auto& c : cases) {
    // The cases reuse the same game and players, and a second submission for a game is a duplicate
    // even in another mode, so they cannot share a harness.
    ServerHarness harness;
    TestClient good = harness.client("good"), poor = harness.client("poor");
    good.send({{"GameInfo", ""}});
    // The worse result goes in first, so the order of arrival cannot pass for the right ranking.
    EXPECT_EQ(submitResult(poor, c.worse), "OK");
    EXPECT_EQ(submitResult(good, c.better), "OK");
    Reply reply = poor.send({{"ResultList", c.worse.json(true)}});
    EXPECT_EQ(reply["ResultList"]["myStats"]["rank"].GetInt(), 1) << "mode " << c.mode;
    EXPECT_EQ(nicksOf(reply["ResultList"]["results"]), (std::vector<std::string>{"good", "poor"}))
        << "mode " << c.mode;
  }
}

TEST(MatchWindow, SubmissionsAreTakenOncePerPlayerAndGame) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  ann.send({{"GameInfo", ""}});
  EXPECT_EQ(submitResult(ann, classic(20, 4, "TOAST", 20)), "OK");
  EXPECT_EQ(submitResult(ann, classic(20, 4, "TOAST", 20)), "duplicate");
  // The mode is not part of what makes a submission unique: player and game decide.
  Result otherMode = classic(20, 4, "TOAST", 20);
  otherMode.mode = 2;
  EXPECT_EQ(submitResult(ann, otherMode), "duplicate");
  EXPECT_DOUBLE_EQ(ann.send({{"UserInfo", ""}})["UserInfo"]["XP"].GetDouble(), 20);
}

TEST(MatchWindow, ImplausibleResultsAreRejected) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  ann.send({{"GameInfo", ""}});
  struct Case {
    const char* why;
    Result result;
    const char* verdict;
  };
  // Starts from a result the server accepts and changes one field, so the verdict can be put down
  // to that field.
  auto with = [](auto change) {
    Result r = classic(20, 4, "TOAST", 20);
    change(r);
    return r;
  };
  // The gameId cases differ in kind. The window just before still takes late results, but no game
  // was made in it, hence "unknown game"; the windows 5 back and 3 ahead are closed.
  std::vector<Case> cases = {
      {"Classic above the board", with([](Result& r) { r.classic = FixedBoards::kMaxClassic + 1; }),
       "rejected"},
      {"more words than the board", with([](Result& r) { r.rational = FixedBoards::kWordCount + 1; }),
       "rejected"},
      {"XP above every bonus", with([](Result& r) { r.xp = 100000; }), "rejected"},
      {"negative XP", with([](Result& r) { r.xp = -5; }), "rejected"},
      {"unknown mode", with([](Result& r) { r.mode = 7; }), "rejected"},
      {"Idealist time out of range", with([](Result& r) { r.idealist = 96000; }), "rejected"},
      {"longest word not on the board", with([](Result& r) { r.longestWord = "ZEBRA"; }), "rejected"},
      {"a game never played", with([](Result& r) { r.gameId = kWindow - 1; }), "unknown game"},
      {"a game far in the past", with([](Result& r) { r.gameId = kWindow - 5; }), "closed"},
      {"a game in the future", with([](Result& r) { r.gameId = kWindow + 3; }), "closed"},
  };
  // Ann can send all the cases because a refused result is not recorded; otherwise later ones
  // would come back as duplicates.
  for (const auto& c : cases) EXPECT_EQ(submitResult(ann, c.result), c.verdict) << c.why;
  Reply missing = ann.send({{"SubmitGame", R"({"gameID":1})"}});
  EXPECT_STREQ(missing["SubmitGame"]["submitResult"].GetString(), "invalid");
  EXPECT_DOUBLE_EQ(ann.send({{"UserInfo", ""}})["UserInfo"]["XP"].GetDouble(), 0);
  // A result with every bonus a player can hold is still taken.
  EXPECT_EQ(submitResult(ann, classic(50, 8, "DOGFISH", 2 * 50 + 60)), "OK");
}

TEST(MatchWindow, LateSubmissionsOfThePreviousWindowAreTaken) {
  ServerHarness harness;
  TestClient ann = harness.client("ann");
  ann.send({{"GameInfo", ""}});
  harness.clock.advance(120);
  EXPECT_EQ(submitResult(ann, classic(20, 4, "TOAST", 20)), "OK");
}

TEST(MatchWindow, RankAwardsWaitUntilAllResultsAreIn) {
  ServerHarness harness;
  TestClient a = harness.client("a"), b = harness.client("b"), c = harness.client("c");
  a.send({{"GameInfo", ""}});
  submitResult(a, classic(30, 5, "GOBLIN", 30));
  submitResult(b, classic(20, 5, "GOBLIN", 20));
  submitResult(c, classic(10, 5, "GOBLIN", 10));
  harness.clock.set(120.0 * kWindow + 90);  // 30 seconds left: others may still submit
  // The list can be read this early, but its award is still 0; the same block sent 11 seconds
  // later brings 3 gems.
  Reply early = a.send({{"ResultList", classic(30, 5, "GOBLIN", 30).json(true)}});
  EXPECT_EQ(early["ResultList"]["myStats"]["gemEarned"].GetInt(), 0);
  harness.clock.set(120.0 * kWindow + 101);
  Reply final = a.send({{"ResultList", classic(30, 5, "GOBLIN", 30).json(true)}});
  EXPECT_EQ(final["ResultList"]["myStats"]["gemEarned"].GetInt(), 3);
  EXPECT_EQ(a.send({{"UserInfo", ""}})["UserInfo"]["cup"].GetInt(), 1);
}

TEST(MatchWindow, PracticePlayersTakePartInEveryWindow) {
  ServerHarness harness(5);
  TestClient ann = harness.client("ann");
  ann.send({{"GameInfo", ""}});
  submitResult(ann, classic(20, 4, "TOAST", 20));
  // The test does not fix which mode a practice player takes, so it adds up the four modes. A
  // player entered in two modes, or in none, would move the sum away from 5 + 1.
  int total = 0;
  for (int mode = 1; mode <= 4; ++mode) {
    Result r = classic(20, 4, "TOAST", 20);
    r.mode = mode;
    TestClient watcher = harness.client("watcher" + std::to_string(mode));
    Reply reply = watcher.send({{"ResultList", r.json(true)}});
    // The watcher submitted nothing; he is counted as if his block had been submitted.
    total += reply["ResultList"]["stats"]["totalPlayers"].GetInt() - 1;
  }
  EXPECT_EQ(total, 6);  // five practice players and Ann
  Reply high = ann.send({{"HighScoreList", ""}});
  int simulated = 0;
  // rfind with position 0 can match at the start alone, so it tests for the prefix; the bool adds
  // 1 or 0.
  for (const auto& p : high["HighScoreList"]["RankList"].GetArray())
    simulated += std::string(p["udid"].GetString()).rfind("practice-", 0) == 0;
  EXPECT_EQ(simulated, 5);
}

}  // namespace
}  // namespace server_test
