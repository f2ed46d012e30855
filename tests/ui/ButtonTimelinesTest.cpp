// Buttons over nodes of a real layout: timelines taken over and played by touch.
#include "tests/ui/UiFixture.h"
#include "ui/NodeAdoption.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIFlagButton.h"
#include "ui/QenUILabel.h"

using engine::Vec2;

namespace {

class ButtonTimelinesTest : public LayoutFixture {
 protected:
  void SetUp() override {
    // The base SetUp has to run first, since load() and scene come from the base fixture.
    LayoutFixture::SetUp();
    screen = load("ui_buttons_screen");
    ASSERT_TRUE(screen);
    scene->addChild(screen.get());
  }
  engine::RefPtr<engine::Node> screen;
};

TEST_F(ButtonTimelinesTest, AdoptionMovesTheScreenTimelinesToTheButtonAndFindsItsLabels) {
  engine::Node* node = screen->getChildByTag(10);
  QenUIButton* button = QenUIButton::createWithNode(node);
  EXPECT_EQ(runningOn(node), "idle");
  // The tracks change owner: the screen's manager no longer has any for the node and has one for
  // the button.
  EXPECT_EQ(managerOf(screen.get())->countTracks(node), 0u);
  EXPECT_EQ(managerOf(screen.get())->countTracks(button), 1u);

  // The intro now moves the button from x 0 to x 100 in half a second, while the adopted node
  // stays at the origin of its own coordinates.
  managerOf(screen.get())->runTimeline("intro");
  EXPECT_EQ(button->getPosition(), Vec2(0, 100));
  wait(0.5);
  EXPECT_EQ(button->getPosition(), Vec2(100, 100));
  EXPECT_EQ(node->getPosition(), Vec2(0, 0));

  // Labels are found by place, and places may be empty: 0 is complete, 1 and 3 have none, and 2
  // exists but is not ready.
  QenUILabel* caption = button->getLabel(0);
  ASSERT_NE(caption, nullptr);
  EXPECT_TRUE(caption->settings().ready);
  EXPECT_EQ(caption->getTextStyle().fontName, "Jelly");
  EXPECT_EQ(caption->getTextStyle().fontSize, 24);
  EXPECT_EQ(caption->getDimensions(), engine::Size(90, 40));
  EXPECT_EQ(caption->getString(), "Play");
  EXPECT_EQ(button->getLabel(1), nullptr);
  ASSERT_NE(button->getLabel(2), nullptr);
  EXPECT_FALSE(button->getLabel(2)->settings().ready);  // a size without font name
  EXPECT_EQ(button->getLabel(2)->getString(), "");
  EXPECT_EQ(button->getLabel(3), nullptr);
  // Only four label places exist; asking for another is no label, not a fault.
  EXPECT_EQ(button->getLabel(4), nullptr);
  EXPECT_EQ(button->getLabel(-1), nullptr);
}

TEST_F(ButtonTimelinesTest, PressPlaysTheTouchLoopAndReleaseReturnsToIdle) {
  QenUIButton* button = QenUIButton::createWithNode(screen->getChildByTag(10));
  int clicks = 0;
  button->callback = [&] { ++clicks; };
  engine::Node* node = button->getNode();

  // The press starts touchIntro, which hands over to the touch loop within 0.1 seconds; the longer
  // wait shows that the loop does not end by itself.
  press({150, 125});
  EXPECT_EQ(runningOn(node), "touchIntro");
  wait(0.1);
  EXPECT_EQ(runningOn(node), "touch");
  wait(1.0);
  EXPECT_EQ(runningOn(node), "touch");  // the pressed loop
  // Dragging off the button goes straight to idle without the release timeline. Coming back starts
  // touchIntro again, and lifting there still counts as a click.
  move({300, 300});
  EXPECT_EQ(runningOn(node), "idle");
  move({150, 120});
  EXPECT_EQ(runningOn(node), "touchIntro");
  lift({150, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(runningOn(node), "release");
  wait(0.1);
  EXPECT_EQ(runningOn(node), "idle");

  // Lets the one-second pause after a click run out, so that the lift outside the button is what
  // keeps the count at 1.
  advanceClock(1.0);
  press({150, 125});
  lift({400, 125});
  EXPECT_EQ(runningOn(node), "idle");
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTimelinesTest, AFlagClicksWithoutPauseAndPlaysTouchIntroOnRelease) {
  QenUIFlagButton* flag = QenUIFlagButton::createWithNode(screen->getChildByTag(11));
  EXPECT_EQ(flag->getType(), 3);
  int clicks = 0;
  flag->callback = [&] { ++clicks; };
  engine::Node* node = flag->getNode();

  press({350, 125});
  // Unlike the plain button, a flag shows no change while pressed or dragged; its timeline starts
  // only at the lift.
  EXPECT_EQ(runningOn(node), "idle");
  move({330, 125});
  EXPECT_EQ(runningOn(node), "idle");
  lift({330, 125});
  EXPECT_EQ(clicks, 1);
  // The whole press, drag and lift gives exactly one sound.
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"WoodenClick.mp3"});
  EXPECT_EQ(runningOn(node), "touchIntro");
  wait(0.1);
  EXPECT_EQ(runningOn(node), "touch");
  // Comes only 0.1 seconds after the first click and still counts.
  tap({350, 125});  // no one-second pause
  EXPECT_EQ(clicks, 2);
  // The touch area is narrower than the flag: x 330 and 350 click, while 305 is ignored.
  tap({305, 125});  // outside the central 60 %
  EXPECT_EQ(clicks, 2);
}

}  // namespace
