/*
 * Builds the player's standings from a JSON value, reading each member on its own, so an absent
 * rank simply keeps its default.
 */
#include "economy/HighScoreStats.h"

#include "economy/GLevels.h"
#include "protocol/ResponseFields.h"

namespace {
// The server counts ranks from 0.
void readRank(double& field, const rapidjson::Value* source, const char* key) {
  // A sent 0 becomes rank 1, which leaves 0 to mean that no rank was sent.
  if (auto rank = protocol::readDouble(source, key)) field = *rank + 1;
}
}  // namespace

HighScoreStats* HighScoreStats::createWith(const rapidjson::Value& value) {
  using namespace protocol;
  // The caller takes over the reference that comes with the new object.
  auto* stats = new HighScoreStats();
  const rapidjson::Value* source = &value;
  readInto(stats->rating, source, "rating");
  readRank(stats->ratingRank, source, "rank_rating");
  readInto(stats->XP, source, "XP", "Network Error 0331 - %s");
  readRank(stats->XPRank, source, "rank_XP");
  readInto(stats->monthlyXP, source, "monthlyXP");
  readRank(stats->monthlyXPRank, source, "rank_monthlyXP");
  readInto(stats->dailyXP, source, "dailyXP");
  readRank(stats->dailyXPRank, source, "rank_dailyXP");
  readInto(stats->weeklyXP, source, "weeklyXP");
  readRank(stats->weeklyXPRank, source, "rank_weeklyXP");
  readInto(stats->cup, source, "cup");
  // XP is read again as an optional, because stats->XP alone cannot tell a sent 0 from an absent
  // member.
  if (auto xp = readDouble(source, "XP")) stats->level = G::getLevelFromXP(*xp);
  return stats;
}
