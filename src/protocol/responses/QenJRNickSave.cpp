#include "protocol/responses/QenJRNickSave.h"

#include "app/HState.h"
#include "protocol/OutsideReads.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "ui/events/Events.h"

void QenJRNickSave::ParseData(const rapidjson::Value& value) {
  protocol::installTransient<QenJRNickSave>(value, false);
}

void QenJRNickSave::ParseData() {
  if (auto status = protocol::readString(source(), "status")) {
    if (*status == "OK") {
      QenJRUserInfo::getLastData()->nick = H::newNickString;
      tavlo2::emit(tavlo2::ev::kNickChangeUsed);
      protocol::outside::showInformation(10);
    } else if (*status == "ERR1") {
      protocol::outside::showInformation(11);
    } else if (*status == "ERR2") {
      protocol::outside::showInformation(12);
    }
  } else {
    protocol::logMissing("Network Error 024 1 - %s");
  }
  tavlo2::emit(tavlo2::ev::kNickChangeCancelWaiting);
}
