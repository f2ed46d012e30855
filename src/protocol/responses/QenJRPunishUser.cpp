/*
 * Writes the rating from the reply into the current user info, stores the reply text and then
 * calls the workers.
 */
#include "protocol/responses/QenJRPunishUser.h"

#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"
#include "protocol/responses/QenJRUserInfo.h"

void QenJRPunishUser::ParseData(const rapidjson::Value& value) {
  auto response = engine::RefPtr<QenJRPunishUser>::adopt(new QenJRPunishUser(&value));
  response->ParseData();
  response->setSource(nullptr);
  // Takes the text from value itself, because the response's own source was just cleared.
  protocol::storeCachedText("QenJRPunishUser", value);
  response->CallWorkers();
}

void QenJRPunishUser::ParseData() {
  if (auto rating = protocol::readString(source(), "rating")) {
    QenJRUserInfo::getLastData()->rating = *rating;
  } else {
    protocol::logMissing("Network Error 031 1 - %s");
  }
}
