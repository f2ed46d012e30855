/*
 * Builds the current friend list from a reply, without caching it or publishing an event, and
 * sorts it by rating.
 */
#include "protocol/responses/QenJRFriendInfo.h"

#include <algorithm>
#include <cstdlib>

#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

QenJRFriendInfo* QenJRFriendInfo::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRFriendInfo>(value, {});
}

QenJRFriendInfo* QenJRFriendInfo::getLastData() { return protocol::ResponseSlot<QenJRFriendInfo>::get(); }

void QenJRFriendInfo::ParseData() {
  // The copy stays valid after installCurrent drops the source.
  if (source()) document_.CopyFrom(*source(), document_.GetAllocator());
  friends_ = readPlayers(protocol::readArray(&document_, "friends"));
  // The leading number of the rating text; a text without one rates 0.
  auto ratingOf = [](const Player* player) { return std::strtod(player->rating.c_str(), nullptr); };
  // Ratings compare as numbers, so "1500" precedes "900"; the stable sort keeps equal ratings in
  // the order readPlayers gave them.
  std::stable_sort(friends_.begin(), friends_.end(),
                   [&](const engine::RefPtr<Player>& a, const engine::RefPtr<Player>& b) {
                     return ratingOf(a.get()) > ratingOf(b.get());
                   });
}
