#pragma once

#include <cstdint>
#include <vector>

#include "server/board/BoardSolver.h"
#include "server/board/Dictionary.h"

namespace server {

// The plain way to solve a board: every dictionary word in turn is looked for by a path
// search from each tile. Kept as the yardstick the trie solver is measured against.
class NaiveBoardSolver {
 public:
  explicit NaiveBoardSolver(const Dictionary& dictionary) : dictionary_(dictionary) {}

  // The ids of the words on the board, in dictionary order.
  std::vector<uint32_t> solve(const BoardLetters& board) const;

 private:
  const Dictionary& dictionary_;
};

}  // namespace server
