#pragma once

#include <rapidjson/document.h>

#include <string>
#include <vector>

#include "engine/Ref.h"

// One ranked player of a server list (match results, friends, high scores).
class Player : public engine::Ref {
 public:
  // Every key is optional; a missing or mistyped one leaves its default. One reference.
  static Player* createWith(const rapidjson::Value& value);

  std::string nick;  // upper-cased
  std::string rating;
  std::string longestWord;
  std::string udid;
  double XP = 0;
  double monthlyXP = 0;
  double dailyXP = 0;
  double weeklyXP = 0;
  bool oldClient = false;  // "version" is exactly "old": cannot become a friend
  int avatar = 0;
  int cup = 0;
  int level = 0;  // from XP, only when "XP" was sent
  double classicScore = 0;
  double rationalScore = 0;
  double idealistScore = 0;
  double survivalScore = 0;
  double gameMode = 0;

 private:
  Player() = default;
};

// Players in server order, owned by the response that read them.
using PlayerList = std::vector<engine::RefPtr<Player>>;
// One player per element of `array` (null: none).
PlayerList readPlayers(const rapidjson::Value* array);
// The records of `list`, still owned by it.
std::vector<Player*> playerPointers(const PlayerList& list);
