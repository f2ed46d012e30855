#pragma once

#include <rapidjson/document.h>

#include "match/QenGameInfo.h"
#include "ui/events/Events.h"

// The server game of the current window ("GameInfo"): board, word list and end time.
class QenJRGameInfo : public QenGameInfo {
 public:
  static constexpr double kSurvivalCap = 95.0;

  using QenGameInfo::ParseData;
  // Installs a "GameInfo" member as the current instance and publishes "qenjr-game-info".
  static QenJRGameInfo* ParseData(const rapidjson::Value& value);
  // The current instance, or none before the first reply.
  static QenJRGameInfo* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrGameInfo.name()); }

 protected:
  double survivalCap() const override { return kSurvivalCap; }

 private:
  explicit QenJRGameInfo(const rapidjson::Value* value) : QenGameInfo(value) {}
  ~QenJRGameInfo() override = default;
};
