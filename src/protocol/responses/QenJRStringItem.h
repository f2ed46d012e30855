#pragma once

#include <string>

#include "engine/Ref.h"
#include "protocol/QenNJResponse.h"

// One text of the server's string list: its screen, its key and its value.
class QenJRStringItem : public QenNJResponse {
 public:
  // Reads `value` (an element of the list's "items") at once; the value is not kept.
  static engine::RefPtr<QenJRStringItem> createWith(const rapidjson::Value& value);

  void ParseData() override;
  std::string GetName() override { return "qenjr-string-item"; }

  const std::string& getStringKey() const { return stringKey_; }
  const std::string& getScreen() const { return screen_; }
  const std::string& getStringValue() const { return stringValue_; }

 private:
  explicit QenJRStringItem(const rapidjson::Value* value) : QenNJResponse(value) {}

  std::string stringKey_;
  std::string screen_;
  std::string stringValue_;
};
