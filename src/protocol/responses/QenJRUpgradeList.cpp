/*
 * Puts the upgrade items of a reply into fixed slots by their position in "items" and hands them
 * out by slot number.
 */
#include "protocol/responses/QenJRUpgradeList.h"

#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

namespace {
const char* const kCacheKey = "QenJRUpgradeList";
}

QenJRUpgradeList* QenJRUpgradeList::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRUpgradeList>(value, {.cacheKey = kCacheKey});
}

QenJRUpgradeList* QenJRUpgradeList::getLastData() {
  return protocol::currentOrCached<QenJRUpgradeList>(kCacheKey, true, &QenJRUpgradeList::ParseData);
}

void QenJRUpgradeList::ParseData() {
  const rapidjson::Value* items = protocol::readArray(source(), "items");
  if (!items) {
    protocol::logMissing("Network Error 025 1 - %s");
    return;
  }
  // Ends at the shorter of the two: with 4 entries slots 4 and 5 stay null, with 8 the last two
  // are ignored.
  for (rapidjson::SizeType i = 0; i < items->Size() && i < kSlots; ++i) {
    slots_[i] = engine::RefPtr<UpgradeItem>::adopt(UpgradeItem::createWith((*items)[i]));
  }
}

UpgradeItem* QenJRUpgradeList::getItem(int slot) const {
  // Tested before the cast, because -1 would turn into a huge index.
  if (slot < 0 || slot >= kSlots) return nullptr;
  return slots_[static_cast<std::size_t>(slot)].get();
}
