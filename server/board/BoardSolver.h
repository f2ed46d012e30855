#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "server/board/LetterTrie.h"

namespace server {

// The 16 tiles of a 4 x 4 board as letter indices; tile i is row i / 4, column i % 4.
using BoardLetters = std::array<uint8_t, 16>;

// Finds every dictionary word that a path of neighbouring tiles (diagonals included) spells,
// each tile used at most once per word. One solver per thread: a word reachable by several
// paths is reported once through a bit per word that the solver clears again after each
// board; nothing is allocated after construction.
class BoardSolver {
 public:
  enum class Instructions {
    Best,      // the population-count instruction where the CPU has it
    Portable,  // any CPU's (what a CPU without it gets; lets tests run this build too)
  };

  explicit BoardSolver(const LetterTrie& trie, Instructions instructions = Instructions::Best);

  // The dictionary ids of the words found; valid until the next call. A letter index
  // outside the alphabet matches nothing.
  std::span<const uint32_t> solve(const BoardLetters& board);

 private:
  const LetterTrie& trie_;
  bool popcount_;
  std::vector<uint64_t> seen_;
  std::vector<uint32_t> found_;  // room for every word
};

}  // namespace server
