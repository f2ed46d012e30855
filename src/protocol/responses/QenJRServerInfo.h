#pragma once

#include "protocol/QenNJResponse.h"
#include "ui/events/Events.h"

// "ServerInfo": the server's status and clock.
class QenJRServerInfo : public QenNJResponse {
 public:
  explicit QenJRServerInfo(const rapidjson::Value* value) : QenNJResponse(value) {}

  static QenJRServerInfo* ParseData(const rapidjson::Value& value);
  // The current server info; null before the first one.
  static QenJRServerInfo* getLastData();

  void ParseData() override;
  std::string GetName() override { return std::string(tavlo2::ev::kQenjrServerInfo.name()); }

  // 0 without a current server info.
  static double getOnlineUserCount();
  static double getServerTime();
  std::string getMinimumRequiredVersion() const { return minimumRequiredVersion; }
  std::string getDictionaryService() const { return dictionaryService; }
  // Uptime in seconds minus server time, taken when the server time was read: the server
  // clock is the uptime minus this offset.
  double getClockOffset() const { return clockOffset; }

  int serverStatus = 0;
  double onlineUserCount = 0;
  std::string serverMessage;
  double serverTime = 0;
  double registeredUserCount = 0;
  std::string minimumRequiredVersion;
  std::string dictionaryService;
  double clockOffset = 0;
  bool hasDictionaryService = false;
};
