// One whole online window of the real game screen with the real results screen, against the
// reference server and its practice opponents, on the virtual clock: the window runs to its
// end, the results are pushed and shown with their tabs, leave by themselves as the window
// ends, and the game screen below starts the next window's match.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "protocol/responses/QenJRResultList.h"
#include "screens/match/results/scnResult.h"
#include "tests/screens/match/game/GameScreenStage.h"
#include "ui/QenUISwitchButton.h"

namespace {

using namespace game_test;

bool shows(const ScreenBench& bench, const std::string& text) {
  const std::vector<std::string> texts = bench.visibleTexts();
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The bench time at which the results screen began to leave (its exit turns input off); -1
// when it never did.
double resultsLeftAt(const ScreenBench& bench) {
  for (const testing_support::SwitchUse& use : bench.switchUses())
    if (!use.enabled && use.where.find("scnResult::Exit") != std::string::npos) return use.at;
  return -1;
}

TEST(scnGameWindowResults, AWindowEndsOnTheRealResultsWhichPopBackIntoTheNextWindowsMatch) {
  GameScreenStage stage(options(Network::Server, 3));
  stage.signIn();
  stage.choose(gameType::Classic, playerType::Online);
  const std::string firstBoard = QenJRGameInfo::getLastData()->getBoard();
  const double firstGameId = QenJRGameInfo::getLastData()->getGameID();
  scnGame* game = stage.enter();
  ASSERT_NE(game, nullptr);
  ASSERT_GT(G::getRemaningTime(), 100) << "entered in play";
  const double windowEnd = stage.bench.now() + G::getRemaningTime();
  EXPECT_EQ(stage.codeList(), std::vector<int>{gs::kPlayBegins});

  // The window runs to code 9, which pushes the real results screen at once: the results
  // were fetched at x = 19.
  ASSERT_TRUE(stage.untilCode(gs::kShowResults));
  const double codeNine = stage.timeOf(gs::kShowResults);
  ASSERT_TRUE(stage.bench.untilScreen(tavlo2::screenId::scnResult, 0.5));
  EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), scnResult::scene().get());
  EXPECT_TRUE(game->isLeavingForResults());
  EXPECT_LE(stage.bench.now() - codeNine, 2 * ScreenBench::kFrame);
  ASSERT_EQ(stage.requestsTagged(37).size(), 1u);
  EXPECT_EQ(stage.requestsTagged(37)[0].outcome, BenchRequest::Outcome::Succeeded);

  // The tabs: all players selected, the other two there; the list's title and count, the
  // header naming the mode.
  stage.bench.step(1.0);
  auto* results = dynamic_cast<scnResult*>(stage.bench.running());
  ASSERT_NE(results, nullptr);
  ASSERT_NE(results->getResultPanel(), nullptr);
  ASSERT_NE(results->getResultPanel()->getTabs(), nullptr);
  EXPECT_EQ(results->getResultPanel()->getTabs()->getState(), 0);
  for (int tab = 0; tab < 3; ++tab) {
    QenUISwitchButton* button = results->getResultPanel()->getTab(tab);
    ASSERT_NE(button, nullptr) << tab;
    EXPECT_TRUE(button->isVisible()) << tab;
    EXPECT_EQ(button->getState(), tab == 0 ? QenUISwitchButton::on : QenUISwitchButton::off) << tab;
  }
  EXPECT_TRUE(shows(stage.bench, "ALL PLAYERS"));
  // The ranking is the mode's: the practice opponents who played another mode are not in it.
  const QenJRResultList* list = QenJRResultList::getLastData();
  ASSERT_NE(list, nullptr);
  EXPECT_GE(list->totalPlayers, 1);
  EXPECT_TRUE(shows(stage.bench, std::to_string(list->totalPlayers) + " PLAYERS"));
  EXPECT_TRUE(shows(stage.bench, "CLASSIC RESULTS"));
  EXPECT_GT(results->getTable()->getTableView()->numberOfCells(), 0);
  stage.bench.screenshot("results after a window");

  // They leave by themselves with half a second of the window left, and are gone (the game
  // screen running again) within half a second of virtual time.
  ASSERT_TRUE(stage.bench.stepUntil([&] { return stage.onGameScreen(); }, "back on the game screen", 15));
  const double back = stage.bench.now();
  const double left = resultsLeftAt(stage.bench);
  ASSERT_GE(left, 0) << "the results screen never began to leave";
  // At the results' first tick (every 0.1 s) with less than half a second left.
  EXPECT_GT(left, windowEnd - scnResult::kOutroBefore - 1e-6);
  EXPECT_LT(left, windowEnd - scnResult::kOutroBefore + scnResult::kTimerInterval + 1e-6);
  EXPECT_LE(back - left, 0.5);
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnGame);

  // The next window's play phase: code 1 once the window has turned, on its board.
  ASSERT_TRUE(stage.untilCode(gs::kPlayBegins, 2, 2));
  EXPECT_GE(stage.timeOf(gs::kPlayBegins, 2), windowEnd - 1e-6);
  EXPECT_LT(stage.timeOf(gs::kPlayBegins, 2), windowEnd + 0.11);
  EXPECT_EQ(stage.codeList(),
            (std::vector<int>{gs::kPlayBegins, gs::kPlayOver, gs::kGamePanelsOut, gs::kEndPanelsIn,
                              gs::kWaiting, gs::kFinal, gs::kShowResults, gs::kPlayBegins}));
  EXPECT_GT(G::getRemaningTime(), 119);
  const std::string nextBoard = GameManager::getInstance()->getGameInfo()->getBoard();
  EXPECT_NE(nextBoard, firstBoard);
  EXPECT_EQ(nextBoard, QenJRGameInfo::getLastData()->getBoard());
  EXPECT_NE(GameManager::getInstance()->getGameInfo()->getGameID(), firstGameId);
  stage.bench.step(1.0);
  EXPECT_TRUE(stage.onGameScreen());
  EXPECT_EQ(H::activeScn, tavlo2::screenId::scnGame);
  EXPECT_EQ(game->getPanels().board->getTile(0)->getLetter(), nextBoard.substr(0, 1));
  EXPECT_EQ(game->getPanels().board->getTile(15)->getLetter(), nextBoard.substr(15, 1));
  EXPECT_TRUE(game->getPanels().board->getEnabled());
  ASSERT_EQ(stage.firstTickShown.size(), 2u);
  for (double difference : stage.firstTickShown) EXPECT_NEAR(difference, 0, 1e-6);
}

}  // namespace
