/*
 * Turns player records into the JSON objects sent to clients, a short one for lists and a fuller
 * one for the player's own data. Both write straight into the caller's writer, so the object can
 * stand inside a larger document, and each key must be followed by exactly one value. Score card
 * and inventory are already JSON text and are spliced in without being parsed.
 */
#include "server/commands/PlayerJson.h"

#include "server/game/MatchRules.h"

namespace server {

namespace {
// Stored objects were checked when they were saved; anything else is sent as an empty one.
void writeStoredObject(JsonWriter& writer, const std::string& text) {
  // The size test comes first because front and back may not be called on an empty string; it also
  // turns away a lone brace. So {"a":1} is copied unquoted, while [1] or empty text becomes {}.
  if (text.size() >= 2 && text.front() == '{' && text.back() == '}')
    writer.RawValue(text.c_str(), text.size(), rapidjson::kObjectType);
  else
    writer.RawValue("{}", 2, rapidjson::kObjectType);
}
}  // namespace

// The submission may be null: the longest word then comes from the player and the five match
// figures are left out, not sent as zeros.
void writeListPlayer(JsonWriter& w, const ListedPlayer& p, const Submission* s) {
  w.StartObject();
  json::key(w, "nick");
  json::write(w, p.nick);
  json::key(w, "rating");
  json::write(w, rules::ratingText(p.rating));
  json::key(w, "longestWord");
  json::write(w, s ? s->longestWord : p.longestWord);
  json::key(w, "udid");
  json::write(w, p.udid);
  json::key(w, "XP");
  w.Double(p.xp);
  json::key(w, "monthlyXP");
  w.Double(p.monthlyXP);
  json::key(w, "dailyXP");
  w.Double(p.dailyXP);
  json::key(w, "weeklyXP");
  w.Double(p.weeklyXP);
  json::key(w, "version");
  json::write(w, p.version);
  json::key(w, "avatar");
  w.Int(p.avatar);
  json::key(w, "cup");
  w.Int(p.cup);
  if (s) {
    json::key(w, "classicScore");
    w.Double(s->classicScore);
    json::key(w, "rationalScore");
    w.Double(s->rationalScore);
    json::key(w, "idealistScore");
    w.Double(s->idealistScore);
    json::key(w, "survivalScore");
    w.Int(s->survivalScore);
    json::key(w, "gameMode");
    w.Int(s->mode);
  }
  w.EndObject();
}

void writeUserInfo(JsonWriter& w, const PlayerRecord& p) {
  w.StartObject();
  json::key(w, "rating");
  json::write(w, rules::ratingText(p.rating));
  json::key(w, "XP");
  w.Double(p.xp);
  json::key(w, "dailyXP");
  w.Double(p.dailyXP);
  json::key(w, "weeklyXP");
  w.Double(p.weeklyXP);
  json::key(w, "monthlyXP");
  w.Double(p.monthlyXP);
  json::key(w, "udid");
  json::write(w, p.udid);
  json::key(w, "agent");
  json::write(w, p.agent);
  json::key(w, "nick");
  json::write(w, p.nick);
  json::key(w, "registered");
  json::write(w, p.registered);
  json::key(w, "singleGamesPlayed");
  w.Int64(p.singleGamesPlayed);
  json::key(w, "gamesPlayed");
  w.Int64(p.gamesPlayed);
  json::key(w, "userStatus");
  w.Int(p.userStatus);
  json::key(w, "cup");
  w.Int(p.cup);
  json::key(w, "awardLevel");
  w.Int(p.awardLevel);
  json::key(w, "gems");
  w.Int64(p.gems);
  json::key(w, "stars");
  w.Int64(p.stars);
  json::key(w, "avatar");
  w.Int(p.avatar);
  json::key(w, "friends");
  w.StartArray();
  // With no friends the loop writes nothing, and the key still carries an empty array.
  for (const auto& id : p.friends) json::write(w, id);
  w.EndArray();
  json::key(w, "scoreCard");
  writeStoredObject(w, p.scoreCard);
  json::key(w, "inventory");
  writeStoredObject(w, p.inventory);
  w.EndObject();
}

}  // namespace server
