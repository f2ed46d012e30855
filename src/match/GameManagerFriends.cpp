#include "match/GameManager.h"
#include "protocol/OutsideReads.h"
#include "protocol/RequestSenders.h"

void GameManager::SaveFriends() {
  protocol::sendCommands(protocol::senders::GameManager::SaveFriends, this, nullptr,
                         &GameManager::SaveFriendsFailed);
}

void GameManager::SaveFriendsFailed() { protocol::outside::showInformation(29); }
