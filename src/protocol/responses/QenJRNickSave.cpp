/*
 * Acts on the status text that answers a nick change: success writes the new nick into the user
 * info, and two error codes each bring up their own message.
 */
#include "protocol/responses/QenJRNickSave.h"

#include "app/HState.h"
#include "protocol/OutsideReads.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"
#include "protocol/responses/QenJRUserInfo.h"
#include "ui/events/Events.h"
#include "ui/events/GameCodes.h"

void QenJRNickSave::ParseData(const rapidjson::Value& value) {
  protocol::installTransient<QenJRNickSave>(value, false);
}

void QenJRNickSave::ParseData() {
  if (auto status = protocol::readString(source(), "status")) {
    if (*status == "OK") {
      // The nick comes from H::newNickString, not from the reply, so that string must still hold
      // the requested nick when the answer arrives.
      QenJRUserInfo::getLastData()->nick = H::newNickString;
      tavlo2::emit(tavlo2::ev::kNickChangeUsed);
      protocol::outside::showInformation(tavlo2::infoPopup::kNickSuccess);
    } else if (*status == "ERR1") {
      protocol::outside::showInformation(tavlo2::infoPopup::kNickDuplicate);
    } else if (*status == "ERR2") {
      protocol::outside::showInformation(tavlo2::infoPopup::kNickTooLong);
    }
  } else {
    protocol::logMissing("Network Error 024 1 - %s");
  }
  // Sent for every outcome, an unknown or missing status included, so listeners are told in each
  // case.
  tavlo2::emit(tavlo2::ev::kNickChangeCancelWaiting);
}
