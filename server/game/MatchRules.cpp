/*
 * Turns scores into points, rank scores, experience limits, rating changes and awards, and tests
 * whether a claimed result fits its board. The functions keep no state, so a result depends on the
 * arguments alone.
 */
#include "server/game/MatchRules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "server/core/Json.h"
#include "server/game/PreparedBoard.h"

namespace server::rules {

// Five letters give 25 - 25 + 7 = 7 points, three give 1. The formula also yields 57 at ten
// letters, so the cap joins it without a jump.
int classicPoints(int letters) {
  if (letters < 3) return 0;
  if (letters >= 10) return 57;
  return letters * letters - 5 * letters + 7;
}

double rankScore(int mode, double classic, double rational, double idealist, int64_t survival) {
  switch (mode) {
    case 2:
      return rational;
    case 3:
      return -idealist;
    case 4:
      // Rounds outweigh points as long as the points stay below a million: 3 rounds with 120
      // points give 3000120.
      return static_cast<double>(survival) * 1.0e6 + classic;
    default:
      return classic;
  }
}

// With a maximum of 200, three bonus levels and one bonus word level the cap is 200 + 30 + 90 +
// 200 = 520.
int64_t xpCap(const BoardFacts& facts, const XPAllowance& allowance) {
  double base = facts.maxClassic;
  double bonus = std::floor(base * 0.05 * allowance.xpBonusLevels);
  double bonusWords = 30.0 * (2 + allowance.bonusWordLevels);
  return static_cast<int64_t>(base + bonus + bonusWords + base);
}

std::optional<std::string> implausibility(const ResultBlock& r, const PreparedBoard& board,
                                          const XPAllowance& allowance, bool checkLongestWord) {
  const BoardFacts& f = board.facts;
  if (r.gameMode < 1 || r.gameMode > 4) return "unknown mode";
  if (r.classicScore < 0 || r.classicScore > f.maxClassic) return "Classic score above the board's maximum";
  if (r.rationalScore < 0 || r.rationalScore > f.wordCount) return "more words than the board has";
  if (r.idealistScore < 0 || r.idealistScore > kNoLongestWord) return "Idealist time out of range";
  if (r.survivalScore < 0 || r.survivalScore > kMaxSurvivalRounds) return "Survival rounds out of range";
  if (r.gemUsed < 0) return "negative gems used";
  if (r.xp < 0 || r.xp > xpCap(f, allowance)) return "XP above the board's maximum";
  // The shortest word that scores gives one point, so there are at least as many points as words.
  if (r.rationalScore > 0 && r.classicScore < r.rationalScore) return "Classic score below the words found";
  if (checkLongestWord && !r.longestWord.empty() && !board.texts.count(r.longestWord))
    return "longest word not on the board";
  return std::nullopt;
}

// Against ten others with the same average rating, three of them above, the share is 0.7 and the
// expectation 0.5, so the rating rises by 4.8. Without others nothing changes.
double ratingChange(double rating, double othersAverage, int64_t others, int64_t othersAbove) {
  if (others <= 0) return 0;
  double share = static_cast<double>(others - othersAbove) / static_cast<double>(others);
  double expected = 1.0 / (1.0 + std::pow(10.0, (othersAverage - rating) / 400.0));
  return 24.0 * (share - expected);
}

// The rank counts from 0. First of three gets 3 gems, a cup and 10 stars; second of two gets 9
// stars only.
Settlement awards(int64_t rank, int64_t total) {
  Settlement s;
  if (total >= 3 && rank < 3) s.gemEarned = static_cast<int>(3 - rank);
  if (total >= 3 && rank == 0) s.cupGain = 1;
  if (total >= 2 && rank < 10) s.starEarned = static_cast<int>(10 - rank);
  return s;
}

std::string ratingText(double rating) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", rating);
  return text;
}

}  // namespace server::rules
