#pragma once

#include "server/core/Json.h"
#include "server/storage/Records.h"

namespace server {

// A player as ranking and friend lists show him; with a submission, its match figures too.
void writeListPlayer(JsonWriter& writer, const ListedPlayer& player, const Submission* submission);
inline void writeListPlayer(JsonWriter& writer, const PlayerRecord& player, const Submission* submission) {
  writeListPlayer(writer, ListedPlayer::of(player), submission);
}

// The player's own record ("UserInfo").
void writeUserInfo(JsonWriter& writer, const PlayerRecord& player);

}  // namespace server
