#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/core/Periods.h"
#include "server/storage/Records.h"
#include "server/storage/ResultLedger.h"

namespace server {

// Every player's record as last committed, gains included, held in memory so that answering
// a request never reads a player from the file. Only storage's writer thread changes it, after
// each commit; any thread reads. Safe for many threads.
class PlayerTable {
 public:
  // A record as stored: its period XP values are those of the periods the keys name.
  struct Row {
    PlayerRecord record;
    int64_t order = 0;  // the row's number in the file: who came first
    int64_t dayKey = 0, weekKey = 0, monthKey = 0;
  };

  std::optional<PlayerRecord> find(const std::string& udid, const Periods& now) const;
  // Only what a result list shows of a player (no inventory, score card or friends), as many
  // lists hold every player of a game.
  std::optional<ListedPlayer> listed(const std::string& udid, const Periods& now) const;
  // The players among udids, in the order they came.
  std::vector<PlayerRecord> findAll(const std::vector<std::string>& udids, const Periods& now) const;
  std::optional<double> rating(const std::string& udid) const;
  bool contains(const std::string& udid) const;

  void put(Row row);
  // Changes a player's record; false for an unknown player.
  bool update(const std::string& udid, const std::function<void(PlayerRecord&)>& change);
  // Adds an accepted result's effect, as folding adds it to the stored row.
  void addGain(const std::string& udid, const ResultLedger::Gain& gain);

  // The best `limit` players by kind (ties: who came first), and how many are strictly better.
  std::vector<PlayerRecord> top(RankingKind kind, int limit, const Periods& now) const;
  int64_t above(RankingKind kind, double value, const Periods& now) const;
  int64_t realPlayers() const;  // not simulated

 private:
  static PlayerRecord view(const Row& row, const Periods& now);
  // The ranked value of a row, none when it is not ranked by that kind now.
  static std::optional<double> value(const Row& row, RankingKind kind, const Periods& now);

  mutable std::shared_mutex mutex_;
  std::unordered_map<std::string, Row> rows_;
  int64_t real_ = 0;
};

}  // namespace server
