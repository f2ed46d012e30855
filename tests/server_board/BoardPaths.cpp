/*
 * Decides by exhaustive search whether a word lies on a 4x4 board. A depth-first walk starts from
 * the tiles in turn and goes on one letter at a time, taking back a tile that leads nowhere. Tiles
 * and letters are compared as whole strings, one UTF-8 code point each.
 */
#include "BoardPaths.h"

#include <cstdlib>

namespace board_test {

std::vector<std::string> splitLetters(const std::string& text) {
  std::vector<std::string> letters;
  for (const char byte : text) {
    // Bytes of the form 10xxxxxx continue the letter before them; at the very start there is none,
    // so such a byte opens its own.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 || letters.empty()) {
      letters.emplace_back(1, byte);
    } else {
      letters.back() += byte;
    }
  }
  return letters;
}

namespace {

bool extend(const std::vector<std::string>& tiles, const std::vector<std::string>& word, std::size_t at,
            int tile, std::vector<bool>& used) {
  if (tiles[static_cast<std::size_t>(tile)] != word[at]) return false;
  if (at + 1 == word.size()) return true;
  used[static_cast<std::size_t>(tile)] = true;
  for (int next = 0; next < 16; ++next) {
    // Row and column are compared apart: tiles 3 and 4 follow in number but lie three columns
    // apart. The tile itself passes as near, and its used mark excludes it.
    const bool near = std::abs(next / 4 - tile / 4) <= 1 && std::abs(next % 4 - tile % 4) <= 1;
    if (near && !used[static_cast<std::size_t>(next)] && extend(tiles, word, at + 1, next, used)) {
      used[static_cast<std::size_t>(tile)] = false;
      return true;
    }
  }
  // Frees the tile again, so that another path may cross it.
  used[static_cast<std::size_t>(tile)] = false;
  return false;
}

}  // namespace

bool spellsOnBoard(const std::vector<std::string>& tiles, const std::vector<std::string>& word) {
  if (tiles.size() != 16 || word.empty()) return false;
  std::vector<bool> used(16, false);
  for (int tile = 0; tile < 16; ++tile) {
    if (extend(tiles, word, 0, tile, used)) return true;
  }
  return false;
}

}  // namespace board_test
