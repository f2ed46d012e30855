#pragma once

#include <cstddef>
#include <string>

#include "server/board/BoardMaker.h"

namespace server {

// How a board's words are scored and coloured, from their length and how many rare letters
// they hold (a rare letter: below half the even share of the dictionary's letters).
class WordRules {
 public:
  static constexpr int kMaxStars = 2;
  static constexpr int kMaxBonusStars = 5;

  // "wt": 0 for 3 letters, 1 for 4, 2 for 5 or 6, 3 for 7 and more; a rare letter raises
  //       it by one, up to 3.
  // "s":  1 for a word of 6 letters or more with a rare letter, 2 from 8 letters; else 0.
  // "bs": 1, +1 from 5 letters, +1 from 7, +1 per rare letter up to 2: always above "s".
  // "fs": by length, favouring medium words: 3 -> 1, 4 -> 3, 5 -> 5, 6 -> 4, 7 -> 2, 8+ -> 1.
  // "c":  empty, so the client shows the letter count.
  static BoardWord describe(std::string text, std::size_t letterCount, std::size_t rareLetters);
};

}  // namespace server
