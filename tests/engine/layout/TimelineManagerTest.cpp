// The timeline player over real layouts, stepped frame by frame through the director.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/LayerColor.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"
#include "tests/engine/layout/ReaderFixture.h"

namespace layout_test {
namespace {

using engine::Node;
using engine::Vec2;

class TimelineManagerTest : public ReaderFixture {
 protected:
  // The base has to run first, as show needs its search paths and scene. A layout that fails to
  // load ends the setup before box is looked up in a null root.
  void SetUp() override {
    ReaderFixture::SetUp();
    root = show("timelines");
    ASSERT_TRUE(root);
    box = child(root.get(), 1);
  }
  // Looked up anew through root on each call, so root must still be set; after a test drops it,
  // this throws.
  engine::layout::TimelineManager& manager() { return timelines(root.get()); }

  engine::RefPtr<Node> root;
  Node* box = nullptr;
};

TEST_F(TimelineManagerTest, ListsTimelinesWithNamesAndIdsInFileOrder) {
  std::vector<std::pair<std::string, int>> listed;
  for (const auto& info : manager().getTimelines()) listed.emplace_back(info.name, info.id);
  const std::vector<std::pair<std::string, int>> expected = {
      {"move", 5},  {"fade", 7},  {"chainA", 8},    {"chainB", 9},   {"loop", 10},
      {"twin", 11}, {"twin", 12}, {"switches", 13}, {"instant", 14},
  };
  EXPECT_EQ(listed, expected);
}

// Matching is exact and minds the case, so "Move" and "mov" both give -1. Two timelines share the
// name "twin", and the first in file order, 11, answers for it.
TEST_F(TimelineManagerTest, LookupByNameGivesTheFirstExactMatchOrMinusOne) {
  const struct {
    std::string name;
    int id;
  } cases[] = {{"move", 5}, {"twin", 11}, {"chainB", 9}, {"Move", -1}, {"mov", -1}, {"", -1}, {"outro", -1}};
  for (const auto& c : cases) EXPECT_EQ(manager().getTimelineId(c.name), c.id) << c.name;
  EXPECT_TRUE(manager().hasTimeline("fade"));
  EXPECT_FALSE(manager().hasTimeline("reintro"));
  EXPECT_FLOAT_EQ(manager().getTimelineDuration("twin"), 0.25f);
  EXPECT_FLOAT_EQ(manager().getTimelineDuration("move"), 1.0f) << "the last keyframe sets the duration";
}

// The move goes from 0,0 to 100,50 in one second. Its start is applied inside runTimeline,
// replacing the 40,40 set before. At 0.25 s the box is at 25,12.5 and at 0.75 s at x 75. The third
// frame reaches 1.25 s and is held at the end instead of running past it.
TEST_F(TimelineManagerTest, RunByNameShowsTimeZeroAtOnceAndInterpolatesPerFrame) {
  box->setPosition(40, 40);
  ASSERT_TRUE(manager().runTimeline("move"));
  EXPECT_EQ(box->getPosition(), Vec2(0, 0)) << "the first frame of a timeline shows at once";
  EXPECT_EQ(manager().getRunningTimelineName(), "move");
  EXPECT_EQ(manager().getRunningTimelineId(), 5);
  frame(0.25);
  EXPECT_FLOAT_EQ(box->getPosition().x, 25);
  EXPECT_FLOAT_EQ(box->getPosition().y, 12.5f);
  frame(0.5);
  EXPECT_FLOAT_EQ(box->getPosition().x, 75);
  frame(0.5);
  EXPECT_EQ(box->getPosition(), Vec2(100, 50)) << "a late frame lands on the end values";
  EXPECT_EQ(manager().getRunningTimelineName(), "");
  EXPECT_EQ(manager().getRunningTimelineId(), -1);
  EXPECT_EQ(manager().getLastCompletedTimelineName(), "move");
}

TEST_F(TimelineManagerTest, RunByIdAndUnknownTimelinesChangeNothing) {
  ASSERT_TRUE(manager().runTimeline(7));
  EXPECT_EQ(manager().getRunningTimelineName(), "fade");
  // The ids have gaps: 6 lies between 5 and 7 but belongs to no timeline.
  EXPECT_FALSE(manager().runTimeline(6));
  EXPECT_FALSE(manager().runTimeline("nothing"));
  EXPECT_EQ(manager().getRunningTimelineName(), "fade") << "a failed run leaves the running one";
}

TEST_F(TimelineManagerTest, EasingShapesTheSegment) {
  ASSERT_TRUE(manager().runTimeline("fade"));
  // The fade lasts 0.5 s, so this is its halfway point. Linear fading would give 155 here.
  frame(0.25);
  // quadIn at half time: 0.25 of the way from 255 to 55.
  EXPECT_EQ(box->getOpacity(), 205);
}

// 1/30 has no exact binary form, so thirty steps may add up to slightly less than one second.
// Completion must still come on frame 30, neither a frame late nor already on frame 29.
TEST_F(TimelineManagerTest, ThirtyFramesAtThirtyPerSecondCompleteAOneSecondTimeline) {
  int completions = 0;
  manager().setCompletionCallback([&] { ++completions; });
  ASSERT_TRUE(manager().runTimeline("move"));
  frames(29, 1.0 / 30);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(manager().getRunningTimelineName(), "move");
  frame(1.0 / 30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(box->getPosition(), Vec2(100, 50));
}

// Records what the manager reports while the callback runs. It is registered by address, so it has
// to outlive its registration.
struct CallbackTarget {
  explicit CallbackTarget(engine::layout::TimelineManager& m) : manager(m) {}
  void completed() { seen.push_back(manager.getLastCompletedTimelineName()); }
  void other() { seen.push_back("other"); }
  engine::layout::TimelineManager& manager;
  std::vector<std::string> seen;
};

TEST_F(TimelineManagerTest, TheMemberCallbackReadsTheLastCompletedNameAndALaterOneReplacesIt) {
  CallbackTarget target(manager());
  manager().setCompletionCallback(&target, &CallbackTarget::completed);
  ASSERT_TRUE(manager().runTimeline("twin"));
  frame(0.25);
  manager().setCompletionCallback(&target, &CallbackTarget::other);
  ASSERT_TRUE(manager().runTimeline("fade"));
  frame(0.5);
  // A null callback removes the registered one. The third completion is therefore not in seen, yet
  // the manager still updates the last completed name.
  manager().setCompletionCallback(nullptr);
  ASSERT_TRUE(manager().runTimeline("twin"));
  frame(0.25);
  EXPECT_EQ(target.seen, (std::vector<std::string>{"twin", "other"}));
  EXPECT_EQ(manager().getLastCompletedTimelineName(), "twin");
}

// Starting another timeline drops the running one without a callback. The fade does not touch the
// position, so the box keeps the x of 50 that move had reached after half a second.
TEST_F(TimelineManagerTest, AReplacedTimelineDoesNotComplete) {
  std::vector<std::string> completed;
  manager().setCompletionCallback([&] { completed.push_back(manager().getLastCompletedTimelineName()); });
  ASSERT_TRUE(manager().runTimeline("move"));
  frame(0.5);
  ASSERT_TRUE(manager().runTimeline("fade"));
  frame(0.5);
  EXPECT_EQ(completed, std::vector<std::string>{"fade"});
  EXPECT_FLOAT_EQ(box->getPosition().x, 50) << "move stopped where it was replaced";
}

// Within one frame the finished name is stored, the running one is cleared, the callback is
// called, and then the next timeline starts. That is why the callback sees an empty running name
// while the caller already finds chainB. ChainB turns from 90 to 180 in 0.5 s, so it stands at 135
// halfway.
TEST_F(TimelineManagerTest, NextChainsAndTheCallbackRunsBetween) {
  std::vector<std::string> events;
  manager().setCompletionCallback([&] {
    events.push_back(manager().getLastCompletedTimelineName() + " done, running '" +
                     manager().getRunningTimelineName() + "'");
  });
  ASSERT_TRUE(manager().runTimeline("chainA"));
  frame(0.25);
  EXPECT_EQ(manager().getRunningTimelineName(), "chainB");
  EXPECT_FLOAT_EQ(box->getRotation(), 90);
  frame(0.25);
  EXPECT_FLOAT_EQ(box->getRotation(), 135);
  frame(0.25);
  EXPECT_EQ(events, (std::vector<std::string>{"chainA done, running ''", "chainB done, running ''"}));
  EXPECT_FLOAT_EQ(box->getRotation(), 180);
}

// The chain gives way when the callback has already started something: chainB would otherwise
// follow chainA here.
TEST_F(TimelineManagerTest, ACallbackThatStartsATimelineOverridesTheChain) {
  manager().setCompletionCallback([&] {
    if (manager().getLastCompletedTimelineName() == "chainA") manager().runTimeline("move");
  });
  ASSERT_TRUE(manager().runTimeline("chainA"));
  frame(0.25);
  EXPECT_EQ(manager().getRunningTimelineName(), "move");
}

// One round takes 0.25 s, so the dial shows 50 after 0.125 s. Eight such frames make one second
// and four rounds. The step of 0.125 is exact in binary, so no rounding shifts a round into
// another frame.
TEST_F(TimelineManagerTest, ATimelineNamingItselfLoopsAndCompletesEachRound) {
  auto* dial = dynamic_cast<engine::ProgressTimer*>(child(root.get(), 2));
  ASSERT_NE(dial, nullptr);
  int rounds = 0;
  manager().setCompletionCallback([&] { ++rounds; });
  ASSERT_TRUE(manager().runTimeline("loop"));
  frame(0.125);
  EXPECT_FLOAT_EQ(dial->getPercentage(), 50);
  for (int i = 0; i < 7; ++i) frame(0.125);
  EXPECT_EQ(rounds, 4);
  EXPECT_EQ(manager().getRunningTimelineName(), "loop");
  // Stopping is not completing: the callback is not called, and the loop does not start again.
  manager().stopTimeline();
  frame(0.125);
  EXPECT_EQ(rounds, 4);
  EXPECT_EQ(manager().getRunningTimelineName(), "");
}

TEST_F(TimelineManagerTest, AZeroLengthTimelineCompletesOnTheNextFrame) {
  int completions = 0;
  manager().setCompletionCallback([&] { ++completions; });
  ASSERT_TRUE(manager().runTimeline("instant"));
  // A caller can therefore finish its own work after runTimeline before the callback arrives, even
  // for a timeline without length.
  EXPECT_EQ(completions, 0) << "never from inside runTimeline";
  frame(1.0 / 30);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(manager().getLastCompletedTimelineName(), "instant");
}

// Visibility and picture hold their old value until the next keyframe is reached. At 0.25 s the
// picture is still a.png and visible, and at 0.5 s both change at once. Scale, colour and size
// move between keyframes instead.
TEST_F(TimelineManagerTest, SwitchedPropertiesChangeAtKeyframesAndOthersInterpolate) {
  auto* pic = dynamic_cast<engine::Sprite*>(child(root.get(), 3));
  ASSERT_NE(pic, nullptr);
  ASSERT_TRUE(manager().runTimeline("switches"));
  EXPECT_TRUE(pic->isVisible());
  EXPECT_FLOAT_EQ(box->getScaleY(), 2) << "before its first keyframe a track holds that value";
  frame(0.25);
  EXPECT_TRUE(pic->isVisible());
  EXPECT_EQ(pic->getImageName(), "a.png");
  EXPECT_EQ(box->getColor(), (engine::Color3B{50, 25, 13}));
  frame(0.25);
  EXPECT_FALSE(pic->isVisible());
  EXPECT_EQ(pic->getImageName(), "b.png");
  frame(0.25);
  EXPECT_FLOAT_EQ(box->getScaleX(), 2);
  EXPECT_FLOAT_EQ(box->getScaleY(), 2.5f);
  EXPECT_EQ(root->getContentSize(), (engine::Size{175, 250}));
  frame(0.25);
  EXPECT_TRUE(pic->isVisible());
}

// Time spent outside the scene is not counted: of the two half seconds only the second moves the
// box, to 50 and not 100. The root is removed with false, and the timeline goes on from where it
// was once the root is back.
TEST_F(TimelineManagerTest, TimelinesPauseWithTheirRootOutsideTheRunningScene) {
  ASSERT_TRUE(manager().runTimeline("move"));
  root->removeFromParent(false);
  frame(0.5);
  EXPECT_EQ(box->getPosition(), Vec2(0, 0));
  scene_->addChild(root.get());
  frame(0.5);
  EXPECT_FLOAT_EQ(box->getPosition().x, 50);
}

TEST_F(TimelineManagerTest, MovingAnimationsRebindsTheTracksToTheNewNode) {
  EXPECT_EQ(manager().countTracks(box), 6u);
  auto replacement = engine::LayerColor::create(engine::Color3B{0, 0, 255}, 255, {10, 10});
  root->addChild(replacement.get());
  manager().moveAnimations(box, replacement.get());
  EXPECT_EQ(manager().countTracks(box), 0u);
  EXPECT_EQ(manager().countTracks(replacement.get()), 6u);

  // The old node may go: the manager no longer needs it.
  engine::RefPtr<Node> old(box);
  box->removeFromParent();
  box = nullptr;
  // The one reference left is old itself, so neither the tree nor the manager still holds the
  // node.
  EXPECT_EQ(old->getReferenceCount(), 1u);
  old = nullptr;

  ASSERT_TRUE(manager().runTimeline("move"));
  frame(0.5);
  EXPECT_FLOAT_EQ(replacement->getPosition().x, 50);
  // A null source and a move onto the same node must both leave the six tracks as they are.
  manager().moveAnimations(nullptr, replacement.get());
  manager().moveAnimations(replacement.get(), replacement.get());
  EXPECT_EQ(manager().countTracks(replacement.get()), 6u);
}

// The callback gives up the tree and the test's reference to it while the manager is still inside
// its own step, with chainB due next. The manager must get through the rest of that step, and the
// second frame checks that the scheduler can go on without the tree.
TEST_F(TimelineManagerTest, ACallbackMayDropTheWholeTree) {
  bool called = false;
  manager().setCompletionCallback([&] {
    called = true;
    root->removeFromParent();
    root = nullptr;
  });
  ASSERT_TRUE(timelines(root.get()).runTimeline("chainA"));
  frame(0.25);
  frame(0.25);
  EXPECT_TRUE(called);
  EXPECT_EQ(scene_->getChildrenCount(), 0u);
}

}  // namespace
}  // namespace layout_test
