/*
 * Gives the board tests a second opinion by plain means: a path search over tiles and a composer
 * for Hangul keys. Text is split into letter strings first, so a letter of several bytes fills one
 * tile and is compared whole. The search tries each tile as a start and backtracks, sharing one
 * table of used tiles that is all false again after a failed start. The composer reads keys left
 * to right and gives up with an empty string at the first that fits no syllable.
 */
#include "BoardPaths.h"

#include <utf8.h>

#include <algorithm>
#include <cstdlib>

namespace board_test {

std::vector<std::string> splitLetters(const std::string& text) {
  std::vector<std::string> letters;
  for (const char byte : text) {
    // Bytes of the form 10xxxxxx continue a letter. The check for an empty list keeps back() from
    // being called when the text opens with one.
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80 || letters.empty()) {
      letters.emplace_back(1, byte);
    } else {
      letters.back() += byte;
    }
  }
  return letters;
}

namespace {

// Places letter at on this tile, then tries the rest from its neighbours. The index must be inside
// the word, and the tile's mark is cleared on both ways out.
bool extend(const std::vector<std::string>& tiles, const std::vector<std::string>& word, std::size_t at,
            int tile, std::vector<bool>& used) {
  if (tiles[static_cast<std::size_t>(tile)] != word[at]) return false;
  if (at + 1 == word.size()) return true;
  used[static_cast<std::size_t>(tile)] = true;
  for (int next = 0; next < 16; ++next) {
    // The tile counts as near itself; its mark in used is what rules it out.
    const bool near = std::abs(next / 4 - tile / 4) <= 1 && std::abs(next % 4 - tile % 4) <= 1;
    if (near && !used[static_cast<std::size_t>(next)] && extend(tiles, word, at + 1, next, used)) {
      used[static_cast<std::size_t>(tile)] = false;
      return true;
    }
  }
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

// Two-set composition, as a display would do it: an initial key, a vowel (two keys where
// they form a compound vowel), then a final of two keys, one key or none, leaving a
// consonant that a vowel follows to open the next syllable. "" for keys that do not compose.
std::string composeHangul(const std::string& keys) {
  // The order in the three tables is the Unicode order, since the positions go straight into the
  // syllable's number.
  const std::string initials = "rRseEfaqQtTdwWczxvg";
  const std::vector<std::string> medials = {"k",  "o", "i", "O",  "j",  "p",  "u", "P", "h",  "hk", "ho",
                                            "hl", "y", "n", "nj", "np", "nl", "b", "m", "ml", "l"};
  const std::vector<std::string> finals = {"",   "r",  "R",  "rt", "s",  "sw", "sg", "e", "f",  "fr",
                                           "fa", "fq", "ft", "fx", "fv", "fg", "a",  "q", "qt", "t",
                                           "T",  "d",  "w",  "c",  "z",  "x",  "v",  "g"};
  const auto indexOf = [](const std::vector<std::string>& table, const std::string& entry) {
    const auto found = std::find(table.begin(), table.end(), entry);
    return found == table.end() ? -1 : static_cast<int>(found - table.begin());
  };
  const auto vowelAt = [&](std::size_t at) {
    return at < keys.size() && indexOf(medials, keys.substr(at, 1)) >= 0;
  };

  std::string result;
  std::size_t at = 0;
  while (at < keys.size()) {
    const auto initial = initials.find(keys[at]);
    if (initial == std::string::npos) return "";
    ++at;
    int medial = at + 1 < keys.size() ? indexOf(medials, keys.substr(at, 2)) : -1;
    if (medial >= 0) {
      at += 2;
    } else if ((medial = indexOf(medials, keys.substr(at, 1))) >= 0) {
      at += 1;
    } else {
      return "";
    }
    int final = 0;
    if (at + 1 < keys.size() && !vowelAt(at + 2) && (final = indexOf(finals, keys.substr(at, 2))) > 0) {
      at += 2;
    } else if (at < keys.size() && !vowelAt(at + 1) && (final = indexOf(finals, keys.substr(at, 1))) > 0) {
      at += 1;
    } else {
      // A failed lookup leaves -1 behind, which would shift the syllable by one.
      final = 0;
    }
    // Each initial spans 21 vowels of 28 finals. For "gks" the positions are 18, 0 and 4, so 18 *
    // 588 + 4 = 10588 and the result is U+D55C, 한.
    const auto syllable = static_cast<uint32_t>(
        0xAC00 + (initial * 21 + static_cast<std::size_t>(medial)) * 28 + static_cast<std::size_t>(final));
    utf8::append(syllable, std::back_inserter(result));
  }
  return result;
}

}  // namespace board_test
