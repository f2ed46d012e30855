/*
 * Sends the friend list with SaveFriendsFailed as the failure callback, so that a failed request
 * ends in the network error pop-up.
 */
#include "match/GameManager.h"
#include "protocol/OutsideReads.h"
#include "protocol/RequestSenders.h"
#include "ui/events/GameCodes.h"

void GameManager::SaveFriends() {
  protocol::sendCommands(protocol::senders::GameManager::SaveFriends, this, nullptr,
                         &GameManager::SaveFriendsFailed);
}

void GameManager::SaveFriendsFailed() {
  protocol::outside::showInformation(tavlo2::infoPopup::kNetworkError);
}
