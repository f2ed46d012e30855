#include "match/SingleGameInfo.h"

#include "match/OutsideReads.h"

SingleGameInfo* SingleGameInfo::ParseData(const rapidjson::Value& item) {
  auto* info = new SingleGameInfo();
  const rapidjson::Value* gameData = nullptr;
  if (item.IsObject()) {
    auto found = item.FindMember("gameData");
    if (found != item.MemberEnd() && found->value.IsString()) gameData = &found->value;
  }
  auto document = std::make_unique<rapidjson::Document>();
  if (gameData != nullptr) document->Parse(gameData->GetString(), gameData->GetStringLength());
  // Text that is not JSON is as unusable as no text: reported alike, kept without letters.
  if (gameData == nullptr || document->HasParseError()) {
    match::outside::reportWithLanguage("Network Error 0381 - %s");
    return info;
  }
  if (document->IsObject()) {
    auto board = document->FindMember("board");
    if (board != document->MemberEnd() && board->value.IsString()) {
      info->board.assign(board->value.GetString(), board->value.GetStringLength());
    }
  }
  info->wordsDocument = std::move(document);
  return info;
}
