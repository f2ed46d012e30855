/*
 * Maps benefit values to names and finds a benefit by its name inside a longer text. Both
 * directions share kNames, whose positions must match the enum values, so a name inserted in the
 * middle would shift those after it.
 */
#include "economy/HBenefits.h"

namespace {

// Indexed by value.
const char* const kNames[] = {
    "",
    "UNLOCK_BONUS",
    "GIVE_GEMS",
    "UNLOCK_SHOP",
    "UNLOCK_PROFILE",
    "UNLOCK_NICK",
    "UNLOCK_AVATAR1",
    "UNLOCK_AVATAR2",
    "UNLOCK_AVATAR3",
    "UNLOCK_AVATAR4",
    "UNLOCK_AVATAR5",
    "UNLOCK_LOCALPLAY",
    "UNLOCK_FRIEND",
    "UNLOCK_SCORECARD",
    "UNLOCK_RATIONAL",
    "UNLOCK_IDEALIST",
    "UNLOCK_SURVIVOR",
    "UNLOCK_RATE",
    "UNLOCK_ICON1",
    "UNLOCK_ICON2",
    "UNLOCK_ICON3",
    "UNLOCK_ICON4",
    "UNLOCK_ICON5",
    "GIVE_FREEGAME",
    "UNLOCK_CLASSIC",
};
// Computed from the table, so a name added at the end widens the accepted range by itself; 25
// entries accept 0 to 24.
constexpr int kNameCount = static_cast<int>(sizeof kNames / sizeof kNames[0]);

// The order in which a text is searched for names.
const benefitType kSearchOrder[] = {
    UNLOCK_BONUS,     GIVE_GEMS,      GIVE_FREEGAME,    UNLOCK_CLASSIC,  UNLOCK_SHOP,     UNLOCK_PROFILE,
    UNLOCK_NICK,      UNLOCK_AVATAR1, UNLOCK_AVATAR2,   UNLOCK_AVATAR3,  UNLOCK_AVATAR4,  UNLOCK_AVATAR5,
    UNLOCK_LOCALPLAY, UNLOCK_FRIEND,  UNLOCK_SCORECARD, UNLOCK_RATIONAL, UNLOCK_IDEALIST, UNLOCK_SURVIVOR,
    UNLOCK_RATE,      UNLOCK_ICON1,   UNLOCK_ICON2,     UNLOCK_ICON3,    UNLOCK_ICON4,    UNLOCK_ICON5,
};

}  // namespace

namespace H {

std::string GetBenefitTypeName(int type) {
  if (type < 0 || type >= kNameCount) return "";
  return kNames[type];
}

benefitType GetBenefitType(const std::string& text) {
  for (benefitType type : kSearchOrder) {
    // The search order decides, not the position in the text: "UNLOCK_SHOP,GIVE_GEMS" yields
    // GIVE_GEMS, which is tried first.
    if (text.find(kNames[type]) != std::string::npos) return type;
  }
  return NO_BENEFIT;
}

}  // namespace H
