/*
 * Drives ScrollView, TableView and ListView with injected touches and hand-stepped frames, then
 * checks offsets, visible rows and delegate calls. A touch goes through the director's dispatcher
 * to a view in the running scene, and each mainLoop call advances glides, spring-backs and
 * snapping by one frame. Tests without touches or animation use views outside the scene. Offsets
 * follow one convention: y runs up, the most negative offset shows the top of long content, and 0
 * shows its bottom.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "engine/ListView.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/TableView.h"

using namespace engine;

namespace {

// The fixed step makes waits countable: 6 frames are 0.2 seconds, 30 frames one second.
constexpr double kFrame = 1.0 / 30;

// A running scene, touches injected in design coordinates and frames stepped by hand.
class ScrollViewsTest : public testing::Test {
 protected:
  void SetUp() override {
    // One frame runs before the test body, so the scene is already running when a test adds a view
    // to it.
    director->runWithScene(scene);
    director->mainLoop(kFrame);
  }
  void frames(int count) {
    for (int i = 0; i < count; ++i) director->mainLoop(kFrame);
  }
  // Press, move and lift share touch id 1, so together they form the path of a single finger.
  void press(Vec2 at) { dispatcher()->dispatch(TouchBegan{1, at}); }
  void moveTo(Vec2 at) { dispatcher()->dispatch(TouchMoved{1, at}); }
  void lift(Vec2 at) { dispatcher()->dispatch(TouchEnded{1, at}); }
  // A slow drag: one move per frame, then the finger rests a while before lifting (no flick).
  void drag(Vec2 from, Vec2 to, int steps = 5) {
    press(from);
    for (int i = 1; i <= steps; ++i) {
      // The cast keeps i / steps from being an integer division, which would give 0 until the last
      // step. The last move lands on the end point: (100, 100) to (100, 230) in 5 steps moves 26
      // at a time.
      moveTo(from + (to - from) * (static_cast<float>(i) / steps));
      frames(1);
    }
    // Without this rest the lift would count as a flick, and the glide would change the offsets
    // the tests compare.
    frames(6);
    lift(to);
  }
  EventDispatcher* dispatcher() { return director->getEventDispatcher(); }

  Director* director = Director::getInstance();
  RefPtr<Scene> scene = Scene::create();
};

// ScrollView ------------------------------------------------------------------------

TEST_F(ScrollViewsTest, ScrollViewBoundsPlaceShortContentAtTheTopAndLongContentWithinItsRange) {
  auto view = ScrollView::create({200, 300});
  view->setContainerSize({200, 1000});
  // View height less content height: 300 - 1000 = -700. Offsets set beyond either end are pulled
  // back to it, as the next calls show.
  EXPECT_EQ(view->minContainerOffset(), Vec2(0, -700));
  EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
  view->setContentOffset({0, 50});
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
  view->setContentOffset({0, -900});
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -700));

  // Content of 120 in a view of 300 leaves a single allowed offset, 300 - 120 = 180. The offset
  // was -700 before; changing the size alone has to correct it.
  view->setContainerSize({100, 120});
  EXPECT_EQ(view->minContainerOffset(), Vec2(0, 180));
  EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 180));
  EXPECT_EQ(view->getContentOffset(), Vec2(0, 180)) << "short content moves to the top";
}

TEST_F(ScrollViewsTest, DragFollowsTheFingerOnlyAlongItsDirectionAndOnlyPastTheThreshold) {
  auto view = ScrollView::create({200, 300});
  view->setPosition(100, 100);
  // The content is also wider than the view, so the unchanged x below is due to the direction
  // setting and not to a lack of room.
  view->setContainerSize({600, 1000});
  view->setContentOffset({0, -700});
  scene->addChild(view.get());

  press({150, 200});
  moveTo({153, 204});  // five points: still a tap
  EXPECT_FALSE(view->isTouchMoved());
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -700));
  // Once past the threshold the offset counts from the press, not from the last move: the finger
  // went from y 200 to 240, so -700 becomes -660. The 30 points sideways are dropped.
  moveTo({180, 240});
  EXPECT_TRUE(view->isTouchMoved());
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -660)) << "vertical only, catching up with the finger";
  moveTo({180, 250});
  EXPECT_EQ(view->getContentOffset(), Vec2(0, -650));
  lift({180, 250});

  view->setDirection(ScrollView::Direction::Both);
  // The lift above came straight after a move, so the content may still be gliding. It has to
  // settle before its offset serves as the starting point.
  frames(60);
  const Vec2 before = view->getContentOffset();
  drag({150, 200}, {120, 220});
  EXPECT_EQ(view->getContentOffset(), before + Vec2(-30, 20));
}

TEST_F(ScrollViewsTest, TouchesOutsideTheViewOrWhileDisabledAreNotTaken) {
  auto view = ScrollView::create({200, 300});
  view->setPosition(100, 100);
  view->setContainerSize({200, 1000});
  view->setContentOffset({0, -700});
  scene->addChild(view.get());
  const Vec2 start = view->getContentOffset();

  // The view spans x 100..300, so a finger at x 50 stays outside it all the way.
  drag({50, 50}, {50, 150});
  EXPECT_EQ(view->getContentOffset(), start);
  view->setTouchEnabled(false);
  drag({150, 150}, {150, 250});
  EXPECT_EQ(view->getContentOffset(), start);
  view->setTouchEnabled(true);
  // The same drag that was ignored while disabled now moves the content by 100, which shows that
  // its range was not what held it back.
  drag({150, 150}, {150, 250});
  EXPECT_EQ(view->getContentOffset(), start + Vec2(0, 100));
}

TEST_F(ScrollViewsTest, BounceLetsTheContentPastTheEdgeAtHalfSpeedAndSpringsBack) {
  struct Case {
    bool bounce;
    float whileDragged;
  };
  for (const Case& c : {Case{true, 50}, Case{false, 0}}) {
    SCOPED_TRACE(c.bounce ? "bounce" : "no bounce");
    auto view = ScrollView::create({200, 300});
    view->setContainerSize({200, 1000});
    view->setBounceable(c.bounce);
    view->setContentOffset({0, 0});  // at the bottom end: dragging up goes past it
    scene->addChild(view.get());

    press({100, 100});
    moveTo({100, 150});
    moveTo({100, 200});
    // The finger travels 100 past the end: with bounce half of that shows, without it none.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, c.whileDragged);
    frames(6);
    lift({100, 200});
    frames(30);
    EXPECT_FLOAT_EQ(view->getContentOffset().y, 0) << "back within bounds";
    EXPECT_FALSE(view->isMoving());
    // Both cases place their view at the same spot, so the first must leave the scene before the
    // second receives touches.
    view->removeFromParent();
  }
}

TEST_F(ScrollViewsTest, AFlickGlidesOnSlowsDownAndStopsAtTheEdgeWithoutBounce) {
  auto view = ScrollView::create({200, 300});
  view->setContainerSize({200, 3000});
  view->setBounceable(false);
  view->setContentOffset({0, -2700});
  scene->addChild(view.get());

  press({100, 100});
  moveTo({100, 140});
  moveTo({100, 180});
  lift({100, 180});  // lifted while moving: a flick
  // No frame has run since the lift, so this is the offset the glide starts from.
  const float released = view->getContentOffset().y;
  frames(1);
  const float afterOne = view->getContentOffset().y;
  EXPECT_GT(afterOne, released);
  frames(1);
  const float afterTwo = view->getContentOffset().y;
  // Compares the distance covered in the second frame with that of the first; a glide of constant
  // speed would fail.
  EXPECT_LT(afterTwo - afterOne, afterOne - released) << "slowing down";
  frames(120);
  EXPECT_FALSE(view->isMoving());
  EXPECT_LE(view->getContentOffset().y, 0);

  // Only 100 points are left while the finger travels 200, so the content reaches the edge during
  // the drag and the flick must not carry it further.
  view->setContentOffset({0, -100});
  press({100, 100});
  moveTo({100, 200});
  moveTo({100, 300});
  lift({100, 300});
  frames(120);
  EXPECT_FLOAT_EQ(view->getContentOffset().y, 0) << "the glide stops at the edge";
}

TEST_F(ScrollViewsTest, AnimatedOffsetArrivesAfterItsDurationAndTellsTheDelegate) {
  struct Counter : ScrollViewDelegate {
    int scrolled = 0;
    void scrollViewDidScroll(ScrollView*) override { ++scrolled; }
  } counter;
  auto view = ScrollView::create({200, 300});
  view->setContainerSize({200, 1000});
  view->setDelegate(&counter);
  scene->addChild(view.get());
  view->setContentOffset({0, -700});
  // The first call jumped to -700; this one starts there and moves over several frames, so after
  // one frame the offset lies strictly between the two.
  view->setContentOffset({0, -100}, true);
  frames(1);
  EXPECT_GT(view->getContentOffset().y, -700);
  EXPECT_LT(view->getContentOffset().y, -100);
  // With the frame above this makes 11 frames, about 0.37 seconds, enough for the movement to
  // finish.
  frames(10);
  EXPECT_FLOAT_EQ(view->getContentOffset().y, -100);
  // A lower bound, since the number of calls depends on how many frames the movement takes.
  EXPECT_GE(counter.scrolled, 3);
}

// TableView -------------------------------------------------------------------------

class Rows : public TableViewDataSource, public TableViewDelegate {
 public:
  // Tests change this and then call reloadData() to make the table take up the new number of rows.
  int count = 100;
  // Counts only cells made from nothing, so comparing it with the number of rows shown reveals
  // whether cells are reused.
  int created = 0;
  std::vector<int> asked;
  std::vector<int> touched;
  std::vector<int> recycled;
  std::vector<std::string> highlights;

  // The taller first row exposes position arithmetic that assumes equal heights.
  Size tableCellSizeForIndex(TableView*, int index) override { return {200, index == 0 ? 100.0f : 50.0f}; }
  RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int index) override {
    asked.push_back(index);
    // Asks for a used cell first and creates one only when none is waiting.
    RefPtr<TableViewCell> cell = table->dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++created;
    }
    // A reused cell still carries the tag of its former row, so the tag is set on each request.
    cell->setTag(index);
    return cell;
  }
  int numberOfCellsInTableView(TableView*) override { return count; }
  // Records the index the table gave the cell, which is separate from the tag set above.
  void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
  void tableCellHighlight(TableView*, TableViewCell* cell) override {
    highlights.push_back("on " + std::to_string(cell->getIdx()));
  }
  void tableCellUnhighlight(TableView*, TableViewCell* cell) override {
    highlights.push_back("off " + std::to_string(cell->getIdx()));
  }
  void tableCellWillRecycle(TableView*, TableViewCell* cell) override { recycled.push_back(cell->getIdx()); }
};

TEST_F(ScrollViewsTest, TableShowsOnlyTheRowsInSightFromTheTop) {
  Rows rows;
  auto table = TableView::create(&rows, {200, 300});
  table->setTableDelegate(&rows);
  table->reloadData();
  // Row 0 is 100 high, the rest 50: rows 0 to 4 fill 300 points.
  EXPECT_EQ(table->visibleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(table->getContainerSize().height, 100 + 99 * 50.0f);
  // Rows are placed in container coordinates with y running up. The container is 5050 high, so row
  // 0 spans 4950..5050 and row 1 starts at 4900.
  const Rect first = table->rectForIndex(0);
  EXPECT_EQ(first.getMaxY(), table->getContainerSize().height);
  EXPECT_EQ(table->cellAtIndex(0)->getPosition(), first.origin);
  EXPECT_EQ(table->cellAtIndex(1)->getPosition().y, first.getMinY() - 50);
  EXPECT_EQ(table->convertToWorldSpace({0, 300}).y,
            table->getContainer()->convertToWorldSpace({0, first.getMaxY()}).y)
      << "row 0's top at the view's top";
  // Only rows in sight have a cell; the others give null.
  EXPECT_EQ(table->cellAtIndex(7), nullptr);
}

TEST_F(ScrollViewsTest, ScrollingRecyclesRowsThatLeaveAndReusesTheirCells) {
  Rows rows;
  auto table = TableView::create(&rows, {200, 300});
  table->setTableDelegate(&rows);
  table->reloadData();
  EXPECT_EQ(rows.created, 5);

  // Scroll down by 175: rows 0 to 1 (0..150) leave; rows 5 to 8 come in (up to 475).
  table->setContentOffset(table->getContentOffset() + Vec2(0, 175));
  // The view now shows 175 to 475 from the top. Row 2 (150..200) and row 8 (450..500) are only
  // partly in sight but still need cells.
  EXPECT_EQ(table->visibleIndices(), (std::vector<int>{2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(rows.recycled, (std::vector<int>{0, 1}));
  // Four rows came in and two left: 5 + 4 - 2 = 7 cells at most.
  EXPECT_LE(rows.created, 7) << "cells of rows that left were reused";
  for (int index : table->visibleIndices()) {
    TableViewCell* cell = table->cellAtIndex(index);
    EXPECT_EQ(cell->getIdx(), index);
    EXPECT_EQ(cell->getTag(), index);
    EXPECT_EQ(cell->getParent(), table->getContainer());
  }

  // All the way down and back: never more cells than fit in sight at once (plus a row).
  table->setContentOffset({0, table->maxContainerOffset().y});
  EXPECT_EQ(table->visibleIndices().back(), 99);
  table->setContentOffset({0, table->minContainerOffset().y});
  EXPECT_EQ(table->visibleIndices().front(), 0);
  EXPECT_LE(rows.created, 8);
  // Recycled cells must leave the container, or they would stay visible at their old places.
  EXPECT_EQ(table->getContainer()->getChildrenCount(), table->visibleIndices().size());
}

TEST_F(ScrollViewsTest, ReloadAsksForEveryRowInSightAgainAndFollowsTheNewCount) {
  Rows rows;
  auto table = TableView::create(&rows, {200, 300});
  table->reloadData();
  table->setContentOffset(table->getContentOffset() + Vec2(0, 500));
  // Forgets the requests made so far, so the comparison sees only those of the next reload: each
  // visible row once, in ascending order.
  rows.asked.clear();
  table->reloadData();
  const auto visible = table->visibleIndices();
  EXPECT_EQ(rows.asked, visible) << "the offset was kept and every row in sight asked again";

  rows.count = 3;
  table->reloadData();
  EXPECT_EQ(table->visibleIndices(), (std::vector<int>{0, 1, 2}));
  // Three rows are 100 + 50 + 50 = 200 high, so the offset kept from the long table is no longer
  // allowed and becomes 100.
  EXPECT_EQ(table->getContentOffset().y, 300 - 200.0f) << "short content at the top";

  rows.count = 0;
  table->reloadData();
  EXPECT_TRUE(table->visibleIndices().empty());
}

TEST_F(ScrollViewsTest, ATapOnACellTouchesItButADragDoesNot) {
  Rows rows;
  auto table = TableView::create(&rows, {200, 300});
  table->setPosition(100, 100);
  table->setTableDelegate(&rows);
  table->reloadData();
  scene->addChild(table.get());

  // Row 0 covers the top 100 points of the view (y 300..400), row 1 the next 50.
  press({150, 380});
  lift({151, 381});
  press({150, 270});
  lift({150, 270});
  EXPECT_EQ(rows.touched, (std::vector<int>{0, 1}));
  EXPECT_EQ(rows.highlights, (std::vector<std::string>{"on 0", "off 0", "on 1", "off 1"}));

  rows.highlights.clear();
  drag({150, 270}, {150, 350});
  EXPECT_EQ(rows.touched, (std::vector<int>{0, 1})) << "a drag is no tap";
  // The press highlights the row before it is known to become a drag, so the highlight must be
  // taken back even though no touch is reported.
  EXPECT_EQ(rows.highlights, (std::vector<std::string>{"on 1", "off 1"}));

  // A tap on the empty part of a short table touches nothing.
  rows.count = 2;
  table->reloadData();
  // Two rows are 150 high and cover y 250..400, so y 120 is inside the table but below its last
  // row.
  press({150, 120});
  lift({150, 120});
  EXPECT_EQ(rows.touched.size(), 2u);
}

TEST_F(ScrollViewsTest, BottomUpTablesStartWithTheFirstRowAtTheBottom) {
  Rows rows;
  auto table = TableView::create(&rows, {200, 300});
  // Set before the first reload, which places the rows. Row 0 then starts at the container's
  // bottom, and offset 0 shows it.
  table->setVerticalFillOrder(TableView::FillOrder::BottomUp);
  table->reloadData();
  EXPECT_EQ(table->rectForIndex(0).origin, Vec2(0, 0));
  EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
  EXPECT_EQ(table->visibleIndices(), (std::vector<int>{0, 1, 2, 3, 4}));
}

// ListView --------------------------------------------------------------------------

RefPtr<Node> item(float height) {
  // Callers pass the result on with get() and drop their own reference, so the list has to hold
  // the item from then on.
  auto node = Node::create();
  node->setContentSize({180, height});
  return node;
}

TEST_F(ScrollViewsTest, ListStacksItemsFromTheTopWithItsMargin) {
  auto list = ListView::create({200, 300});
  list->setItemsMargin(10);
  for (float height : {100.0f, 60.0f, 80.0f}) list->pushBackItem(item(height).get());
  // 100 + 10 + 60 + 10 + 80 = 260: shorter than the view, so at its top.
  EXPECT_EQ(list->getContainerSize().height, 260);
  // Positions count down from the container's top: 260 - 100 = 160, then 160 - 10 - 60 = 90, then
  // 90 - 10 - 80 = 0.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(0, 160));
  EXPECT_EQ(list->getItem(1)->getPosition(), Vec2(0, 90));
  EXPECT_EQ(list->getItem(2)->getPosition(), Vec2(0, 0));
  EXPECT_EQ(list->getContentOffset().y, 40);

  auto centred = item(50);
  centred->setAnchorPoint({0.5f, 0.5f});
  list->insertItem(centred.get(), 0);
  EXPECT_EQ(list->getItem(0), centred.get());
  // The new item and its margin raise the height to 260 + 50 + 10 = 320. Its top edge is at 320,
  // so its centre is at 320 - 25 = 295, and x is half its width of 180.
  EXPECT_EQ(list->getItem(0)->getPosition(), Vec2(90, 295)) << "anchor honoured, top edge in place";
  list->removeItem(0);
  list->removeItem(7);  // nothing there
  EXPECT_EQ(list->getItems().size(), 3u);
  // The list has let go of the item, which still exists because the test holds its own reference.
  EXPECT_EQ(centred->getParent(), nullptr);
}

TEST_F(ScrollViewsTest, ListDoesNotBounceAndSnapsTheNearestItemToItsTop) {
  auto list = ListView::create({200, 300});
  list->setSnappingToTop(true);
  for (int i = 0; i < 10; ++i) list->pushBackItem(item(100).get());
  scene->addChild(list.get());
  EXPECT_FALSE(list->isBounceable());

  // Drag the content up by 130: item 1 (top at 100) is nearest the top edge.
  drag({100, 100}, {100, 230});
  frames(15);
  EXPECT_FALSE(list->isMoving());
  EXPECT_EQ(list->nearestItemToTop(), 1);
  EXPECT_FLOAT_EQ(list->getContentOffset().y, list->offsetShowingItemAtTop(1).y);
  // Showing an item at the top takes the minimum offset, -700, plus the item's distance from the
  // top, here 100.
  EXPECT_FLOAT_EQ(list->getContentOffset().y, 300 - 1000 + 100.0f);

  // Up by 160 more (to 260 from the top): item 3 (at 300) is nearer than item 2 (at 200).
  drag({100, 100}, {100, 260});
  frames(15);
  EXPECT_FLOAT_EQ(list->getContentOffset().y, 300 - 1000 + 300.0f);

  // Past the top edge: no bounce, the list stops at its first item.
  drag({100, 290}, {100, -200}, 10);
  EXPECT_FLOAT_EQ(list->getContentOffset().y, list->minContainerOffset().y);
  frames(15);
  EXPECT_FLOAT_EQ(list->getContentOffset().y, list->minContainerOffset().y);

  // Near the bottom end the last items cannot reach the top: the list rests at its end.
  list->setContentOffset({0, -20});
  drag({100, 100}, {100, 110}, 2);
  frames(15);
  // At an offset of -10 the view's top is 690 into the content, nearest to item 7 at 700. Bringing
  // that item to the top takes 300 - 1000 + 700 = 0, the very end of the range.
  EXPECT_FLOAT_EQ(list->getContentOffset().y, 0);
}

}  // namespace
