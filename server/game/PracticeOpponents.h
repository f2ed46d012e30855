#pragma once

#include <string>

#include "server/game/MatchService.h"
#include "server/game/PreparedBoard.h"
#include "server/storage/Storage.h"

namespace server {

// Simulated players who play every window, so that a player alone on a machine still meets a
// real ranking. They are ordinary players in storage, marked as simulated; each has a fixed
// skill and plays a mode of his own choosing per window, finding short words more often than
// long ones.
class PracticeOpponents {
 public:
  PracticeOpponents(Storage& storage, int count);

  // Creates the simulated players that do not exist yet.
  bool enrol(double now);
  // Records one result per simulated player for a newly made board.
  void play(const PreparedBoard& board, MatchService& matches, double now);

  int count() const { return count_; }
  static std::string udidOf(int index);

 private:
  Storage& storage_;
  int count_;
};

}  // namespace server
