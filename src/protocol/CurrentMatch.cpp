#include "protocol/J.h"

namespace J {

MatchResult currentMatchResult() {
  // The game manager's match is read here once the match model is in place; until then
  // there is no match to report and every value is its default.
  return MatchResult{};
}

}  // namespace J
