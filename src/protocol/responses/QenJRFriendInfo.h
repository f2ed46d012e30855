/*
 * Holds a reply's friends as a sorted player list, next to the instance's own copy of the JSON
 * they were read from.
 */
#pragma once

#include "economy/Player.h"
#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "FriendInfo": the player's friends, highest rating first.
class QenJRFriendInfo : public QenNJResponse {
 public:
  explicit QenJRFriendInfo(const rapidjson::Value* value) : QenNJResponse(value) {}

  static QenJRFriendInfo* ParseData(const rapidjson::Value& value);
  static QenJRFriendInfo* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrFriendInfo.name()); }

  // The reference is valid only while this instance lives.
  const PlayerList& getFriends() const { return friends_; }

 private:
  rapidjson::Document document_;
  PlayerList friends_;
};
