#include "ui/MyListView.h"

namespace tavlo2 {

void MyListView::initList(engine::Node* node) {
  if (listView || !node) return;
  listView = engine::ListView::create(node->getContentSize());
  listView->setBounceable(false);
  listView->setSnappingToTop(true);
  listView->setItemsMargin(0);
  listView->setAnchorPoint({0, 0});
  listView->setIgnoreAnchorPointForPosition(false);
  listView->setPosition(0, 0);
  node->addChild(listView.get());
}

}  // namespace tavlo2
