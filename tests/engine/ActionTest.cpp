/*
 * Drives actions on a node by hand-fed time steps and checks the node's properties, the callbacks
 * fired and the number of actions left. Time goes from step() into the director's scheduler, which
 * advances the actions, and they write to the node. The scheduler belongs to a process-wide
 * director, while each test gets its own node. The tests cover single actions, easings, sequences
 * and repeats first, then stopping, pausing and the lifetime of nodes and actions.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ActionEase.h"
#include "engine/ActionManager.h"
#include "engine/CallFunc.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/Node.h"
#include "engine/Scheduler.h"
#include "tests/engine/CaseName.h"

using namespace engine;

namespace {

// Actions step through the director's scheduler, as in the game.
class ActionTest : public testing::Test {
 protected:
  // Actions advance only on a running node, so without this call no step would move it.
  void SetUp() override { node->onEnter(); }
  // Each frame is a separate scheduler update, so step(1.0f / 30, 29) accumulates rounding as 29
  // real frames do, unlike one step of 29/30.
  void step(float dt, int frames = 1) {
    for (int i = 0; i < frames; ++i) Director::getInstance()->getScheduler()->update(dt);
  }
  float x() const { return node->getPosition().x; }

  RefPtr<Node> node = Node::create();
};

TEST_F(ActionTest, IntervalActionsShowTheirProgress) {
  // After 0.5 of 2 seconds a quarter of the way is done, (25, 12.5); after 1.5 seconds three
  // quarters, x = 75.
  node->runAction(MoveTo::create(2.0f, {100, 50}));
  step(0.5f);
  EXPECT_FLOAT_EQ(x(), 25);
  EXPECT_FLOAT_EQ(node->getPosition().y, 12.5f);
  step(1.0f);
  EXPECT_FLOAT_EQ(x(), 75);
  step(5.0f);  // clamped at the end
  EXPECT_FLOAT_EQ(x(), 100);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// A thirtieth has no exact float value, so thirty of them need not add up to exactly 1. The action
// must still end on the thirtieth step, neither one frame early nor one late.
TEST_F(ActionTest, ThirtyStepsOfAThirtiethFinishAOneSecondAction) {
  node->runAction(MoveBy::create(1.0f, {30, 0}));
  step(1.0f / 30, 29);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
  step(1.0f / 30);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
  EXPECT_FLOAT_EQ(x(), 30);
}

// One row of the table. The test takes two steps of half a second, so the action from make has to
// last one second in total for atHalf and atEnd to fit. Being a function, make creates the action
// when the test runs, not when the table is registered.
struct PropertyCase {
  const char* name;
  std::function<RefPtr<FiniteTimeAction>()> make;
  std::function<void(Node&)> prepare;
  std::function<float(const Node&)> read;
  float atHalf;
  float atEnd;
};

class ActionProperties : public ActionTest, public testing::WithParamInterface<PropertyCase> {};

TEST_P(ActionProperties, HalfwayAndAtTheEnd) {
  const PropertyCase& c = GetParam();
  // The start state has to be set before the action runs, because relative actions such as MoveBy
  // build on it.
  c.prepare(*node);
  node->runAction(c.make());
  step(0.5f);
  EXPECT_NEAR(c.read(*node), c.atHalf, 1e-3) << c.name;
  step(0.5f);
  EXPECT_NEAR(c.read(*node), c.atEnd, 1e-3) << c.name;
}

// For rows that begin from a new node's own state: position 0, scale 1, rotation 0 and opacity
// 255.
auto none = [](Node&) {};
auto positionX = [](const Node& n) { return n.getPosition().x; };
auto scaleX = [](const Node& n) { return n.getScaleX(); };
auto scaleY = [](const Node& n) { return n.getScaleY(); };
auto rotation = [](const Node& n) { return n.getRotation(); };
// Converted to float so that opacity fits the same read signature as the other properties.
auto opacity = [](const Node& n) { return static_cast<float>(n.getOpacity()); };

// Some expected values need working out. Scale by starts at 0.5 and multiplies y by 4, so it ends
// at 2 and passes 1.25 halfway. Rotate to 350 from 10 turns by -20 instead of +340, so it passes 0
// and ends at -10, not at 350. Fade out is at 127.5 halfway, which is expected as 128. Fade to 55
// from 255 passes 155.
INSTANTIATE_TEST_SUITE_P(
    Table, ActionProperties,
    testing::Values(PropertyCase{"move by adds to the start",
                                 [] {
                                   return MoveBy::create(1, {10, 0});
                                 },
                                 [](Node& n) { n.setPosition(5, 0); }, positionX, 10, 15},
                    PropertyCase{"scale to", [] { return ScaleTo::create(1, 3); }, none, scaleX, 2, 3},
                    PropertyCase{"scale by multiplies", [] { return ScaleBy::create(1, 2, 4); },
                                 [](Node& n) { n.setScale(0.5f, 0.5f); }, scaleY, 1.25f, 2},
                    PropertyCase{"rotate by", [] { return RotateBy::create(1, 90); }, none, rotation, 45, 90},
                    PropertyCase{"rotate to turns the short way", [] { return RotateTo::create(1, 350); },
                                 [](Node& n) { n.setRotation(10); }, rotation, 0, -10},
                    PropertyCase{"fade out", [] { return FadeOut::create(1); }, none, opacity, 128, 0},
                    PropertyCase{"fade in", [] { return FadeIn::create(1); },
                                 [](Node& n) { n.setOpacity(0); }, opacity, 128, 255},
                    PropertyCase{"fade to", [] { return FadeTo::create(1, 55); }, none, opacity, 155, 55},
                    PropertyCase{"sine in is slow at first",
                                 [] {
                                   // The curve is 1 - cos(t * pi / 2), so at half time the node
                                   // has covered about 29.3 of 100.
                                   return EaseSineIn::create(MoveBy::create(1, {100, 0}));
                                 },
                                 none, positionX, static_cast<float>(100 * (1 - std::cos(M_PI / 4))), 100},
                    PropertyCase{"sine out is fast at first",
                                 [] {
                                   // The curve is sin(t * pi / 2), which gives about 70.7 of 100
                                   // at half time.
                                   return EaseSineOut::create(MoveBy::create(1, {100, 0}));
                                 },
                                 none, positionX, static_cast<float>(100 * std::sin(M_PI / 4)), 100},
                    PropertyCase{"sine in-out is symmetric",
                                 [] {
                                   return EaseSineInOut::create(MoveBy::create(1, {100, 0}));
                                 },
                                 none, positionX, 50, 100},
                    PropertyCase{"spawn runs together and lasts the longest",
                                 [] {
                                   // The move lasts only half a second, so x is already 10 at the
                                   // first check and has to stay there while the scaling goes on.
                                   return Spawn::create(MoveBy::create(0.5f, {10, 0}), ScaleTo::create(1, 2));
                                 },
                                 none, positionX, 10, 10}),
    [](const testing::TestParamInfo<PropertyCase>& info) {
      // Test names may hold only letters, digits and underscores, so "sine in-out is symmetric"
      // becomes sine_in_out_is_symmetric.
      return engine_testing::caseName(info.param.name);
    });

// At half time the in-out curve gives 50, the same as no easing at all, so only the quarter points
// show its shape: about 14.6 at 0.25 and 85.4 at 0.75.
TEST_F(ActionTest, EasingsKeepTheCurveWithinTheAction) {
  node->runAction(EaseSineInOut::create(MoveBy::create(1, {100, 0})));
  step(0.25f);
  EXPECT_NEAR(x(), 100 * (0.5 - 0.5 * std::cos(M_PI * 0.25)), 1e-3);
  step(0.5f);
  EXPECT_NEAR(x(), 100 * (0.5 - 0.5 * std::cos(M_PI * 0.75)), 1e-3);
}

TEST_F(ActionTest, ASequenceHandsTheLeftoverTimeToTheNextAction) {
  std::vector<std::string> log;
  // The parts last 1, 0, 1, 1 and 0 seconds, so the whole sequence ends at 3 seconds.
  node->runAction(Sequence::create(
      MoveBy::create(1, {10, 0}), CallFunc::create([&] { log.push_back("called"); }),
      MoveBy::create(1, {0, 10}), DelayTime::create(1), CallFunc::create([&] { log.push_back("done"); })));
  step(1.5f);
  // The first move ended exactly at its end, the call fired, the second move is halfway.
  EXPECT_FLOAT_EQ(x(), 10);
  EXPECT_FLOAT_EQ(node->getPosition().y, 5);
  EXPECT_EQ(log, std::vector<std::string>{"called"});
  step(0.5f);
  EXPECT_FLOAT_EQ(node->getPosition().y, 10);
  EXPECT_EQ(log, std::vector<std::string>{"called"});
  // The total is now 2.999 seconds, so the delay is still running and "done" must wait.
  step(0.999f);
  EXPECT_EQ(log, std::vector<std::string>{"called"});
  // This brings the total to 3 seconds; the delay ends and the call after it fires within the same
  // step.
  step(0.001f);
  EXPECT_EQ(log, (std::vector<std::string>{"called", "done"}));
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// One step of 100 seconds covers a sequence of 2 seconds. Each call must still see the node where
// the move before it ended, so the second reads 40 and not the final 80.
TEST_F(ActionTest, OneHugeStepRunsAWholeSequenceInOrder) {
  std::vector<std::string> log;
  node->runAction(Sequence::create(
      CallFunc::create([&] { log.push_back("first at " + std::to_string(x())); }), MoveTo::create(1, {40, 0}),
      CallFunc::create([&] { log.push_back("second at " + std::to_string(x())); }),
      MoveTo::create(1, {80, 0})));
  step(100.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"first at 0.000000", "second at 40.000000"}));
  EXPECT_FLOAT_EQ(x(), 80);
}

TEST_F(ActionTest, RepeatRunsTheGivenNumberOfCycles) {
  int calls = 0;
  node->runAction(
      Repeat::create(Sequence::create(MoveBy::create(1, {10, 0}), CallFunc::create([&] { ++calls; })), 3));
  // One full cycle brings x to 10 and fires the call; the left-over half second takes the second
  // cycle to 15.
  step(1.5f);
  EXPECT_FLOAT_EQ(x(), 15);
  EXPECT_EQ(calls, 1);
  // Far more time than the remaining cycles need: the count stops at 3 and the rest of the time is
  // dropped.
  step(10.0f);
  EXPECT_FLOAT_EQ(x(), 30);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, RepeatForeverCarriesTheLeftoverIntoTheNextCycle) {
  int cycles = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(1, {10, 0}), CallFunc::create([&] { ++cycles; }))));
  // Two full cycles give 20, and the remaining half second adds 5 from the third.
  step(2.5f);
  EXPECT_EQ(cycles, 2);
  EXPECT_FLOAT_EQ(x(), 25);
  step(0.5f);
  EXPECT_EQ(cycles, 3);
  EXPECT_FLOAT_EQ(x(), 30);
  EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTest, AStepThatIsNotAFiniteTimeIsNoTimeAtAll) {
  int cycles = 0;
  node->runAction(RepeatForever::create(
      Sequence::create(MoveBy::create(1, {10, 0}), CallFunc::create([&] { ++cycles; }))));
  // An endless step would otherwise run endless cycles within one frame.
  step(INFINITY);
  step(NAN);
  step(-1.0f);
  EXPECT_EQ(cycles, 0);
  EXPECT_FLOAT_EQ(x(), 0);
  // A normal step still completes exactly one cycle, which shows that the three odd steps left
  // nothing behind in the elapsed time. A NaN added to it would have stayed there for good.
  step(1.0f);
  EXPECT_EQ(cycles, 1);
}

TEST_F(ActionTest, StoppingByTagAndAll) {
  // The test keeps its own reference, so the action's target can still be read after the node has
  // let go of it.
  auto tagged = MoveBy::create(1, {10, 0});
  tagged->setTag(4);
  node->runAction(tagged);
  node->runAction(RotateBy::create(1, 90));
  EXPECT_EQ(node->getActionByTag(4), tagged.get());
  node->stopActionByTag(4);
  EXPECT_EQ(node->getActionByTag(4), nullptr);
  EXPECT_EQ(tagged->getTarget(), nullptr);
  step(0.5f);
  EXPECT_FLOAT_EQ(x(), 0);
  // Only the tagged move was stopped; the rotation beside it goes on.
  EXPECT_FLOAT_EQ(node->getRotation(), 45);
  node->stopAllActions();
  step(0.5f);
  // Stopping leaves the property where it was, neither put back to 0 nor moved on to 90.
  EXPECT_FLOAT_EQ(node->getRotation(), 45);
}

// Time that passes before onEnter is not saved up: after two steps of half a second x is 5, not
// 10.
TEST_F(ActionTest, ActionsWaitWhileTheNodeIsNotRunningAndStopWithCleanup) {
  auto idle = Node::create();
  idle->runAction(MoveBy::create(1, {10, 0}));
  step(0.5f);
  EXPECT_FLOAT_EQ(idle->getPosition().x, 0);
  idle->onEnter();
  step(0.5f);
  EXPECT_FLOAT_EQ(idle->getPosition().x, 5);
  idle->cleanup();
  EXPECT_EQ(idle->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, ACalledFunctionMayRemoveItsOwnNode) {
  auto parent = Node::create();
  parent->onEnter();
  auto child = Node::create();
  parent->addChild(child.get());
  Node* raw = child.get();
  child.reset();  // the parent holds the last reference
  bool after = false;
  // The lambda captures a plain pointer, since a RefPtr would keep the node alive through its own
  // action. Both calls take no time and would normally fire in one step, but the first destroys
  // the node, so the second must not run.
  raw->runAction(Sequence::create(CallFunc::create([raw] { raw->removeFromParent(); }),
                                  CallFunc::create([&] { after = true; })));
  step(0.1f);  // clean under AddressSanitizer: the node dies after its actions stopped
  EXPECT_EQ(parent->getChildrenCount(), 0u);
  EXPECT_FALSE(after);
}

TEST_F(ActionTest, AnActionRunDuringAFrameStartsInTheNextOne) {
  // The move is added while the frame is being processed and gets none of that frame's half
  // second, so x stays 0 until the next step.
  node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1, {10, 0})); }));
  step(0.5f);
  EXPECT_FLOAT_EQ(x(), 0);
  step(0.5f);
  EXPECT_FLOAT_EQ(x(), 5);
}

// The action outlives its node here. The node only exits and is never cleaned up explicitly, so
// its destruction has to detach the action; otherwise the last step would move a node that is
// gone.
TEST_F(ActionTest, ADestroyedNodeTakesItsActionsAlong) {
  RefPtr<Action> action = MoveBy::create(1, {1, 0});
  {
    auto doomed = Node::create();
    doomed->onEnter();
    doomed->runAction(action);
    doomed->onExit();
  }
  EXPECT_EQ(action->getTarget(), nullptr);
  step(0.5f);
}

}  // namespace
