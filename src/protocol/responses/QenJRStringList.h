#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "protocol/QenNJResponse.h"
#include "protocol/responses/QenJRStringItem.h"
#include "ui/events/Events.h"

// "StringList": the server's texts of the current language. The last one received is the
// current instance; its JSON text is kept under "QenJRStringList" so that the texts are
// there after a restart without the network.
class QenJRStringList : public QenNJResponse {
 public:
  explicit QenJRStringList(const rapidjson::Value* value) : QenNJResponse(value) {}

  // Installs a reply member: parses it, makes it current, stores its text and rebuilds
  // the localization dictionary from it.
  static QenJRStringList* ParseData(const rapidjson::Value& value);
  // The current string list; rebuilt from the stored text when there is none, null when
  // nothing (or nothing readable) is stored.
  static QenJRStringList* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrStringList.name()); }
  // Nobody listens for the string list: it publishes nothing.
  void CallWorkers() {}

  const std::vector<engine::RefPtr<QenJRStringItem>>& getItems() const { return items_; }

 private:
  std::vector<engine::RefPtr<QenJRStringItem>> items_;
};
