#pragma once

// The solver's inner loop, a header so that it can be compiled twice: once for any CPU and
// once with the population-count instruction, chosen at run time by BoardSolver. Only
// compiler builtins are used inside, so that no shared inline function is built with the
// instruction.
#include <array>
#include <cstdint>

#include "board/LetterTrie.h"

namespace server::board_search {

constexpr std::array<uint16_t, 16> makeNeighbours() {
  std::array<uint16_t, 16> result{};
  for (int tile = 0; tile < 16; ++tile) {
    for (int other = 0; other < 16; ++other) {
      const int dr = other / 4 - tile / 4;
      const int dc = other % 4 - tile % 4;
      if (other != tile && dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1) {
        result[tile] = static_cast<uint16_t>(result[tile] | (1u << other));
      }
    }
  }
  return result;
}

inline constexpr std::array<uint16_t, 16> kNeighbours = makeNeighbours();

// What one search reads and writes. board holds letter indices below 64; index 63 is never
// a letter (alphabets stop at 63), so it stands for any letter the trie cannot hold.
template <typename Node>
struct SearchData {
  const Node* nodes;
  const uint64_t* wordBits;  // the trie's rank directory
  const uint32_t* rankBase;
  uint64_t* seen;  // one bit per word rank, all clear before and after a search
  const uint8_t* board;
  uint32_t* found;  // word ranks; room for every word of the dictionary
  uint32_t foundCount;
};

// Build: a tag type, distinct for each compiled copy so that their functions never merge.
template <typename Node, typename Build>
struct Search : SearchData<Node> {
  using SearchData<Node>::nodes;
  using SearchData<Node>::wordBits;
  using SearchData<Node>::rankBase;
  using SearchData<Node>::seen;
  using SearchData<Node>::board;
  using SearchData<Node>::found;
  using SearchData<Node>::foundCount;

  static bool has(uint64_t mask, unsigned letter) { return ((mask >> letter) & 1) != 0; }
  static uint32_t lowerChildren(uint64_t mask, unsigned letter) {
    return static_cast<uint32_t>(__builtin_popcountll(mask & ((uint64_t{1} << letter) - 1)));
  }

  // Branches on what the board holds are wrong about half the time, and a wrong guess
  // costs more than the work it would skip; so the word check and the search for the
  // tiles that continue a word are plain arithmetic and table look-ups.
  void visit(uint32_t node, unsigned tile, uint32_t used) {
    const Node current = nodes[node];

    // A word ending here is recorded once: its rank's bit in `seen` says whether it was.
    const uint32_t rank =
        rankBase[node >> 6] +
        static_cast<uint32_t>(__builtin_popcountll(wordBits[node >> 6] & ((uint64_t{1} << (node & 63)) - 1)));
    const uint64_t bit = static_cast<uint64_t>(current.endsWord()) << (rank & 63);
    const uint64_t fresh = bit & ~seen[rank >> 6];
    seen[rank >> 6] |= bit;
    found[foundCount] = rank;
    foundCount += fresh != 0 ? 1 : 0;

    // The free neighbours whose letters continue the prefix.
    const uint64_t mask = current.childMask;
    uint32_t reachable = 0;
    for (unsigned group = 0; group < kGroups; ++group) {
      reachable |= tilesOfGroup[group][(mask >> (4 * group)) & 15];
    }
    reachable &= kNeighbours[tile] & ~used;
    const uint32_t firstChild = current.firstChild();
    while (reachable != 0) {
      const auto next = static_cast<unsigned>(__builtin_ctz(reachable));
      reachable &= reachable - 1;
      visit(firstChild + lowerChildren(mask, board[next]), next, used | (1u << next));
    }
  }

  void run() {
    uint16_t tilesOf[64] = {};
    for (unsigned tile = 0; tile < 16; ++tile) {
      tilesOf[board[tile]] = static_cast<uint16_t>(tilesOf[board[tile]] | (1u << tile));
    }
    tilesOf[63] = 0;  // stands for no letter
    // tilesOfGroup[g][v]: the tiles showing one of the letters 4g..4g+3 picked by the bits of v.
    for (unsigned group = 0; group < kGroups; ++group) {
      tilesOfGroup[group][0] = 0;
      for (unsigned value = 1; value < 16; ++value) {
        tilesOfGroup[group][value] = static_cast<uint16_t>(tilesOfGroup[group][value & (value - 1)] |
                                                           tilesOf[4 * group + __builtin_ctz(value)]);
      }
    }
    const Node& root = nodes[0];
    for (unsigned tile = 0; tile < 16; ++tile) {
      const unsigned letter = board[tile];
      if (has(root.childMask, letter)) {
        visit(root.firstChild() + lowerChildren(root.childMask, letter), tile, 1u << tile);
      }
    }
  }

  static constexpr unsigned kGroups = sizeof(Node::childMask) * 2;  // four letters each
  uint16_t tilesOfGroup[kGroups][16] = {};
};

// Each returns the number of words written to data.found.
uint32_t runPortable(const SearchData<LetterTrie::NarrowNode>& data);
uint32_t runPortable(const SearchData<LetterTrie::WideNode>& data);
uint32_t runWithPopcount(const SearchData<LetterTrie::NarrowNode>& data);
uint32_t runWithPopcount(const SearchData<LetterTrie::WideNode>& data);
bool popcountAvailable();

}  // namespace server::board_search
