#pragma once

#include <string>

class Player;

// The player's friend list: the friend ids of the current user info, in insertion order.
// Local changes live there until "FriendSave" sends them.
namespace G {

bool isFriend(const std::string& id);
// Removes `player` when listed, else lists him unless he is the user himself (false).
bool addFriend(const Player& player);
// Removes the first entry of `player`'s id; false when he was not listed.
bool removeFriend(const Player& player);

}  // namespace G
