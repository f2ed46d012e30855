/*
 * Credits each positive pending amount and then zeroes it, so a repeated call pays nothing more.
 */
#include "economy/HAdReward.h"

#include "app/HState.h"
#include "economy/M.h"

namespace H {

void AdReward() {
  if (rewardGem > 0) {
    M::getInstance()->AddGem(rewardGem);
    rewardGem = 0;
  }
  if (rewardStars > 0) {
    M::getInstance()->AddStar(rewardStars);
    rewardStars = 0;
  }
}

}  // namespace H
