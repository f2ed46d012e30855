#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "board/LetterTrie.h"

namespace server {

// The 16 tiles of a 4 x 4 board as letter indices; tile i is row i / 4, column i % 4.
using BoardLetters = std::array<uint8_t, 16>;

// Finds every dictionary word that a path of neighbouring tiles (diagonals included) spells,
// each tile used at most once per word. One solver per thread: it keeps per-word stamps so
// that a word reachable by several paths is reported once, without clearing anything
// between boards and without allocating once its output has grown.
class BoardSolver {
 public:
  explicit BoardSolver(const LetterTrie& trie);

  // The ids of the words found, in the order found; valid until the next call.
  const std::vector<uint32_t>& solve(const BoardLetters& board);

 private:
  void visit(uint32_t node, unsigned tile, uint32_t used);

  const LetterTrie::Node* nodes_;
  std::vector<uint32_t> stamps_;  // per word: the board id that last found it
  uint32_t boardId_ = 0;
  BoardLetters board_{};
  std::vector<uint32_t> found_;
};

}  // namespace server
