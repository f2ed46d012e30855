#pragma once

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "ValuableSave": the balances after a currency change, written into the current user info.
class QenJRValuableSave : public QenNJResponse {
 public:
  explicit QenJRValuableSave(const rapidjson::Value* value) : QenNJResponse(value) {}

  static void ParseData(const rapidjson::Value& value);
  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrValuableSave.name()); }

  // 0 when the last reply carried numeric "gems" and "stars" and a "status" containing
  // "OK"; otherwise the code of its last failing check (1 … 7).
  static int lastStatus;
};
