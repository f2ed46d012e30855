#pragma once

#include <array>

#include "economy/UpgradeItem.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "UpgradeList": the six upgrade slots, addressed by number.
class QenJRUpgradeList : public QenNJResponse {
 public:
  static constexpr int kSlots = 6;

  explicit QenJRUpgradeList(const rapidjson::Value* value) : QenNJResponse(value) {}

  static QenJRUpgradeList* ParseData(const rapidjson::Value& value);
  // Always an instance: rebuilt from "QenJRUpgradeList", or empty.
  static QenJRUpgradeList* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrUpgradeList.name()); }

  // Slot 0 … 5; null when empty or out of range.
  UpgradeItem* getItem(int slot) const;

 private:
  std::array<engine::RefPtr<UpgradeItem>, kSlots> slots_;
};
