#include "board/BoardSolver.h"

#include <algorithm>
#include <bit>

namespace server {

namespace {

constexpr std::array<uint16_t, 16> makeNeighbours() {
  std::array<uint16_t, 16> result{};
  for (int tile = 0; tile < 16; ++tile) {
    const int row = tile / 4;
    const int column = tile % 4;
    for (int dr = -1; dr <= 1; ++dr) {
      for (int dc = -1; dc <= 1; ++dc) {
        const int r = row + dr;
        const int c = column + dc;
        if ((dr != 0 || dc != 0) && r >= 0 && r < 4 && c >= 0 && c < 4) {
          result[tile] = static_cast<uint16_t>(result[tile] | (1u << (r * 4 + c)));
        }
      }
    }
  }
  return result;
}

constexpr std::array<uint16_t, 16> kNeighbours = makeNeighbours();

}  // namespace

BoardSolver::BoardSolver(const LetterTrie& trie) : nodes_(trie.nodes().data()), stamps_(trie.wordCount(), 0) {
  found_.reserve(1024);
}

const std::vector<uint32_t>& BoardSolver::solve(const BoardLetters& board) {
  if (++boardId_ == 0) {  // the stamps wrapped around: start them afresh
    std::fill(stamps_.begin(), stamps_.end(), 0);
    boardId_ = 1;
  }
  board_ = board;
  found_.clear();
  const LetterTrie::Node& root = nodes_[0];
  for (unsigned tile = 0; tile < 16; ++tile) {
    const uint8_t letter = board_[tile];
    if (letter >= 64 || (root.childMask >> letter & 1) == 0) continue;
    const uint32_t child =
        root.firstChild +
        static_cast<uint32_t>(std::popcount(root.childMask & ((uint64_t{1} << letter) - 1)));
    visit(child, tile, 1u << tile);
  }
  return found_;
}

void BoardSolver::visit(uint32_t node, unsigned tile, uint32_t used) {
  const LetterTrie::Node& current = nodes_[node];
  if (current.word >= 0 && stamps_[static_cast<uint32_t>(current.word)] != boardId_) {
    stamps_[static_cast<uint32_t>(current.word)] = boardId_;
    found_.push_back(static_cast<uint32_t>(current.word));
  }
  const uint64_t mask = current.childMask;
  if (mask == 0) return;
  uint32_t candidates = kNeighbours[tile] & ~used;
  while (candidates != 0) {
    const auto next = static_cast<unsigned>(std::countr_zero(candidates));
    candidates &= candidates - 1;
    const uint8_t letter = board_[next];
    if (letter >= 64 || (mask >> letter & 1) == 0) continue;
    const uint32_t child =
        current.firstChild + static_cast<uint32_t>(std::popcount(mask & ((uint64_t{1} << letter) - 1)));
    visit(child, next, used | (1u << next));
  }
}

}  // namespace server
