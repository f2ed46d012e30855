/*
 * Checks the two kinds of game info a match can run on. SingleGameInfo reads its board from the
 * JSON text inside a stored item, while QenJRGameInfo reads a server reply, becomes the current
 * instance and publishes itself. Both are then driven through their common base QenGameInfo to
 * check how finds lengthen survival time. Error lines are read through HostErrors, which has to be
 * alive before the parse that should log them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixtures.h"
#include "match/GClock.h"
#include "match/SingleGameInfo.h"
#include "protocol/responses/QenJRGameInfo.h"
#include "ui/events/Events.h"

namespace {

using match_test::HostErrors;
using match_test::parse;

// The parsed item is destroyed on return, so the info may only hold data of its own. adopt takes
// over the reference the new object starts with instead of adding one.
engine::RefPtr<SingleGameInfo> trainingBoard(const std::string& itemJson) {
  rapidjson::Document item = parse(itemJson);
  return engine::RefPtr<SingleGameInfo>::adopt(SingleGameInfo::ParseData(item));
}

TEST(SingleGameInfo, ReadsBoardAndWordsFromItsGameDataText) {
  HostErrors log;
  auto info = trainingBoard(
      R"({"gameData":"{\"board\":\"abcdefghijklmnop\",\"words\":[{\"c\":\"\",\"wt\":1,\"w\":\"abc\",\"s\":0,\"bs\":0,\"fs\":1}]}"})");
  EXPECT_EQ(info->getBoard(), "abcdefghijklmnop");
  ASSERT_TRUE(info->getWords().IsArray());
  EXPECT_EQ(info->getWords().Size(), 1u);
  EXPECT_EQ(info->getNextGame(), 0.0);
  EXPECT_EQ(info->getGameID(), 0.0);
  // -1000 is the value before setSurvivalEnd has been called; the online info starts with the same
  // one.
  EXPECT_EQ(info->getSurvivalEnd(), -1000.0);
  EXPECT_FALSE(info->isSurvivalFrozen());
  EXPECT_EQ(info->GetName(), "");
  EXPECT_TRUE(log.lines().empty());
}

TEST(SingleGameInfo, UnusableGameDataIsReportedAndLeavesAnEmptyBoard) {
  // No member, a member of the wrong type, text that is not JSON, and an item that is not an
  // object: each gives the same single error line, and words is still an array that can be asked
  // for its size.
  const std::vector<std::string> items = {R"({})", R"({"gameData":5})", R"({"gameData":"not json"})", R"(7)"};
  for (const auto& item : items) {
    HostErrors log;
    auto info = trainingBoard(item);
    EXPECT_EQ(info->getBoard(), "") << item;
    EXPECT_EQ(info->getWords().Size(), 0u) << item;
    EXPECT_EQ(log.lines(), std::vector<std::string>{"Network Error 0381 - EN"}) << item;
  }
  // Here the text parses and only the board is absent, which also ends in an empty board.
  auto noBoard = trainingBoard(R"({"gameData":"{\"words\":[]}"})");
  EXPECT_EQ(noBoard->getBoard(), "");
}

TEST(QenJRGameInfo, InstallsFieldsAndPublishes) {
  tavlo2::PerInstanceEvents events;
  std::vector<QenNJResponse*> published;
  events.on(tavlo2::ev::kQenjrGameInfo, [&](QenNJResponse* r) { published.push_back(r); });
  rapidjson::Document reply = parse(R"({"gameID":12,"nextGame":3600,"board":"abcdefghijklmnop","words":[]})");
  QenJRGameInfo* info = QenJRGameInfo::ParseData(reply);
  reply.SetNull();  // the reply goes away after dispatch
  ASSERT_EQ(QenJRGameInfo::getLastData(), info);
  EXPECT_EQ(info->getGameID(), 12.0);
  EXPECT_EQ(info->getNextGame(), 3600.0);
  EXPECT_EQ(info->getSurvivalEnd(), -1000.0);
  EXPECT_EQ(info->getBoard(), "abcdefghijklmnop");
  EXPECT_TRUE(info->getWords().IsArray());
  EXPECT_EQ(published, std::vector<QenNJResponse*>{info});
}

TEST(QenJRGameInfo, KeepsItsOwnWordListAfterTheReplyIsGone) {
  auto reply = std::make_unique<rapidjson::Document>();
  reply->Parse(R"({"gameID":1,"nextGame":2,"board":"b","words":[{"w":"abc"},{"w":"abcd"}]})");
  QenJRGameInfo* info = QenJRGameInfo::ParseData(*reply);
  // Destroying the document frees the memory of its values, so the reads below only work if the
  // info made its own copy of the words.
  reply.reset();
  ASSERT_EQ(info->getWords().Size(), 2u);
  EXPECT_STREQ(info->getWords()[1]["w"].GetString(), "abcd");
}

TEST(QenJRGameInfo, MissingFieldsAreLoggedByNumber) {
  struct Case {
    std::string reply;
    std::vector<std::string> logged;
  };
  // The digit after 029 tells the field: 1 nextGame, 2 gameID, 3 board, 4 words. A value of the
  // wrong type counts as missing, and a null reply logs all four in that order.
  const std::vector<Case> cases = {
      {R"({"gameID":1,"board":"b","words":[]})", {"NetworkError 029 1 - EN"}},
      {R"({"nextGame":"1","gameID":1,"board":"b","words":[]})", {"NetworkError 029 1 - EN"}},
      {R"({"nextGame":1,"board":"b","words":[]})", {"NetworkError 029 2 - EN"}},
      {R"({"nextGame":1,"gameID":1,"board":3,"words":[]})", {"NetworkError 029 3 - EN"}},
      {R"({"nextGame":1,"gameID":1,"board":"b","words":{}})", {"NetworkError 029 4 - EN"}},
      {R"(null)",
       {"NetworkError 029 1 - EN", "NetworkError 029 2 - EN", "NetworkError 029 3 - EN",
        "NetworkError 029 4 - EN"}},
  };
  for (const auto& c : cases) {
    HostErrors log;
    rapidjson::Document reply = parse(c.reply);
    QenJRGameInfo* info = QenJRGameInfo::ParseData(reply);
    EXPECT_EQ(log.lines(), c.logged) << c.reply;
    EXPECT_EQ(info->getSurvivalEnd(), -1000.0);
  }
  // A game info without words gives a match without hidden words.
  EXPECT_EQ(QenJRGameInfo::getLastData()->getWords().Size(), 0u);
}

TEST(QenJRGameInfo, ANewReplyReplacesAndReleasesTheOldOne) {
  rapidjson::Document first = parse(R"({"nextGame":1,"gameID":1,"board":"a","words":[]})");
  engine::RefPtr<QenJRGameInfo> held(QenJRGameInfo::ParseData(first));
  // One reference belongs to held, the other to the class for its current instance.
  EXPECT_EQ(held->getReferenceCount(), 2u);
  rapidjson::Document second = parse(R"({"nextGame":2,"gameID":2,"board":"b","words":[]})");
  QenJRGameInfo::ParseData(second);
  // Parsing the second reply dropped the class's reference; held alone keeps the first info alive
  // so that its count can still be read.
  EXPECT_EQ(held->getReferenceCount(), 1u);
  EXPECT_EQ(QenJRGameInfo::getLastData()->getGameID(), 2.0);
}

// Survival lengthening: gain 2 × (letters − 2), capped at 95 s online and 99 s in training.
struct SurvivalCase {
  // Seconds left before the find and the letters found, then the seconds expected afterwards for
  // each kind of info.
  double remaining;
  double letters;
  double onlineAfter;
  double trainingAfter;
};

TEST(GameInfo, SurvivalGainAndCaps) {
  // With 90 s left, five letters gain 6: training gets 96, online is cut to 95. With 98 s left,
  // four letters would give 102, which becomes 95 online and 99 in training. A match 3 s past its
  // end comes back with 3 s left. One letter would work out at -2, but the time stays at 10.
  const std::vector<SurvivalCase> cases =
      {
          {30, 3, 32, 32}, {30, 4, 34, 34},  {30, 8, 42, 42}, {30, 2, 30, 30},
          {90, 5, 95, 96}, {94, 3, 95, 96},  {98, 4, 95, 99}, {89, 5, 95, 95},
          {-3, 5, 3, 3},   {10, 16, 38, 38}, {10, 1, 10, 10},  // a find never shortens the match
      };
  match_test::setClock(match_test::kNow);
  rapidjson::Document reply = parse(R"({"nextGame":1,"gameID":1,"board":"a","words":[]})");
  // This plain pointer stays valid because no further reply is parsed in the test, so the class
  // keeps the instance.
  QenJRGameInfo* online = QenJRGameInfo::ParseData(reply);
  auto training = trainingBoard(R"({"gameData":"{}"})");
  for (const auto& c : cases) {
    // The same calls go through the base pointer for both objects, so a differing result comes
    // from the object's own class.
    for (QenGameInfo* info : {static_cast<QenGameInfo*>(online), static_cast<QenGameInfo*>(training.get())}) {
      info->setSurvivalEnd(match_test::kNow + c.remaining);
      info->addSurvivalEnd(c.letters);
      const double expected = info == online ? c.onlineAfter : c.trainingAfter;
      EXPECT_DOUBLE_EQ(G::survivalTimeLeft(info->getSurvivalEnd(), match_test::kNow), expected)
          << c.remaining << " + " << c.letters << (info == online ? " online" : " training");
    }
  }
}

TEST(GameInfo, FrozenSurvivalIgnoresFinds) {
  match_test::setClock(match_test::kNow);
  auto info = trainingBoard(R"({"gameData":"{}"})");
  info->setSurvivalEnd(match_test::kNow + 20);
  info->setSurvivalFrozen(true);
  // Unfrozen, these finds would gain 2, 12 and 28 seconds.
  for (double letters : {3.0, 8.0, 16.0}) info->addSurvivalEnd(letters);
  EXPECT_EQ(info->getSurvivalEnd(), match_test::kNow + 20);
  info->setSurvivalFrozen(false);
  // Thawing does not make up for the ignored finds: only this one counts, 2 × (3 − 2) = 2, so 20
  // becomes 22.
  info->addSurvivalEnd(3);
  EXPECT_EQ(info->getSurvivalEnd(), match_test::kNow + 22);
}

}  // namespace
