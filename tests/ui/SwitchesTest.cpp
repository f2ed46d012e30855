// On/off toggles, tab sets and the three-segment control over a real layout.
#include "tests/ui/UiFixture.h"
#include "ui/QenUILabel.h"
#include "ui/QenUIOnOffButton.h"
#include "ui/QenUISwitchButton.h"
#include "ui/QenUISwitchButtonSet.h"
#include "ui/QenUISwitchControl.h"
#include "ui/events/Events.h"

using engine::Vec2;

namespace {

// Loads the switches layout into the running scene and logs each announced tab number, so the
// tests touch controls at scene coordinates and compare lists.
class SwitchesTest : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    screen = load("ui_switches_screen");
    ASSERT_TRUE(screen);
    scene->addChild(screen.get());
    events.on(tavlo2::ev::kResultTypeButtonClick, [this](int tab) { announced.push_back(tab); });
  }
  // Wraps the nodes tagged 30 to 32 in order, so index i is the tab tagged 30 + i and also the
  // number the set uses for it.
  std::vector<QenUISwitchButton*> makeTabs() {
    std::vector<QenUISwitchButton*> tabs;
    for (int tag : {30, 31, 32})
      tabs.push_back(QenUISwitchButton::createWithNode(screen->getChildByTag(tag)));
    return tabs;
  }
  // Turns the tabs into a list that compares in one go; on shows as 1 and off as 0, so {0, 0, 1}
  // means only the third is on.
  static std::vector<int> states(const std::vector<QenUISwitchButton*>& tabs) {
    std::vector<int> out;
    for (auto* tab : tabs) out.push_back(tab->getState());
    return out;
  }

  engine::RefPtr<engine::Node> screen;
  tavlo2::PerInstanceEvents events;
  std::vector<int> announced;
};

TEST_F(SwitchesTest, TheToggleFlipsOnReleaseAndIgnoresTouchesWhileItRuns) {
  QenUIOnOffButton* toggle = QenUIOnOffButton::createWithNode(screen->getChildByTag(20));
  int calls = 0;
  toggle->callback = [&] { ++calls; };
  EXPECT_EQ(toggle->getState(), QenUIOnOffButton::on);
  EXPECT_EQ(runningOn(toggle->getNode()), "on");

  tap({120, 720});
  // The state changes and the callback fires on release, while the "onOff" timeline is only
  // starting.
  EXPECT_EQ(toggle->getState(), QenUIOnOffButton::off);
  EXPECT_EQ(runningOn(toggle->getNode()), "onOff");
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"SwitchControl.mp3"});
  wait(0.2);
  tap({120, 720});  // still flipping
  EXPECT_EQ(toggle->getState(), QenUIOnOffButton::off);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(takeEffects().empty());
  // With the 0.2 s above this makes 9 frames, enough for the flip to end and touches to count
  // again.
  wait(0.1);
  EXPECT_EQ(runningOn(toggle->getNode()), "off");
  tap({120, 720});
  EXPECT_EQ(toggle->getState(), QenUIOnOffButton::on);
  EXPECT_EQ(runningOn(toggle->getNode()), "offOn");
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"SwitchControl.mp3"});
  wait(0.3);
  EXPECT_EQ(runningOn(toggle->getNode()), "on");

  // Setting the state in code goes straight to the resting timeline, with no flip, callback or
  // sound.
  toggle->setState(QenUIOnOffButton::off);
  EXPECT_EQ(runningOn(toggle->getNode()), "off");
  EXPECT_EQ(calls, 2);
  EXPECT_TRUE(takeEffects().empty());
}

TEST_F(SwitchesTest, ATabTurnsOnByTouchAndPlaysItsTimelines) {
  QenUISwitchButton* tab = QenUISwitchButton::createWithNode(screen->getChildByTag(30));
  int calls = 0;
  tab->callback = [&] { ++calls; };
  EXPECT_EQ(runningOn(tab->getNode()), "idleOff");
  ASSERT_NE(tab->getLabel(), nullptr);
  EXPECT_EQ(tab->getLabel()->getString(), "Tab");

  press({50, 520});
  EXPECT_EQ(runningOn(tab->getNode()), "touchintroOff");
  wait(0.1);
  EXPECT_EQ(runningOn(tab->getNode()), "touchOff");
  // Leaving the tab with the finger down drops the pressed look, and coming back starts it again,
  // so the release at the end still counts.
  move({50, 700});
  EXPECT_EQ(runningOn(tab->getNode()), "idleOff");
  move({50, 520});
  EXPECT_EQ(runningOn(tab->getNode()), "touchintroOff");
  lift({50, 520});
  EXPECT_EQ(tab->getState(), QenUISwitchButton::on);
  EXPECT_EQ(runningOn(tab->getNode()), "releaseOff");
  EXPECT_EQ(calls, 1);
  wait(0.1);
  EXPECT_EQ(runningOn(tab->getNode()), "idleOn");

  tap({50, 520});  // a tab that is on ignores the end of a touch
  EXPECT_EQ(calls, 1);
  // Off again first: a tab that is on would ignore the tap anyway, and the disabled check would
  // prove nothing.
  tab->setState(QenUISwitchButton::off);
  EXPECT_EQ(runningOn(tab->getNode()), "idleOff");
  tab->setEnabled(false);
  tap({50, 520});
  EXPECT_EQ(tab->getState(), QenUISwitchButton::off);
}

TEST_F(SwitchesTest, ATabSetKeepsOneTabOnAndAnnouncesChanges) {
  std::vector<QenUISwitchButton*> tabs = makeTabs();
  auto set = QenUISwitchButtonSet::Create(tabs);
  set->SetState(0);
  EXPECT_EQ(states(tabs), (std::vector<int>{1, 0, 0}));
  EXPECT_EQ(announced, std::vector<int>{0});
  // Drops the sounds recorded so far, so that the next check sees only those of the tap.
  takeEffects();

  tap({250, 520});
  EXPECT_EQ(set->getState(), 2);
  EXPECT_EQ(states(tabs), (std::vector<int>{0, 0, 1}));
  EXPECT_EQ(announced, (std::vector<int>{0, 2}));
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"WoodenClick.mp3"});

  tap({250, 520});  // the tab that is on: nothing
  EXPECT_EQ(announced, (std::vector<int>{0, 2}));
  EXPECT_TRUE(takeEffects().empty());

  tabs[1]->setEnabled(false);
  tabs[1]->setState(QenUISwitchButton::on);
  set->SetState(0);  // disabled tabs keep their state
  // Tab 1 is disabled and on, so choosing tab 0 turns tab 2 off but leaves two tabs on.
  EXPECT_EQ(states(tabs), (std::vector<int>{1, 1, 0}));
  set->SetState(1);  // ... unless named
  EXPECT_EQ(states(tabs), (std::vector<int>{0, 1, 0}));
  // The direct setState on tab 1 adds no entry; the two calls on the set add 0 and 1.
  EXPECT_EQ(announced, (std::vector<int>{0, 2, 0, 1}));
  set->SetState(7);  // outside the set: ignored
  EXPECT_EQ(set->getState(), 1);
}

TEST_F(SwitchesTest, TheTabsOutliveTheirSetSafely) {
  std::vector<QenUISwitchButton*> tabs = makeTabs();
  // The returned set is not kept, so it is gone before the tap: the tab still turns on by itself,
  // but nothing is announced.
  QenUISwitchButtonSet::Create(tabs);
  tap({150, 520});
  EXPECT_EQ(tabs[1]->getState(), QenUISwitchButton::on);
  EXPECT_TRUE(announced.empty());
}

TEST_F(SwitchesTest, TheSegmentControlPicksByThirdsAndPausesHalfASecond) {
  engine::Node* node = screen->getChildByTag(40);
  QenUISwitchControl* control = QenUISwitchControl::createWithNode(node);
  EXPECT_EQ(control->getLocalZOrder(), 3);
  EXPECT_EQ(control->getPosition(), Vec2(100, 300));
  EXPECT_EQ(runningOn(node), "1");
  std::vector<int> picked;
  control->callback = [&](int segment) { picked.push_back(segment); };

  tap({350, 330});  // third segment (x = 250 of 300)
  EXPECT_EQ(control->getState(), 2);
  EXPECT_EQ(runningOn(node), "3");
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"WoodenClick.mp3"});
  advanceClock(0.4);
  tap({150, 330});  // within half a second: ignored
  EXPECT_EQ(control->getState(), 2);
  EXPECT_TRUE(takeEffects().empty());
  // 0.4 + 0.1 s makes exactly half a second since the accepted tap, so the ignored tap did not
  // restart the pause.
  advanceClock(0.1);
  tap({250, 330});
  EXPECT_EQ(control->getState(), 1);
  EXPECT_EQ(runningOn(node), "2");
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"WoodenClick.mp3"});
  advanceClock(0.5);
  tap({250, 330});  // the selected segment: no sound
  EXPECT_TRUE(takeEffects().empty());
  advanceClock(0.5);
  node->getChildByTag(QenUISwitchControl::kSegmentAreaTag)->setContentSize({240, 60});
  tap({390, 330});  // x = 290: beyond the third of 80-wide segments, yet inside the control
  EXPECT_EQ(control->getState(), 1);
  // 290 / 80 gives index 3, past the last segment 2, so the selection stays and the callback is
  // not called, though the click still sounds.
  EXPECT_EQ(takeEffects(), std::vector<std::string>{"WoodenClick.mp3"});
  EXPECT_EQ(picked, (std::vector<int>{2, 1}));
}

TEST_F(SwitchesTest, SegmentLabelsTakeTheirTextsAndTheSmallestSize) {
  QenUISwitchControl* control = QenUISwitchControl::createWithNode(screen->getChildByTag(40));
  control->setTag(1, "Monthly");
  // Brings the three labels to one size, the smallest among them, which is 26 here with the new
  // text in place.
  control->ArrangeFontSizes();
  engine::Node* node = control->getNode();
  for (int tag : {200, 201, 202}) {
    EXPECT_EQ(QenUILabel::LabelCreateWithNode(node->getChildByTag(tag))->getFontSize(), 26) << tag;
  }
  // Segment 1 is the label tagged 200 + 1.
  EXPECT_EQ(QenUILabel::LabelCreateWithNode(node->getChildByTag(201))->getString(), "Monthly");
}

}  // namespace
