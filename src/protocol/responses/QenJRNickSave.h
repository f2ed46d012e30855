#pragma once

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "NickSave": the server's answer to a nick change.
class QenJRNickSave : public QenNJResponse {
 public:
  explicit QenJRNickSave(const rapidjson::Value* value) : QenNJResponse(value) {}
  static void ParseData(const rapidjson::Value& value);
  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrNickSave.name()); }
};
