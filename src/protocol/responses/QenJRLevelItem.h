#pragma once

#include "economy/LevelBenefits.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// One level of the level list: where it starts and what it brings.
class QenJRLevelItem : public QenNJResponse {
 public:
  explicit QenJRLevelItem(const rapidjson::Value* value) : QenNJResponse(value) {}

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrLevelItem.name()); }

  double xpofcurrentlevel = 0;
  int levelID = 0;
  int level = 0;
  engine::RefPtr<LevelBenefits> benefits;  // none when the level has none
};
