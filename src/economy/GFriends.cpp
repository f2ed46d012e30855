/*
 * Edits the friend ids held in the last user info, finding entries by linear search.
 */
#include "economy/GFriends.h"

#include <algorithm>

#include "economy/Player.h"
#include "protocol/responses/QenJRUserInfo.h"

namespace G {

bool isFriend(const std::string& id) {
  const auto& friends = QenJRUserInfo::getLastData()->friends;
  return std::find(friends.begin(), friends.end(), id) != friends.end();
}

bool addFriend(const Player& player) {
  QenJRUserInfo* user = QenJRUserInfo::getLastData();
  // This makes the call a toggle: a listed player is taken off and the result is still true. The
  // self test below compares nicks, whereas the list holds udids.
  if (removeFriend(player)) return true;
  if (player.nick == user->nick) return false;
  user->friends.push_back(player.udid);
  return true;
}

bool removeFriend(const Player& player) {
  auto& friends = QenJRUserInfo::getLastData()->friends;
  auto found = std::find(friends.begin(), friends.end(), player.udid);
  if (found == friends.end()) return false;
  friends.erase(found);
  return true;
}

}  // namespace G
