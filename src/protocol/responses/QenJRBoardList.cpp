/*
 * Installs a board list reply as the current instance and can rebuild it from stored text in a
 * later run. The static ParseData builds the list, makes it current, stores the text and then
 * notifies. getLastData feeds stored text through that same path, so a rebuild also writes the
 * store again and calls the workers.
 */
#include "protocol/responses/QenJRBoardList.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "engine/BoundedJson.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"
#include "match/OutsideReads.h"

namespace {

engine::RefPtr<QenJRBoardList>& current() {
  static engine::ProcessSlot<engine::RefPtr<QenJRBoardList>> instance;
  return *instance;
}

// Compact JSON text of a value.
std::string compactText(const rapidjson::Value& value) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  value.Accept(writer);
  return {buffer.GetString(), buffer.GetSize()};
}

}  // namespace

QenJRBoardList* QenJRBoardList::ParseData(const rapidjson::Value& value) {
  auto list = engine::RefPtr<QenJRBoardList>::adopt(new QenJRBoardList(&value));
  list->ParseData();
  // The list does not own the reply, so the pointer is dropped once parsing is done.
  list->setSource(nullptr);
  // Made current before CallWorkers, so a worker asking getLastData gets this list.
  current() = list;
  engine::SettingsStore::instance().setString(kCacheKey, compactText(value));
  list->CallWorkers();
  return list.get();
}

QenJRBoardList* QenJRBoardList::getLastData() {
  if (current()) return current().get();
  const std::string text = engine::SettingsStore::instance().getString(kCacheKey);
  if (text.empty()) return nullptr;
  rapidjson::Document document;
  // A damaged text gives no boards rather than an empty list dressed as stored data.
  if (!engine::parseBoundedJson(document, text.c_str(), text.size())) return nullptr;
  return ParseData(document);
}

void QenJRBoardList::ParseData() {
  // A reply without an items array leaves the list empty, and the static ParseData still installs
  // and stores it.
  boards.clear();
  const rapidjson::Value* value = source();
  const rapidjson::Value* items = nullptr;
  if (value != nullptr && value->IsObject()) {
    auto found = value->FindMember("items");
    if (found != value->MemberEnd() && found->value.IsArray()) items = &found->value;
  }
  if (items == nullptr) {
    match::outside::reportWithLanguage("NetworkError 037 1 - %s");
    return;
  }
  for (const rapidjson::Value& item : items->GetArray()) {
    boards.push_back(engine::RefPtr<SingleGameInfo>::adopt(SingleGameInfo::ParseData(item)));
  }
}

// The pointers are borrowed: they hold only while this list lives and is not parsed again.
std::vector<SingleGameInfo*> QenJRBoardList::getList() const {
  std::vector<SingleGameInfo*> list;
  list.reserve(boards.size());
  for (const auto& board : boards) list.push_back(board.get());
  return list;
}
