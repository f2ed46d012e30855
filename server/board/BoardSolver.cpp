/*
 * Picks the search that fits the trie's record width and the CPU and lends it buffers sized once,
 * from the word count, at construction.
 */
#include "server/board/BoardSolver.h"

#include <algorithm>

#include "server/board/BoardSearch.h"

namespace server {

BoardSolver::BoardSolver(const LetterTrie& trie, Instructions instructions)
    : trie_(trie),
      popcount_(instructions == Instructions::Best && board_search::popcountAvailable()),
      seen_(trie.wordCount() / 64 + 1, 0),
      found_(trie.wordCount() + 1, 0) {}

std::span<const uint32_t> BoardSolver::solve(const BoardLetters& board) {
  BoardLetters letters = board;
  // Larger bytes, 255 for instance, all become kMaxLetters, which bounds every index the search
  // receives.
  for (auto& letter : letters) letter = std::min<uint8_t>(letter, Alphabet::kMaxLetters);

  uint32_t count = 0;
  const auto run = [&](const auto* nodes) {
    using Node = std::remove_cv_t<std::remove_pointer_t<decltype(nodes)>>;
    const board_search::SearchData<Node> data{nodes, seen_.data(), letters.data(), found_.data(), 0};
    count = popcount_ ? board_search::runWithPopcount(data) : board_search::runPortable(data);
  };
  if (trie_.narrow()) {
    run(trie_.narrowNodes().data());
  } else if (!trie_.wideNodes().empty()) {
    run(trie_.wideNodes().data());
  }
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t id = found_[i];
    // Clears just the bits of the words found, so the cost follows the finds and not the
    // dictionary's size: id 130 clears bit 2 of seen_[2].
    seen_[id >> 6] &= ~(uint64_t{1} << (id & 63));
  }
  return {found_.data(), count};
}

}  // namespace server
