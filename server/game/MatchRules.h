#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/game/ResultBlock.h"
#include "server/storage/Records.h"

namespace server {

struct PreparedBoard;
struct BoardFacts;

namespace rules {

inline constexpr double kStartRating = 1500;
// What leaving a match early costs.
inline constexpr double kPunishment = 15;
inline constexpr double kNoLongestWord = 95000;
// Survival rounds in a row a submission may claim (more than a day of windows is not credible).
inline constexpr int64_t kMaxSurvivalRounds = 720;

// Classic points of a word of that many letters.
int classicPoints(int letters);

// One number per result such that a higher number ranks first within its game and mode:
// Classic by Classic points, Rational by words found, Idealist by the earliest longest word,
// Survival by rounds survived and then Classic points.
double rankScore(int mode, double classic, double rational, double idealist, int64_t survival);

// Upgrade levels that raise the experience a match can give.
struct XPAllowance {
  int xpBonusLevels = 0;    // highest level of the experience bonus
  int bonusWordLevels = 0;  // highest level of the extra bonus word
};

// Highest XP a match on the board can honestly give: the mode score (at most the board's
// Classic points), the upgrade bonus on it, 30 per bonus word and once more for a free life.
int64_t xpCap(const BoardFacts& facts, const XPAllowance& allowance);

// Why the result cannot have been played on the board; none when it could.
std::optional<std::string> implausibility(const ResultBlock& result, const PreparedBoard& board,
                                          const XPAllowance& allowance, bool checkLongestWord);

// Rating change for a result that beats the given share of the other players of its game,
// against what the rating difference to their average predicts (Elo-like, K = 24).
double ratingChange(double rating, double othersAverage, int64_t others, int64_t othersAbove);

// Rank awards of a finished game: 3, 2, 1 gems and a cup for the first three of at least
// three players; stars for the first ten of at least two.
Settlement awards(int64_t rank, int64_t total);

std::string ratingText(double rating);

}  // namespace rules
}  // namespace server
