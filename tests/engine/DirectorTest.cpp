/*
 * Runs the director frame by frame and checks scene switching, the order of work within a frame,
 * screen geometry, the clock-driven loop and the process reset. Scenes that log their enter, exit
 * and cleanup calls show what a switch did: a request is only noted when made, and the next
 * mainLoop carries it out. The director is one object for the whole process, so each test ends
 * with a reset that gives the next one a fresh start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RecordingRenderer.h"
#include "engine/ActionManager.h"
#include "engine/AutoreleasePool.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/IntervalActions.h"
#include "engine/MainThread.h"
#include "engine/ProcessReset.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"

using engine::Director;
using engine::RefPtr;
using engine::Scene;
using engine::Size;
using engine::Vec2;

namespace {

constexpr double kFrame = 1.0 / 30;

// Records its life cycle in a log owned by the test, which must outlive the scene because only a
// reference is kept. Enter is logged after the base class has done its part, exit and cleanup
// before it.
class LoggingScene : public Scene {
 public:
  static RefPtr<LoggingScene> create(std::string name, std::vector<std::string>& log) {
    return RefPtr<LoggingScene>::adopt(new LoggingScene(std::move(name), log));
  }
  void onEnter() override {
    Scene::onEnter();
    log_.push_back("enter " + getName());
  }
  void onExit() override {
    log_.push_back("exit " + getName());
    Scene::onExit();
  }
  void cleanup() override {
    log_.push_back("cleanup " + getName());
    Scene::cleanup();
  }

 private:
  LoggingScene(std::string name, std::vector<std::string>& log) : log_(log) { setName(std::move(name)); }
  std::vector<std::string>& log_;
};

class DirectorTest : public testing::Test {
 protected:
  // Scenes still on the stack log into this fixture while the reset tears them down.
  void TearDown() override { engine::resetProcessState(); }

  RefPtr<LoggingScene> scene(const std::string& name) { return LoggingScene::create(name, log); }
  // The log of one frame.
  std::vector<std::string> frame() {
    // Emptied first, so the result holds only what this frame caused.
    log.clear();
    director->mainLoop(kFrame);
    return log;
  }
  std::string running() const {
    return director->getRunningScene() ? director->getRunningScene()->getName() : "(none)";
  }

  Director* director = Director::getInstance();
  std::vector<std::string> log;
};

using Log = std::vector<std::string>;

TEST_F(DirectorTest, SceneSwitchesTakeEffectAtTheNextFrame) {
  auto a = scene("a");
  EXPECT_TRUE(director->runWithScene(a));
  // The call was accepted, but no scene runs until the next frame.
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_TRUE(director->isSceneSwitchPending());
  EXPECT_EQ(frame(), Log{"enter a"});
  EXPECT_EQ(running(), "a");
  // Only the first scene may start this way; with one running the call is refused, and the
  // following frame changes nothing.
  EXPECT_FALSE(director->runWithScene(scene("b")));
  EXPECT_EQ(frame(), Log{});
}

TEST_F(DirectorTest, PushPopReplaceAndPopToRootInOrder) {
  // The stack goes a, then a b, a b c, a b d, a b, a b e and back to a. A scene that is covered
  // only exits, while one that leaves the stack is cleaned up too.
  auto a = scene("a"), b = scene("b"), c = scene("c"), d = scene("d"), e = scene("e");
  director->runWithScene(a);
  frame();

  director->pushScene(b);
  EXPECT_EQ(frame(), (Log{"exit a", "enter b"}));  // a is covered, not cleaned up
  director->pushScene(c);
  EXPECT_EQ(frame(), (Log{"exit b", "enter c"}));
  EXPECT_EQ(director->getSceneCount(), 3u);

  director->replaceScene(d);
  // The replaced scene exits and is cleaned up before the new one enters, and the stack keeps its
  // height.
  EXPECT_EQ(frame(), (Log{"exit c", "cleanup c", "enter d"}));
  EXPECT_EQ(director->getSceneCount(), 3u);

  director->popScene();
  EXPECT_EQ(frame(), (Log{"exit d", "cleanup d", "enter b"}));
  EXPECT_EQ(running(), "b");

  director->pushScene(e);
  frame();
  director->popToRootScene();
  // e was running; b was covered below it: both leave the stack.
  EXPECT_EQ(frame(), (Log{"exit e", "cleanup e", "enter a", "cleanup b"}));
  EXPECT_EQ(director->getSceneCount(), 1u);
  EXPECT_EQ(running(), "a");
}

TEST_F(DirectorTest, SwitchesWithinOneFrameCollapse) {
  auto a = scene("a"), b = scene("b"), c = scene("c");
  director->runWithScene(a);
  frame();
  director->pushScene(b);
  director->popScene();  // b never showed
  // The running scene stays the same, so a neither exits nor enters. b still gets its cleanup,
  // although it never entered.
  EXPECT_EQ(frame(), Log{"cleanup b"});
  EXPECT_EQ(running(), "a");

  // Again b is gone before the frame: c goes straight on top of a, and b is cleaned up without an
  // enter or exit.
  director->pushScene(b);
  director->replaceScene(c);
  EXPECT_EQ(frame(), (Log{"exit a", "enter c", "cleanup b"}));
  EXPECT_EQ(director->getSceneCount(), 2u);
}

TEST_F(DirectorTest, PoppingTheLastSceneEndsTheLoop) {
  auto a = scene("a");
  director->runWithScene(a);
  frame();
  director->popScene();
  EXPECT_EQ(frame(), (Log{"exit a", "cleanup a"}));
  EXPECT_TRUE(director->isEnded());
  EXPECT_EQ(director->getRunningScene(), nullptr);
  const auto frames = director->getTotalFrames();
  // Once ended, the loop no longer counts frames.
  director->mainLoop(kFrame);
  EXPECT_EQ(director->getTotalFrames(), frames);
}

TEST_F(DirectorTest, EndTearsEverySceneDown) {
  auto a = scene("a"), b = scene("b");
  director->runWithScene(a);
  frame();
  director->pushScene(b);
  frame();
  director->end();
  // Teardown goes from the top down. Covered by b, a has already exited and gets only its cleanup.
  EXPECT_EQ(frame(), (Log{"exit b", "cleanup b", "cleanup a"}));
  EXPECT_TRUE(director->isEnded());
}

TEST_F(DirectorTest, AFrameDrainsTheQueueThenRunsJobsThenDrawsThenDrainsThePool) {
  engine_test::RecordingRenderer renderer;
  director->setRenderer(&renderer);
  auto a = scene("a");
  director->runWithScene(a);
  std::vector<std::string> order;
  // Scheduled before the scene has entered; the job still fires in the first frame, because the
  // switch comes before the jobs.
  a->schedule(
      [&](float) { order.push_back("job sees " + std::to_string(renderer.frames) + " frames drawn"); }, 0,
      "job");
  engine::postToMainThread([&] { order.push_back("posted task"); });
  auto garbage = engine::Node::create();
  // The pool gives up one reference when it drains. The extra retain pays for it, so the count is
  // back at 1 after the frame and the object survives to be checked.
  garbage->retain();
  garbage->autorelease();
  ASSERT_TRUE(engine::AutoreleasePool::current().contains(garbage.get()));

  director->mainLoop(kFrame);
  // Zero drawn frames seen by the job prove that jobs run before drawing.
  EXPECT_EQ(order, (std::vector<std::string>{"posted task", "job sees 0 frames drawn"}));
  EXPECT_EQ(renderer.frames, 1);
  EXPECT_FALSE(engine::AutoreleasePool::current().contains(garbage.get()));
  EXPECT_EQ(garbage->getReferenceCount(), 1u);
  EXPECT_NEAR(director->getTotalTime(), kFrame, 1e-9);
}

TEST_F(DirectorTest, TheOverlayIsDrawnAboveTheRunningScene) {
  engine_test::RecordingRenderer renderer;
  director->setRenderer(&renderer);
  auto a = scene("a");
  // Even a high z order of 100 must not lift a node of the scene above the overlay.
  a->addChild(engine_test::NamedBox::create("in scene").get(), 100);
  director->runWithScene(a);
  auto overlay = engine_test::NamedBox::create("overlay");
  director->setNotificationNode(overlay);
  // Unlike a scene, the overlay enters at once, without waiting for a frame.
  EXPECT_TRUE(overlay->isRunning());
  director->mainLoop(kFrame);
  EXPECT_EQ(renderer.names(), (std::vector<std::string>{"in scene", "overlay"}));

  auto replacement = engine::Node::create();
  director->setNotificationNode(replacement);
  EXPECT_FALSE(overlay->isRunning());
}

TEST_F(DirectorTest, ActionsRunThroughTheMainLoopAndPauseWithTheirScene) {
  auto a = scene("a"), b = scene("b");
  auto mover = engine::Node::create();
  a->addChild(mover.get());
  director->runWithScene(a);
  frame();
  // The move starts only after the first frame has made the scene run. It takes one second, so
  // half a second gives 15 of 30.
  mover->runAction(engine::MoveBy::create(1.0f, {30, 0}));
  director->mainLoop(0.5);
  EXPECT_NEAR(mover->getPosition().x, 15, 1e-4);
  director->pushScene(b);
  director->mainLoop(0.5);  // a exits at the start of this frame: its actions pause
  EXPECT_NEAR(mover->getPosition().x, 15, 1e-4);
  director->popScene();
  // The scene enters again at the start of this frame, so the same half second already counts and
  // completes the move.
  director->mainLoop(0.5);
  EXPECT_NEAR(mover->getPosition().x, 30, 1e-4);
}

TEST_F(DirectorTest, ScreenGeometryDefaultsAndConversions) {
  EXPECT_EQ(director->getWinSize(), (Size{640, 960}));
  EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 30);
  EXPECT_EQ(Scene::create()->getContentSize(), (Size{640, 960}));

  // A window twice as wide as the design's proportion: bars left and right.
  director->setFrameSize({1280 * 2, 960 * 2});
  EXPECT_FLOAT_EQ(director->getFrameScale(), 2);
  const Vec2 topLeftOfDesign = director->convertFrameToDesign({640, 0});
  EXPECT_NEAR(topLeftOfDesign.x, 0, 1e-3);
  EXPECT_NEAR(topLeftOfDesign.y, 960, 1e-3);
  const Vec2 centre = director->convertFrameToDesign({1280, 960});
  EXPECT_NEAR(centre.x, 320, 1e-3);
  EXPECT_NEAR(centre.y, 480, 1e-3);
  // There and back again must give the same point, bars and flipped axis included.
  const Vec2 back = director->convertDesignToFrame({100, 200});
  const Vec2 again = director->convertFrameToDesign(back);
  EXPECT_NEAR(again.x, 100, 1e-3);
  EXPECT_NEAR(again.y, 200, 1e-3);

  // A size with a zero side would leave no usable scale, so the earlier size stays.
  director->setFrameSize({0, 100});  // ignored
  EXPECT_EQ(director->getFrameSize(), (Size{2560, 1920}));
}

TEST_F(DirectorTest, TheRealClockDriverStepsFramesUntilAskedToStop) {
  auto a = scene("a");
  director->runWithScene(a);
  int frames = 0;
  a->schedule([&](float) { ++frames; }, 0, "count");
  // One millisecond per frame keeps the real waiting short.
  director->setAnimationInterval(0.001);
  // The condition is checked between frames, so the loop stops after exactly the third one.
  director->runWithRealClock([&] { return frames >= 3; });
  EXPECT_EQ(frames, 3);

  // end() stops it too.
  a->schedule([&](float) { director->end(); }, 0, "end");
  // Without a stop condition only end() can finish this loop, here from a job inside a frame.
  director->runWithRealClock(nullptr);
  EXPECT_TRUE(director->isEnded());
}

// Fills the director with every kind of state the test can check, then resets it. The local
// references keep the scene and its child alive, so that their actions and jobs can be inspected
// afterwards.
TEST_F(DirectorTest, TheResetPointLeavesACleanDirector) {
  auto a = scene("a");
  auto child = engine::Node::create();
  a->addChild(child.get());
  director->runWithScene(a);
  frame();
  child->runAction(engine::MoveBy::create(5, {1, 1}));
  a->schedule([](float) {}, 0, "job");
  auto listener = engine::EventListenerTouchOneByOne::create();
  director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, child.get());
  director->getEventDispatcher()->setEnabled(false);
  director->setNotificationNode(engine::Node::create());
  director->setDesignResolutionSize({100, 100});

  log.clear();
  // TearDown resets once more, so a second reset in a row has to work as well.
  engine::resetProcessState();
  EXPECT_EQ(log, (Log{"exit a", "cleanup a"}));
  EXPECT_EQ(director->getRunningScene(), nullptr);
  EXPECT_EQ(director->getSceneCount(), 0u);
  EXPECT_EQ(director->getNotificationNode(), nullptr);
  EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
  EXPECT_FALSE(a->isScheduled("job"));
  EXPECT_EQ(director->getEventDispatcher()->listenerCount(), 0u);
  EXPECT_TRUE(director->getEventDispatcher()->isEnabled());
  EXPECT_EQ(director->getWinSize(), (Size{640, 960}));
  // The action manager still runs after a reset.
  EXPECT_EQ(director->getScheduler()->jobCount(), 1u);
  // Accepted again, as no scene is left from before the reset.
  EXPECT_TRUE(director->runWithScene(scene("fresh")));
}

}  // namespace
