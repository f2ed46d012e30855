/*
 * Drives a layer's gesture recognition with injected touches and checks the gestures it reports.
 * GestureLog overrides the hooks and writes each call as a line of text, and the tests compare
 * those lines. Touch durations come from the fixed clock, which drag advances, while a waiting tap
 * is released by stepping frames, so a test that expects a tap needs both.
 */
#include "ui/XTLayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Clock.h"
#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/Scene.h"

using engine::TouchBegan;
using engine::TouchEnded;
using engine::TouchMoved;
using engine::Vec2;

namespace {

class GestureLog : public XTLayer<engine::Node> {
 public:
  static engine::RefPtr<GestureLog> create() { return engine::createRef<GestureLog>(); }

  void xtTapGesture(Vec2 p) override { log.push_back("tap " + at(p)); }
  void xtDoubleTapGesture(Vec2 p) override { log.push_back("double " + at(p)); }
  void xtLongTapGesture(Vec2 p) override { log.push_back("long " + at(p)); }
  void xtSwipeGesture(int direction, float distance, float speed) override {
    // The distance is cut to whole points, and the speed is printed by to_string, which the tests
    // use as well to build the expected text.
    log.push_back("swipe " + std::to_string(direction) + " " + std::to_string(static_cast<int>(distance)) +
                  " " + std::to_string(speed));
  }
  using XTLayer<engine::Node>::xtTouchesBegan;
  // The using line above keeps the base's other overloads of this name visible, which this
  // override alone would hide.
  void xtTouchesBegan(Vec2 p) override { log.push_back("began " + at(p)); }
  void xtTouchesEnded(const std::vector<engine::Touch>& touches) override {
    log.push_back("ended list " + std::to_string(touches.size()));
  }

  std::vector<std::string> log;

 private:
  static std::string at(Vec2 p) {
    return std::to_string(static_cast<int>(p.x)) + "," + std::to_string(static_cast<int>(p.y));
  }
};

class XTLayerTest : public testing::Test {
 protected:
  void SetUp() override {
    engine::clock::setFixedMillis(1'000'000);
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    layer->setPosition(100, 0);  // hooks get points in the layer's coordinates
    scene->addChild(layer.get());
    layer->xtTouchEnabled(true);
  }

  // A press at from, moved to to, released after ms milliseconds.
  void drag(Vec2 from, Vec2 to, int64_t ms) {
    dispatcher->dispatch(TouchBegan{1, from});
    // Equal points send no move, since a moved touch is no longer a tap.
    if (!(from == to)) dispatcher->dispatch(TouchMoved{1, to});
    engine::clock::advanceMillis(ms);
    dispatcher->dispatch(TouchEnded{1, to});
  }
  void frames(double seconds) {
    // 1/30 is not exact in binary, so the sum may end just short of the target; the 1e-9 prevents
    // an extra frame then. 0.3 gives 9 frames.
    for (double t = 0; t < seconds - 1e-9; t += kFrame) director->mainLoop(kFrame);
  }
  std::vector<std::string> gestures() const {
    std::vector<std::string> out;
    for (const auto& entry : layer->log) {
      if (entry.rfind("began", 0) != 0 && entry.rfind("ended", 0) != 0) out.push_back(entry);
    }
    return out;
  }

  static constexpr double kFrame = 1.0 / 30;
  engine::Director* director = engine::Director::getInstance();
  engine::EventDispatcher* dispatcher = director->getEventDispatcher();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<GestureLog> layer = GestureLog::create();
};

TEST_F(XTLayerTest, ADragOfThirtyOnePercentWithinHalfASecondIsASwipe) {
  // 640 wide: 31 % is 198.4 points.
  drag({400, 500}, {200, 480}, 400);
  ASSERT_EQ(gestures().size(), 1u);
  // Direction 1 is to the left and 0 to the right. The speed is 200 / 400 = 0.5 points per
  // millisecond, so the 20 points of vertical drift do not count.
  EXPECT_EQ(gestures()[0], "swipe 1 200 " + std::to_string(200.0f / 400));
  drag({200, 500}, {400, 500}, 100);
  EXPECT_EQ(gestures().back(), "swipe 0 200 " + std::to_string(2.0f));
  frames(0.5);
  EXPECT_EQ(gestures().size(), 2u);  // swipes start no tap
}

TEST_F(XTLayerTest, SlowShortOrVerticalDragsAreNoSwipes) {
  struct Case {
    Vec2 to;
    int64_t ms;
  };
  // Each case breaks one limit: 200 points in 600 ms is too slow, 100 points is less than 198.4,
  // and the last drag has no sideways part.
  for (const Case& c : {Case{{200, 500}, 600}, Case{{300, 500}, 100}, Case{{400, 100}, 100}}) {
    layer->log.clear();
    drag({400, 500}, c.to, c.ms);
    frames(0.5);
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(gestures().empty()) << "moved touches tap nothing: " << gestures().front();
  }
}

TEST_F(XTLayerTest, TapsDoubleTapsAndLongTaps) {
  drag({150, 40}, {150, 40}, 50);
  EXPECT_TRUE(gestures().empty());  // the tap waits for a possible second one
  frames(0.3);
  EXPECT_EQ(gestures(), std::vector<std::string>{"tap 50,40"});

  layer->log.clear();
  drag({150, 40}, {150, 40}, 50);
  // The second tap comes 100 ms after the first with no frame between, so the first is still
  // waiting. Both become one entry at the second point, 160 - 100 = 60.
  engine::clock::advanceMillis(100);
  drag({160, 40}, {160, 40}, 50);
  frames(0.3);
  EXPECT_EQ(gestures(), std::vector<std::string>{"double 60,40"});

  layer->log.clear();
  drag({150, 40}, {150, 40}, 2000);
  frames(0.3);
  EXPECT_EQ(gestures(), std::vector<std::string>{"long 50,40"});
}

TEST_F(XTLayerTest, HooksGetPointsAndListsAndTheListenerFollowsTheSwitches) {
  drag({130, 20}, {130, 20}, 10);
  ASSERT_GE(layer->log.size(), 2u);
  EXPECT_EQ(layer->log.front(), "began 30,20");
  // No frame has run yet, so the tap itself is not reported and this is the last line.
  EXPECT_EQ(layer->log.back(), "ended list 1");

  layer->xtTouchMode(XTTouchMode::AllAtOnce);
  EXPECT_TRUE(layer->isXtTouchEnabled());
  layer->log.clear();
  drag({130, 20}, {130, 20}, 10);
  EXPECT_EQ(layer->log.front(), "began 30,20");

  layer->xtTouchEnabled(false);
  // The layer's listener was the only one, so switching touches off leaves none.
  EXPECT_EQ(dispatcher->listenerCount(), 0u);
  layer->log.clear();
  drag({130, 20}, {130, 20}, 10);
  EXPECT_TRUE(layer->log.empty());
}

}  // namespace
