/*
 * Derives a word's category, stars and bonus values from its letter count and rare letters alone;
 * the text is passed through unread.
 */
#include "server/board/WordRules.h"

#include <algorithm>

namespace server {

// Seven letters with one rare give category 3 (already at the cap), 1 star, 1 + 1 + 1 + 1 = 4
// bonus stars and weight 2.
BoardWord WordRules::describe(std::string text, std::size_t letterCount, std::size_t rareLetters) {
  const bool rare = rareLetters > 0;
  BoardWord word;
  word.text = std::move(text);

  int category = letterCount <= 3 ? 0 : letterCount == 4 ? 1 : letterCount <= 6 ? 2 : 3;
  word.category = std::min(3, category + (rare ? 1 : 0));

  if (rare && letterCount >= 6) word.stars = letterCount >= 8 ? 2 : 1;

  word.bonusStars = 1 + (letterCount >= 5 ? 1 : 0) + (letterCount >= 7 ? 1 : 0) +
                    static_cast<int>(std::min<std::size_t>(rareLetters, 2));

  static constexpr double kWeights[] = {1, 3, 5, 4, 2};  // 3 to 7 letters
  // Lengths under 3 are caught first because the unsigned subtraction would wrap around.
  word.bonusWeight = letterCount < 3 ? 1 : letterCount <= 7 ? kWeights[letterCount - 3] : 1;

  word.hint.clear();
  return word;
}

}  // namespace server
