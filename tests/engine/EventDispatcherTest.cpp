/*
 * Feeds synthetic touches to the engine's event dispatcher and checks which listeners hear them,
 * and in what order. A typical test builds nodes in the running scene, hangs logging listeners on
 * them, dispatches began, moved, ended or cancelled events, and compares the collected log with
 * the expected sequence. A listener's answer to the began phase decides whether later phases of
 * that touch id reach it, so the order of dispatched events matters. The director and its
 * dispatcher are shared by the whole process, which is why the fixture resets that state after a
 * test.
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

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class EventDispatcherTest : public testing::Test {
 protected:
  // One frame of 1/30 s runs after the scene is handed over, so a test body starts with a director
  // that has already gone through its loop.
  void SetUp() override {
    director->runWithScene(scene);
    director->mainLoop(1.0 / 30);
  }
  // The fixture's members are still alive here, because C++ destroys them after TearDown returns.
  void TearDown() override { resetProcessState(); }

  // A node in the scene covering rect, with a one-by-one listener that claims touches
  // inside the node and logs every phase.
  RefPtr<EventListenerTouchOneByOne> button(const std::string& name, Rect rect, bool swallow, int z = 0,
                                            Node* parent = nullptr) {
    auto node = Node::create();
    node->setName(name);
    node->setPosition(rect.origin);
    node->setContentSize(rect.size);
    (parent ? parent : scene.get())->addChild(node.get(), z);
    // The local reference to the node ends with this function, so from here on its parent keeps it
    // alive. That matters because listen() stores a bare pointer.
    return listen(node.get(), swallow);
  }
  // The began callback keeps the raw node pointer, so the node must live for as long as touches
  // can reach this listener. The returned reference may be dropped, as many tests do, since the
  // listener is registered by then.
  RefPtr<EventListenerTouchOneByOne> listen(Node* node, bool swallow) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // Copied into the callbacks, so the log shows the name the node had at registration. Set the
    // name before calling this.
    const std::string name = node->getName();
    listener->onTouchBegan = [this, node, name](const Touch& touch) {
      // The hit test runs in the node's own space, where its box starts at (0, 0). A node at the
      // origin sized 100 by 100 sees a touch at (150, 150) as outside and logs "passed".
      const Vec2 local = node->convertToNodeSpace(touch.getLocation());
      const bool inside =
          Rect(0, 0, node->getContentSize().width, node->getContentSize().height).containsPoint(local);
      log.push_back(name + (inside ? " began" : " passed"));
      // True claims the touch. After false, this listener hears no move, end or cancel for it.
      return inside;
    };
    listener->onTouchMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
    listener->onTouchEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
    listener->onTouchCancelled = [this, name](const Touch&) { log.push_back(name + " cancelled"); };
    dispatcher->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
  }
  // Begin and end share one id and one place. Repeated taps reuse id 1 by default, so a claim left
  // over from an earlier tap would show up in a later one.
  void tap(Vec2 at, int id = 1) {
    dispatcher->dispatch(TouchBegan{id, at});
    dispatcher->dispatch(TouchEnded{id, at});
  }
  // Leaves the log empty, so an expectation covers what happened since the previous take().
  Log take() { return std::exchange(log, {}); }

  Director* director = Director::getInstance();
  // Initialised from director, so it must stay declared after it.
  EventDispatcher* dispatcher = director->getEventDispatcher();
  RefPtr<Scene> scene = Scene::create();
  Log log;
};

TEST_F(EventDispatcherTest, TheNodeDrawnOnTopSeesTheTouchFirst) {
  button("low", {0, 0, 100, 100}, false, 0);
  button("high", {0, 0, 100, 100}, false, 5);
  button("later sibling", {0, 0, 100, 100}, false, 0);
  auto parent = Node::create();
  parent->setName("parent");
  scene->addChild(parent.get(), 1);
  // The parent has no content size, so its box is the single point (0, 0). At (50, 50) it logs
  // "passed", which still reveals its place in the order.
  listen(parent.get(), false);
  button("behind parent", {0, 0, 100, 100}, false, -1, parent.get());
  button("child of parent", {0, 0, 100, 100}, false, 0, parent.get());

  dispatcher->dispatch(TouchBegan{1, {50, 50}});
  // Reverse drawing order: z 5, then parent's subtree (its child, itself, the one behind
  // it), then the z 0 siblings, the later one first.
  EXPECT_EQ(take(), (Log{"high began", "child of parent began", "parent passed", "behind parent began",
                         "later sibling began", "low began"}));
  // The end follows the same order among the claimers; the parent is absent because it did not
  // claim.
  dispatcher->dispatch(TouchEnded{1, {50, 50}});
  EXPECT_EQ(take(), (Log{"high ended", "child of parent ended", "behind parent ended", "later sibling ended",
                         "low ended"}));
}

TEST_F(EventDispatcherTest, AClaimingSwallowerHidesTheTouchFromLowerListeners) {
  // Also covers (50, 50), so its silence during the first tap comes from the swallowing and not
  // from a miss.
  button("low", {0, 0, 200, 200}, false, 0);
  button("high", {0, 0, 100, 100}, true, 1);
  tap({50, 50});
  EXPECT_EQ(take(), (Log{"high began", "high ended"}));
  // Outside the swallower: it does not claim, so the touch goes on.
  tap({150, 150});
  EXPECT_EQ(take(), (Log{"high passed", "low began", "low ended"}));
}

TEST_F(EventDispatcherTest, OnlyAClaimedTouchIsFollowed) {
  button("button", {0, 0, 100, 100}, false);
  dispatcher->dispatch(TouchBegan{1, {150, 150}});
  // Moving into the button afterwards does not help: the claim was settled when the touch began at
  // (150, 150).
  dispatcher->dispatch(TouchMoved{1, {50, 50}});
  dispatcher->dispatch(TouchEnded{1, {50, 50}});
  EXPECT_EQ(take(), (Log{"button passed"}));

  dispatcher->dispatch(TouchBegan{2, {10, 10}});
  // Far outside the button, yet still delivered, because a claimed touch is followed wherever it
  // goes.
  dispatcher->dispatch(TouchMoved{2, {500, 500}});
  dispatcher->dispatch(TouchCancelled{2, {500, 500}});
  dispatcher->dispatch(TouchMoved{2, {10, 10}});  // after the end: nothing
  EXPECT_EQ(take(), (Log{"button began", "button moved", "button cancelled"}));
  // Covers both endings: touch 1 that nobody claimed, and touch 2 that was cancelled and then
  // moved once more.
  EXPECT_EQ(dispatcher->activeTouchCount(), 0u);
}

TEST_F(EventDispatcherTest, TouchesCarryLocationsInDesignCoordinates) {
  auto node = Node::create();
  node->setPosition(100, 100);
  node->setScale(2);
  scene->addChild(node.get());
  auto listener = EventListenerTouchOneByOne::create();
  // The callbacks refer to locals of this test, so touches may be dispatched only while its body
  // runs.
  std::vector<Vec2> seen;
  listener->onTouchBegan = [&](const Touch& touch) {
    seen.push_back(node->convertToNodeSpace(touch.getLocation()));
    return true;
  };
  listener->onTouchMoved = [&](const Touch& touch) {
    seen.push_back(touch.getDelta());
    seen.push_back(touch.getStartLocation());
  };
  dispatcher->addEventListenerWithSceneGraphPriority(listener, node.get());
  dispatcher->handleTouchesBegin({3}, {{120, 110}});
  dispatcher->handleTouchesMove({3}, {{125, 100}});
  ASSERT_EQ(seen.size(), 3u);
  // The node sits at (100, 100) with scale 2, so (120, 110) becomes (20 / 2, 10 / 2) = (10, 5).
  EXPECT_EQ(seen[0], (Vec2{10, 5}));
  // The delta is measured from the previous location: (125 - 120, 100 - 110). The start location
  // below stays where the touch began.
  EXPECT_EQ(seen[1], (Vec2{5, -10}));
  EXPECT_EQ(seen[2], (Vec2{120, 110}));
}

TEST_F(EventDispatcherTest, AllAtOnceListenersGetTheTouchesNobodySwallowed) {
  button("swallower", {0, 0, 100, 100}, true, 1);
  auto area = Node::create();
  scene->addChild(area.get(), 0);
  auto all = EventListenerTouchAllAtOnce::create();
  std::vector<std::vector<int>> began;
  int ended = 0;
  // One inner list is stored per call, so began.size() counts calls and shows that touches 2 and 3
  // came together. The area node has no size, so node bounds play no part for this kind of
  // listener.
  all->onTouchesBegan = [&](const std::vector<Touch>& touches) {
    std::vector<int> ids;
    for (const Touch& touch : touches) ids.push_back(touch.getId());
    began.push_back(ids);
  };
  all->onTouchesEnded = [&](const std::vector<Touch>& touches) { ended += static_cast<int>(touches.size()); };
  dispatcher->addEventListenerWithSceneGraphPriority(all, area.get());

  dispatcher->handleTouchesBegin({1, 2, 3}, {{50, 50}, {300, 300}, {400, 400}});
  dispatcher->handleTouchesEnd({1, 2, 3}, {{50, 50}, {300, 300}, {400, 400}});
  ASSERT_EQ(began.size(), 1u);
  EXPECT_EQ(began[0], (std::vector<int>{2, 3}));
  // Touch 1 is withheld at the end as well, which leaves two of the three.
  EXPECT_EQ(ended, 2);
}

TEST_F(EventDispatcherTest, FixedPrioritiesSurroundTheSceneGraph) {
  button("scene", {0, 0, 100, 100}, false);
  auto fixed = [&](const std::string& name, int priority) {
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this, name](const Touch&) {
      log.push_back(name);
      // Declining lets the touch travel on through the whole list.
      return false;
    };
    EXPECT_TRUE(dispatcher->addEventListenerWithFixedPriority(listener, priority));
  };
  fixed("+2", 2);
  fixed("-1", -1);
  fixed("+1", 1);
  fixed("-5", -5);
  fixed("-1 later", -1);
  // Priority 0 is refused for fixed listeners. Negative values run before the scene graph and
  // positive ones after it, lowest first, and equal values keep the order in which they were
  // added.
  EXPECT_FALSE(dispatcher->addEventListenerWithFixedPriority(EventListenerTouchOneByOne::create(), 0));
  dispatcher->dispatch(TouchBegan{1, {50, 50}});
  EXPECT_EQ(take(), (Log{"-5", "-1", "-1 later", "scene began", "+1", "+2"}));
}

TEST_F(EventDispatcherTest, TheOverlayIsTouchedBeforeTheScene) {
  // Even z order 1000 inside the scene does not beat the notification node, which then swallows
  // the touch.
  button("in scene", {0, 0, 100, 100}, false, 1000);
  auto overlay = Node::create();
  overlay->setName("overlay");
  overlay->setContentSize({640, 960});
  director->setNotificationNode(overlay);
  listen(overlay.get(), true);
  tap({50, 50});
  EXPECT_EQ(take(), (Log{"overlay began", "overlay ended"}));
}

TEST_F(EventDispatcherTest, NodesThatAreNotDrawnReceiveNothing) {
  auto hiddenParent = Node::create();
  scene->addChild(hiddenParent.get());
  button("under hidden", {0, 0, 100, 100}, false, 0, hiddenParent.get());
  // Hiding the parent is enough; the button's own visibility is left alone.
  hiddenParent->setVisible(false);
  auto detached = Node::create();
  detached->setName("detached");
  detached->setContentSize({100, 100});
  listen(detached.get(), false);  // never added to a scene
  // This scene is never handed to the director, so its nodes belong to a tree that is not running.
  auto other = Scene::create();
  auto covered = Node::create();
  covered->setName("other scene");
  covered->setContentSize({100, 100});
  other->addChild(covered.get());
  listen(covered.get(), false);

  tap({50, 50});
  EXPECT_EQ(take(), Log{});
  // The listener is not registered again: visibility counts at the moment of the dispatch.
  hiddenParent->setVisible(true);
  tap({50, 50});
  EXPECT_EQ(take(), (Log{"under hidden began", "under hidden ended"}));
}

TEST_F(EventDispatcherTest, DisabledListenersAndTheGlobalSwitch) {
  auto listener = button("button", {0, 0, 100, 100}, false);
  listener->setEnabled(false);
  tap({50, 50});
  EXPECT_EQ(take(), Log{});
  listener->setEnabled(true);

  dispatcher->setEnabled(false);
  EXPECT_FALSE(dispatcher->isEnabled());
  tap({50, 50});
  EXPECT_EQ(take(), Log{});
  dispatcher->setEnabled(true);
  tap({50, 50});
  EXPECT_EQ(take(), (Log{"button began", "button ended"}));
}

TEST_F(EventDispatcherTest, SwitchingOffDuringADispatchStopsTheRest) {
  button("low", {0, 0, 100, 100}, false, 0);
  auto high = button("high", {0, 0, 100, 100}, false, 1);
  // Replaces the callback that listen() installed. The listener above hears the end first, so the
  // switch goes off before "low", which had claimed the touch, gets its turn.
  high->onTouchEnded = [&](const Touch&) {
    log.push_back("high ended, input off");
    dispatcher->setEnabled(false);
  };
  tap({50, 50});
  EXPECT_EQ(take(), (Log{"high began", "low began", "high ended, input off"}));
  // The abandoned claim does not leak into the next gesture with the same id.
  dispatcher->setEnabled(true);
  // Outside both buttons, so neither claims. If the old claim of "low" under id 1 had survived,
  // the end below would log "low ended".
  dispatcher->dispatch(TouchBegan{1, {500, 500}});
  dispatcher->dispatch(TouchEnded{1, {500, 500}});
  EXPECT_EQ(take(), (Log{"high passed", "low passed"}));
}

TEST_F(EventDispatcherTest, RemovingListenersDuringADispatchIsSafe) {
  auto low = button("low", {0, 0, 100, 100}, false, 0);
  auto high = button("high", {0, 0, 100, 100}, false, 1);
  // The closure runs while it drops the last references this test holds to its own listener. It
  // still uses the captured low after high.reset(), so its storage must last until it returns.
  high->onTouchBegan = [&](const Touch&) {
    log.push_back("high removes itself and low");
    dispatcher->removeEventListener(high.get());
    dispatcher->removeEventListener(low.get());
    high.reset();  // the dispatcher keeps it alive until its call returns
    low.reset();
    // Claiming has no effect for a removed listener: the end sent by tap() logs nothing.
    return true;
  };
  tap({50, 50});
  EXPECT_EQ(take(), Log{"high removes itself and low"});
  EXPECT_EQ(dispatcher->listenerCount(), 0u);
}

TEST_F(EventDispatcherTest, ListenersAddedDuringADispatchWaitForTheNextEvent) {
  auto late = Node::create();
  late->setName("late");
  late->setContentSize({100, 100});
  scene->addChild(late.get());
  // Drawn below the late node, so a listener joining at once would still have to be fitted in
  // ahead of the one now running.
  auto first = button("first", {0, 0, 100, 100}, false, -1);
  bool added = false;
  first->onTouchBegan = [&](const Touch&) {
    log.push_back(added ? "first" : "first adds late");
    if (!added) listen(late.get(), false);
    added = true;
    return false;
  };
  dispatcher->dispatch(TouchBegan{1, {50, 50}});
  EXPECT_EQ(take(), Log{"first adds late"});
  // A fresh id, since touch 1 was never ended. Now the late node comes first, as its z order 0 is
  // above -1.
  dispatcher->dispatch(TouchBegan{2, {50, 50}});
  EXPECT_EQ(take(), (Log{"late began", "first"}));
}

TEST_F(EventDispatcherTest, ADestroyedNodeTakesItsListenersAlong) {
  {
    auto node = Node::create();
    scene->addChild(node.get());
    listen(node.get(), false);
    EXPECT_EQ(dispatcher->listenerCount(), 1u);
    // Leaves the local variable as the last owner, so the node dies at the closing brace.
    node->removeFromParent();
  }
  EXPECT_EQ(dispatcher->listenerCount(), 0u);
  // A listener left behind would use its pointer to the dead node here.
  tap({1, 1});
}

TEST_F(EventDispatcherTest, ARecordedStreamReplays) {
  button("button", {0, 0, 100, 100}, true);
  const std::vector<TouchEvent> recorded = {TouchBegan{7, {10, 10}}, TouchMoved{7, {20, 20}},
                                            TouchMoved{7, {30, 30}}, TouchEnded{7, {30, 30}}};
  // The second pass reuses id 7 and must log the same, which shows that the first left nothing
  // behind.
  for (int pass = 0; pass < 2; ++pass) {
    for (const TouchEvent& event : recorded) dispatcher->dispatch(event);
    EXPECT_EQ(take(), (Log{"button began", "button moved", "button moved", "button ended"}));
  }
}

}  // namespace
