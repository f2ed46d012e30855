#pragma once

#include "match/QenGameInfo.h"

// A stored board for training play, owned by the stored board list.
class SingleGameInfo : public QenGameInfo {
 public:
  using QenGameInfo::ParseData;
  // A new board (one reference) from one element of the stored list's "items": its
  // "gameData" string is a JSON document with "board" and "words".
  static SingleGameInfo* ParseData(const rapidjson::Value& item);

  static constexpr double kSurvivalCap = 99.0;

 protected:
  double survivalCap() const override { return kSurvivalCap; }

 private:
  SingleGameInfo() = default;
  ~SingleGameInfo() override = default;
};
