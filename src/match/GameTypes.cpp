/*
 * Maps a match mode to its fixed name; a number cast to the enum without a matching enumerator
 * falls through the switch.
 */
#include "match/GameTypes.h"

std::string getGameTypeString(gameType type) {
  switch (type) {
    case gameType::Classic:
      return "Classic";
    case gameType::Rational:
      return "Rational";
    case gameType::Idealist:
      return "Idealist";
    case gameType::Survival:
      return "Survival";
  }
  return "";
}
