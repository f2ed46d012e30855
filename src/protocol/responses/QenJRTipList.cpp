/*
 * Builds the tip list from "items" and picks a random tip on request. It is installed without a
 * cache key, and getLastData reads only the response slot.
 */
#include "protocol/responses/QenJRTipList.h"

#include <cstdlib>

#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

// The caller takes over the first reference and must adopt it, as the list does below.
QenJRTipItem* QenJRTipItem::createWith(const rapidjson::Value& value) {
  auto* tip = new QenJRTipItem();
  protocol::readInto(tip->wordType, &value, "WordType");
  protocol::readInto(tip->word, &value, "Word");
  protocol::readInto(tip->meaning, &value, "Meaning");
  return tip;
}

QenJRTipList* QenJRTipList::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRTipList>(value, {});
}

QenJRTipList* QenJRTipList::getLastData() { return protocol::ResponseSlot<QenJRTipList>::get(); }

void QenJRTipList::ParseData() {
  const rapidjson::Value* items = protocol::readArray(source(), "items");
  if (!items) {
    protocol::logMissing("Network Error 036 1 - %s");
    return;
  }
  tips_.reserve(items->Size());
  for (const auto& element : items->GetArray()) {
    tips_.push_back(engine::RefPtr<QenJRTipItem>::adopt(QenJRTipItem::createWith(element)));
  }
}

QenJRTipItem* QenJRTipList::getRandom() const {
  // Also keeps the remainder below from dividing by zero.
  if (tips_.empty()) return nullptr;
  // lrand48() is never negative, so the cast keeps its value; 17 with 5 tips gives index 2.
  return tips_[static_cast<std::size_t>(lrand48()) % tips_.size()].get();
}
