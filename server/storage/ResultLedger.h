#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <shared_mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "server/core/Periods.h"
#include "server/storage/Records.h"

namespace server {

// The part of the accepted results that storage keeps in memory so that recording one costs
// a single appended row: who has submitted to each recent game (the duplicate check), and
// the XP and rating gains already durable in their rows but not yet added to the players'
// rows ("folded"). The players' records in memory have them already (PlayerTable). Safe for
// many threads.
class ResultLedger {
 public:
  // The effect of one accepted result on its player, as written in its row.
  struct Gain {
    int64_t sequence = 0;
    int xp = 0;
    double ratingChange = 0;
    int64_t day = 0, week = 0, month = 0;  // the periods it was earned in
    std::string longestWord;
  };

  enum class Lookup { NotLoaded, Absent, Present };

  // Who submitted to a game. A game's roster is complete once loaded from storage; entries
  // recorded before that are kept and merged with what is loaded.
  Lookup find(const std::string& language, int64_t gameId, const std::string& udid, int64_t* sequence) const;
  void load(const std::string& language, int64_t gameId,
            const std::vector<std::pair<std::string, int64_t>>& rows);
  void addSubmitter(const std::string& language, int64_t gameId, const std::string& udid, int64_t sequence);

  void addGain(const std::string& udid, Gain gain);
  // Every unfolded gain in the order it was recorded.
  std::vector<std::pair<std::string, Gain>> unfolded() const;
  // The gains up to `sequence` are now part of the players' rows, and forgotten.
  void folded(int64_t sequence);
  size_t unfoldedCount() const;

  // Rosters of this many games behind the newest one of a language are dropped.
  static constexpr int64_t kGamesKept = 8;

 private:
  struct Roster {
    bool loaded = false;
    std::unordered_map<std::string, int64_t> submitters;
  };
  Roster& rosterFor(const std::string& language, int64_t gameId);

  mutable std::shared_mutex mutex_;
  std::map<std::pair<std::string, int64_t>, Roster> rosters_;
  std::unordered_map<std::string, std::vector<Gain>> gains_;
  size_t gainCount_ = 0;
};

}  // namespace server
