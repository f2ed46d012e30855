#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/Ref.h"

// The player's own standing in the high-score tables. Ranks count from 1.
class HighScoreStats : public engine::Ref {
 public:
  // Built from the "myStats" member; one reference.
  static HighScoreStats* createWith(const rapidjson::Value& value);

  std::string rating;
  double ratingRank = 0;
  double XP = 0;
  double XPRank = 0;
  double monthlyXP = 0;
  double monthlyXPRank = 0;
  double dailyXP = 0;
  double dailyXPRank = 0;
  double weeklyXP = 0;
  double weeklyXPRank = 0;
  int cup = 0;
  int level = 0;  // from XP, only when "XP" was sent

 private:
  HighScoreStats() = default;
};
