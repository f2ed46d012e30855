/*
 * Writes the "gems" and "stars" balances of a reply straight into the current user info and
 * condenses its checks into lastStatus. The two balances are handled one by one, so one of them
 * can be updated while the other fails.
 */
#include "protocol/responses/QenJRValuableSave.h"

#include "engine/ProcessSlot.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"
#include "protocol/responses/QenJRUserInfo.h"

int QenJRValuableSave::lastStatus = 0;

namespace {
engine::ProcessSlot<int&> lastStatusSlot(QenJRValuableSave::lastStatus);
}  // namespace

void QenJRValuableSave::ParseData(const rapidjson::Value& value) {
  protocol::installTransient<QenJRValuableSave>(value, true);
}

void QenJRValuableSave::ParseData() {
  int status = 0;
  auto balance = [&](const char* key, double QenJRUserInfo::*field, int absent, int mistyped) {
    const rapidjson::Value* value = protocol::findMember(source(), key);
    if (!value) {
      status = absent;
    } else if (!value->IsNumber()) {
      status = mistyped;
    } else {
      QenJRUserInfo::getLastData()->*field = value->GetDouble();
    }
  };
  // Later checks overwrite the code of earlier ones: a reply with no "gems" (1) and a "status"
  // without "OK" (7) ends as 7, and a numeric "stars" has still been written.
  balance("gems", &QenJRUserInfo::gems, 1, 2);
  balance("stars", &QenJRUserInfo::stars, 3, 4);
  const rapidjson::Value* text = protocol::findMember(source(), "status");
  if (!text) {
    status = 5;
  } else if (!text->IsString()) {
    status = 6;
  } else if (std::string(text->GetString(), text->GetStringLength()).find("OK") == std::string::npos) {
    status = 7;
  }
  lastStatus = status;
}
