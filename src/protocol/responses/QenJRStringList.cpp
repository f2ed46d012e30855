#include "protocol/responses/QenJRStringList.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "app/HostBridge.h"
#include "engine/ProcessReset.h"
#include "engine/SettingsStore.h"
#include "text/HLanguage.h"
#include "text/Localization.h"

namespace {
constexpr const char* kCacheKey = "QenJRStringList";

engine::RefPtr<QenJRStringList>& current() {
  static engine::RefPtr<QenJRStringList> instance;
  static const bool registered = [] {
    engine::registerResetHook([] { instance.reset(); });
    return true;
  }();
  (void)registered;
  return instance;
}

std::string compactText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}
}  // namespace

void QenJRStringList::ParseData(const rapidjson::Value& value) {
  auto list = engine::RefPtr<QenJRStringList>::adopt(new QenJRStringList(&value));
  list->ParseData();
  list->setSource(nullptr);
  current() = list;
  auto& store = engine::SettingsStore::instance();
  store.setString(kCacheKey, compactText(value));
  store.flush();
  Localization::LoadFile();
}

QenJRStringList* QenJRStringList::getLastData() {
  if (!current()) {
    const std::string stored = engine::SettingsStore::instance().getString(kCacheKey, "");
    if (stored.empty()) return nullptr;
    rapidjson::Document document;
    if (document.Parse(stored.c_str(), stored.size()).HasParseError()) return nullptr;
    ParseData(document);
  }
  return current().get();
}

void QenJRStringList::ParseData() {
  items_.clear();
  const rapidjson::Value* value = source();
  if (value && value->IsObject()) {
    auto member = value->FindMember("items");
    if (member != value->MemberEnd() && member->value.IsArray()) {
      for (const auto& element : member->value.GetArray())
        items_.push_back(QenJRStringItem::createWith(element));
      return;
    }
  }
  std::string report = "Network Error 022 1 - %s";
  report.replace(report.find("%s"), 2, H::getLanguage());
  analyticsLogError(report);
}
