#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "server/game/MatchRules.h"

namespace server {

// The data versions a client compares with its cached catalogues.
struct CatalogueVersions {
  int strings = 0;
  int shop = 0;
  int levels = 0;
  int boards = 0;
  int upgrades = 0;
};

struct LevelEntry {
  int level = 0;
  double xp = 0;
  std::string benefits;
  int64_t gems = 0;        // the level's "GIVE_GEMS" amount
  int64_t rateReward = 0;  // the level's "UNLOCK_RATE" amount
};

struct ProductEntry {
  int productID = 0;
  int productType = 0;
  std::string currency;  // "gem" or "star"
  int64_t price = 0;
  int64_t amount = 0;
  std::string requiredBenefit;  // "" when none
};

struct UpgradeSlot {
  int position = 0;  // in the upgrade list, which names the inventory counter it sells
  int upgradeID = 0;
  std::string currency;
  std::vector<int64_t> costs;
};

// The catalogues served from the data files under assets/server/: levels, products,
// upgrades, tips, training boards and interface texts, each file with its own version.
// Replies are rendered once at load time.
class Catalogue {
 public:
  // None (with the reason in error) when a file is missing or malformed.
  static std::optional<Catalogue> load(const std::string& folder, std::string* error);

  const std::string& levelList() const { return levelList_; }
  const std::string& productList() const { return productList_; }
  const std::string& upgradeList() const { return upgradeList_; }
  // Texts of the language, English where the language has none of its own.
  const std::string& stringList(const std::string& language) const;
  const std::string& tipList(const std::string& language) const;
  // Training boards shipped for the language; none when there is no file for it.
  const std::string* boardList(const std::string& language) const;
  CatalogueVersions versions(const std::string& language) const;
  // Version of generated training boards for a language without a shipped file.
  static constexpr int kGeneratedBoardsVersion = 1;

  int levelOf(double xp) const;
  // "GIVE_GEMS" of the levels after `from` up to and including `to`.
  int64_t gemsOfLevels(int from, int to) const;
  int64_t rateReward() const;
  // The first level whose benefits name the benefit; 0 when none does.
  int levelForBenefit(const std::string& benefit) const;
  // Rewarded adverts paid to one player in one day ("advertsPerDay" of products.json).
  int advertsPerDay() const { return advertsPerDay_; }
  // True when an advert product pays that amount in that currency.
  bool isAdvertReward(const std::string& currency, int64_t amount) const;
  const ProductEntry* product(int productID) const;
  // The upgrade slot a product number (upgradeID + 1000) buys; none for other numbers.
  const UpgradeSlot* upgradeForProduct(int productID) const;
  // Largest reward an advert product gives in the currency.
  int64_t largestAdvertReward(const std::string& currency) const;
  rules::XPAllowance xpAllowance() const;
  const std::map<std::string, std::string>& englishStrings() const { return englishStrings_; }

 private:
  std::string levelList_, productList_, upgradeList_;
  std::string englishStringList_, emptyList_;
  std::map<std::string, std::string> stringLists_;  // languages with texts of their own
  std::map<std::string, std::string> tipLists_;
  std::map<std::string, std::string> boardLists_;
  std::map<std::string, int> stringVersions_, tipVersions_, boardVersions_;
  std::map<std::string, std::string> englishStrings_;
  int englishStringsVersion_ = 0;
  int shopVersion_ = 0, levelsVersion_ = 0, upgradesVersion_ = 0;
  int advertsPerDay_ = 0;
  std::vector<LevelEntry> levels_;
  std::vector<ProductEntry> products_;
  std::vector<UpgradeSlot> upgrades_;
};

}  // namespace server
