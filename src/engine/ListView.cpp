/*
 * Stacks item nodes in a scroll container and keeps items_, the container's children and itemTops_
 * in step. Every change to the item list or the margin ends in doLayout, which recomputes the
 * tops, the container height and the scroll offset; the snapping methods then read those tops.
 * Offsets count upward from the bottom, so the distance scrolled from the top is container height
 * plus offset minus view height.
 */
#include "engine/ListView.h"

#include <cmath>

#include "engine/Create.h"

namespace engine {

RefPtr<ListView> ListView::create(Size viewSize) {
  RefPtr<ListView> list = createRef<ListView>();
  list->initWithViewSize(viewSize, nullptr);
  list->setDirection(Direction::Vertical);
  list->setBounceable(false);
  list->doLayout();
  return list;
}

void ListView::pushBackItem(Node* item) { insertItem(item, items_.size()); }

void ListView::insertItem(Node* item, std::size_t index) {
  // A node that already has a parent is refused, because addChild would ignore it and items_ would
  // then list a node that the container does not hold.
  if (!item || item->getParent()) return;
  index = std::min(index, items_.size());
  items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(index), RefPtr<Node>(item));
  getContainer()->addChild(item);
  doLayout();
}

void ListView::removeItem(std::size_t index) {
  if (index >= items_.size()) return;
  items_[index]->removeFromParent(true);
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  doLayout();
}

void ListView::removeAllItems() {
  for (const auto& item : items_) item->removeFromParent(true);
  items_.clear();
  doLayout();
}

Node* ListView::getItem(std::size_t index) const {
  return index < items_.size() ? items_[index].get() : nullptr;
}

void ListView::setItemsMargin(float margin) {
  margin_ = margin;
  doLayout();
}

void ListView::doLayout() {
  // Keep what is at the top of the view in place while items change.
  const Size oldContainer = getContainerSize();
  // With content 500, view 200 and offset -250 this is 50: the top 50 units are scrolled out of
  // view.
  const float fromTop = oldContainer.height + getContentOffset().y - getViewSize().height;

  itemTops_.assign(items_.size(), 0);
  float height = 0;
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (i) height += margin_;
    itemTops_[i] = height;
    height += items_[i]->getContentSize().height * items_[i]->getScaleY();
  }
  for (std::size_t i = 0; i < items_.size(); ++i) {
    Node* item = items_[i].get();
    const float itemHeight = item->getContentSize().height * item->getScaleY();
    const Vec2 anchor = item->getAnchorPoint();
    const float width = item->getContentSize().width * item->getScaleX();
    // Left edge at 0, top edge at the item's place, whatever the item's anchor point.
    item->setPosition(anchor.x * width, height - itemTops_[i] - itemHeight + anchor.y * itemHeight);
  }
  setContainerSize({getViewSize().width, height});
  // If that content grows to 600, the offset becomes 200 - 600 + 50 = -350, still 50 below the
  // top. A negative distance counts as 0.
  setContentOffset({0, getViewSize().height - height + std::max(0.0f, fromTop)});
}

int ListView::nearestItemToTop() const {
  if (items_.empty()) return -1;
  const float fromTop = getContainerSize().height + getContentOffset().y - getViewSize().height;
  int best = 0;
  for (std::size_t i = 1; i < itemTops_.size(); ++i) {
    // Strictly less, so a tie keeps the upper item: tops 0 and 50 with 25 scrolled give index 0.
    if (std::fabs(itemTops_[i] - fromTop) < std::fabs(itemTops_[static_cast<std::size_t>(best)] - fromTop)) {
      best = static_cast<int>(i);
    }
  }
  return best;
}

Vec2 ListView::offsetShowingItemAtTop(std::size_t index) const {
  if (index >= itemTops_.size()) return getContentOffset();
  return clampedOffset({0, getViewSize().height - getContainerSize().height + itemTops_[index]});
}

void ListView::jumpToTop() { setContentOffset({0, minContainerOffset().y}); }

void ListView::onSettled() {
  if (!snapToTop_ || isDragging()) return;
  const int nearest = nearestItemToTop();
  if (nearest < 0) return;
  const Vec2 target = offsetShowingItemAtTop(static_cast<std::size_t>(nearest));
  // The half-unit tolerance keeps an already aligned list from starting another glide.
  if (target.distance(getContentOffset()) > 0.5f) setContentOffsetInDuration(target, kSnapSeconds);
}

}  // namespace engine
