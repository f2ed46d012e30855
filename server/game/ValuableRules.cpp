#include "server/game/ValuableRules.h"

#include <algorithm>

namespace server::valuables {

namespace {
const std::string kRefused = "ERR_REFUSED";
}

std::optional<std::string> refusal(const Catalogue& catalogue, const PlayerRecord& player,
                                   const ValuableRequest& r) {
  if (r.awardLevel >= 0) {
    // A level-up gem award: only gems, only for levels reached and not yet paid.
    if (r.starChange != 0 || r.gemChange < 0) return kRefused;
    if (r.awardLevel > catalogue.levelOf(player.xp)) return kRefused;
    if (r.awardLevel <= player.awardLevel) return std::string("ERR_AWARDED");
    if (r.gemChange > catalogue.gemsOfLevels(player.awardLevel, r.awardLevel)) return kRefused;
    return std::nullopt;
  }
  if (const ProductEntry* product = catalogue.product(r.productID)) {
    switch (product->productType) {
      case 2: {  // an avatar, paid in its currency
        int64_t paid = product->currency == "star" ? r.starChange : r.gemChange;
        int64_t other = product->currency == "star" ? r.gemChange : r.starChange;
        if (paid != -product->price || other != 0) return kRefused;
        return std::nullopt;
      }
      case 3:  // a star pack bought with gems
        if (r.gemChange != -product->price || r.starChange != product->amount) return kRefused;
        return std::nullopt;
      default:  // advert products pay through the advert reward numbers
        return kRefused;
    }
  }
  if (const UpgradeSlot* slot = catalogue.upgradeForProduct(r.productID)) {
    int64_t paid = slot->currency == "gem" ? -r.gemChange : -r.starChange;
    int64_t other = slot->currency == "gem" ? r.starChange : r.gemChange;
    bool knownCost =
        paid == 0 || std::find(slot->costs.begin(), slot->costs.end(), paid) != slot->costs.end();
    if (other != 0 || !knownCost) return kRefused;
    return std::nullopt;
  }
  switch (r.productID) {
    case kMatchEnd:
      if (r.gemChange > 0 || r.starChange < 0 || r.starChange > kMatchStarsLimit) return kRefused;
      return std::nullopt;
    case kAdvertStars:
      if (r.gemChange != 0 || r.starChange < 0 || r.starChange > catalogue.largestAdvertReward("star"))
        return kRefused;
      return std::nullopt;
    case kAdvertGems:
      if (r.starChange != 0 || r.gemChange < 0 || r.gemChange > catalogue.largestAdvertReward("gem"))
        return kRefused;
      return std::nullopt;
    case kRateReward:
      if (r.starChange != 0 || r.gemChange < 0 || r.gemChange > catalogue.rateReward()) return kRefused;
      return std::nullopt;
    default:
      // Anything else may only spend.
      if (r.gemChange > 0 || r.starChange > 0) return kRefused;
      return std::nullopt;
  }
}

}  // namespace server::valuables
