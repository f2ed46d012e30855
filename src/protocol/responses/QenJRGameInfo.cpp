/*
 * Builds the game record from a JSON member, makes it the current instance and then calls its
 * workers. The static ParseData drives the member ParseData, which reads each field on its own, so
 * a missing field is reported while the others are still filled. getLastData hands out a borrowed
 * pointer to the instance held in the slot.
 */
#include "protocol/responses/QenJRGameInfo.h"

#include "engine/ProcessSlot.h"
#include "match/OutsideReads.h"

namespace {

engine::RefPtr<QenJRGameInfo>& current() {
  static engine::ProcessSlot<engine::RefPtr<QenJRGameInfo>> instance;
  return *instance;
}

}  // namespace

QenJRGameInfo* QenJRGameInfo::ParseData(const rapidjson::Value& value) {
  auto info = engine::RefPtr<QenJRGameInfo>::adopt(new QenJRGameInfo(&value));
  info->ParseData();
  // The reply document goes away after dispatch; the object keeps its own copy.
  info->setSource(nullptr);
  // Stored before CallWorkers, so a worker that asks getLastData() already gets this game. The
  // slot's reference also keeps the returned raw pointer alive once info goes out of scope.
  current() = info;
  info->CallWorkers();
  return info.get();
}

QenJRGameInfo* QenJRGameInfo::getLastData() { return current().get(); }

void QenJRGameInfo::ParseData() {
  const rapidjson::Value* value = source();
  // Yields null for a null source, a non-object or an absent key, so the callers below only add
  // their own type test.
  auto field = [value](const char* key) -> const rapidjson::Value* {
    if (value == nullptr || !value->IsObject()) return nullptr;
    auto found = value->FindMember(key);
    return found == value->MemberEnd() ? nullptr : &found->value;
  };
  if (const rapidjson::Value* next = field("nextGame"); next != nullptr && next->IsNumber()) {
    nextGame = next->GetDouble();
  } else {
    match::outside::reportWithLanguage("NetworkError 029 1 - %s");
  }
  if (const rapidjson::Value* id = field("gameID"); id != nullptr && id->IsNumber()) {
    gameID = id->GetDouble();
  } else {
    match::outside::reportWithLanguage("NetworkError 029 2 - %s");
  }
  if (const rapidjson::Value* letters = field("board"); letters != nullptr && letters->IsString()) {
    board.assign(letters->GetString(), letters->GetStringLength());
  } else {
    match::outside::reportWithLanguage("NetworkError 029 3 - %s");
  }
  if (const rapidjson::Value* words = field("words"); words != nullptr && words->IsArray()) {
    // The whole member, so the word list outlives the reply it came in.
    wordsDocument = std::make_unique<rapidjson::Document>();
    wordsDocument->CopyFrom(*value, wordsDocument->GetAllocator());
  } else {
    match::outside::reportWithLanguage("NetworkError 029 4 - %s");
  }
  // Not read from the reply: each parse puts it back to this value.
  survivalEnd = -1000.0;
}
