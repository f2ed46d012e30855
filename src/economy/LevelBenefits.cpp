/*
 * Turns the comma-separated benefit text of a level into a map from benefit type to amount. Create
 * splits the text and passes each piece to ProcessBenefit, which stores the first known name it
 * finds anywhere in the piece, so the order of its tests decides between names. Gems, free games
 * and the rate benefit take their amount from the number after the colon; the others are stored
 * with 0. A piece with no known name, such as the empty one in "A,,B", adds nothing.
 */
#include "economy/LevelBenefits.h"

#include <climits>
#include <cstdlib>
#include <sstream>
#include <utility>

namespace {
bool contains(const std::string& text, const char* name) { return text.find(name) != std::string::npos; }

// The integer between the first ":" and the next one, read like atoi.
int amountAfterColon(const std::string& entry) {
  // "GIVE_GEMS:10" and "GIVE_GEMS:10:x" both give 10; an entry without a colon, or without a
  // number after it, gives 0.
  const auto colon = entry.find(':');
  if (colon == std::string::npos) return 0;
  const auto end = entry.find(':', colon + 1);
  const std::string number =
      entry.substr(colon + 1, end == std::string::npos ? std::string::npos : end - colon - 1);
  return std::atoi(number.c_str());
}

// Doubles in 64 bits, because the product can pass the int range: 1500000000 becomes 3000000000,
// which is held at INT_MAX.
int doubled(int amount) {
  const long long twice = 2LL * amount;
  return twice > INT_MAX ? INT_MAX : twice < INT_MIN ? INT_MIN : static_cast<int>(twice);
}

// Matched as substrings in this order. A longer name such as "UNLOCK_AVATAR10" would have to stand
// before "UNLOCK_AVATAR1", or the shorter one would take its entries.
const std::pair<const char*, benefitType> kUnlocks[] = {
    {"UNLOCK_SHOP", UNLOCK_SHOP},         {"UNLOCK_CLASSIC", UNLOCK_CLASSIC},
    {"UNLOCK_PROFILE", UNLOCK_PROFILE},   {"UNLOCK_NICK", UNLOCK_NICK},
    {"UNLOCK_AVATAR1", UNLOCK_AVATAR1},   {"UNLOCK_AVATAR2", UNLOCK_AVATAR2},
    {"UNLOCK_AVATAR3", UNLOCK_AVATAR3},   {"UNLOCK_AVATAR4", UNLOCK_AVATAR4},
    {"UNLOCK_AVATAR5", UNLOCK_AVATAR5},   {"UNLOCK_LOCALPLAY", UNLOCK_LOCALPLAY},
    {"UNLOCK_FRIEND", UNLOCK_FRIEND},     {"UNLOCK_SCORECARD", UNLOCK_SCORECARD},
    {"UNLOCK_RATIONAL", UNLOCK_RATIONAL}, {"UNLOCK_IDEALIST", UNLOCK_IDEALIST},
    {"UNLOCK_SURVIVOR", UNLOCK_SURVIVOR},
};
const std::pair<const char*, benefitType> kIcons[] = {
    {"UNLOCK_ICON1", UNLOCK_ICON1}, {"UNLOCK_ICON2", UNLOCK_ICON2}, {"UNLOCK_ICON3", UNLOCK_ICON3},
    {"UNLOCK_ICON4", UNLOCK_ICON4}, {"UNLOCK_ICON5", UNLOCK_ICON5},
};
}  // namespace

LevelBenefits* LevelBenefits::Create(const std::string& text) {
  auto* benefits = new LevelBenefits();
  std::stringstream entries(text);
  std::string entry;
  while (std::getline(entries, entry, ',')) benefits->ProcessBenefit(entry);
  return benefits;
}

void LevelBenefits::ProcessBenefit(const std::string& entry) {
  if (contains(entry, "UNLOCK_BONUS")) return add(UNLOCK_BONUS, 0);
  if (contains(entry, "GIVE_GEMS")) return ProcessGemBenefit(entry);
  if (contains(entry, "GIVE_FREEGAME")) return ProcessFreeGameBenefit(entry);
  for (const auto& [name, type] : kUnlocks) {
    if (contains(entry, name)) return add(type, 0);
  }
  if (contains(entry, "UNLOCK_RATE")) return ProcessRateUsBenefit(entry);
  for (const auto& [name, type] : kIcons) {
    if (contains(entry, name)) return add(type, 0);
  }
}

void LevelBenefits::ProcessGemBenefit(const std::string& entry) { add(GIVE_GEMS, amountAfterColon(entry)); }
void LevelBenefits::ProcessFreeGameBenefit(const std::string& entry) {
  // The stored amount is twice the number in the text: "GIVE_FREEGAME:3" is kept as 6.
  add(GIVE_FREEGAME, doubled(amountAfterColon(entry)));
}
void LevelBenefits::ProcessRateUsBenefit(const std::string& entry) {
  add(UNLOCK_RATE, amountAfterColon(entry));
}

int LevelBenefits::amount(benefitType type) const {
  // Looks up with find, since operator[] would insert the type and has() would then report it.
  auto found = amounts_.find(type);
  return found == amounts_.end() ? 0 : found->second;
}
