#include "economy/UpgradeItem.h"

#include "protocol/ResponseFields.h"
#include "text/C.h"

UpgradeItem* UpgradeItem::createWith(const rapidjson::Value& value) {
  using namespace protocol;
  auto* item = new UpgradeItem();
  const rapidjson::Value* source = &value;
  readInto(item->currency, source, "currency");
  readInto(item->itemName, source, "itemName");
  // No empty piece: a trailing comma or an empty text must not make a level that costs 0.
  if (auto costs = readString(source, "costs")) item->costs = C::Split(*costs, ',');
  readInto(item->upgradeID, source, "upgradeID");
  return item;
}
