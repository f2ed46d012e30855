// The paged main-menu strip and its page marks.
#include "tests/ui/UiFixture.h"
#include "ui/QenUIMenuScrollView.h"
#include "ui/QenUIPager.h"

using engine::Vec2;

namespace {

class PagedMenuTest : public LayoutFixture {
 protected:
  // The strip needs its parent and position before the view is created, because the view takes
  // both over. Its width of 2600 makes five pages of 520 points, numbered 0 to 4.
  void SetUp() override {
    LayoutFixture::SetUp();
    strip->setContentSize({2600, 400});
    strip->setPosition(60, 300);
    holder->addChild(strip.get());
    scene->addChild(holder.get());
    view = QenUIMenuScrollView::create({520, 400}, strip.get());
    // Pages are reported as negative numbers: arriving at page 1 reports -1.
    view->callback = [this](int page) { reported.push_back(page); };
  }
  // A horizontal drag of dx points (and dy) taking ms milliseconds, released there.
  void drag(float dx, int64_t ms, float dy = 0) {
    const Vec2 from{300, 500};
    press(from);
    // The clock moves between press and move, because the gesture's speed comes from the time it
    // took: 40 points in 20 ms is a speed of 2.
    engine::clock::advanceMillis(ms);
    move({from.x + dx, from.y + dy});
    lift({from.x + dx, from.y + dy});
  }
  float stripX() const { return strip->getPosition().x; }

  engine::RefPtr<engine::Node> holder = engine::Node::create();
  engine::RefPtr<engine::Node> strip = engine::Node::create();
  QenUIMenuScrollView* view = nullptr;
  std::vector<int> reported;
};

TEST_F(PagedMenuTest, TheViewTakesTheStripsPlace) {
  EXPECT_EQ(view->getParent(), holder.get());
  EXPECT_EQ(strip->getParent(), view);
  EXPECT_EQ(view->getPosition(), Vec2(60, 300));
  // The strip's old position (60, 300) now belongs to the view. The strip starts again at zero
  // inside it, so its x is purely the scroll offset.
  EXPECT_EQ(strip->getPosition(), Vec2(0, 0));
  EXPECT_EQ(view->getContentSize(), engine::Size(520, 400));
  EXPECT_EQ(view->getContainer(), strip.get());
  EXPECT_EQ(view->getContainerSize(), engine::Size(2600, 400));
  auto page = engine::Node::create();
  page->setAnchorPoint({0.5f, 0.5f});
  view->addChildToPages(page.get(), 2, 77);
  EXPECT_EQ(page->getParent(), strip.get());
  // The page was given a centred anchor above; adding it to the strip resets the anchor to the
  // corner.
  EXPECT_EQ(page->getAnchorPoint(), Vec2(0, 0));
  EXPECT_EQ(strip->getChildByTag(77), page.get());
}

TEST_F(PagedMenuTest, ThePageFollowsSpeedAndDistance) {
  struct Case {
    float dx;
    int64_t ms;
    float dy;
    float page;
    double seconds;  // the snap's duration
  };
  // The drags run one after another on the same view, so each page builds on the last: 1, still 1,
  // 2, 3 and back to 2. The first two differ only in time: at 80 the page turns, at 40 it does
  // not.
  const Case cases[] = {
      {-40, 20, 0, 1, 0.3},      // v = 40 x 2 = 80: next page (speed 2 > 1: 0.6 / 2)
      {-40, 40, 0, 1, 0.3},      // v = 40: back to the same page in 0.3 x 1 s
      {-100, 2000, 0, 2, 0.3},   // 100 points: one page whatever the speed
      {-60, 100, -200, 3, 0.3},  // mostly vertical: a swipe by its horizontal part
      {100, 50, 0, 2, 0.3},      // back towards the first page
  };
  std::vector<float> pages;
  for (const Case& c : cases) {
    drag(c.dx, c.ms, c.dy);
    pages.push_back(view->getCurrentPage());
    // Waits for exactly the expected duration, so a slower snap would leave the strip short of its
    // page. Page 3, for example, rests at -3 x 520 = -1560.
    wait(c.seconds);
    EXPECT_NEAR(stripX(), -view->getCurrentPage() * 520, 1e-3) << "dx " << c.dx << " in " << c.ms;
  }
  EXPECT_EQ(pages, (std::vector<float>{1, 1, 2, 3, 2}));
  // Five drags give four reports, since the second one stayed on its page.
  EXPECT_EQ(reported, (std::vector<int>{-1, -2, -3, -2}));
  EXPECT_EQ(view->getReportedPage(), -2);
}

TEST_F(PagedMenuTest, DraggingFollowsTheFingerWithinThePagesOnly) {
  press({300, 500});
  move({340, 500});  // right of the first page: stays
  EXPECT_EQ(stripX(), 0);
  move({200, 500});
  EXPECT_EQ(stripX(), -100);
  // The finger's offset would be -2081, one point past the last page at -2080. Such a move is
  // ignored as a whole and not cut to the limit, so the strip stays at -100.
  move({300 - 4 * 520 - 1, 500});  // beyond the fifth page: stays where it was
  EXPECT_EQ(stripX(), -100);
  lift({200, 500});
}

TEST_F(PagedMenuTest, TheLastPageSnapsBackWithoutReporting) {
  // A drag of 100 points turns one page at any speed, so four of them reach page 4, the last.
  for (int i = 0; i < 4; ++i) {
    drag(-100, 50);
    wait(0.3);
  }
  EXPECT_EQ(view->getCurrentPage(), 4);
  reported.clear();
  drag(-100, 50);
  EXPECT_EQ(view->getCurrentPage(), 4);
  EXPECT_TRUE(reported.empty());
  wait(0.3);
  EXPECT_NEAR(stripX(), -4 * 520, 1e-3);
}

TEST_F(PagedMenuTest, TheSnapDurationRules) {
  // Staying put: 0.3 x speed, but 1 s beyond 0.6.
  view->xtSwipeGesture(0, 10, 3);  // v = 30: stays; 0.9 > 0.6 -> 1 s
  // The plain rule would give 0.3 x 3 = 0.9 s, so an action still running now shows that the 1 s
  // duration was used.
  wait(0.9);
  EXPECT_TRUE(strip->getNumberOfRunningActions() > 0);
  wait(0.1);
  EXPECT_EQ(strip->getNumberOfRunningActions(), 0u);
  // Distance 60 at speed 3 gives 180, enough to turn the page, and the duration is 0.6 / 3 = 0.2
  // s.
  view->xtSwipeGesture(1, 60, 3);  // next page at speed 3: 0.2 s
  wait(0.2);
  EXPECT_EQ(strip->getNumberOfRunningActions(), 0u);
  EXPECT_NEAR(stripX(), -520, 1e-3);
  // Distance and speed here would be ample for a turn, yet an unknown direction returns the
  // current page.
  EXPECT_EQ(view->CalculateNearestPage(2, 500, 5), 1);  // no such direction
}

class PagerTest : public LayoutFixture {
 protected:
  void SetUp() override {
    LayoutFixture::SetUp();
    marks = load("ui_pager");
    scene->addChild(marks.get());
    pager = QenUIPager::createWithNode(marks.get());
  }
  engine::RefPtr<engine::Node> marks;
  engine::RefPtr<QenUIPager> pager;
};

TEST_F(PagerTest, EachArrivalPlaysItsTransitionAndThenItsIdle) {
  struct Step {
    int page;
    const char* transition;
    const char* idle;
  };
  // Pages are given as the strip reports them, so page -1 is the second mark. The order of the
  // steps matters: -3 plays "transition3to4" when coming from -2, but "transition5to4" when coming
  // from -4.
  const Step steps[] = {{-1, "transition1to2", "idle2"}, {-2, "transition2to3", "idle3"},
                        {-3, "transition3to4", "idle4"}, {-4, "transition4to5", "idle5"},
                        {-3, "transition5to4", "idle4"}, {-2, "transition4to3", "idle3"},
                        {-1, "transition3to2", "idle2"}, {0, "transition2to1", "idle1"}};
  // Started on the manager and not through the pager; by the end of the wait the intro has passed
  // on to "idle1".
  managerOf(marks.get())->runTimeline("intro");
  wait(0.2);
  EXPECT_EQ(runningOn(marks.get()), "idle1");
  for (const Step& step : steps) {
    pager->goPage(step.page);
    EXPECT_EQ(pager->getPage(), step.page);
    EXPECT_EQ(runningOn(marks.get()), step.transition) << step.page;
    wait(0.2);
    EXPECT_EQ(runningOn(marks.get()), step.idle) << step.page;
  }
}

TEST_F(PagerTest, AJumpPlaysOnlyTheArrivalsTransition) {
  // The first mark is current, so this skips the second. Only the direction and the target choose
  // the timeline: the one that enters the third mark from its neighbour. Going from -4 to 0 below
  // plays "transition2to1" in the same way.
  pager->goPage(-2);
  EXPECT_EQ(runningOn(marks.get()), "transition2to3");
  wait(0.2);
  EXPECT_EQ(runningOn(marks.get()), "idle3");
  pager->goPage(-2);  // the same page: nothing
  EXPECT_EQ(runningOn(marks.get()), "idle3");
  pager->goPage(-4);
  EXPECT_EQ(runningOn(marks.get()), "transition4to5");
  wait(0.2);
  pager->goPage(0);
  EXPECT_EQ(runningOn(marks.get()), "transition2to1");
  // The previous transition has not been waited for, so it is still the one running, and a page
  // without a timeline does not interrupt it.
  pager->goPage(-7);  // no timeline for it, but the page is taken
  EXPECT_EQ(pager->getPage(), -7);
  EXPECT_EQ(runningOn(marks.get()), "transition2to1");
}

}  // namespace
