#pragma once

#include <vector>

#include "engine/Node.h"
#include "engine/Ref.h"
#include "engine/TableView.h"
#include "ui/DesignerView.h"
#include "ui/MyTableView.h"

#include "screens/menus/main/viPaneLevel.h"

class QenJRLevelItem;
class QenUILabel;

// One row of the level table (layout "panel_progress"): the level's badge, its XP threshold
// and up to two of its benefits, looked at from the player's level.
class viLevelProgressPanelTableCell : public engine::TableViewCell, public tavlo2::DesignerView {
 public:
  static constexpr const char* kLayout = "panel_progress";
  static constexpr int kBadgeTag = 100;
  static constexpr int kLevelTextTag = 204;
  static constexpr int kThresholdTag = 205;
  static constexpr int kFirstBenefitTag = 200;   // + position 1 or 2
  static constexpr int kFirstReachedIcon = 100;  // + position
  static constexpr int kFirstAheadIcon = 300;    // + position
  static constexpr float kLongThresholdShrink = 2;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viLevelProgressPanelTableCell> create();

  // Sets every shown value again, so that a reused row shows nothing of its last level.
  void AssignData(const QenJRLevelItem* item);

  QenUILabel* getThreshold() const { return threshold; }
  // The threshold label's size as the layout gives it.
  float layoutThresholdSize() const { return thresholdSize; }

 protected:
  viLevelProgressPanelTableCell() = default;

 private:
  void build();

  engine::RefPtr<viPaneLevel> badge;
  QenUILabel* levelText = nullptr;
  QenUILabel* threshold = nullptr;
  float thresholdSize = 0;
  QenUILabel* benefitLabels[2] = {nullptr, nullptr};
  engine::Node* reachedIcons[2] = {nullptr, nullptr};
  engine::Node* aheadIcons[2] = {nullptr, nullptr};
};

// The level table over a node of the level progress screen: the levels from 1 to three above
// the player's, at most 100 and never more than the level list holds, filled from the top.
class viLevelProgressPanelTable : public engine::Ref, public tavlo2::MyTableView {
 public:
  static constexpr float kRowWidth = 600;
  static constexpr float kRowHeight = 150;
  // Space above the first row.
  static constexpr float kTopInset = 10;
  static constexpr int kLevelsAhead = 3;
  static constexpr int kMostRows = 100;

  // The table takes node's size (less the top inset) and is added to it.
  static engine::RefPtr<viLevelProgressPanelTable> createWithNode(engine::Node* node);

  // min(level + 3, 100), and no more than the level list's items.
  static int rowCount();

  engine::TableView* getTableView() const { return tableView.get(); }

  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int index) override;
  int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView*, engine::TableViewCell*) override {}

 protected:
  viLevelProgressPanelTable() = default;
};
