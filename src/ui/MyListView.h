#pragma once

#include "engine/ListView.h"

namespace tavlo2 {

// Gives a panel a vertical list that fills a node, made once by initList; the subclass
// fills it in reloadList.
class MyListView {
 public:
  virtual ~MyListView() = default;
  virtual void reloadList() {}
  // Items stack from the top with no margin, no bounce, and the list settles with the
  // item nearest its top edge aligned to it.
  virtual void initList(engine::Node* node);

  engine::ListView* getListView() const { return listView.get(); }

 protected:
  engine::RefPtr<engine::ListView> listView;
};

}  // namespace tavlo2
