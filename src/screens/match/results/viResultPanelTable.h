#pragma once

#include <string>
#include <vector>

#include "economy/Player.h"
#include "engine/Node.h"
#include "engine/TableView.h"
#include "screens/match/results/viAllScore.h"
#include "ui/DesignerView.h"
#include "ui/MyTableView.h"

class QenUILabel;
class viPaneLevel;
class viPanelSmallAvatar;
class viPanelTrophies;

// One row of a ranking list (the layout "panel_resultlist"): the row (100, its own
// timelines by list kind and standing) with the rank (200), nick (201), a match row's
// share and longest word (202), level badge (101), small avatar (102), score (103), cups
// (104) and mode badge (105, its own timelines); the root's timelines mark the player's
// own row ("self"), a friend's ("friend") or another's by its place in the list.
class viResultPanelTableCell : public engine::TableViewCell, public tavlo2::DesignerView {
 public:
  static constexpr const char* kLayout = "panel_resultlist";
  static constexpr int kRowTag = 100;
  static constexpr int kRankTag = 200;
  static constexpr int kNickTag = 201;
  static constexpr int kDetailTag = 202;
  static constexpr int kLevelTag = 101;
  static constexpr int kAvatarTag = 102;
  static constexpr int kScoreTag = 103;
  static constexpr int kCupsTag = 104;
  static constexpr int kModeBadgeTag = 105;
  // Places in the list (cellPosition) and standings (playerPosition).
  static constexpr int kFirst = 1;
  static constexpr int kMiddle = 2;
  static constexpr int kLast = 3;
  static constexpr int kTop3 = 1;
  static constexpr int kTop10 = 2;
  static constexpr int kOthers = 3;

  static const tavlo2::LayoutContract& contract();
  // What the row (child 100) must have: it is a layout of its own.
  static const tavlo2::LayoutContract& rowContract();
  static engine::RefPtr<viResultPanelTableCell> Create();

  void AssignData(Player* player, int resultType, int rank, int cellPosition, int playerPosition);
  // The root's look: "friend", or the place's "defaultfirst", "default", "defaultlast".
  void setFriend();
  void switchFriendState();

  // A match row's share of the match's maximum, in per cent; 0 where it cannot be had.
  static double sharePercent(const Player& player);
  // The row detail: "12.34% - WORD".
  static std::string detailText(const Player& player);
  // The row timeline of a standing for a list kind.
  static std::string rowLook(int resultType, int playerPosition, bool old);

  Player* getPlayer() const { return player_.get(); }
  bool getIsFriend() const { return isFriend_; }
  bool isSelf() const { return self_; }
  int getCellPosition() const { return cellPosition_; }
  engine::Node* getRow() const { return row_; }
  viAllScore* getScore() const { return score_.get(); }
  QenUILabel* getRankLabel() const { return rank_; }
  QenUILabel* getNickLabel() const { return nick_; }
  QenUILabel* getDetailLabel() const { return detail_; }

 protected:
  viResultPanelTableCell() = default;

 private:
  engine::Node* row_ = nullptr;
  engine::Node* modeBadge_ = nullptr;
  QenUILabel* rank_ = nullptr;
  QenUILabel* nick_ = nullptr;
  QenUILabel* detail_ = nullptr;
  engine::RefPtr<viPanelSmallAvatar> avatar_;
  engine::RefPtr<viPanelTrophies> cups_;
  engine::RefPtr<viPaneLevel> level_;
  engine::RefPtr<viAllScore> score_;
  engine::RefPtr<Player> player_;
  bool isFriend_ = false;
  bool self_ = false;
  int cellPosition_ = kFirst;
};

// A ranking list over its place in a layout: one row per player, rank = place + 1. Rows are
// 640 x 64; the list starts 10 below the place's top. A touched row makes its player a
// friend, or no longer one, once the player has reached the level that unlocks friends.
class viResultPanelTable : public engine::Node, public tavlo2::MyTableView {
 public:
  static constexpr float kRowWidth = 640;
  static constexpr float kRowHeight = 64;
  static constexpr float kTopInset = 10;
  // Tags below the place, for tag paths: the list, its table view, the view's container and
  // the rows (kFirstRowTag + index; a reused row takes its new index's tag).
  static constexpr int kTag = 887;
  static constexpr int kTableViewTag = 888;
  static constexpr int kContainerTag = 1;
  static constexpr int kFirstRowTag = 1000;

  static engine::RefPtr<viResultPanelTable> createWithNode(engine::Node* node);

  // The kind and a copy of the list; the records stay owned by their response.
  void SetType(int resultType, const std::vector<Player*>& players);
  // The table takes this size (its place's); the rows follow from the top inset.
  void setTableSize(engine::Size size);

  engine::Size tableCellSizeForIndex(engine::TableView* table, int index) override;
  engine::Size cellSizeForTable(engine::TableView* table) override;
  engine::RefPtr<engine::TableViewCell> tableCellAtIndex(engine::TableView* table, int index) override;
  int numberOfCellsInTableView(engine::TableView* table) override;
  void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

  // The touch of row index, as a tap on it does it.
  void touchRow(int index);

  engine::TableView* getTableView() const { return tableView.get(); }
  int getResultType() const { return resultType_; }
  const std::vector<engine::RefPtr<Player>>& getPlayers() const { return players_; }
  // The cell showing index, or null when that row is not in sight.
  viResultPanelTableCell* cellAt(int index) const;

 protected:
  viResultPanelTable() = default;

 private:
  int resultType_ = 0;
  std::vector<engine::RefPtr<Player>> players_;
};
