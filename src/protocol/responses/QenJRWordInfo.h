#pragma once

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "WordInfo": the meaning of the word the player asked about, into H::wordMeaning.
class QenJRWordInfo : public QenNJResponse {
 public:
  explicit QenJRWordInfo(const rapidjson::Value* value) : QenNJResponse(value) {}
  static void ParseData(const rapidjson::Value& value);
  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrWordInfo.name()); }
};
