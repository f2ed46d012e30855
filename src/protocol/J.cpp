#include "protocol/J.h"

#include <cstdio>

#include "app/HState.h"
#include "protocol/OutsideReads.h"
#include "protocol/RequestFields.h"
#include "protocol/responses/QenJRUserInfo.h"

namespace J {

rapidjson::Value& CJ(rapidjson::Document& doc, const std::string& name) {
  auto& allocator = doc.GetAllocator();
  if (!doc.IsObject()) doc.SetObject();
  auto commands = doc.FindMember("commands");
  if (commands == doc.MemberEnd()) {
    doc.AddMember("commands", rapidjson::Value(rapidjson::kArrayType), allocator);
    commands = doc.FindMember("commands");
  }
  rapidjson::Value command(rapidjson::kObjectType);
  tavlo2::addField(command, doc, "function", name);
  commands->value.PushBack(command, allocator);
  return commands->value[commands->value.Size() - 1];
}

rapidjson::Value& AddParameter(rapidjson::Document& doc) {
  rapidjson::Value& commands = doc["commands"];
  rapidjson::Value& command = commands[commands.Size() - 1];
  command.AddMember("parameters", rapidjson::Value(rapidjson::kObjectType), doc.GetAllocator());
  return command["parameters"];
}

void writeResultBlock(rapidjson::Value& parameters, rapidjson::Document& doc, const MatchResult& match,
                      bool withLight) {
  using tavlo2::addField;
  addField(parameters, doc, "ssid", protocol::outside::networkId());
  addField(parameters, doc, "gameID", match.gameID);
  addField(parameters, doc, "classicScore", match.classicScore);
  addField(parameters, doc, "rationalScore", match.rationalScore);
  addField(parameters, doc, "idealistScore", match.idealistScore);
  addField(parameters, doc, "survivalScore", match.survivalScore);
  addField(parameters, doc, "XP", match.XP);
  addField(parameters, doc, "gameMode", match.gameMode);
  addField(parameters, doc, "gemUsed", match.gemUsed);
  char counters[64];
  std::snprintf(counters, sizeof counters, "%d|%d|%d", H::correctWord, H::dublicateWord, H::wrongWord);
  addField(parameters, doc, "CDS", counters);
  if (withLight) addField(parameters, doc, "light", H::slowconnection ? 1 : 0);
  const bool korean = protocol::outside::languageKey() == "KO";
  addField(parameters, doc, "longestWord",
           korean ? protocol::outside::hangulWord(match.longestWord) : match.longestWord);
}

void AddResultParameters(rapidjson::Document& doc) {
  writeResultBlock(AddParameter(doc), doc, currentMatchResult(), true);
}

void AddSubmitParameters(rapidjson::Document& doc) {
  writeResultBlock(AddParameter(doc), doc, currentMatchResult(), false);
}

void AddFriendParameter(rapidjson::Document& doc) {
  rapidjson::Document ids(rapidjson::kArrayType);
  for (const std::string& id : QenJRUserInfo::getLastData()->friends) {
    ids.PushBack(
        rapidjson::Value(id.c_str(), static_cast<rapidjson::SizeType>(id.size()), ids.GetAllocator()),
        ids.GetAllocator());
  }
  rapidjson::Value& commands = doc["commands"];
  rapidjson::Value& command = commands[commands.Size() - 1];
  rapidjson::Value parameters(rapidjson::kObjectType);
  tavlo2::addField(parameters, doc, "friendsJson", tavlo2::toStr(ids));
  command.AddMember("parameters", parameters, doc.GetAllocator());
}

void AddScoreCardParameters(rapidjson::Document& doc) {
  rapidjson::Value& parameters = AddParameter(doc);
  // The score card's own text form replaces this copy of the member once the score card
  // model is in place; both are the card as the server sent it until it changes.
  tavlo2::addField(parameters, doc, "scoreCardJson",
                   tavlo2::toStr(QenJRUserInfo::getLastData()->getScoreCardValue()));
}

void AddWordParameters(rapidjson::Document& doc) {
  rapidjson::Value& parameters = AddParameter(doc);
  tavlo2::addField(parameters, doc, "word", H::wordInfo);
  tavlo2::addField(parameters, doc, "language", protocol::outside::languageKey());
}

void AddAvatarParameters(rapidjson::Document& doc) {
  rapidjson::Value& parameters = AddParameter(doc);
  tavlo2::addField(parameters, doc, "avatar", QenJRUserInfo::getLastData()->getAvatar());
}

}  // namespace J
