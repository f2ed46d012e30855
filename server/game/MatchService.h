#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/core/Periods.h"
#include "server/game/BoardBook.h"
#include "server/game/GameFields.h"
#include "server/game/MatchRules.h"
#include "server/game/ResultBlock.h"
#include "server/storage/Storage.h"

namespace server {

enum class SubmitVerdict { Accepted, Duplicate, Rejected, UnknownGame, Closed, Failed };

// The ranking of one game as a result list shows it to one player: the snapshot (whose first
// entries are the top of the list) and positions in it, best first.
struct GameStanding {
  int64_t rank = 0;  // counted from 0
  int64_t totalPlayers = 0;
  Settlement awards;
  bool credited = false;  // storage fixed (and may have credited) the awards during this call
  std::shared_ptr<const GameFields::Snapshot> snapshot;
  std::vector<size_t> sameNetwork;
  std::vector<size_t> friends;
};

// Match results: checking and recording submissions, and ranking the players of a game.
class MatchService {
 public:
  static constexpr int kListLength = 50;

  MatchService(Storage& storage, BoardBook& boards, rules::XPAllowance allowance);

  // practice: a simulated player's result, recorded when its board is made (ahead of its window).
  // known: the player's record when the caller has read it already.
  SubmitVerdict submit(const std::string& language, const std::string& udid, const ResultBlock& result,
                       double now, bool practice = false, const PlayerRecord* known = nullptr);

  // The standing of the player in the block's game, among the results of the mode he
  // submitted (or, when nothing was recorded for him, of the block's mode and scores).
  GameStanding standing(const std::string& language, const std::string& udid,
                        const std::vector<std::string>& friends, const ResultBlock& result, double now);

 private:
  Storage& storage_;
  BoardBook& boards_;
  rules::XPAllowance allowance_;
  GameFields fields_;
};

}  // namespace server
