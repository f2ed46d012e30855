#pragma once

// The solver's inner loop, a header so that it can be compiled twice: once for any CPU and
// once with the population-count instruction, chosen at run time by BoardSolver. Only
// compiler builtins and intrinsics are used inside, so that no shared inline function is
// built with the instruction.
#include <array>
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "server/board/LetterTrie.h"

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
  uint64_t* seen;  // one bit per word, all clear before and after a search
  const uint8_t* board;
  uint32_t* found;  // the ids of the words found; room for every word
  uint32_t foundCount;
};

// Build: a tag type, distinct for each compiled copy so that their functions never merge.
//
// Branches on what the board holds are wrong about half the time, and a wrong guess costs
// more than the work it would skip; so recording a word and finding the tiles that
// continue a prefix are plain arithmetic and table look-ups, and the only guesses left
// are whether a path goes on.
template <typename Node, typename Build>
struct Search : SearchData<Node> {
  using Mask = decltype(Node::childMask);
  using SearchData<Node>::nodes;
  using SearchData<Node>::seen;
  using SearchData<Node>::board;
  using SearchData<Node>::found;
  using SearchData<Node>::foundCount;

  explicit Search(const SearchData<Node>& data) : SearchData<Node>(data) {}

  static constexpr unsigned kGroups = sizeof(Mask) * 2;  // of four letters
#ifdef __SSE2__
  static constexpr bool kVectorTiles = sizeof(Mask) == 4;
#else
  static constexpr bool kVectorTiles = false;
#endif

  static uint32_t lowerChildren(uint64_t mask, unsigned letter) {
    return static_cast<uint32_t>(__builtin_popcountll(mask & ((uint64_t{1} << letter) - 1)));
  }

  // The tiles whose letters are in a child mask.
  uint32_t tilesShowing(Mask mask) const {
#ifdef __SSE2__
    if constexpr (kVectorTiles) {
      // All 16 tiles at once: each 32-bit lane holds one tile's letter bit.
      const __m128i broadcast = _mm_set1_epi32(static_cast<int>(mask));
      const __m128i zero = _mm_setzero_si128();
      const __m128i missing0 = _mm_cmpeq_epi32(_mm_and_si128(broadcast, letterBits[0]), zero);
      const __m128i missing1 = _mm_cmpeq_epi32(_mm_and_si128(broadcast, letterBits[1]), zero);
      const __m128i missing2 = _mm_cmpeq_epi32(_mm_and_si128(broadcast, letterBits[2]), zero);
      const __m128i missing3 = _mm_cmpeq_epi32(_mm_and_si128(broadcast, letterBits[3]), zero);
      const __m128i missing =
          _mm_packs_epi16(_mm_packs_epi32(missing0, missing1), _mm_packs_epi32(missing2, missing3));
      return ~static_cast<uint32_t>(_mm_movemask_epi8(missing)) & 0xFFFFu;
    }
#endif
    uint32_t tiles = 0;
    for (unsigned group = 0; group < kGroups; ++group) {
      tiles |= tilesOfGroup[group][(static_cast<uint64_t>(mask) >> (4 * group)) & 15];
    }
    return tiles;
  }

  // Follows the last child in the same call, so that a path with one way on costs no call.
  // `id` is the parent's; the record adds its own part. Returns the end of the words
  // written so far, kept in a register rather than a member.
  uint32_t* visit(uint32_t node, uint32_t id, unsigned tile, uint32_t used, uint32_t* out) {
    const Node* const trie = nodes;
    for (;;) {
      const Node current = trie[node];
      id += current.wordsBefore;

      // A word ending here is noted; repeats are dropped when the notes are flushed.
      *out = id;
      out += current.endsWord() ? 1 : 0;
      if (out == hitsEnd) out = flush(out);

      uint32_t reachable = tilesShowing(current.childMask) & kNeighbours[tile] & ~used;
      if (reachable == 0) return out;
      const uint32_t firstChild = current.firstChild();
      while ((reachable & (reachable - 1)) != 0) {
        const auto next = static_cast<unsigned>(__builtin_ctz(reachable));
        reachable &= reachable - 1;
        out = visit(firstChild + lowerChildren(current.childMask, letters[next]), id, next,
                    used | (1u << next), out);
      }
      tile = static_cast<unsigned>(__builtin_ctz(reachable));
      node = firstChild + lowerChildren(current.childMask, letters[tile]);
      used |= 1u << tile;
    }
  }

  // Moves the noted words to `found`, each once: a word's bit in `seen` says whether it is
  // there already. Returns the emptied notes.
  uint32_t* flush(uint32_t* end) {
    for (const uint32_t* hit = hits; hit != end; ++hit) {
      const uint32_t id = *hit;
      const uint64_t bit = uint64_t{1} << (id & 63);
      const uint64_t fresh = bit & ~seen[id >> 6];
      seen[id >> 6] |= bit;
      found[foundCount] = id;
      foundCount += fresh != 0 ? 1 : 0;
    }
    return hits;
  }

  void run() {
    for (unsigned tile = 0; tile < 16; ++tile) letters[tile] = board[tile];
    if constexpr (kVectorTiles) {
#ifdef __SSE2__
      alignas(16) uint32_t bits[16];
      for (unsigned tile = 0; tile < 16; ++tile) bits[tile] = letters[tile] < 32 ? 1u << letters[tile] : 0;
      for (unsigned quarter = 0; quarter < 4; ++quarter) {
        letterBits[quarter] = _mm_load_si128(reinterpret_cast<const __m128i*>(bits + 4 * quarter));
      }
#endif
    } else {
      uint16_t tilesOf[64] = {};
      for (unsigned tile = 0; tile < 16; ++tile) {
        tilesOf[letters[tile]] = static_cast<uint16_t>(tilesOf[letters[tile]] | (1u << tile));
      }
      tilesOf[63] = 0;  // stands for no letter
      // tilesOfGroup[g][v]: the tiles showing one of the letters 4g..4g+3 chosen by v's bits.
      for (unsigned group = 0; group < kGroups; ++group) {
        tilesOfGroup[group][0] = 0;
        for (unsigned value = 1; value < 16; ++value) {
          tilesOfGroup[group][value] = static_cast<uint16_t>(tilesOfGroup[group][value & (value - 1)] |
                                                             tilesOf[4 * group + __builtin_ctz(value)]);
        }
      }
    }

    const Node& root = nodes[0];
    uint32_t* out = hits;
    for (unsigned tile = 0; tile < 16; ++tile) {
      const unsigned letter = letters[tile];
      if (((static_cast<uint64_t>(root.childMask) >> letter) & 1) != 0) {
        out = visit(root.firstChild() + lowerChildren(root.childMask, letter), 0, tile, 1u << tile, out);
      }
    }
    flush(out);
  }

  static constexpr unsigned kHits = 512;
  uint32_t hits[kHits];  // words noted, repeats included; filled before read
  uint32_t* const hitsEnd = hits + kHits;
  uint8_t letters[16] = {};
  uint16_t tilesOfGroup[kGroups][16] = {};
#ifdef __SSE2__
  __m128i letterBits[4] = {};
#endif
};

// Each returns the number of words written to data.found.
uint32_t runPortable(const SearchData<LetterTrie::NarrowNode>& data);
uint32_t runPortable(const SearchData<LetterTrie::WideNode>& data);
uint32_t runWithPopcount(const SearchData<LetterTrie::NarrowNode>& data);
uint32_t runWithPopcount(const SearchData<LetterTrie::WideNode>& data);
bool popcountAvailable();

}  // namespace server::board_search
