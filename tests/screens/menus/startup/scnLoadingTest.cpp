// The waiting indicator over its real layout, made through the screen registry.
#include "engine/LayerColor.h"
#include "screens/menus/startup/scnLoading.h"
#include "tests/support/ScreenBench.h"
#include "tests/ui/UiFixture.h"
#include "ui/QenUIButton.h"
#include "ui/QenUIHelper.h"
#include "ui/ScreenRegistry.h"
#include "ui/events/Events.h"

namespace {

// Holds the indicator by a counted reference and looks at the same node through a plain typed
// pointer, so a test can take it off the scene without destroying it.
class scnLoadingTest : public LayoutFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first: the scene used below belongs to it.
    LayoutFixture::SetUp();
    tavlo2::registerGameScreens();
    indicator = tavlo2::ScreenRegistry::makeLayer("scnLoading");
    ASSERT_TRUE(indicator);
    scene->addChild(indicator.get());
    loading = dynamic_cast<scnLoading*>(indicator.get());
    ASSERT_NE(loading, nullptr);
  }
  engine::RefPtr<engine::Node> indicator;
  scnLoading* loading = nullptr;
};

TEST_F(scnLoadingTest, ItDimsTheWholeScreenAtOnceAndKeepsTheSpinnerTurning) {
  auto* dim = loading->bind<engine::LayerColor>({scnLoading::kDimTag});
  ASSERT_NE(dim, nullptr);
  EXPECT_EQ(dim->getContentSize(), director->getWinSize());
  EXPECT_EQ(dim->getOpacity(), 100) << "dimmed from the first frame, not faded in from nothing";
  EXPECT_EQ(loading->runningAnimation(), "idleAnim");
  // "idleAnim" plays once and hands over to "idle" within 31 frames. Another 31 frames then show
  // that "idle" repeats instead of ending.
  frames(31);
  EXPECT_EQ(loading->runningAnimation(), "idle");
  frames(31);
  EXPECT_EQ(loading->runningAnimation(), "idle") << "it loops";
  EXPECT_TRUE(tavlo2::recordedBindingFaults().empty());
}

TEST_F(scnLoadingTest, ATouchAnywhereIsSwallowedAndReportedAsCanceled) {
  engine::RefPtr<engine::Node> below = load("ui_buttons_screen");
  // Order -1 puts the button's layout beneath the indicator, which was added earlier.
  scene->addChild(below.get(), -1);
  QenUIButton* button = QenUIButton::createWithNode(below->getChildByTag(10));
  int clicks = 0;
  button->callback = [&] { ++clicks; };
  tavlo2::PerInstanceEvents events;
  int canceled = 0;
  events.on(tavlo2::ev::kLoaderCanceled, [&] { ++canceled; });
  // Near one corner, on the button, and near the opposite corner. Only the middle point could
  // reach the button, and the same point is touched again after the indicator is removed.
  for (engine::Vec2 at : {engine::Vec2(5, 5), engine::Vec2(150, 125), engine::Vec2(630, 950)}) tap(at);
  EXPECT_EQ(canceled, 3);
  EXPECT_EQ(clicks, 0) << "the button under the indicator never sees the touch";
  indicator->removeFromParent();
  frame();
  tap({150, 125});
  EXPECT_EQ(clicks, 1) << "and does once the indicator is gone";
}

// The worked example of docs/screens.md, on the screen bench.
TEST(scnLoadingBench, ATouchAnywhereIsReportedAsCanceled) {
  testing_support::ScreenBench bench;
  bench.show("scnLoading");
  bench.step(1.0);
  EXPECT_TRUE(bench.missingTimelines().empty());
  // The path begins with the waiting tag, not a screen's controller tag, because the indicator is
  // shown as a layer.
  bench.tap({QenUIHelper::kWaitingTag, 1982, scnLoading::kDimTag});
  EXPECT_TRUE(bench.heard(tavlo2::ev::kLoaderCanceled));
  bench.screenshot("waiting");
}

}  // namespace
