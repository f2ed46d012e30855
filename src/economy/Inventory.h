#pragma once

#include <rapidjson/document.h>

#include <string>

#include "engine/Ref.h"

// The player's named counters (upgrade levels, owned avatars, nick changes), held as a copy
// of the user info's "inventory" object. Every counter is a JSON number written as a double.
class Inventory : public engine::Ref {
 public:
  // A new inventory (one reference) over a copy of `value`; anything but an object gives
  // an empty inventory.
  static Inventory* Create(const rapidjson::Value& value);

  // The counter's value; a missing or non-numeric member is (re)written with 0 (or
  // `defaultValue`), so that the next inventory text carries it.
  double GetDouble(const std::string& key);
  double GetDouble(const std::string& key, double defaultValue);
  void SetDouble(const std::string& key, double value);

  // The compact JSON text of the counters, also kept as the last text made.
  std::string GetInventoryString();
  const std::string& lastText() const { return text_; }

  // Whether any avatar beyond the two free ones ("0", "1") is owned.
  bool UserHasBoughtAvatar() const;

  const rapidjson::Document& document() const { return document_; }

 private:
  Inventory() = default;

  rapidjson::Document document_;
  std::string text_;
};
