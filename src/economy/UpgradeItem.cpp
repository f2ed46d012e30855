#include "economy/UpgradeItem.h"

#include "protocol/ResponseFields.h"

UpgradeItem* UpgradeItem::createWith(const rapidjson::Value& value) {
  using namespace protocol;
  auto* item = new UpgradeItem();
  const rapidjson::Value* source = &value;
  readInto(item->currency, source, "currency");
  readInto(item->itemName, source, "itemName");
  if (auto costs = readString(source, "costs")) {
    std::size_t start = 0;
    while (true) {
      const auto comma = costs->find(',', start);
      item->costs.push_back(
          costs->substr(start, comma == std::string::npos ? std::string::npos : comma - start));
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
  }
  readInto(item->upgradeID, source, "upgradeID");
  return item;
}
