/*
 * Solves a 4 by 4 board by trying each dictionary word from each tile with a depth-first search.
 * solve shares one array of used tiles among a word's starts, which works because spellFrom clears
 * its marks before returning.
 */
#include "server/board/NaiveBoardSolver.h"

#include <span>

namespace server {

namespace {

// Rows and columns are compared apart because tile numbers mislead at the edges: 3 and 4 differ by
// 1 but lie three columns apart.
bool adjacent(int a, int b) {
  const int dr = a / 4 - b / 4;
  const int dc = a % 4 - b % 4;
  return a != b && dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1;
}

// The word must not be empty, since its letter is read before the length is checked.
bool spellFrom(const BoardLetters& board, std::span<const uint8_t> word, std::size_t at, int tile,
               bool (&used)[16]) {
  if (board[tile] != word[at]) return false;
  if (at + 1 == word.size()) return true;
  used[tile] = true;
  bool found = false;
  for (int next = 0; next < 16 && !found; ++next) {
    if (!used[next] && adjacent(tile, next)) found = spellFrom(board, word, at + 1, next, used);
  }
  used[tile] = false;
  return found;
}

}  // namespace

std::vector<uint32_t> NaiveBoardSolver::solve(const BoardLetters& board) const {
  std::vector<uint32_t> found;
  for (std::size_t word = 0; word < dictionary_.size(); ++word) {
    const auto letters = dictionary_.letters(word);
    bool used[16] = {};
    for (int tile = 0; tile < 16; ++tile) {
      if (spellFrom(board, letters, 0, tile, used)) {
        found.push_back(static_cast<uint32_t>(word));
        // One path is enough; going on would list the word again for another start.
        break;
      }
    }
  }
  return found;
}

}  // namespace server
