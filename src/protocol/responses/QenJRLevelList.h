#pragma once

#include <vector>

#include "economy/LevelBenefits.h"
#include "protocol/QenNJResponse.h"
#include "protocol/responses/QenJRLevelItem.h"
#include "ui/events/Events.h"

// "LevelList": the server's level ladder, in list order.
class QenJRLevelList : public QenNJResponse {
 public:
  explicit QenJRLevelList(const rapidjson::Value* value) : QenNJResponse(value) {}

  // Installs a reply member as the current level list (cached under "QenJRLevelList").
  static QenJRLevelList* ParseData(const rapidjson::Value& value);
  // The current level list, rebuilt from the cache; null when nothing is stored.
  static QenJRLevelList* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrLevelList.name()); }

  const std::vector<engine::RefPtr<QenJRLevelItem>>& getItems() const { return items_; }

  // The level number of the first level bringing `type`; 0 when none or no level list.
  static int GetLevelForBenefit(benefitType type);
  // The amount of `type` at the first level bringing it; 0 when none.
  static int GetGemForBenefit(benefitType type);
  static int getCountOfLevels();

 private:
  std::vector<engine::RefPtr<QenJRLevelItem>> items_;
};
