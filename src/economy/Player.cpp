/*
 * Builds player records from the JSON of server lists. readPlayers makes one Player per array
 * element through createWith and keeps it in a list that owns it, in the order received.
 * playerPointers then lends the same records out as raw pointers.
 */
#include "economy/Player.h"

#include "economy/GLevels.h"
#include "protocol/OutsideReads.h"
#include "protocol/ResponseFields.h"

Player* Player::createWith(const rapidjson::Value& value) {
  using namespace protocol;
  auto* player = new Player();
  const rapidjson::Value* source = &value;
  if (auto text = readString(source, "nick")) player->nick = outside::upperCase(*text);
  readInto(player->rating, source, "rating");
  readInto(player->longestWord, source, "longestWord");
  readInto(player->udid, source, "udid");
  readInto(player->XP, source, "XP");
  readInto(player->monthlyXP, source, "monthlyXP");
  readInto(player->dailyXP, source, "dailyXP");
  readInto(player->weeklyXP, source, "weeklyXP");
  if (auto version = readString(source, "version")) player->oldClient = *version == "old";
  readInto(player->avatar, source, "avatar");
  readInto(player->cup, source, "cup");
  // XP is looked up a second time so that the level is worked out only when the number was really
  // sent; otherwise the level stays 0.
  if (auto xp = readDouble(source, "XP")) player->level = G::getLevelFromXP(*xp);
  readInto(player->classicScore, source, "classicScore");
  readInto(player->rationalScore, source, "rationalScore");
  readInto(player->idealistScore, source, "idealistScore");
  if (auto survival = readInt(source, "survivalScore")) player->survivalScore = *survival;
  readInto(player->gameMode, source, "gameMode");
  return player;
}

PlayerList readPlayers(const rapidjson::Value* array) {
  PlayerList players;
  // A missing list and a member that is not an array both count as no players.
  if (!array || !array->IsArray()) return players;
  players.reserve(array->Size());
  for (const auto& element : array->GetArray()) {
    // createWith hands over one reference; adopt takes that one over, so the list alone keeps the
    // player alive.
    players.push_back(engine::RefPtr<Player>::adopt(Player::createWith(element)));
  }
  return players;
}

std::vector<Player*> playerPointers(const PlayerList& list) {
  // These pointers hold no reference, so they must not outlive the list's hold on the players.
  std::vector<Player*> pointers;
  pointers.reserve(list.size());
  for (const auto& player : list) pointers.push_back(player.get());
  return pointers;
}
