// The countdown screen's timer over the timer layout the game screen uses too: the mode's
// look and ring, the pulse of the last ten seconds, rises that jump and falls that glide.
#include "screens/match/countdown/viCountdownTimer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/HLayout.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "match/GameManager.h"
#include "tests/support/ScreenBench.h"
#include "ui/QenUILabel.h"
#include "ui/TimelineAccess.h"

namespace {

using testing_support::BenchOptions;
using testing_support::ScreenBench;

// Tag of the timer's node inside the "countdown_stage" layout.
constexpr int kTimerTag = 500;

// Points the bench at the test's own layout folder, where the timer stands alone without a
// countdown screen around it.
BenchOptions stageOptions() {
  BenchOptions options;
  options.layoutFolders = {std::string(TAVLO_TEST_DATA_DIR) + "/screens/match/countdown/layouts"};
  return options;
}

// Returns a plain pointer into the loaded layout; both tests hold the scene in a RefPtr for as
// long as they use it.
engine::Node* loadStage(const engine::RefPtr<engine::Scene>& scene) {
  return H::readFile("countdown_stage", scene.get())->getChildByTag(kTimerTag);
}

// The look is the name of a timeline and the ring a tag in the layout; Survival's look is called
// "survivor".
struct ModeCase {
  gameType mode;
  std::string look;
  int ringTag;
};

class CountdownTimer : public ::testing::TestWithParam<ModeCase> {};

// The layout holds a ring picture for each of the four modes, and only the one of the current mode
// may be turned into a ring.
TEST_P(CountdownTimer, ItTakesTheModesLookAndRingAndHidesTheOtherRings) {
  const ModeCase c = GetParam();
  ScreenBench bench(stageOptions());
  // The mode is not passed to the timer, so it has to be set on the manager before createWithNode.
  GameManager::getInstance()->setGameType(c.mode);
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::Node* node = loadStage(scene);
  // Read beforehand, because creating the timer takes the picture out of the node and its place
  // could not be looked up afterwards.
  const engine::Vec2 picturePlace = node->getChildByTag(c.ringTag)->getPosition();
  engine::RefPtr<viCountdownTimer> timer = viCountdownTimer::createWithNode(node);
  // GoogleTest evaluates the streamed message only on failure, so front() is not called on an
  // empty list.
  ASSERT_TRUE(timer->bindingFaults().empty()) << timer->bindingFaults().front();
  bench.present(scene);
  EXPECT_EQ(node->getChildByTag(c.ringTag), nullptr);  // the picture became the ring
  for (int tag = 101; tag <= 104; ++tag) {
    if (tag == c.ringTag) continue;
    ASSERT_NE(node->getChildByTag(tag), nullptr) << tag;
    EXPECT_FALSE(node->getChildByTag(tag)->isVisible()) << tag;
  }
  ASSERT_NE(timer->getRing(), nullptr);
  EXPECT_EQ(timer->getRing()->getPosition(), picturePlace);
  EXPECT_TRUE(timer->getRing()->isReverseDirection());
  bench.step(0.5);
  EXPECT_EQ(tavlo2::timeline::lastCompleted(node->getChildByTag(viCountdownTimer::kLookTag)), c.look);
  // 42.7 tells cutting from rounding: the label must read 42, not 43.
  timer->setTime(42.7, 60, 0);
  bench.step(0.2);
  EXPECT_EQ(timer->getTimeLabel()->getString(), "42");
  bench.screenshot(std::string("countdown-") + c.look, {{"1982/500/201"}});
}

INSTANTIATE_TEST_SUITE_P(Modes, CountdownTimer,
                         ::testing::Values(ModeCase{gameType::Classic, "classic", 101},
                                           ModeCase{gameType::Rational, "rational", 102},
                                           ModeCase{gameType::Idealist, "idealist", 103},
                                           ModeCase{gameType::Survival, "survivor", 104}),
                         [](const auto& info) { return info.param.look; });

// Runs the steps on one timer in order, since each starts from the share the step before it left
// behind.
TEST(CountdownTimerRing, RisesJumpFallsGlideAndTheLastTenSecondsPulse) {
  ScreenBench bench(stageOptions());
  GameManager::getInstance()->setGameType(gameType::Classic);
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::Node* node = loadStage(scene);
  engine::RefPtr<viCountdownTimer> timer = viCountdownTimer::createWithNode(node);
  bench.present(scene);
  engine::ProgressTimer* ring = timer->getRing();
  struct Step {
    double time;
    int kind;
    float from;  // where the ring glides from
    float to;
    const char* timeline;
  };
  // b = time / full × 100 − 1, 0 below 0.5; a b above the last share is where the ring
  // starts, so rises show at once.
  const std::vector<Step> steps = {{30, 0, 100, 49, "counting"},
                                   {15, 1, 49, 24, "counting"},
                                   {10.5, 1, 24, 16.5f, "pulse"},
                                   {50, 1, 82.333336f, 82.333336f, "counting"},
                                   {0.5, 1, 82.333336f, 0, "pulse"}};
  for (const Step& s : steps) {
    timer->setTime(s.time, 60, s.kind);
    EXPECT_EQ(timer->runningAnimation(), s.timeline) << s.time;
    for (int frame = 1; frame <= 3; ++frame) {
      bench.frame();
      // The part of the sweep covered after this many frames at 30 a second, held at 1 once the
      // sweep is over.
      const float progress = std::min(1.0f, static_cast<float>(frame) / 30.0f / viCountdownTimer::kSweep);
      EXPECT_NEAR(ring->getPercentage(), s.from + (s.to - s.from) * progress, 1e-3)
          << s.time << " frame " << frame;
    }
    // This is the target, set at once by setTime, and the next row starts from it whether or not
    // three frames were enough to finish the glide.
    EXPECT_FLOAT_EQ(timer->getLastPercent(), s.to);
  }
}

}  // namespace
