/*
 * Builds the level list from the "items" array and answers questions about it through static
 * lookups. Each lookup starts from getLastData, which can go back to the cached reply, and gives 0
 * when there is no list. The benefit lookups scan in list order and stop at the first match, so
 * the server's order decides the result.
 */
#include "protocol/responses/QenJRLevelList.h"

#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

namespace {
const char* const kCacheKey = "QenJRLevelList";
}

QenJRLevelList* QenJRLevelList::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRLevelList>(value, {.cacheKey = kCacheKey, .publish = true});
}

QenJRLevelList* QenJRLevelList::getLastData() {
  return protocol::currentOrCached<QenJRLevelList>(kCacheKey, false, &QenJRLevelList::ParseData);
}

void QenJRLevelList::ParseData() {
  const rapidjson::Value* list = protocol::readArray(source(), "items");
  if (!list) {
    protocol::logMissing("Network Error 030 1 - %s");
    return;
  }
  items_.reserve(list->Size());
  for (const auto& element : list->GetArray()) {
    auto item = engine::RefPtr<QenJRLevelItem>::adopt(new QenJRLevelItem(&element));
    item->ParseData();
    // The element belongs to the reply, which the kept item outlives, so the pointer to it is
    // dropped after parsing.
    item->setSource(nullptr);
    items_.push_back(std::move(item));
  }
}

int QenJRLevelList::GetLevelForBenefit(benefitType type) {
  QenJRLevelList* levels = getLastData();
  if (!levels) return 0;
  for (const auto& item : levels->items_) {
    // If the items for levels 2 and 3 both bring the type, in that order, the answer is 2.
    if (item->benefits && item->benefits->has(type)) return item->level;
  }
  return 0;
}

int QenJRLevelList::GetGemForBenefit(benefitType type) {
  QenJRLevelList* levels = getLastData();
  if (!levels) return 0;
  for (const auto& item : levels->items_) {
    if (item->benefits && item->benefits->has(type)) return item->benefits->amount(type);
  }
  return 0;
}

int QenJRLevelList::getCountOfLevels() {
  QenJRLevelList* levels = getLastData();
  return levels ? static_cast<int>(levels->items_.size()) : 0;
}
