/*
 * Reads the player's own statistics and five ranking tables from one reply member. The static
 * ParseData leaves the installation to the shared installCurrent helper, and getLastData reads the
 * matching response slot. The parts are read separately, so a missing one does not stop the rest.
 */
#include "protocol/responses/QenJRHighScoreList.h"

#include "protocol/ResponseFields.h"
#include "protocol/ResponseInstall.h"

namespace {
// A null `missing` marks a table as optional: its absence is not logged.
PlayerList readList(const rapidjson::Value* source, const char* key, const char* missing) {
  const rapidjson::Value* list = protocol::readArray(source, key);
  if (!list && missing) protocol::logMissing(missing);
  return readPlayers(list);
}
}  // namespace

QenJRHighScoreList* QenJRHighScoreList::ParseData(const rapidjson::Value& value) {
  return protocol::installCurrent<QenJRHighScoreList>(value, {.publish = true});
}

QenJRHighScoreList* QenJRHighScoreList::getLastData() {
  return protocol::ResponseSlot<QenJRHighScoreList>::get();
}

void QenJRHighScoreList::ParseData() {
  // stats_ stays null without this object, so getStats() can return null.
  if (const rapidjson::Value* mine = protocol::readObject(source(), "myStats")) {
    stats_ = engine::RefPtr<HighScoreStats>::adopt(HighScoreStats::createWith(*mine));
  } else {
    protocol::logMissing("NetworkError 0321 1 - %s");
  }
  rankList_ = readList(source(), "RankList", "NetworkError 0322 2 - %s");
  XPList_ = readList(source(), "XPList", "NetworkError 0323 3 - %s");
  XPDailyList_ = readList(source(), "XPDailyList", "Network Error 0324 4 - %s");
  XPWeeklyList_ = readList(source(), "XPWeeklyList", nullptr);
  XPMonthlyList_ = readList(source(), "XPMonthlyList", "Network Error 0325 5 - %s");
}
