#pragma once

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "VersionInfo": the data versions of the five catalogues. A catalogue whose stored version
// is lower than the server's is fetched again; its version is stored once it has arrived.
class QenJRVersionInfo : public QenNJResponse {
 public:
  explicit QenJRVersionInfo(const rapidjson::Value* value) : QenNJResponse(value) {}

  static QenJRVersionInfo* ParseData(const rapidjson::Value& value);
  static QenJRVersionInfo* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrVersionInfo.name()); }

  void RequestStringData();
  void RequestShopData();
  void RequestLevelsData();
  void RequestBoardData();
  void RequestUpgradeData();
  void RequestStringDataFinish();
  void RequestShopDataFinish();
  void RequestLevelsDataFinish();
  void RequestBoardDataFinish();
  void RequestUpgradeDataFinish();

  int stringsVersion = 0;
  int shopVersion = 0;
  int levelsVersion = 0;
  int boardVersion = 0;
  int upgradeVersion = 0;

  // Starts the fetches whose stored version is lower (after the instance is current).
  void checkVersions();
};
