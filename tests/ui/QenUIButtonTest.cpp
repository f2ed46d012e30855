/*
 * Drives buttons with simulated touches and a controlled clock, checking adoption, hit areas, the
 * pause after a click, callbacks and sounds. The fixture places each button through a designer
 * node under one root, and its callbacks feed the counters that the tests compare. A second
 * listener below the buttons counts the touches they decline, which tells a touch that was never
 * claimed from one that was claimed but gave no click.
 */
#include "ui/QenUIButton.h"

#include "engine/EventListenerTouchOneByOne.h"
#include "tests/ui/UiFixture.h"
#include "ui/NodeAdoption.h"

using engine::Vec2;

namespace {

class QenUIButtonTest : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    scene->addChild(root.get());
  }

  // A designer node of 100 x 50 at (100, 100) and the button over it, counting clicks.
  QenUIButton* makeButton(int hitType = 0, bool wooden = true) {
    auto node = engine::Node::create();
    node->setContentSize({100, 50});
    node->setPosition(100, 100);
    // The node needs a parent before the button is created; without one the button would stay
    // unattached and receive no touches. Once attached, the button belongs to the root, so the
    // returned pointer is good only until the root's children are removed.
    root->addChild(node.get());
    QenUIButton* button = QenUIButton::createWithNode(node.get(), wooden);
    button->setType(hitType);
    button->callback = [this] { ++clicks; };
    button->secondCallback = [this](QenUIButton* clicked) { clickedButtons.push_back(clicked); };
    return button;
  }
  // Touches that reach a listener below every button.
  void listenBelow() {
    auto below = engine::EventListenerTouchOneByOne::create();
    // Returning false counts the touch without claiming it. A button that claims a touch keeps it
    // from getting here.
    below->onTouchBegan = [this](const engine::Touch&) {
      ++unclaimed;
      return false;
    };
    dispatcher->addEventListenerWithFixedPriority(below, 1);
  }

  engine::RefPtr<engine::Node> root = engine::Node::create();
  int clicks = 0;
  int unclaimed = 0;
  std::vector<QenUIButton*> clickedButtons;
};

TEST_F(QenUIButtonTest, AdoptsTheDesignerNodeInItsPlace) {
  auto node = engine::Node::create();
  node->setContentSize({80, 40});
  node->setAnchorPoint({0, 1});
  node->setPosition(30, 200);
  auto area = engine::Node::create();
  area->setContentSize({60, 20});
  node->addChild(area.get(), 0, QenUIButton::kTouchAreaTag);
  root->addChild(node.get());

  QenUIButton* button = QenUIButton::createWithNode(node.get());
  EXPECT_EQ(button->getParent(), root.get());
  EXPECT_EQ(button->getNode(), node.get());
  EXPECT_EQ(node->getTag(), tavlo2::kAdoptedNodeTag);
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));
  EXPECT_TRUE(node->isIgnoreAnchorPointForPosition());
  EXPECT_EQ(button->getPosition(), Vec2(30, 160));  // a top anchor is lowered by the height
  EXPECT_EQ(button->getContentSize(), engine::Size(80, 40));
  // The child with the touch-area tag sets the size, 60 x 20 and not the button's 80 x 40, while
  // the origin is the button's own position.
  EXPECT_EQ(button->getTouchArea(), engine::Rect(30, 160, 60, 20));
  EXPECT_EQ(button->getClickSound(), "woodenClick");
  EXPECT_EQ(QenUIButton::createWithNode(node.get(), false)->getClickSound(), "jellyClick");
}

TEST_F(QenUIButtonTest, AnAbsentOrParentlessNodeGivesAnUnattachedButton) {
  QenUIButton* none = QenUIButton::createWithNode(nullptr);
  ASSERT_NE(none, nullptr);
  EXPECT_EQ(none->getParent(), nullptr);
  auto orphan = engine::Node::create();
  // With no parent there is no place to take, so both nodes stay outside any tree, but a button is
  // still returned.
  QenUIButton* unattached = QenUIButton::createWithNode(orphan.get());
  EXPECT_EQ(unattached->getParent(), nullptr);
  EXPECT_EQ(orphan->getParent(), nullptr);
  frame();  // both go with the frame's pool
}

TEST_F(QenUIButtonTest, EachHitTypeClicksInsideItsRectangleOnly) {
  struct Case {
    int hitType;
    Vec2 at;
    bool clicks;
  };
  // The node covers 100 to 200 by 100 to 150, and the points lie close to either side of an edge.
  // Type 3 shrinks the area by about 20 points at the sides and 10 at top and bottom, type 4 by
  // about 10 and 5; type 5 widens it by about 20 and 5.
  const Case cases[] = {
      {0, {101, 101}, true},  {0, {99, 120}, false},  {1, {199, 149}, true},  {1, {201, 120}, false},
      {3, {121, 111}, true},  {3, {119, 125}, false}, {3, {150, 141}, false}, {4, {111, 106}, true},
      {4, {109, 125}, false}, {4, {150, 146}, false}, {5, {81, 96}, true},    {5, {219, 154}, true},
      {5, {79, 125}, false},  {5, {150, 156}, false}, {2, {150, 125}, true},
  };
  for (const Case& c : cases) {
    // Each case gets a new button, because one that has just clicked would refuse the next tap for
    // a second.
    root->removeAllChildren();
    clicks = 0;
    makeButton(c.hitType);
    tap(c.at);
    EXPECT_EQ(clicks, c.clicks ? 1 : 0) << "hit type " << c.hitType << " at " << c.at.x << "," << c.at.y;
  }
}

TEST_F(QenUIButtonTest, AHorizontalDriftTurnsADragIntoNoClick) {
  // Width 100: a drift of 2 points (72 < 100) still clicks, 3 points (108) does not.
  QenUIButton* button = makeButton(2);
  press({150, 125});
  // The finger also moves 15 points vertically here and the click still counts: only the
  // horizontal drift is limited. Each point weighs 36 against the width, hence 2 x 36 = 72.
  move({152, 140});
  lift({152, 140});
  EXPECT_EQ(clicks, 1);
  // Gets past the pause after the first click, so that the missing second click can only come from
  // the drift.
  advanceClock(1.0);
  press({150, 125});
  move({153, 125});
  lift({153, 125});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clickedButtons, std::vector<QenUIButton*>{button});
}

TEST_F(QenUIButtonTest, CentralHitTypesRefuseAReleaseFarFromTheStart) {
  for (int type : {3, 4}) {
    root->removeAllChildren();
    clicks = 0;
    makeButton(type);
    press({140, 125});
    // 151 is well within both types' areas, so the distance alone refuses it; the release at 150,
    // exactly 10 points away, is accepted. No clock step is needed in between, since a refused
    // release starts no pause.
    lift({151, 125});  // inside, but 11 points away
    EXPECT_EQ(clicks, 0) << type;
    press({140, 125});
    lift({150, 125});
    EXPECT_EQ(clicks, 1) << type;
  }
}

TEST_F(QenUIButtonTest, AClickedButtonRefusesTouchesForOneSecond) {
  makeButton();
  listenBelow();
  tap({150, 125});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(unclaimed, 0);
  // One millisecond short of the second, the touch is not claimed and falls through to the
  // listener below. At exactly one second the button accepts again.
  advanceClock(0.999);
  tap({150, 125});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(unclaimed, 1);  // not even claimed
  advanceClock(0.001);
  tap({150, 125});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(unclaimed, 1);
}

TEST_F(QenUIButtonTest, DisabledHiddenOrReleasedOutsideGivesNoClick) {
  QenUIButton* button = makeButton();
  listenBelow();
  button->setEnabled(false);
  tap({150, 125});
  button->setEnabled(true);
  button->setVisible(false);
  tap({150, 125});
  button->setVisible(true);
  press({150, 125});
  lift({300, 125});
  EXPECT_EQ(clicks, 0);
  // The disabled and the hidden button each let one touch through. The third press was claimed and
  // only its release fell outside, so it gives no click but is not counted here either.
  EXPECT_EQ(unclaimed, 2);
}

TEST_F(QenUIButtonTest, AClickCallsBothCallbacksThenPlaysItsSound) {
  QenUIButton* wooden = makeButton();
  // Finding no effect yet inside the callback shows that the sound is played after it.
  wooden->callback = [&] {
    EXPECT_TRUE(takeEffects().empty());
    ++clicks;
  };
  tap({150, 125});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clickedButtons.size(), 1u);
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"WoodenClick.mp3"});

  root->removeAllChildren();
  QenUIButton* jelly = makeButton(0, false);
  // No clock step is needed: the pause belongs to the button that clicked, and this one is new.
  tap({150, 125});
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"JellyClick.mp3"});
  jelly->setSoundEnabled(false);
  advanceClock(1.0);
  tap({150, 125});
  // One click from the wooden button and two from this one: switching off its sound does not stop
  // the click.
  EXPECT_EQ(clicks, 3);
  EXPECT_TRUE(takeEffects().empty());
  // The game-wide sound setting wins over the button's own: the button is switched back on below
  // and still stays silent.
  H::changeSoundSetting(false);
  jelly->setSoundEnabled(true);
  advanceClock(1.0);
  tap({150, 125});
  EXPECT_TRUE(takeEffects().empty());
}

}  // namespace
