/*
 * Checks the answer to a submitted match and shows a message when it was a duplicate.
 */
#include "protocol/responses/QenJRSubmitGame.h"

#include "protocol/OutsideReads.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"
#include "ui/events/GameCodes.h"

void QenJRSubmitGame::ParseData(const rapidjson::Value& value) {
  protocol::installTransient<QenJRSubmitGame>(value, false);
}

void QenJRSubmitGame::ParseData() {
  auto result = protocol::readString(source(), "submitResult");
  // Only an absent result is logged; a text other than "duplicate" passes without any action.
  if (!result) {
    protocol::logMissing("Network Error 023 1 - %s");
    return;
  }
  // The match had been submitted before.
  if (*result == "duplicate") protocol::outside::showInformation(tavlo2::infoPopup::kDuplicateGame);
}
