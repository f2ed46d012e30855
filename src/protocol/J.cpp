/*
 * Builds the "commands" array of a request document and the parameter objects inside it. CJ
 * appends a command and AddParameter works on the last one, so each parameter builder has to run
 * after its own CJ and before the next. The values are read from the shared game and user state at
 * the moment of the call. Returned references point into the document and hold only until the
 * array or object around them grows.
 */
#include "protocol/J.h"

#include <cstdio>

#include "app/HState.h"
#include "protocol/OutsideReads.h"
#include "protocol/RequestFields.h"
#include "protocol/responses/QenJRUserInfo.h"

namespace J {

rapidjson::Value& CJ(rapidjson::Document& doc, const std::string& name) {
  auto& allocator = doc.GetAllocator();
  // FindMember needs an object. Any other kind of value in the document is discarded here.
  if (!doc.IsObject()) doc.SetObject();
  auto commands = doc.FindMember("commands");
  if (commands == doc.MemberEnd()) {
    doc.AddMember("commands", rapidjson::Value(rapidjson::kArrayType), allocator);
    // Adding a member can move the member storage, so the old iterator is not reused.
    commands = doc.FindMember("commands");
  }
  rapidjson::Value command(rapidjson::kObjectType);
  tavlo2::addField(command, doc, "function", name);
  commands->value.PushBack(command, allocator);
  // PushBack moves the value and leaves the local one null, so the reference has to come from the
  // array itself.
  return commands->value[commands->value.Size() - 1];
}

rapidjson::Value& AddParameter(rapidjson::Document& doc) {
  // Called after CJ, so the command list is there and not empty. Looked up rather than
  // indexed by name: operator[] has a fallback for a missing member (a value placed in a
  // static buffer) that the static analyzer reports, though it cannot be taken here.
  rapidjson::Value& commands = doc.FindMember("commands")->value;
  rapidjson::Value& command = commands[commands.Size() - 1];
  command.AddMember("parameters", rapidjson::Value(rapidjson::kObjectType), doc.GetAllocator());
  // AddMember appends, so the last member is the one just added. It does not look for duplicates:
  // a second call for the same command would add a second "parameters".
  return (command.MemberEnd() - 1)->value;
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
  // Counts of 5, 2 and 1 give "5|2|1". Three ints at full length with the bars fit easily in the
  // buffer.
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
  // A separate document with its own allocator, because the list travels as text inside a string
  // field: ids 12 and 34 become the string ["12","34"], not a nested array.
  rapidjson::Document ids(rapidjson::kArrayType);
  for (const std::string& id : QenJRUserInfo::getLastData()->friends) {
    ids.PushBack(
        rapidjson::Value(id.c_str(), static_cast<rapidjson::SizeType>(id.size()), ids.GetAllocator()),
        ids.GetAllocator());
  }
  tavlo2::addField(AddParameter(doc), doc, "friendsJson", tavlo2::toStr(ids));
}

void AddScoreCardParameters(rapidjson::Document& doc) {
  rapidjson::Value& parameters = AddParameter(doc);
  ScoreCard* card = QenJRUserInfo::getLastData()->getScoreCard();
  // Without a score card the field gets an empty string.
  tavlo2::addField(parameters, doc, "scoreCardJson", card ? card->GetScoreCardString() : std::string());
}

void AddWordParameters(rapidjson::Document& doc) {
  rapidjson::Value& parameters = AddParameter(doc);
  // The word has to be in H::wordInfo before the command is built; later changes do not reach the
  // document.
  tavlo2::addField(parameters, doc, "word", H::wordInfo);
  tavlo2::addField(parameters, doc, "language", protocol::outside::languageKey());
}

void AddAvatarParameters(rapidjson::Document& doc) {
  rapidjson::Value& parameters = AddParameter(doc);
  tavlo2::addField(parameters, doc, "avatar", QenJRUserInfo::getLastData()->getAvatar());
}

}  // namespace J
