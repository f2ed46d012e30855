#include "protocol/responses/QenJRStringItem.h"

#include "app/HostBridge.h"
#include "text/HLanguage.h"

engine::RefPtr<QenJRStringItem> QenJRStringItem::createWith(const rapidjson::Value& value) {
  auto item = engine::RefPtr<QenJRStringItem>::adopt(new QenJRStringItem(&value));
  item->ParseData();
  item->setSource(nullptr);
  return item;
}

void QenJRStringItem::ParseData() {
  const rapidjson::Value* value = source();
  auto readString = [value](const char* name, std::string& field, const char* message) {
    if (value && value->IsObject()) {
      auto member = value->FindMember(name);
      if (member != value->MemberEnd() && member->value.IsString()) {
        field.assign(member->value.GetString(), member->value.GetStringLength());
        return;
      }
    }
    std::string report = message;
    report.replace(report.find("%s"), 2, H::getLanguage());
    analyticsLogError(report);
  };
  readString("stringKey", stringKey_, "Network Error 0211 1 - %s");
  readString("screen", screen_, "Network Error 0212 2 - %s");
  readString("stringValue", stringValue_, "Network Error 0213 3 - %s");
}
