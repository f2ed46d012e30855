#pragma once

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "PunishUser": the rating after an abandoned match, written into the current user info.
class QenJRPunishUser : public QenNJResponse {
 public:
  explicit QenJRPunishUser(const rapidjson::Value* value) : QenNJResponse(value) {}
  static void ParseData(const rapidjson::Value& value);
  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrPunishUser.name()); }
};
