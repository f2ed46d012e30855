#pragma once

namespace H {

// Pays the pending advert reward (H::rewardGem, then H::rewardStars) and clears it; with
// nothing pending it pays nothing.
void AdReward();

}  // namespace H
