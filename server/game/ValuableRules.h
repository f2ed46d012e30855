#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/catalogue/Catalogue.h"
#include "server/storage/Records.h"

namespace server {

// A currency change as a client reports it.
struct ValuableRequest {
  int64_t gemChange = 0;
  int64_t starChange = 0;
  int productID = 0;
  int awardLevel = -1;
};

namespace valuables {

// Product numbers the client reports changes under besides catalogue products and upgrades.
inline constexpr int kMatchEnd = 999;
inline constexpr int kRateReward = 10002;
inline constexpr int kLevelPopupGems = 10003;
inline constexpr int kAdvertStars = 10083;
inline constexpr int kAdvertGems = 10084;
inline constexpr int kLevelAward = 40003;
// Stars one match can pay out (star words and bonus words of a rich board).
inline constexpr int64_t kMatchStarsLimit = 1000;

// Why the change cannot be what its product number says (the reply status); none when it can.
// Spending is always allowed as far as the balances go; gains must match what the
// catalogue, the level list or the player's level allow.
std::optional<std::string> refusal(const Catalogue& catalogue, const PlayerRecord& player,
                                   const ValuableRequest& request);

}  // namespace valuables
}  // namespace server
