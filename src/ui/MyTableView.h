#pragma once

#include "engine/TableView.h"

namespace tavlo2 {

// Gives a panel a table view it is data source and delegate of. The subclass creates
// tableView, supplies the rows and reacts to touched cells.
class MyTableView : public engine::TableViewDataSource, public engine::TableViewDelegate {
 public:
  // Asks the data source again for every visible row.
  virtual void reloadTable() {
    if (tableView) tableView->reloadData();
  }
  void scrollViewDidScroll(engine::ScrollView*) override {}
  void scrollViewDidZoom(engine::ScrollView*) override {}

 protected:
  engine::RefPtr<engine::TableView> tableView;
};

}  // namespace tavlo2
