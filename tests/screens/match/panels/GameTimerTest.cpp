// The in-game timer and the word preview over the game screen's layout, on real matches
// of the reference server's game info: the ring frame by frame, the Survival streak, the
// Idealist time, the result panel's final value and the preview bubble.
#include "screens/match/panels/viGameCountdownTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/ProgressTimer.h"
#include "screens/match/panels/viGamePanelWordReview.h"
#include "tests/screens/match/board/GameStage.h"
#include "text/HLanguage.h"
#include "ui/QenUILabel.h"

namespace {

using board_test::GameStage;
namespace gs = tavlo2::gameState;

// Seconds with two decimals and a double quote for the point: 30250 gives 30"25.
std::string idealistText(float score) {
  char text[32];
  std::snprintf(text, sizeof text, "%d\"%02d", static_cast<int>(score / 1000),
                static_cast<int>(score / 10 + 0.5f) % 100);
  return text;
}

// Where a ring sweep stands after `frames` frames of 1/30 s, going from `from` to `to`.
float swept(float from, float to, int frames) {
  const float progress = std::min(1.0f, static_cast<float>(frames) / 30.0f / viGameCountdownTimer::kSweep);
  return from + (to - from) * progress;
}

TEST(GameTimerRing, TheRingGlidesToEachNewShareAndSkipsTheCasesItMustNotShow) {
  GameStage stage;
  stage.signIn();
  stage.build();
  stage.startMatch(gameType::Classic);
  viGameCountdownTimer& timer = *stage.panels.gamePanel->getTimer();
  engine::ProgressTimer* ring = timer.getRing();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->isReverseDirection());
  stage.bench.step(0.2);

  struct Step {
    double time;
    float before;  // lastPercent before the call
    float target;  // the ring's share at the end; the call is refused when it stays `before`
  };
  const double full = 80;
  // 8 s of 80 is 10 %; 0.5 s is under 5 % and under a second: 0; at 0 nothing under 4 s
  // is shown; shares above 100 or below 0 are refused; 4 s after 0 is 5 %.
  const std::vector<Step> steps = {{8, ring->getPercentage(), 10},
                                   {0.5, 10, 0},
                                   {3, 0, 0},
                                   {40, 0, 50},
                                   {90, 50, 50},
                                   {-1, 50, 50},
                                   {0.5, 50, 0},
                                   {4, 0, 5}};
  for (const Step& s : steps) {
    ASSERT_FLOAT_EQ(timer.getLastPercent(), s.before) << "before setMask(" << s.time << ")";
    timer.setMask(s.time, full);
    EXPECT_FLOAT_EQ(timer.getLastPercent(), s.target) << s.time;
    for (int frame = 1; frame <= 4; ++frame) {
      stage.bench.frame();
      EXPECT_NEAR(ring->getPercentage(), swept(s.before, s.target, frame), 1e-3)
          << "setMask(" << s.time << ", 80), frame " << frame;
    }
  }
}

struct StreakCase {
  bool findsWords;  // enough found to outlast the play phase
  int streakBefore;
  int streakAfter;
};

class GameTimerSurvival : public ::testing::TestWithParam<StreakCase> {};

TEST_P(GameTimerSurvival, TheStreakGrowsAtAnEndOfPlayWithTimeLeftAndRestartsAtATimeOut) {
  const StreakCase c = GetParam();
  GameStage stage;
  stage.signIn();
  stage.build();
  // 60 seconds before the window ends, a new Survival period is 7.5 seconds long.
  GameManager::getInstance()->setPlayerType(playerType::Online);  // the server's clock
  const double left = G::getRemaningTime(QenJRGameInfo::getLastData());
  ASSERT_GT(left, 60);
  ASSERT_LT(left, 120);
  stage.bench.step(left - 60);
  GameManager* manager = GameManager::getInstance();
  manager->survivalScore = c.streakBefore;
  manager->survivalCarry = 0;
  stage.startMatch(gameType::Survival);
  viGameCountdownTimer& timer = *stage.panels.gamePanel->getTimer();
  EXPECT_NEAR(G::getSurvivaRemaningTime(), 7.5, 0.05);
  EXPECT_TRUE(timer.getExtraLabel()->isVisible());
  EXPECT_EQ(timer.getExtraLabel()->getString(), std::to_string(c.streakBefore));
  if (c.findsWords) {
    // Every word of the server's board (38 seconds more).
    for (const char* word : {"CAT", "DOG", "EAR", "BIRD", "FISH", "TOAST", "GOBLIN", "DOGFISH"})
      tavlo2::emit(tavlo2::ev::kBoardWord, std::string(word));
  }
  stage.run(1.0);
  // The label shows the Survival time, the ring the window's play time.
  EXPECT_EQ(timer.getTimeLabel()->getString(), std::to_string(static_cast<int>(G::getSurvivaRemaningTime())));
  ASSERT_TRUE(stage.runUntilLeft(50));
  const auto count = [&stage](int code) {
    const std::vector<int> codes = stage.codes();
    return std::count(codes.begin(), codes.end(), code);
  };
  const auto timeOuts = count(gs::kSurvivalTimeOut);
  EXPECT_EQ(timeOuts, c.findsWords ? 0 : 1);
  if (!c.findsWords) {
    EXPECT_EQ(timer.getExtraLabel()->getString(), "0");
    EXPECT_EQ(manager->survivalScore, 0);
    EXPECT_TRUE(manager->getGameInfo()->isSurvivalFrozen());
    EXPECT_EQ(timer.getTimeLabel()->getString(), "0");  // not the seconds since
    EXPECT_EQ(tavlo2::timeline::lastCompleted(timer.find({viGameCountdownTimer::kDiscTag})), "plusoff");
    stage.bench.screenshot("timer-survival-timeout");
  }
  ASSERT_TRUE(stage.runUntilLeft(39.5));
  EXPECT_EQ(manager->survivalScore, c.streakAfter);
  EXPECT_EQ(timer.getExtraLabel()->getString(), std::to_string(c.streakAfter));
  // The next period: carried on from the time left, or a fresh one after a time-out.
  const double t = G::getRemaningTimeForCountDown();
  const double fresh = G::survivalPeriodLength(0, 0, t, true);
  const double next = G::survivalPeriodLength(manager->survivalCarry, 0, t, true);
  if (c.findsWords) {
    EXPECT_GT(manager->survivalCarry, 20);
    EXPECT_EQ(next, manager->survivalCarry);
  } else {
    EXPECT_LE(manager->survivalCarry, 0);
    EXPECT_EQ(next, fresh);
  }
  EXPECT_EQ(count(gs::kSurvivalTimeOut), timeOuts);
  EXPECT_EQ(count(gs::kPlayOver), 1);
}

INSTANTIATE_TEST_SUITE_P(Streak, GameTimerSurvival,
                         ::testing::Values(StreakCase{true, 3, 4}, StreakCase{false, 3, 0}),
                         [](const auto& info) { return info.param.findsWords ? "TimeLeft" : "TimeOut"; });

TEST(GameTimerIdealist, TheIdealistTimeShowsWithAQuoteMarkForItsPoint) {
  GameStage stage;
  stage.signIn();
  stage.build();
  stage.startMatch(gameType::Idealist);
  viGameCountdownTimer& timer = *stage.panels.gamePanel->getTimer();
  EXPECT_FALSE(timer.getExtraLabel()->isVisible());
  stage.run(20.25);  // 30.25 seconds into the window
  tavlo2::emit(tavlo2::ev::kBoardWord, std::string("DOGFISH"));
  const float found = GameManager::getInstance()->getGame()->idealistScore;
  ASSERT_GT(found, 30000);
  ASSERT_LT(found, 31000);
  EXPECT_TRUE(timer.getExtraLabel()->isVisible());
  EXPECT_EQ(timer.getExtraLabel()->getString(), idealistText(found));
  stage.run(0.5);
  stage.bench.screenshot("timer-idealist");
}

struct ResultCase {
  gameType mode;
  bool find;
  std::string look;
  std::string extra;  // "" when label 202 is hidden; "time" for the Idealist time
};

class GameTimerResult : public ::testing::TestWithParam<ResultCase> {};

TEST_P(GameTimerResult, TheResultPanelsTimerShowsTheMatchsFinalValue) {
  const ResultCase c = GetParam();
  GameStage stage;
  stage.signIn();
  stage.build();
  GameManager::getInstance()->survivalScore = 6;
  stage.startMatch(c.mode);
  stage.run(10.0);  // 20 seconds into the window
  if (c.find) tavlo2::emit(tavlo2::ev::kBoardWord, std::string("DOGFISH"));
  viGameCountdownTimer& timer = *stage.panels.gamePanel->getTimer();
  timer.setResult();
  stage.bench.step(0.5);
  EXPECT_EQ(tavlo2::timeline::lastCompleted(timer.find({viGameCountdownTimer::kDiscTag})), c.look);
  EXPECT_EQ(timer.getExtraLabel()->isVisible(), !c.extra.empty());
  const std::string extra =
      c.extra == "time" ? idealistText(GameManager::getInstance()->getGame()->idealistScore) : c.extra;
  if (!c.extra.empty()) {
    EXPECT_EQ(timer.getExtraLabel()->getString(), extra);
  }
  // The end-of-play ring, in its picture's colour.
  EXPECT_EQ(timer.getRing()->getColor(), engine::Color3B(0x8a, 0x8f, 0xa3));
}

INSTANTIATE_TEST_SUITE_P(Modes, GameTimerResult,
                         ::testing::Values(ResultCase{gameType::Classic, true, "off", ""},
                                           ResultCase{gameType::Rational, true, "off", ""},
                                           ResultCase{gameType::Survival, false, "plusoff", "6"},
                                           ResultCase{gameType::Idealist, true, "plusoff", "time"},
                                           ResultCase{gameType::Idealist, false, "plusoff", ""}),
                         [](const auto& info) {
                           return getGameTypeString(info.param.mode) +
                                  (info.param.find ? "Found" : "NotFound");
                         });

TEST(WordPreview, TheBubbleGrowsByHalfItsWidthPerLetterAndShowsHangulInKorean) {
  GameStage stage;
  stage.signIn();
  stage.build();
  stage.startMatch(gameType::Classic);
  viGamePanelWordReview& preview = *stage.panels.wordReview;
  const float first = preview.getFirstWidth();
  ASSERT_EQ(first, 80);
  EXPECT_FALSE(preview.getNode()->isVisible());
  struct Case {
    std::string language;
    std::string path;
    std::string shown;
    float width;  // in designed widths
  };
  const std::vector<Case> cases = {
      {"EN", "FISH", "FISH", 3},
      {"EN", "CAT", "CAT", 2.5f},
      {"KO", "gksrmf", "한글", 2},
      {"KO", "rkqt", "값", 1.5f},
      {"EN", "ABCDEFGHIJ", "ABCDEFGHIJ", 6},
  };
  for (const Case& c : cases) {
    H::setLanguage(c.language);
    tavlo2::emit(tavlo2::ev::kPreviewWord, c.path);
    EXPECT_TRUE(preview.getNode()->isVisible()) << c.path;
    EXPECT_EQ(preview.getLabel()->getString(), c.shown);
    EXPECT_FLOAT_EQ(preview.getBubble()->getContentSize().width, c.width * first) << c.path;
    EXPECT_EQ(preview.getBubble()->getContentSize().height, 56);
    tavlo2::emit(tavlo2::ev::kPreviewWord, std::string());
    EXPECT_FALSE(preview.getNode()->isVisible()) << c.path;
  }
  H::setLanguage("EN");
}

}  // namespace
