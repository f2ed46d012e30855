#pragma once

#include <map>
#include <string>

#include "engine/Ref.h"

// What a level unlocks or gives; 0 is no benefit.
enum benefitType : int {
  NO_BENEFIT = 0,
  UNLOCK_BONUS = 1,
  GIVE_GEMS = 2,
  UNLOCK_SHOP = 3,
  UNLOCK_PROFILE = 4,
  UNLOCK_NICK = 5,
  UNLOCK_AVATAR1 = 6,
  UNLOCK_AVATAR2 = 7,
  UNLOCK_AVATAR3 = 8,
  UNLOCK_AVATAR4 = 9,
  UNLOCK_AVATAR5 = 10,
  UNLOCK_LOCALPLAY = 11,
  UNLOCK_FRIEND = 12,
  UNLOCK_SCORECARD = 13,
  UNLOCK_RATIONAL = 14,
  UNLOCK_IDEALIST = 15,
  UNLOCK_SURVIVOR = 16,
  UNLOCK_RATE = 17,
  UNLOCK_ICON1 = 18,
  UNLOCK_ICON2 = 19,
  UNLOCK_ICON3 = 20,
  UNLOCK_ICON4 = 21,
  UNLOCK_ICON5 = 22,
  GIVE_FREEGAME = 23,
  UNLOCK_CLASSIC = 24,
};

// The benefits of one level, by type, each with its amount (0 for unlocks). The first
// entry of a type in the text wins.
class LevelBenefits : public engine::Ref {
 public:
  // Parses "UNLOCK_SHOP,GIVE_GEMS:10"; one reference.
  static LevelBenefits* Create(const std::string& text);

  void ProcessBenefit(const std::string& entry);
  void ProcessGemBenefit(const std::string& entry);
  void ProcessFreeGameBenefit(const std::string& entry);
  void ProcessRateUsBenefit(const std::string& entry);

  bool has(benefitType type) const { return amounts_.count(type) != 0; }
  // The amount of `type`; 0 when absent.
  int amount(benefitType type) const;
  const std::map<benefitType, int>& entries() const { return amounts_; }

 private:
  LevelBenefits() = default;
  void add(benefitType type, int amount) { amounts_.emplace(type, amount); }

  std::map<benefitType, int> amounts_;
};
