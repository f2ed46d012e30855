#pragma once

#include <vector>

#include "engine/ScrollView.h"

namespace engine {

// A vertical scroll view of item nodes stacked from the top, each at its own height, with
// a margin between them; items are left-aligned and, when they are fewer than fill the
// view, sit at its top. By default it does not bounce. With snapping to the top on, the
// list settles after every drag or glide so that the item nearest the top edge lines up
// with it (the last items may stop short when the list cannot scroll that far).
class ListView : public ScrollView {
 public:
  static RefPtr<ListView> create(Size viewSize);

  void pushBackItem(Node* item);
  // index past the end appends.
  void insertItem(Node* item, std::size_t index);
  void removeItem(std::size_t index);
  void removeAllItems();
  const std::vector<RefPtr<Node>>& getItems() const { return items_; }
  Node* getItem(std::size_t index) const;

  float getItemsMargin() const { return margin_; }
  void setItemsMargin(float margin);
  bool isSnappingToTop() const { return snapToTop_; }
  void setSnappingToTop(bool snap) { snapToTop_ = snap; }
  // Seconds the snap takes.
  static constexpr float kSnapSeconds = 0.15f;

  // Places every item again (after an item changed its size).
  void doLayout();
  // Index of the item whose top is nearest the view's top edge; -1 when there is none.
  int nearestItemToTop() const;
  // The offset that puts item index's top at the view's top (within bounds).
  Vec2 offsetShowingItemAtTop(std::size_t index) const;
  void jumpToTop();

 protected:
  ListView() = default;
  void onSettled() override;

 private:
  std::vector<RefPtr<Node>> items_;
  std::vector<float> itemTops_;  // distance of each item's top from the content's top
  float margin_ = 0;
  bool snapToTop_ = false;
};

}  // namespace engine
