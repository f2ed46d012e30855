#pragma once

#include <map>
#include <vector>

#include "engine/ScrollView.h"

namespace engine {

class TableView;

// A row of a table view. The table sets its index while it shows it.
class TableViewCell : public Node {
 public:
  static constexpr int kInvalidIndex = -1;
  static RefPtr<TableViewCell> create();

  int getIdx() const { return index_; }
  void setIdx(int index) { index_ = index; }
  // The cell is no longer shown (it waits in the reuse queue).
  virtual void reset() { index_ = kInvalidIndex; }

 protected:
  TableViewCell() = default;

 private:
  int index_ = kInvalidIndex;
};

// What a table view shows.
class TableViewDataSource {
 public:
  virtual ~TableViewDataSource() = default;
  // Defaults to cellSizeForTable().
  virtual Size tableCellSizeForIndex(TableView* table, int index);
  virtual Size cellSizeForTable(TableView* table);
  // The cell for index: typically table->dequeueCell(), or a new cell when the queue is
  // empty, filled for index. Null shows nothing in that row.
  virtual RefPtr<TableViewCell> tableCellAtIndex(TableView* table, int index) = 0;
  virtual int numberOfCellsInTableView(TableView* table) = 0;
};

// What a table view reports.
class TableViewDelegate : public ScrollViewDelegate {
 public:
  // A tap (a touch that began and ended on the cell without dragging).
  virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
  virtual void tableCellHighlight(TableView* table, TableViewCell* cell) {
    (void)table;
    (void)cell;
  }
  virtual void tableCellUnhighlight(TableView* table, TableViewCell* cell) {
    (void)table;
    (void)cell;
  }
  // The cell scrolled out of sight and goes to the reuse queue.
  virtual void tableCellWillRecycle(TableView* table, TableViewCell* cell) {
    (void)table;
    (void)cell;
  }
};

// A vertical scroll view of rows asked from a data source. Only the rows in sight exist as
// cells; a row that scrolls out goes to a reuse queue, from which the data source takes the
// cell for the row that scrolls in. Rows are filled from the top unless the fill order is
// bottom-up. Neither source nor delegate is retained.
class TableView : public ScrollView {
 public:
  enum class FillOrder { TopDown, BottomUp };

  static RefPtr<TableView> create(TableViewDataSource* dataSource, Size viewSize);

  void setDataSource(TableViewDataSource* dataSource) { dataSource_ = dataSource; }
  TableViewDataSource* getDataSource() const { return dataSource_; }
  void setTableDelegate(TableViewDelegate* delegate);
  TableViewDelegate* getTableDelegate() const { return tableDelegate_; }
  FillOrder getVerticalFillOrder() const { return fillOrder_; }
  void setVerticalFillOrder(FillOrder order);

  // Asks the data source again for the number of rows, their sizes and every row in sight.
  // The first reload shows the first row at the top; later ones keep the offset (within
  // the new bounds).
  void reloadData();
  // A cell from the reuse queue, or null when it is empty.
  RefPtr<TableViewCell> dequeueCell();
  // The cell showing index, or null when that row is not in sight.
  TableViewCell* cellAtIndex(int index) const;
  // Asks the data source again for that row when it is in sight.
  void updateCellAtIndex(int index);
  int numberOfCells() const { return static_cast<int>(rowSizes_.size()); }
  std::size_t reuseQueueSize() const { return freeCells_.size(); }
  // Indices of the cells in sight, in order.
  std::vector<int> visibleIndices() const;
  // The row's place in the container's coordinates.
  Rect rectForIndex(int index) const;

 protected:
  TableView() = default;
  void onScrolled() override;
  bool onTouchBegan(const Touch& touch) override;
  void onTouchMoved(const Touch& touch) override;
  void onTouchEnded(const Touch& touch) override;
  void onTouchCancelled(const Touch& touch) override;

 private:
  void layOutCells();
  void recycle(int index);
  void showCell(int index);
  int indexAtContainerY(float y) const;
  TableViewCell* cellAtWorldPoint(Vec2 worldPoint) const;
  void unhighlight();

  TableViewDataSource* dataSource_ = nullptr;
  TableViewDelegate* tableDelegate_ = nullptr;
  FillOrder fillOrder_ = FillOrder::TopDown;
  bool reloaded_ = false;
  std::vector<Size> rowSizes_;
  std::vector<float> rowTops_;  // distance of each row's top from the content's top
  float contentHeight_ = 0;
  std::map<int, RefPtr<TableViewCell>> usedCells_;
  std::vector<RefPtr<TableViewCell>> freeCells_;
  TableViewCell* touchedCell_ = nullptr;
};

}  // namespace engine
