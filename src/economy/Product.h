#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/Ref.h"

// A shop catalogue entry of the product list.
class Product : public engine::Ref {
 public:
  // One reference; every field keeps its default when its member is missing or mistyped.
  static Product* createWith(const rapidjson::Value& value);

  std::string itemDesctiption;
  std::string itemName;  // also the key of its localized name
  std::string requiredBenefit;
  int currency = 0;  // 2 gems, 3 stars
  double price = 0;
  int amount = 0;  // avatar id, or the quantity an extra gives
  int productID = 0;
  int badgeValue = 0;   // product types 4 and 5 only
  int productType = 0;  // 2 avatar; 3, 4, 5 extras
  bool badge = false;

 private:
  Product() = default;
};
