/*
 * Turns clock readings and the board's end times into the seconds left that the match runs on.
 * Board times are measured against the match clock, while Survival ends are stored and read on the
 * device clock. The pure functions take their times as arguments, and the others feed them from
 * the game manager, its board and the outside reads.
 */
#include "match/GClock.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "match/GameManager.h"
#include "match/OutsideReads.h"
#include "match/QenGameInfo.h"

namespace G {

double getDeviceClock() { return static_cast<double>(match::outside::deviceUptimeMillis()) / 1000.0; }

double getServerClock() { return getDeviceClock() - match::outside::serverClockOffset(); }

double getMatchClock() {
  return GameManager::getInstance()->getPlayerType() == playerType::Online ? getServerClock()
                                                                           : getDeviceClock();
}

// Takes off at most one window: 150 gives 30, 90 stays 90, and exactly 120 stays 120.
double windowTimeLeft(double untilNextGame) {
  return untilNextGame > kWindowSeconds ? untilNextGame - kWindowSeconds : untilNextGame;
}

double survivalTimeLeft(double survivalEnd, double deviceNow) {
  const double left = survivalEnd - deviceNow;
  return left > kWindowSeconds ? left - kWindowSeconds : left;
}

double getRemaningTimeForCountDown() {
  return getRemaningTimeForCountDown(GameManager::getInstance()->getGameInfo());
}

double getRemaningTimeForCountDown(QenGameInfo* info) {
  if (info == nullptr) return 0.0;
  return info->getNextGame() - getMatchClock();
}

double getRemaningTime() { return getRemaningTime(GameManager::getInstance()->getGameInfo()); }

double getRemaningTime(QenGameInfo* info) {
  if (info == nullptr) return 0.0;
  return windowTimeLeft(getRemaningTimeForCountDown(info));
}

double getSurvivaRemaningTime() {
  QenGameInfo* info = GameManager::getInstance()->getGameInfo();
  if (info == nullptr) return 0.0;
  return survivalTimeLeft(info->getSurvivalEnd(), getDeviceClock());
}

double getPlayableTime() { return 80.0 + match::outside::inventoryValue("sExtraTime"); }

double survivalPeriodLength(double carry, double extraTime, double untilNextGame, bool online) {
  if (carry > 0.0) {
    // A carry under 5 counts as 5: carry 3 with extra 10 gives 15, carry 20 gives 30, and 99 is
    // the cap.
    const double length = carry < 5.0 ? extraTime + 5.0 : carry + extraTime;
    return std::min(length, 99.0);
  }
  const double rest = untilNextGame - (online ? 45.0 : 40.0);
  // Too little rest for two full periods is halved: online with no extra, t = 60 leaves 15 and
  // gives 7.5, while t = 100 leaves 55 and gives 10.
  if (rest < 2.0 * (extraTime + 10.0)) return rest / 2.0;
  return 10.0 + extraTime;
}

void setSurvivalTime() {
  GameManager* manager = GameManager::getInstance();
  QenGameInfo* info = manager->getGameInfo();
  if (info == nullptr) return;
  const double now = getDeviceClock();
  const double length =
      survivalPeriodLength(manager->survivalCarry, match::outside::inventoryValue("sExtraTime"),
                           getRemaningTimeForCountDown(info), manager->getPlayerType() == playerType::Online);
  // The end must be on the device clock even online, because getSurvivaRemaningTime subtracts that
  // clock from it.
  info->setSurvivalEnd(now + length);
}

std::string dayKey(double serverTime) {
  // Out-of-range times (never sent by a sane server) fall back to the epoch's day.
  std::time_t seconds = 0;
  // Converting a NaN or an unrepresentable double to an integer is undefined, so the range is
  // tested before the cast.
  if (std::isfinite(serverTime) && std::fabs(serverTime) < 1e15)
    seconds = static_cast<std::time_t>(serverTime);
  std::tm date{};
  if (gmtime_r(&seconds, &date) == nullptr) {
    seconds = 0;
    gmtime_r(&seconds, &date);
  }
  char key[48];
  std::snprintf(key, sizeof key, "%d_%d_%d", date.tm_year + 1900, date.tm_mon, date.tm_mday);
  return key;
}

std::string getTime() { return dayKey(match::outside::lastServerTime()); }

}  // namespace G
