#pragma once

#include <vector>

#include "economy/Player.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "ResultList": the ranks of the last match. Its rating and experience are written into
// the current user info.
class QenJRResultList : public QenNJResponse {
 public:
  explicit QenJRResultList(const rapidjson::Value* value) : QenNJResponse(value) {}

  static QenJRResultList* ParseData(const rapidjson::Value& value);
  static QenJRResultList* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrResultList.name()); }

  // The records stay owned by the result list.
  std::vector<Player*> getResults() const { return playerPointers(results_); }
  std::vector<Player*> getSsidfriends() const { return playerPointers(ssidfriends_); }
  std::vector<Player*> getFriends() const { return playerPointers(friends_); }

  int rank = 0;  // counted from 1
  int totalPlayers = 0;
  int starEarned = 0;
  int gemEarned = 0;

 private:
  PlayerList results_;
  PlayerList ssidfriends_;
  PlayerList friends_;
};
