/*
 * Builds the list of server texts from "items" and caches it. The install callback first flushes
 * the settings store and then reloads the localization. getLastData names the same static
 * ParseData as its rebuild step, so a rebuild goes through that callback too.
 */
#include "protocol/responses/QenJRStringList.h"

#include "engine/SettingsStore.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"
#include "text/Localization.h"

namespace {
const char* const kCacheKey = "QenJRStringList";
}

QenJRStringList* QenJRStringList::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRStringList>(value, {.cacheKey = kCacheKey}, [](QenJRStringList&) {
    // The texts are what the next start shows before any reply: keep them on disk now.
    engine::SettingsStore::instance().flush();
    Localization::LoadFile();
  });
}

QenJRStringList* QenJRStringList::getLastData() {
  return protocol::currentOrCached<QenJRStringList>(kCacheKey, false, &QenJRStringList::ParseData);
}

void QenJRStringList::ParseData() {
  const rapidjson::Value* list = protocol::readArray(source(), "items");
  // The list stays empty in this case.
  if (!list) {
    protocol::logMissing("Network Error 022 1 - %s");
    return;
  }
  items_.reserve(list->Size());
  for (const auto& element : list->GetArray()) {
    auto item = engine::RefPtr<QenJRStringItem>::adopt(new QenJRStringItem(&element));
    item->ParseData();
    // The item holds its texts as its own strings and outlives the reply, so it must not keep a
    // pointer into it.
    item->setSource(nullptr);
    items_.push_back(std::move(item));
  }
}
