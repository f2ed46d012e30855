#pragma once

#include "engine/Node.h"
#include "screens/match/results/viAllScore.h"
#include "ui/DesignerView.h"

class QenUILabel;
class viPaneLevel;
class viPanelSmallAvatar;
class viPanelTrophies;

// The player's own line under a ranking list: the row (child 100, the ranking row's look)
// with rank (200), nick (201), level badge (101), small avatar (102), score (103), cups
// (104) and mode badge (105). It always shows the current user; the kind chooses the score
// and the rank: his standing in the high-score lists (1-5) or in the last match (6-9).
class viPlayerPanel : public engine::Node, public tavlo2::DesignerView {
 public:
  static constexpr int kRowTag = 100;
  static constexpr int kRankTag = 200;
  static constexpr int kNickTag = 201;
  static constexpr int kLevelTag = 101;
  static constexpr int kAvatarTag = 102;
  static constexpr int kScoreTag = 103;
  static constexpr int kCupsTag = 104;
  static constexpr int kModeBadgeTag = 105;

  static const tavlo2::LayoutContract& contract();
  static engine::RefPtr<viPlayerPanel> createWithNode(engine::Node* node);

  // Nick, level, avatar and cups of the current user.
  void setUserInfo();
  void ChangeType(int kind);

  int getKind() const { return kind_; }
  engine::Node* getRow() const { return row_; }
  viAllScore* getScore() const { return score_.get(); }
  QenUILabel* getRankLabel() const { return rank_; }
  QenUILabel* getNickLabel() const { return nick_; }

 protected:
  viPlayerPanel() = default;

 private:
  int kind_ = 0;
  engine::Node* row_ = nullptr;
  engine::Node* modeBadge_ = nullptr;
  QenUILabel* rank_ = nullptr;
  QenUILabel* nick_ = nullptr;
  engine::RefPtr<viPanelSmallAvatar> avatar_;
  engine::RefPtr<viPanelTrophies> cups_;
  engine::RefPtr<viPaneLevel> level_;
  engine::RefPtr<viAllScore> score_;
};
