/*
 * Reads a match result from a request's parameters, giving either a block with every number
 * present or none at all.
 */
#include "server/game/ResultBlock.h"

#include "server/core/Json.h"

namespace server {

std::optional<ResultBlock> ResultBlock::read(const rapidjson::Value* p) {
  ResultBlock block;
  auto ssid = json::string(p, "ssid", 128);
  auto gameId = json::integer(p, "gameID");
  auto classic = json::number(p, "classicScore");
  auto rational = json::number(p, "rationalScore");
  auto idealist = json::number(p, "idealistScore");
  auto survival = json::integer(p, "survivalScore");
  auto xp = json::integer(p, "XP");
  auto mode = json::integer(p, "gameMode");
  auto gemUsed = json::integer(p, "gemUsed");
  // The test is whether a value is there, not what it is, so a score of 0 passes. The texts are
  // left out of it: ssid, CDS and longestWord become empty when they cannot be read.
  if (!gameId || !classic || !rational || !idealist || !survival || !xp || !mode || !gemUsed)
    return std::nullopt;
  block.ssid = ssid.value_or("");
  block.gameId = *gameId;
  block.classicScore = *classic;
  block.rationalScore = *rational;
  // Always replaces the default of 95000, since a result without this score was turned away above.
  block.idealistScore = *idealist;
  block.survivalScore = *survival;
  block.xp = *xp;
  block.gameMode = *mode;
  block.gemUsed = *gemUsed;
  block.cds = json::string(p, "CDS", 64).value_or("");
  // Board words have at most 16 letters; a Korean word composed into syllables is shorter.
  block.longestWord = json::string(p, "longestWord", 128).value_or("");
  return block;
}

}  // namespace server
