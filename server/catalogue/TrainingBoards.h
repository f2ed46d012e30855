#pragma once

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "server/catalogue/Catalogue.h"
#include "server/game/BoardSource.h"

namespace server {

// The stored boards of training play: the shipped file of a language, or for a language
// without one a set made by its board maker on first request (the same set every time).
class TrainingBoards {
 public:
  static constexpr int kGeneratedCount = 24;

  TrainingBoards(const Catalogue& catalogue, BoardSource& source);
  // The "BoardList" reply of the language.
  std::string listFor(const std::string& language);
  // The most stars a training match of the language can earn on any of its boards, with
  // that many bonus words.
  int64_t starsLimit(const std::string& language, int bonusAllowance);

  static uint64_t seedFor(const std::string& language, int index);

 private:
  const Catalogue& catalogue_;
  BoardSource& source_;
  std::mutex mutex_;
  std::map<std::string, std::string> generated_;
  std::map<std::string, std::vector<Board>> starBoards_;  // the boards' words with their stars
};

}  // namespace server
