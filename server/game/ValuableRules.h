#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/board/BoardMaker.h"
#include "server/catalogue/Catalogue.h"
#include "server/storage/Records.h"

namespace server {

// A currency change as a client reports it.
struct ValuableRequest {
  int64_t gemChange = 0;
  int64_t starChange = 0;
  int productID = 0;
  int awardLevel = -1;
  // "sNickChange" of the inventory text sent with the change, when there was one; nothing
  // else of a client's inventory is ever read.
  std::optional<double> nickChanges;
};

// The result of a player's match that an end-of-match change may pay out.
struct MatchEndAllowance {
  int64_t gameId = -1;  // -1: no accepted result of the current or the last window
  int64_t stars = 0;    // the most stars the result can have earned on its board
  int64_t gemUsed = 0;  // the gems the result says were used in the match
};

// Accepted: the change to store. Refused: the reply status (never containing "OK").
struct ValuableVerdict {
  std::optional<std::string> refusal;
  ValuableChange change;
};

namespace valuables {

// Product numbers the client reports changes under besides catalogue products and upgrades.
inline constexpr int kMatchEnd = 999;
inline constexpr int kRateReward = 10002;
inline constexpr int kLevelPopupGems = 10003;
inline constexpr int kAdvertStars = 10083;
inline constexpr int kAdvertGems = 10084;
inline constexpr int kLevelAward = 40003;

// Reply statuses of refused changes.
inline constexpr const char* kRefused = "ERR_REFUSED";   // not what the product number allows
inline constexpr const char* kAwarded = "ERR_AWARDED";   // the level award was paid already
inline constexpr const char* kGiven = "ERR_GIVEN";       // given once already, or the day's adverts used
inline constexpr const char* kNoMatch = "ERR_NO_MATCH";  // no accepted result to pay out
inline constexpr const char* kOwned = "ERR_OWNED";       // the avatar is owned already
inline constexpr const char* kLocked = "ERR_LOCKED";     // the player's level does not unlock it
inline constexpr const char* kHighest = "ERR_HIGHEST";   // the upgrade is at its highest level
inline constexpr const char* kChanged = "ERR_CHANGED";   // the inventory changed meanwhile

// The inventory counter an upgrade slot sells, with the value a missing one counts as; none
// for the slot that is not sold.
struct SlotCounter {
  const char* key;
  double missing;
};
std::optional<SlotCounter> counterOfSlot(int position);

// Works out what a reported change may do from the catalogue, the level list and the
// player's record: purchases at their listed prices with the inventory the server derives
// from them, rewards in the amounts and as often as they are given. Spending outside these
// is refused as well: every product number the game sends is one of them.
ValuableVerdict decide(const Catalogue& catalogue, const PlayerRecord& player, const ValuableRequest& request,
                       const MatchEndAllowance& matchEnd, int64_t today);

// The most stars a match on the board can earn: every word's stars, and for as many words
// as the bonus-word allowance the larger pay of a bonus word.
int64_t matchStarsLimit(const Board& board, int bonusAllowance);

}  // namespace valuables
}  // namespace server
