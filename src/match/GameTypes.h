#pragma once

#include <cstdint>
#include <string>

// Match mode. All four are scored on every find; the chosen one is shown and reported.
enum class gameType : int32_t { Classic = 1, Rational = 2, Idealist = 3, Survival = 4 };

// Who clocks the match: the device (training on a stored board) or the server (online).
enum class playerType : int32_t { Training = 1, Online = 2 };

// Codes of Word::type. Below 5 the word is hidden, above 4 it is found; 4 is never used.
namespace WordType {
enum : int32_t {
  Hidden = 0,
  HiddenLongest = 1,
  HiddenBonus = 2,
  HiddenLongestBonus = 3,
  Found = 5,
  FoundLongest = 6,
  FoundBonus = 7,
  FoundLongestBonus = 8,
};
// Finding a word moves its code by this much.
constexpr int32_t FoundOffset = 5;
}  // namespace WordType

// "Classic", "Rational", "Idealist", "Survival"; any other value gives "".
std::string getGameTypeString(gameType type);
