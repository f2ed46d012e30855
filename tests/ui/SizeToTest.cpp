/*
 * Runs the size action on nodes in a running scene and compares their size after stepped frames
 * with a straight line from start to target. The fixture's bar carries a tagged end piece, which
 * the action moves along with the width. Time advances only through mainLoop, so the results do
 * not depend on the speed of the machine.
 */
#include "ui/SizeTo.h"

#include <gtest/gtest.h>

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

namespace {

constexpr double kFrame = 1.0 / 30;

class SizeToTest : public testing::Test {
 protected:
  void SetUp() override {
    director->runWithScene(scene);
    director->mainLoop(kFrame);
    bar->setContentSize({12, 20});
    bar->addChild(endPiece.get(), 0, SizeTo::kEndPieceTag);
    endPiece->setPosition(12, 7);
    scene->addChild(bar.get());
  }

  engine::Director* director = engine::Director::getInstance();
  engine::RefPtr<engine::Scene> scene = engine::Scene::create();
  engine::RefPtr<engine::Node> bar = engine::Node::create();
  engine::RefPtr<engine::Node> endPiece = engine::Node::create();
};

TEST_F(SizeToTest, GrowsFrameByFrameWithTheEndPieceOneFrameBehind) {
  bar->runAction(SizeTo::create(1.0f, 300, 50));
  float previousWidth = 12;
  for (int frame = 1; frame <= 30; ++frame) {
    director->mainLoop(kFrame);
    const float t = frame / 30.0f;
    EXPECT_NEAR(bar->getContentSize().width, 12 + t * 288, 1e-3) << "frame " << frame;
    EXPECT_NEAR(bar->getContentSize().height, 20 + t * 30, 1e-3) << "frame " << frame;
    // The end piece takes the width the bar had before this frame: after frame 1 the bar is 21.6
    // wide and the piece is still at 12.
    EXPECT_NEAR(endPiece->getPosition().x, previousWidth, 1e-3) << "frame " << frame;
    EXPECT_EQ(endPiece->getPosition().y, 7);
    previousWidth = bar->getContentSize().width;
  }
  EXPECT_EQ(bar->getContentSize(), engine::Size(300, 50));
  // One frame adds 288 / 30 = 9.6, so the piece rests at 290.4 when the action ends.
  EXPECT_NEAR(endPiece->getPosition().x, 300 - 288.0f / 30, 1e-3);
  EXPECT_EQ(bar->getNumberOfRunningActions(), 0u);
}

TEST_F(SizeToTest, ShrinksFromTheSizeAtStartAndIgnoresABarWithoutEndPiece) {
  auto plain = engine::Node::create();
  plain->setContentSize({200, 10});
  scene->addChild(plain.get());
  plain->runAction(SizeTo::create(0.5f, 100, 10));
  plain->setContentSize({400, 10});  // the start was read when the action ran
  director->mainLoop(0.25);
  // Halfway from 200 to 100; a start read from the later 400 would give 250.
  EXPECT_NEAR(plain->getContentSize().width, 150, 1e-3);
  director->mainLoop(0.25);
  EXPECT_EQ(plain->getContentSize(), engine::Size(100, 10));
}

}  // namespace
