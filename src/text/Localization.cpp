/*
 * Looks up interface texts in one shared map, filled from the latest server string list and keyed
 * by screen and string key run together.
 */
#include "text/Localization.h"

#include "engine/ProcessSlot.h"
#include "protocol/responses/QenJRStringItem.h"
#include "protocol/responses/QenJRStringList.h"

std::map<std::string, std::string> Localization::dictionary;

namespace {
constexpr size_t kReloadBelow = 10;

engine::ProcessSlot<std::map<std::string, std::string>&> dictionarySlot(Localization::dictionary);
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
  // A list giving fewer than 10 keys is rebuilt at each call, and LoadFile clears first, so
  // entries put in by hand are lost then.
  if (dictionary.size() < kReloadBelow) LoadFile();
  auto found = dictionary.find(key);
  return found == dictionary.end() ? std::string() : found->second;
}

std::string Localization::ReadStringFromScreen(const std::string& key, const std::string& screen) {
  return dictionary[screen + key];
}
