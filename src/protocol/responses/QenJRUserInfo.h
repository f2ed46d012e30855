#pragma once

#include <string>
#include <vector>

#include "economy/Inventory.h"
#include "economy/ScoreCard.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "UserInfo": the player's own record. The economy, levels, friends and most screens read
// and change the current instance in place.
class QenJRUserInfo : public QenNJResponse {
 public:
  explicit QenJRUserInfo(const rapidjson::Value* value) : QenNJResponse(value) {}

  // Installs a reply member as the current user info (cached under "QenJRUserInfo").
  static QenJRUserInfo* ParseData(const rapidjson::Value& value);
  // The current user info; rebuilt from the cache (or from nothing) when there is none,
  // so it always gives an instance.
  static QenJRUserInfo* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrUserInfo.name()); }

  int GetLevel() const;
  // The registration date: the text before its first space.
  std::string getRegistered() const;
  int getAvatar() const { return avatar; }
  // Selects avatar `id` and reports it to the server ("AvatarSave").
  void setAvatar(int id);
  // Pays the gem benefits of the levels reached since the last recorded award.
  void ValidateGems();
  void RequestAvatarSaveFailed();
  void ValidateGemsFail();

  Inventory* getInventory() const { return inventory.get(); }
  ScoreCard* getScoreCard() const { return scoreCard.get(); }
  // The "scoreCard" member of the record; null when it was not sent.
  const rapidjson::Value* getScoreCardValue() const;
  // The record as received (with the avatar as last selected).
  const rapidjson::Document& getDocument() const { return document_; }

  std::string rating;
  double XP = 0;
  double dailyXP = 0;
  double weeklyXP = 0;
  double monthlyXP = 0;
  std::string udid;
  std::string agent;
  std::string nick;
  std::string registered;
  double singleGamesPlayed = 0;
  double gamesPlayed = 0;
  int userStatus = 0;
  int cup = 0;
  int awardLevel = -1;
  double gems = 0;
  double stars = 0;
  int avatar = 0;
  std::vector<std::string> friends;
  engine::RefPtr<ScoreCard> scoreCard;  // none when "scoreCard" was not sent
  engine::RefPtr<Inventory> inventory;

 private:
  rapidjson::Document document_;
};
