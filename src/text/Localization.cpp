#include "text/Localization.h"

#include "engine/ProcessReset.h"
#include "protocol/responses/QenJRStringItem.h"
#include "protocol/responses/QenJRStringList.h"

std::map<std::string, std::string> Localization::dictionary;

namespace {
constexpr size_t kReloadBelow = 10;

const bool registered = [] {
  engine::registerResetHook([] { Localization::dictionary.clear(); });
  return true;
}();
}  // namespace

void Localization::LoadFile() {
  dictionary.clear();
  QenJRStringList* list = QenJRStringList::getLastData();
  if (!list) return;
  for (const auto& item : list->getItems()) {
    dictionary[item->getScreen() + item->getStringKey()] = item->getStringValue();
  }
}

std::string Localization::ReadString(const std::string& key) {
  if (dictionary.size() < kReloadBelow) LoadFile();
  auto found = dictionary.find(key);
  return found == dictionary.end() ? std::string() : found->second;
}

std::string Localization::ReadStringFromScreen(const std::string& key, const std::string& screen) {
  return dictionary[screen + key];
}
