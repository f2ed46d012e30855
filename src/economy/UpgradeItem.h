#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/Ref.h"

// One upgrade slot of the upgrade list: its price per level.
class UpgradeItem : public engine::Ref {
 public:
  // One reference.
  static UpgradeItem* createWith(const rapidjson::Value& value);

  std::string currency;
  std::string itemName;
  std::vector<std::string> costs;  // cost k buys level k + 1
  int upgradeID = 0;               // purchases report upgradeID + 1000

 private:
  UpgradeItem() = default;
};
