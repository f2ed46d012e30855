/*
 * Shows a long list with few cells by asking the data source only for rows in sight. reloadData()
 * measures the rows into rowSizes_ and rowTops_; layOutCells() compares them with the scroll
 * offset, recycles cells that left and calls showCell() for rows that came in. Cells move between
 * usedCells_, keyed by row, and the queue freeCells_. Nothing is shown until the first
 * reloadData(), and scrolling before it is ignored. Touches pass through ScrollView first, then
 * become highlight and tap reports.
 */
#include "engine/TableView.h"

#include <algorithm>

#include "engine/Create.h"

namespace engine {

RefPtr<TableViewCell> TableViewCell::create() { return createRef<TableViewCell>(); }

Size TableViewDataSource::tableCellSizeForIndex(TableView* table, int) { return cellSizeForTable(table); }
Size TableViewDataSource::cellSizeForTable(TableView*) { return {}; }

RefPtr<TableView> TableView::create(TableViewDataSource* dataSource, Size viewSize) {
  RefPtr<TableView> table = createRef<TableView>();
  table->initWithViewSize(viewSize, nullptr);
  table->setDirection(Direction::Vertical);
  table->dataSource_ = dataSource;
  return table;
}

void TableView::setTableDelegate(TableViewDelegate* delegate) {
  tableDelegate_ = delegate;
  setDelegate(delegate);
}

void TableView::setVerticalFillOrder(FillOrder order) {
  if (order == fillOrder_) return;
  fillOrder_ = order;
  // Clearing the flag makes reloadData() act as a first load, so the offset jumps to the new
  // starting edge. Before any load, storing the order is enough.
  if (reloaded_) {
    reloaded_ = false;
    reloadData();
  }
}

void TableView::reloadData() {
  // The indices are copied because recycle() erases from usedCells_, which would break a loop over
  // it.
  std::vector<int> shown;
  for (const auto& [index, cell] : usedCells_) shown.push_back(index);
  for (int index : shown) recycle(index);

  const int count = dataSource_ ? std::max(0, dataSource_->numberOfCellsInTableView(this)) : 0;
  rowSizes_.assign(static_cast<std::size_t>(count), Size());
  rowTops_.assign(static_cast<std::size_t>(count), 0);
  float height = 0;
  for (int i = 0; i < count; ++i) {
    Size size = dataSource_->tableCellSizeForIndex(this, i);
    // A negative height would make rowTops_ decrease, and the search in layOutCells() needs it
    // sorted.
    size.height = std::max(0.0f, size.height);
    rowSizes_[static_cast<std::size_t>(i)] = size;
    // Heights 40, 60 and 50 give tops 0, 40 and 100, and a content height of 150.
    rowTops_[static_cast<std::size_t>(i)] = height;
    height += size.height;
  }
  contentHeight_ = height;
  setContainerSize({getViewSize().width, contentHeight_});
  if (!reloaded_) {
    reloaded_ = true;
    // The first row in sight: at the top, or at the bottom when filling bottom-up.
    setContentOffset({0, fillOrder_ == FillOrder::TopDown ? minContainerOffset().y : maxContainerOffset().y});
  } else {
    setContentOffset(getContentOffset());
  }
  layOutCells();
}

Rect TableView::rectForIndex(int index) const {
  if (index < 0 || index >= numberOfCells()) return {};
  const Size size = rowSizes_[static_cast<std::size_t>(index)];
  const float start = rowTops_[static_cast<std::size_t>(index)];
  // The container's y grows upwards while top-down rows are measured from the top. With content
  // height 150, a row starting at 40 and 60 high gets y = 150 - 40 - 60 = 50; bottom-up it gets
  // 40.
  const float y = fillOrder_ == FillOrder::TopDown ? contentHeight_ - start - size.height : start;
  return {0, y, size.width, size.height};
}

void TableView::layOutCells() {
  const float viewHeight = getViewSize().height;
  const float offset = getContentOffset().y;
  // The part of the content in sight, as distances from the edge rows are filled from.
  float low = -offset;
  float high = -offset + viewHeight;
  // Flips the range to distances from the top. Content 150, view 100 and offset -50 give 50 to 150
  // from the bottom, hence 0 to 100 from the top.
  if (fillOrder_ == FillOrder::TopDown) {
    const float top = contentHeight_ - low;
    low = contentHeight_ - high;
    high = top;
  }
  const int count = numberOfCells();
  // The first row whose end lies past low.
  const auto first = std::upper_bound(rowTops_.begin(), rowTops_.end(), low);
  // Steps back from the first top beyond low to the row that contains low: tops 0, 40, 100 and low
  // 50 give row 1. A negative low, past the starting edge, would give -1, hence the clamp.
  int begin = static_cast<int>(first - rowTops_.begin()) - 1;
  begin = std::max(0, begin);
  std::vector<int> wanted;
  for (int i = begin; i < count; ++i) {
    const float start = rowTops_[static_cast<std::size_t>(i)];
    if (start >= high) break;
    if (start + rowSizes_[static_cast<std::size_t>(i)].height > low) wanted.push_back(i);
  }

  std::vector<int> leaving;
  for (const auto& [index, cell] : usedCells_) {
    if (!std::binary_search(wanted.begin(), wanted.end(), index)) leaving.push_back(index);
  }
  // Recycling comes before showing, so the cells just freed can serve the incoming rows through
  // dequeueCell().
  for (int index : leaving) recycle(index);
  for (int index : wanted) {
    if (!usedCells_.count(index)) showCell(index);
  }
}

void TableView::recycle(int index) {
  auto found = usedCells_.find(index);
  if (found == usedCells_.end()) return;
  // This reference keeps the cell alive once the map and the parent let go of it.
  RefPtr<TableViewCell> cell = found->second;
  usedCells_.erase(found);
  // Both delegate calls come before reset(), while the cell still has its row index.
  // Unhighlighting also clears touchedCell_, which holds no reference.
  if (touchedCell_ == cell.get()) unhighlight();
  if (tableDelegate_) tableDelegate_->tableCellWillRecycle(this, cell.get());
  cell->reset();
  cell->removeFromParent(true);
  freeCells_.push_back(cell);
}

void TableView::showCell(int index) {
  if (!dataSource_) return;
  RefPtr<TableViewCell> cell = dataSource_->tableCellAtIndex(this, index);
  if (!cell) return;
  // A source that hands back a queued or shown cell without dequeuing it still works.
  std::erase(freeCells_, cell);
  // A cell may stand for one row only. With two entries, recycling one row would take the cell
  // away from the other.
  for (auto it = usedCells_.begin(); it != usedCells_.end(); ++it) {
    if (it->second == cell) {
      usedCells_.erase(it);
      break;
    }
  }
  Node* container = getContainer();
  if (cell->getParent() != container) {
    cell->removeFromParent(false);
    container->addChild(cell.get());
  }
  cell->setIdx(index);
  cell->setAnchorPoint({0, 0});
  cell->setIgnoreAnchorPointForPosition(false);
  cell->setPosition(rectForIndex(index).origin);
  usedCells_[index] = cell;
}

RefPtr<TableViewCell> TableView::dequeueCell() {
  if (freeCells_.empty()) return nullptr;
  // The oldest cell goes first, and the table gives up its reference: the caller now owns the cell
  // until tableCellAtIndex() returns it.
  RefPtr<TableViewCell> cell = freeCells_.front();
  freeCells_.erase(freeCells_.begin());
  return cell;
}

TableViewCell* TableView::cellAtIndex(int index) const {
  auto found = usedCells_.find(index);
  return found == usedCells_.end() ? nullptr : found->second.get();
}

void TableView::updateCellAtIndex(int index) {
  if (index < 0 || index >= numberOfCells()) return;
  // With its cell gone, a row in sight counts as missing and layOutCells() asks for it again. The
  // stored size stays, so a changed height needs reloadData().
  recycle(index);
  layOutCells();
}

std::vector<int> TableView::visibleIndices() const {
  std::vector<int> indices;
  for (const auto& [index, cell] : usedCells_) indices.push_back(index);
  return indices;
}

void TableView::onScrolled() {
  if (reloaded_) layOutCells();
}

// Touches ---------------------------------------------------------------------------

TableViewCell* TableView::cellAtWorldPoint(Vec2 worldPoint) const {
  // Rows at the edges reach beyond the view, and their hidden part must not take touches.
  if (!containsWorldPoint(worldPoint)) return nullptr;
  const Vec2 inContainer = getContainer()->convertToNodeSpace(worldPoint);
  for (const auto& [index, cell] : usedCells_) {
    if (rectForIndex(index).containsPoint(inContainer)) return cell.get();
  }
  return nullptr;
}

void TableView::unhighlight() {
  TableViewCell* cell = touchedCell_;
  // Cleared before the call, so a delegate that causes another unhighlight does not get a second
  // report.
  touchedCell_ = nullptr;
  if (cell && tableDelegate_) tableDelegate_->tableCellUnhighlight(this, cell);
}

bool TableView::onTouchBegan(const Touch& touch) {
  if (!ScrollView::onTouchBegan(touch)) return false;
  touchedCell_ = cellAtWorldPoint(touch.getLocation());
  if (touchedCell_ && tableDelegate_) tableDelegate_->tableCellHighlight(this, touchedCell_);
  return true;
}

void TableView::onTouchMoved(const Touch& touch) {
  ScrollView::onTouchMoved(touch);
  if (isTouchMoved() && touchedCell_) unhighlight();
}

void TableView::onTouchEnded(const Touch& touch) {
  // The cell and the moved flag are taken before the base class ends the touch, so the tap
  // decision does not depend on what that changes.
  RefPtr<TableViewCell> tapped(touchedCell_);
  const bool moved = isTouchMoved();
  ScrollView::onTouchEnded(touch);
  if (!tapped) return;
  unhighlight();
  if (!moved && cellAtWorldPoint(touch.getLocation()) == tapped.get() && tableDelegate_) {
    tableDelegate_->tableCellTouched(this, tapped.get());
  }
}

void TableView::onTouchCancelled(const Touch& touch) {
  unhighlight();
  ScrollView::onTouchCancelled(touch);
}

}  // namespace engine
