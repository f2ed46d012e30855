// Whole windows of the game screen's codes over a real match made from the reference
// server's "GameInfo": the codes at the times of the game screen's tables, and what the
// board, the game panel, the timer and the nothing-found notice do with them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ProgressTimer.h"
#include "tests/screens/match/board/GameStage.h"
#include "text/Localization.h"
#include "ui/QenUILabel.h"

namespace {

using board_test::GameStage;
namespace gs = tavlo2::gameState;

struct WindowCase {
  double extraTime;
  double playable;
  double grace;  // where the waiting phase begins
};

class GameWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(GameWindowTest, TheCodesOfAWindowComeAtTheTablesTimesAndThePanelsFollowThem) {
  const WindowCase window = GetParam();
  GameStage stage;
  stage.signIn();
  stage.setExtraTime(window.extraTime);
  ASSERT_EQ(stage.P(), window.playable);
  stage.build();
  const std::string firstBoard = QenJRGameInfo::getLastData()->getBoard();
  stage.startMatch(gameType::Classic);
  ASSERT_GT(stage.x(), 100);
  viGamePanelBoard& board = *stage.panels.board;
  viGameCountdownTimer& timer = *stage.panels.gamePanel->getTimer();
  EXPECT_EQ(board.getTile(0)->getLetter(), firstBoard.substr(0, 1));
  EXPECT_FALSE(board.getEnabled());  // until its "intro" has run
  stage.run(1.0);
  EXPECT_EQ(board.lastCompletedAnimation(), "intro");
  EXPECT_TRUE(board.getEnabled());
  EXPECT_EQ(timer.getRing()->getSprite()->getImageName(), "images/timer_ring.png");
  EXPECT_EQ(tavlo2::timeline::lastCompleted(timer.find({viGameCountdownTimer::kDiscTag})), "classic");

  const double playEnd = 120 - window.playable;
  stage.run(20.0);
  stage.bench.screenshot("timer-in-play");
  ASSERT_TRUE(stage.runUntilLeft(playEnd + 1));
  // A find in the longer window; the shorter one ends empty.
  const bool finds = window.extraTime > 0;
  if (finds) tavlo2::emit(tavlo2::ev::kBoardWord, std::string("DOGFISH"));
  EXPECT_TRUE(board.getEnabled());

  ASSERT_TRUE(stage.runUntilLeft(window.grace + 1));
  const bool noticeInEndgame = stage.panels.nothingFound->getNode()->isVisible();
  EXPECT_FALSE(stage.panels.gamePanel->getScoreLabel()->isVisible());
  EXPECT_TRUE(timer.getNode()->isVisible());
  ASSERT_TRUE(stage.runUntilLeft(window.grace - 0.5));
  EXPECT_FALSE(board.getEnabled());
  EXPECT_EQ(tavlo2::timeline::lastCompleted(timer.find({viGameCountdownTimer::kDiscTag})), "off");
  stage.bench.screenshot("timer-in-grace");
  ASSERT_TRUE(stage.runUntilLeft(11));
  stage.run(1.0);  // the final phase's "reoutro"
  EXPECT_EQ(board.lastCompletedAnimation(), "reoutro");

  // Codes in the order of the tables, at their times (within one tick of 0.1 s).
  EXPECT_EQ(stage.codes(), (std::vector<int>{gs::kPlayBegins, gs::kPlayOver, gs::kGamePanelsOut,
                                             gs::kEndPanelsIn, gs::kWaiting, gs::kFinal}));
  EXPECT_LT(stage.leftAt(gs::kPlayOver), playEnd);
  EXPECT_GT(stage.leftAt(gs::kPlayOver), playEnd - 0.11);
  EXPECT_NEAR(stage.leftAt(gs::kGamePanelsOut), stage.leftAt(gs::kPlayOver) - 0.5, 0.11);  // "outroGame"
  EXPECT_NEAR(stage.leftAt(gs::kEndPanelsIn), stage.leftAt(gs::kGamePanelsOut) - 0.5,
              0.11);  // "introEndgame"
  EXPECT_LT(stage.leftAt(gs::kWaiting), window.grace);
  EXPECT_GT(stage.leftAt(gs::kWaiting), window.grace - 0.11);
  EXPECT_LE(stage.leftAt(gs::kFinal), 13);
  EXPECT_GT(stage.leftAt(gs::kFinal), 12.89);

  // The nothing-found notice came with "introEndgame" only when nothing was found, and left
  // at the waiting phase.
  EXPECT_EQ(noticeInEndgame, !finds);
  EXPECT_FALSE(stage.panels.nothingFound->getNode()->isVisible());

  // The next window: its game info, and code 11 starts its match on the same screen.
  ASSERT_TRUE(stage.runUntilLeft(-1.5));
  protocol::sendCommands(protocol::senders::scnCountdown::RequestGameInfo);
  ASSERT_TRUE(stage.bench.settle());
  const std::string nextBoard = QenJRGameInfo::getLastData()->getBoard();
  ASSERT_NE(nextBoard, firstBoard);
  stage.emitCode(gs::kNextMatch);
  EXPECT_EQ(board.runningAnimation(), "reoutro");
  stage.run(1.5);
  EXPECT_EQ(stage.codes().back(), gs::kPlayBegins);
  EXPECT_EQ(board.getTile(0)->getLetter(), nextBoard.substr(0, 1));
  EXPECT_EQ(board.getTile(15)->getLetter(), nextBoard.substr(15, 1));
  EXPECT_EQ(board.lastCompletedAnimation(), "intro");
  EXPECT_TRUE(board.getEnabled());
  EXPECT_EQ(stage.panels.gamePanel->getScoreLabel()->getString(), "0");
}

INSTANTIATE_TEST_SUITE_P(Playable, GameWindowTest,
                         ::testing::Values(WindowCase{0, 80, 25}, WindowCase{15, 95, 21}),
                         [](const auto& info) {
                           std::string name = "P";
                           name += std::to_string(static_cast<int>(info.param.playable));
                           return name;
                         });

TEST(GameWindowNothingFound, TheNoticeShowsOnAnEmptyMatchWithIntroEndgameAndLeavesAtTheWaitingPhase) {
  GameStage stage;
  stage.signIn();
  stage.build();
  stage.startMatch(gameType::Rational);
  ASSERT_TRUE(stage.runUntilLeft(40.5));
  viGamePanelNothingFound& notice = *stage.panels.nothingFound;
  EXPECT_FALSE(notice.getNode()->isVisible());
  stage.run(2.0);  // code 2, "outroGame", code 3, the notice's "intro"
  EXPECT_TRUE(notice.getNode()->isVisible());
  EXPECT_EQ(notice.lastCompletedAnimation(), "intro");
  const std::vector<std::string> texts = stage.bench.visibleTexts();
  for (const char* key : {"boardhdr_grace-noword", "boardlbl_grace-noworddesc"}) {
    ASSERT_FALSE(Localization::ReadString(key).empty()) << key;
    EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::ReadString(key)), texts.end()) << key;
  }
  stage.bench.screenshot("nothing-found", {{"1982/508/100/200", "1982/508/100/201"}});
  ASSERT_TRUE(stage.runUntilLeft(24));
  stage.run(0.5);
  EXPECT_EQ(notice.lastCompletedAnimation(), "outro");
  EXPECT_FALSE(notice.getNode()->isVisible());
}

}  // namespace
