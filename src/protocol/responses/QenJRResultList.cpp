/*
 * Reads a match result: three player tables, the totals and the player's own statistics. Parsing
 * also reaches beyond the object, as rating and experience go into the current user info and the
 * rating is submitted. The static ParseData adds a callback that lets the score card process the
 * result.
 */
#include "protocol/responses/QenJRResultList.h"

#include <algorithm>
#include <climits>

#include "economy/ScoreCardManager.h"
#include "protocol/OutsideReads.h"
#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"
#include "protocol/responses/QenJRUserInfo.h"

QenJRResultList* QenJRResultList::ParseData(const rapidjson::Value& value) {
  // The score card is updated from this result list before its event.
  return protocol::installCurrent<QenJRResultList>(
      value, {.publish = true, .currentWhileParsing = true},
      [](QenJRResultList&) { ScoreCardManager::getInstance()->ProcessResult(); });
}

QenJRResultList* QenJRResultList::getLastData() { return protocol::ResponseSlot<QenJRResultList>::get(); }

void QenJRResultList::ParseData() {
  using namespace protocol;
  const rapidjson::Value* results = readArray(source(), "results");
  if (!results) logMissing("Network Error 034 1 - %s");
  results_ = readPlayers(results);
  // Unlike the other two tables, this one may be absent without a log entry.
  ssidfriends_ = readPlayers(readArray(source(), "ssidfriends"));
  const rapidjson::Value* friends = readArray(source(), "friends");
  if (!friends) logMissing("Network Error 034 2 - %s");
  friends_ = readPlayers(friends);

  if (const rapidjson::Value* stats = readObject(source(), "stats")) {
    readInto(totalPlayers, stats, "totalPlayers");
  } else {
    logMissing("Network Error 034 3 - %s");
  }

  const rapidjson::Value* mine = readObject(source(), "myStats");
  // Without this object the rank and the earned amounts keep their default of 0, and the user info
  // is not touched.
  if (!mine) {
    logMissing("Network Error 034 4 - %s");
    return;
  }
  // The server counts ranks from 0.
  if (auto serverRank = readInt(mine, "rank")) rank = *serverRank == INT_MAX ? INT_MAX : *serverRank + 1;
  readInto(starEarned, mine, "starEarned");
  readInto(gemEarned, mine, "gemEarned");
  if (auto rating = readString(mine, "rating")) {
    QenJRUserInfo::getLastData()->rating = *rating;
    // Works on a copy, so the user info keeps the dots: "1.234" is stored as it is, while "1234"
    // goes to leadingInteger.
    std::string digits = *rating;
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    outside::submitPlayerRating(leadingInteger(digits));
  }
  // The user info derives its level from XP on each call, so this write can change the level at
  // once.
  if (auto xp = readDouble(mine, "XP")) QenJRUserInfo::getLastData()->XP = *xp;
}
