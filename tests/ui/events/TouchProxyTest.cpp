/*
 * Checks the life of a touch listener that a control owns through TouchProxy, by sending touches
 * through the engine's dispatcher at a running scene. initTouchListener attaches a listener of the
 * kind its flag selects and has registerListenerFunctions fill in the callbacks; tiniTouchListener
 * or the control's destruction detaches it again. The callbacks write to a log owned by the
 * fixture, which shows whether a touch arrived. Process-wide engine state, including the input
 * switch, is reset after each fixture test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/EventListenerTouchAllAtOnce.h"
#include "engine/EventListenerTouchOneByOne.h"
#include "engine/Node.h"
#include "engine/ProcessReset.h"
#include "engine/Scene.h"
#include "ui/events/TouchProxy.h"

using engine::Director;
using engine::Node;
using engine::RefPtr;
using engine::Scene;
using engine::Touch;
using engine::TouchBegan;
using engine::TouchEnded;

namespace {

// A control as the widgets build one: a node that is its own touch proxy.
class TapControl : public Node, public tavlo2::TouchProxy {
 public:
  // The 100 by 100 size puts the tests' tap at (50, 50) inside the control's bounding box.
  static RefPtr<TapControl> create(std::vector<std::string>& log) {
    auto control = RefPtr<TapControl>::adopt(new TapControl(log));
    control->setContentSize({100, 100});
    return control;
  }
  // Runs once per successful initTouchListener. Only the accessor for the attached kind yields a
  // listener, so one override serves both: false leads to the one-by-one callbacks, true to the
  // all-at-once one.
  void registerListenerFunctions() override {
    ++bindings;
    if (auto* one = oneByOneListener()) {
      one->setSwallowTouches(true);
      // The result reports whether the touch hit the control, and a miss leaves no trace in the
      // log.
      one->onTouchBegan = [this](const Touch& touch) {
        const bool inside = getBoundingBox().containsPoint(touch.getLocation());
        if (inside) log_.push_back("began");
        return inside;
      };
      one->onTouchEnded = [this](const Touch&) { log_.push_back("ended"); };
    }
    if (auto* all = allAtOnceListener()) {
      all->onTouchesBegan = [this](const std::vector<Touch>& touches) {
        log_.push_back("all began " + std::to_string(touches.size()));
      };
    }
  }
  engine::EventListener* currentListener() const { return listener; }
  Node* currentNode() const { return node; }
  // Lets a test tell a refused init, which must not bind again, from a successful one.
  int bindings = 0;

 private:
  explicit TapControl(std::vector<std::string>& log) : log_(log) {}
  // The callbacks write through this reference, so the log has to outlive any touch sent to the
  // control.
  std::vector<std::string>& log_;
};

class TouchProxyTest : public testing::Test {
 protected:
  void SetUp() override {
    director->runWithScene(scene);
    director->mainLoop(1.0 / 30);
  }
  void TearDown() override { engine::resetProcessState(); }
  void tap(engine::Vec2 at) {
    // Both halves carry touch id 1, which makes them one touch rather than two.
    dispatcher->dispatch(TouchBegan{1, at});
    dispatcher->dispatch(TouchEnded{1, at});
  }

  // Members initialise in declaration order, so director must stand before the dispatcher that is
  // fetched from it. Each test gets a new fixture, so both pointers are fetched again after the
  // previous reset.
  Director* director = Director::getInstance();
  engine::EventDispatcher* dispatcher = director->getEventDispatcher();
  RefPtr<Scene> scene = Scene::create();
  std::vector<std::string> log;
};

TEST_F(TouchProxyTest, InitBindsRegistersAtTheNodeAndRefusesASecondTime) {
  auto control = TapControl::create(log);
  scene->addChild(control.get());
  EXPECT_TRUE(control->initTouchListener(control.get(), false));
  EXPECT_EQ(control->bindings, 1);
  EXPECT_TRUE(control->isTouchListenerAttached());
  EXPECT_EQ(control->currentNode(), control.get());
  engine::EventListener* listener = control->currentListener();
  ASSERT_NE(listener, nullptr);
  EXPECT_TRUE(listener->isEnabled());
  EXPECT_EQ(listener->getAssociatedNode(), control.get());
  EXPECT_EQ(listener->getReferenceCount(), 2u);  // the proxy's and the dispatcher's

  // Asks for the other kind on purpose: the refusal must leave the first listener and its bindings
  // untouched, not swap them.
  EXPECT_FALSE(control->initTouchListener(control.get(), true));
  EXPECT_EQ(control->bindings, 1);
  EXPECT_EQ(control->currentListener(), listener);
  EXPECT_EQ(dispatcher->listenerCount(), 1u);

  tap({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(TouchProxyTest, TiniUnregistersAndTheProxyCanAttachAgain) {
  auto control = TapControl::create(log);
  scene->addChild(control.get());
  control->initTouchListener(control.get(), false);
  control->tiniTouchListener();
  EXPECT_FALSE(control->isTouchListenerAttached());
  EXPECT_EQ(control->currentListener(), nullptr);
  EXPECT_EQ(dispatcher->listenerCount(), 0u);
  tap({50, 50});
  EXPECT_TRUE(log.empty());
  control->tiniTouchListener();  // idle: harmless

  EXPECT_TRUE(control->initTouchListener(control.get(), true));
  tap({50, 50});
  // The single touch is reported as a list of one. Its end logs nothing, because the all-at-once
  // branch binds only the began callback.
  EXPECT_EQ(log, std::vector<std::string>{"all began 1"});
}

TEST_F(TouchProxyTest, AControlDestroyedWhileAttachedLeavesNoListener) {
  {
    auto control = TapControl::create(log);
    scene->addChild(control.get());
    control->initTouchListener(control.get(), false);
    // This drops the scene's hold on the control, so the local pointer's end destroys it while its
    // listener is still attached. The callbacks capture the control, so a listener left behind
    // would run on a dead object.
    control->removeFromParent();
  }
  EXPECT_EQ(dispatcher->listenerCount(), 0u);
  tap({50, 50});
  EXPECT_TRUE(log.empty());
}

TEST_F(TouchProxyTest, ANullNodeIsRefused) {
  auto control = TapControl::create(log);
  EXPECT_FALSE(control->initTouchListener(nullptr, false));
  EXPECT_EQ(control->bindings, 0);
  EXPECT_FALSE(control->isTouchListenerAttached());
}

TEST_F(TouchProxyTest, TheDispatchSwitchReturnsThePreviousValueAndBlocksInput) {
  auto control = TapControl::create(log);
  scene->addChild(control.get());
  control->initTouchListener(control.get(), false);

  EXPECT_TRUE(tavlo2::getEventDispatcherEnabled());
  EXPECT_TRUE(tavlo2::setEventDispatcherEnabled(false));
  EXPECT_FALSE(tavlo2::getEventDispatcherEnabled());
  // The return value is the state before the call, so a second switch-off yields false. A caller
  // can keep that value and restore it later.
  EXPECT_FALSE(tavlo2::setEventDispatcherEnabled(false));
  tap({50, 50});
  EXPECT_TRUE(log.empty());

  EXPECT_FALSE(tavlo2::setEventDispatcherEnabled(true));
  // The control was never detached, so the same listener hears this tap without another init.
  tap({50, 50});
  EXPECT_EQ(log, (std::vector<std::string>{"began", "ended"}));
}

// Uses no fixture, so the reset under test is the explicit call here and not the one in TearDown.
TEST(DispatchSwitch, TheResetPointTurnsInputBackOn) {
  tavlo2::setEventDispatcherEnabled(false);
  engine::resetProcessState();
  EXPECT_TRUE(tavlo2::getEventDispatcherEnabled());
}

}  // namespace
