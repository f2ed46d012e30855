/*
 * Holds one high-score reply: a statistics record and five player tables, filled by the member
 * ParseData and read through const getters.
 */
#pragma once

#include "economy/HighScoreStats.h"
#include "economy/Player.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "HighScoreList": the player's standing and the ranking tables, in server order.
class QenJRHighScoreList : public QenNJResponse {
 public:
  explicit QenJRHighScoreList(const rapidjson::Value* value) : QenNJResponse(value) {}

  static QenJRHighScoreList* ParseData(const rapidjson::Value& value);
  static QenJRHighScoreList* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrHighScoreList.name()); }

  // Null when the reply had no "myStats" object. The pointer is borrowed; a caller that keeps it
  // longer than this response needs its own reference.
  HighScoreStats* getStats() const { return stats_.get(); }
  // The table getters return references without copying, valid only as long as this object lives.
  const PlayerList& getRankList() const { return rankList_; }
  const PlayerList& getXPList() const { return XPList_; }
  const PlayerList& getXPDailyList() const { return XPDailyList_; }
  const PlayerList& getXPWeeklyList() const { return XPWeeklyList_; }
  const PlayerList& getXPMonthlyList() const { return XPMonthlyList_; }

 private:
  engine::RefPtr<HighScoreStats> stats_;
  PlayerList rankList_;
  PlayerList XPList_;
  PlayerList XPDailyList_;
  PlayerList XPWeeklyList_;
  PlayerList XPMonthlyList_;
};
