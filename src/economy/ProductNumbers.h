#pragma once

#include <limits>

// What a "ValuableSave" change was for ("productID"). Upgrades report their upgradeID plus
// kUpgradeBase; shop purchases report the product's own productID.
namespace ProductNumber {

constexpr int kMatchEnd = 999;           // gems used in a match and stars earned
constexpr int kRateUsReward = 10002;     // the rating pop-up's gem reward
constexpr int kLevelPopupGems = 10003;   // the "GIVE_GEMS" amount the level-up pop-up shows
constexpr int kAdvertStars = 10083;      // stars of a rewarded advert
constexpr int kAdvertGems = 10084;       // gems of a rewarded advert
constexpr int kLevelUpGemAward = 40003;  // gems of the levels reached since the last award
constexpr int kUpgradeBase = 1000;       // + upgradeID: an upgrade level or the free nick change

// Held at the int limit rather than overflowing.
constexpr int forUpgrade(int upgradeID) {
  return upgradeID > std::numeric_limits<int>::max() - kUpgradeBase ? std::numeric_limits<int>::max()
                                                                    : upgradeID + kUpgradeBase;
}

}  // namespace ProductNumber

// Upgrade slots of the upgrade list, by what they sell.
namespace UpgradeSlot {

constexpr int kExtraTime = 0;   // "sExtraTime", stars
constexpr int kXPBonus = 1;     // "sXPBonus", stars
constexpr int kPro = 3;         // "sPro", gems
constexpr int kAddBonus = 4;    // "sAddBonus", stars
constexpr int kNickChange = 5;  // "sNickChange", gems; one free at the nick-unlock level

}  // namespace UpgradeSlot
