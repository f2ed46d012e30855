/*
 * Reads the server's status, counts and clock into the current server info, and ties the server
 * clock to the device's uptime. The two static getters give 0 when there is no instance.
 */
#include "protocol/responses/QenJRServerInfo.h"

#include "protocol/OutsideReads.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

QenJRServerInfo* QenJRServerInfo::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRServerInfo>(value, {.publish = true});
}

QenJRServerInfo* QenJRServerInfo::getLastData() { return protocol::ResponseSlot<QenJRServerInfo>::get(); }

void QenJRServerInfo::ParseData() {
  using namespace protocol;
  readInto(serverStatus, source(), "serverStatus", "Network Error 027 1 - %s");
  readInto(onlineUserCount, source(), "onlineUserCount", "Network Error 027 2 - %s");
  readInto(serverMessage, source(), "serverMessage", "Network Error 027 3 - %s");
  readInto(serverTime, source(), "serverTime", "Network Error 027 4 - %s");
  // Has to follow the serverTime read. At an uptime of 500000 ms and a server time of 2000 the
  // offset is 500 - 2000 = -1500; at 510000 ms the server clock is then 510 + 1500 = 2010.
  clockOffset = outside::deviceUptimeMillis() / 1000.0 - serverTime;
  readInto(registeredUserCount, source(), "registeredUserCount", "Network Error 027 5 - %s");
  readInto(minimumRequiredVersion, source(), "minimumRequiredVersion", "Network Error 027 6 - %s");
  readInto(dictionaryService, source(), "dictionaryService");
  // An empty text counts as no service, just like an absent one.
  hasDictionaryService = !dictionaryService.empty();
}

double QenJRServerInfo::getOnlineUserCount() {
  QenJRServerInfo* info = getLastData();
  return info ? info->onlineUserCount : 0;
}

// The time as last received; it does not advance between replies.
double QenJRServerInfo::getServerTime() {
  QenJRServerInfo* info = getLastData();
  return info ? info->serverTime : 0;
}
