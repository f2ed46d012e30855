#pragma once

#include "economy/LevelBenefits.h"

// Which level unlocks an avatar, read from one place for every screen that shows it (the
// profile's avatar choice and the shop): the requiredBenefit of the avatar's product.
namespace economy {

// The benefit named by the first avatar product (productType 2) whose amount is `id`;
// UNLOCK_AVATAR5 when the product list has none.
benefitType avatarBenefit(int id);
// The level that brings that benefit; 0 when no product or level brings it (nothing locks).
int avatarLockLevel(int id);

}  // namespace economy
