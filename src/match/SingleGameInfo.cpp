/*
 * Builds a training board from one stored list element whose payload is JSON text held inside a
 * JSON string. The result is never null: an unusable payload leaves a board without letters, whose
 * word list reads as empty.
 */
#include "match/SingleGameInfo.h"

#include "engine/BoundedJson.h"
#include "match/OutsideReads.h"

SingleGameInfo* SingleGameInfo::ParseData(const rapidjson::Value& item) {
  auto* info = new SingleGameInfo();
  const rapidjson::Value* gameData = nullptr;
  if (item.IsObject()) {
    auto found = item.FindMember("gameData");
    if (found != item.MemberEnd() && found->value.IsString()) gameData = &found->value;
  }
  auto document = std::make_unique<rapidjson::Document>();
  // Text that is not JSON is as unusable as no text: reported alike, kept without letters.
  if (gameData == nullptr ||
      !engine::parseBoundedJson(*document, gameData->GetString(), gameData->GetStringLength())) {
    match::outside::reportWithLanguage("Network Error 0381 - %s");
    return info;
  }
  // JSON that parses but is not an object, such as [], passes without a report and leaves the
  // board string empty.
  if (document->IsObject()) {
    auto board = document->FindMember("board");
    if (board != document->MemberEnd() && board->value.IsString()) {
      info->board.assign(board->value.GetString(), board->value.GetStringLength());
    }
  }
  // The words are not copied out: getWords() reads them from this document, so the board has to
  // own it.
  info->wordsDocument = std::move(document);
  return info;
}
