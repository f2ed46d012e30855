#include "match/QenGameInfo.h"

#include <algorithm>

#include "match/GClock.h"

void QenGameInfo::addSurvivalEnd(double letters) {
  if (survivalFrozen) return;
  // A find never shortens the match, whatever its length.
  const double gain = std::max(0.0, 2.0 * (letters - 2.0));
  // The remaining time of this board's own Survival end (the one in play).
  const double remaining = G::survivalTimeLeft(survivalEnd, G::getDeviceClock());
  const double cap = survivalCap();
  if (remaining + gain > cap) {
    survivalEnd = survivalEnd - remaining + cap;
  } else {
    survivalEnd += gain;
  }
}

const rapidjson::Value& QenGameInfo::getWords() {
  static const rapidjson::Value noWords(rapidjson::kArrayType);
  if (!wordsDocument || !wordsDocument->IsObject()) return noWords;
  auto words = wordsDocument->FindMember("words");
  if (words == wordsDocument->MemberEnd() || !words->value.IsArray()) return noWords;
  return words->value;
}
