/*
 * Checks which rows a table asks for when it is reloaded, and that a list is created only once
 * inside its node. Rows is both data source and delegate of the table it creates, and logs each
 * index it is asked for, so the tests judge a reload by that log.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Node.h"
#include "ui/MyListView.h"
#include "ui/MyTableView.h"

namespace {

class Rows : public tavlo2::MyTableView {
 public:
  explicit Rows(int count) : count_(count) {
    tableView = engine::TableView::create(this, {200, 100});
    tableView->setTableDelegate(this);
  }
  engine::Size cellSizeForTable(engine::TableView*) override { return {200, 40}; }
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView*, int index) override {
    asked.push_back(index);
    return engine::TableViewCell::create();
  }
  int numberOfCellsInTableView(engine::TableView*) override { return count_; }
  void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

  std::vector<int> asked;

 private:
  int count_;
};

TEST(ListMixinsTest, ReloadingATableAsksForEveryRowInSight) {
  Rows rows(10);
  rows.reloadTable();
  // Rows 0 and 1 fill 80 of the 100 points. Row 2 would span 80 to 120 and is only partly in
  // sight, yet it is still asked for.
  EXPECT_EQ(rows.asked, (std::vector<int>{0, 1, 2}));  // 100 points show three 40-point rows
  rows.asked.clear();
  rows.reloadTable();
  EXPECT_EQ(rows.asked.size(), 3u);
}

TEST(ListMixinsTest, TheListIsMadeOnceFillingItsNode) {
  tavlo2::MyListView list;
  auto node = engine::Node::create();
  node->setContentSize({300, 500});
  list.initList(node.get());
  engine::ListView* made = list.getListView();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->getParent(), node.get());
  EXPECT_EQ(made->getContentSize(), engine::Size(300, 500));
  EXPECT_FALSE(made->isBounceable());
  EXPECT_TRUE(made->isSnappingToTop());
  EXPECT_EQ(made->getItemsMargin(), 0);
  EXPECT_EQ(made->getPosition(), engine::Vec2(0, 0));
  // The second call must keep the existing list: same pointer, and still one child in the node.
  list.initList(node.get());
  EXPECT_EQ(list.getListView(), made);
  EXPECT_EQ(node->getChildrenCount(), 1u);
}

}  // namespace
