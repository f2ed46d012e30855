// Whole windows of the real game screen against the reference server and its practice
// opponents, on the virtual clock: the codes at the phase clock's times, one submission,
// the fetch of the results with the next window's game info, and the next match.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/HDevice.h"
#include "server/app/GameServer.h"
#include "server/storage/Storage.h"
#include "tests/screens/match/game/GameScreenStage.h"
#include "text/HLanguage.h"
#include "ui/QenUIHelper.h"

namespace {

using namespace game_test;

struct WindowCase {
  double extraTime;
  double playable;
  double grace;  // where the waiting phase begins
};

class scnGameWindow : public ::testing::TestWithParam<WindowCase> {};

TEST_P(scnGameWindow, EnteredMidPlayTheCodesComeAtThePhaseClocksTimesAndTheNextWindowsMatchFollows) {
  const WindowCase window = GetParam();
  GameScreenStage stage(options(Network::Server, 3));
  ResultsScreen results(false);  // the next match follows as when the results are skipped
  stage.signIn();
  stage.setExtraTime(window.extraTime);
  ASSERT_EQ(G::getPlayableTime(), window.playable);
  stage.choose(gameType::Classic, playerType::Online);
  const std::string firstBoard = QenJRGameInfo::getLastData()->getBoard();
  const double firstGameId = QenJRGameInfo::getLastData()->getGameID();
  scnGame* game = stage.enter();
  ASSERT_NE(game, nullptr);
  ASSERT_GT(G::getRemaningTime(), 100);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnGame);
  EXPECT_EQ(stage.codeList(), std::vector<int>{gs::kPlayBegins}) << "entered in play: code 1 at once";
  EXPECT_TRUE(game->isScheduled(scnGame::kTimerJob));
  EXPECT_FALSE(game->isScheduled(scnGame::kSurvivalTimerJob));
  EXPECT_EQ(game->getPanels().board->getTile(0)->getLetter(), firstBoard.substr(0, 1));
  stage.bench.step(1.0);
  EXPECT_TRUE(game->getPanels().board->getEnabled());
  if (window.extraTime == 0) stage.bench.screenshot("game-in-play");

  const double playEnd = 120 - window.playable;
  ASSERT_TRUE(stage.untilCode(gs::kShowResults));
  const double codeNine = stage.timeOf(gs::kShowResults);
  ASSERT_TRUE(stage.untilCode(gs::kPlayBegins, 2));

  // The codes of one window, in order, then the next window's play phase.
  EXPECT_EQ(stage.codeList(),
            (std::vector<int>{gs::kPlayBegins, gs::kPlayOver, gs::kGamePanelsOut, gs::kEndPanelsIn,
                              gs::kWaiting, gs::kFinal, gs::kShowResults, gs::kPlayBegins}));
  EXPECT_LT(stage.leftAt(gs::kPlayOver), playEnd);
  EXPECT_GT(stage.leftAt(gs::kPlayOver), playEnd - 0.11);
  EXPECT_NEAR(stage.timeOf(gs::kGamePanelsOut) - stage.timeOf(gs::kPlayOver), 0.5, 0.05);  // "outroGame"
  EXPECT_NEAR(stage.timeOf(gs::kEndPanelsIn) - stage.timeOf(gs::kGamePanelsOut), 0.5,
              0.05);  // "introEndgame"
  EXPECT_LT(stage.leftAt(gs::kWaiting), window.grace);
  EXPECT_GT(stage.leftAt(gs::kWaiting), window.grace - 0.11);
  EXPECT_LE(stage.leftAt(gs::kFinal), 13);
  EXPECT_GT(stage.leftAt(gs::kFinal), 12.89);
  EXPECT_NEAR(codeNine - stage.timeOf(gs::kFinal), 0.5, 0.05);  // "outroEndgame"

  // One submission, at the first grace tick, recorded by the server.
  const std::vector<BenchRequest> submissions = stage.requestsTagged(36);
  ASSERT_EQ(submissions.size(), 1u);
  EXPECT_NEAR(submissions[0].sentAt, stage.timeOf(gs::kPlayOver), 1e-6);
  EXPECT_EQ(submissions[0].attempts, 1);
  EXPECT_EQ(submissions[0].outcome, BenchRequest::Outcome::Succeeded);
  const std::string udid = engine::SettingsStore::instance().getString("md5udid");
  ASSERT_FALSE(udid.empty());
  EXPECT_TRUE(stage.bench.server()
                  .server()
                  .storage()
                  .findSubmission(H::getLanguage(), static_cast<int64_t>(firstGameId), udid)
                  .has_value());

  // One fetch at x = 19 with both commands; it brought the next window's board.
  const std::vector<BenchRequest> fetches = stage.requestsTagged(37);
  ASSERT_EQ(fetches.size(), 1u);
  const double fetchLeft = stage.leftAt(gs::kFinal) + (stage.timeOf(gs::kFinal) - fetches[0].sentAt);
  EXPECT_LE(fetchLeft, 19.0001);
  EXPECT_GT(fetchLeft, 18.89);
  EXPECT_NE(fetches[0].body.find(R"("function":"GameInfo")"), std::string::npos);
  EXPECT_NE(fetches[0].body.find(R"("function":"ResultList")"), std::string::npos);
  EXPECT_EQ(fetches[0].outcome, BenchRequest::Outcome::Succeeded);
  EXPECT_TRUE(stage.requestsTagged(38).empty());
  EXPECT_TRUE(H::newGameExist);
  EXPECT_FALSE(GameScreenStage::unsubmitted());

  // The next match is the next window's board; its first tick set the timer to x - 120 + P.
  const std::string nextBoard = GameManager::getInstance()->getGameInfo()->getBoard();
  EXPECT_NE(nextBoard, firstBoard);
  EXPECT_EQ(nextBoard, QenJRGameInfo::getLastData()->getBoard());
  EXPECT_GT(G::getRemaningTime(), 118);
  stage.bench.step(1.0);
  EXPECT_EQ(game->getPanels().board->getTile(0)->getLetter(), nextBoard.substr(0, 1));
  EXPECT_EQ(game->getPanels().board->getTile(15)->getLetter(), nextBoard.substr(15, 1));
  ASSERT_EQ(stage.firstTickShown.size(), 2u);
  for (double difference : stage.firstTickShown) EXPECT_NEAR(difference, 0, 1e-6);
  EXPECT_TRUE(stage.onGameScreen());
}

INSTANTIATE_TEST_SUITE_P(Playable, scnGameWindow,
                         ::testing::Values(WindowCase{0, 80, 25}, WindowCase{15, 95, 21}),
                         [](const auto& info) {
                           std::string name = "P";
                           name += std::to_string(static_cast<int>(info.param.playable));
                           return name;
                         });

TEST(scnGameWindowShots, TheGameScreenInPlayGraceWaitingAndFinal) {
  GameScreenStage stage(options(Network::Scripted));
  ResultsScreen results(false);
  stage.scriptSession();
  stage.bench.script().on("ResultList", ScriptedTransport::held(), 1);
  stage.choose(gameType::Classic, playerType::Online);
  ASSERT_NE(stage.enter(), nullptr);
  stage.bench.step(2.0);
  stage.bench.screenshot("play");
  ASSERT_TRUE(stage.untilLeft(32));
  stage.bench.screenshot("grace");
  ASSERT_TRUE(stage.untilLeft(20));
  stage.bench.screenshot("waiting");
  // The results held back: the waiting indicator stands over the final phase.
  ASSERT_TRUE(stage.untilCode(gs::kShowResults));
  stage.bench.step(0.5);
  ASSERT_NE(engine::Director::getInstance()->getRunningScene()->getChildByTag(QenUIHelper::kWaitingTag),
            nullptr);
  stage.bench.screenshot("final-waiting");
}

}  // namespace
