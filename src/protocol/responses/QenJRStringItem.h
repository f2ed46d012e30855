#pragma once

#include <string>

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// One text of the server's string list: its screen, its key and its value.
class QenJRStringItem : public QenNJResponse {
 public:
  explicit QenJRStringItem(const rapidjson::Value* value) : QenNJResponse(value) {}

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrStringItem.name()); }

  const std::string& getStringKey() const { return stringKey_; }
  const std::string& getScreen() const { return screen_; }
  const std::string& getStringValue() const { return stringValue_; }

 private:
  std::string stringKey_;
  std::string screen_;
  std::string stringValue_;
};
