#pragma once

#include <string>

class QenGameInfo;

// Clocks and window terms of a match, in seconds. A server game occupies the 120 seconds
// before its nextGame; the player plays the first P of them.
namespace G {

// Length of one server game.
constexpr double kWindowSeconds = 120.0;

// Device clock: the uptime reading in seconds.
double getDeviceClock();
// Server clock: the device clock minus the offset the last server info measured.
double getServerClock();
// The server clock online, the device clock in training.
double getMatchClock();

// x for a given t: t itself, or t − 120 while the held board's window has not begun.
double windowTimeLeft(double untilNextGame);
// s for a Survival end: seconds left on the device clock, less 120 above 120.
double survivalTimeLeft(double survivalEnd, double deviceNow);

// t = nextGame − match clock for info (the game manager's board when none is given;
// 0 without a board).
double getRemaningTimeForCountDown();
double getRemaningTimeForCountDown(QenGameInfo* info);
// x for info (the game manager's board when none is given; 0 without a board).
double getRemaningTime();
double getRemaningTime(QenGameInfo* info);
// s of the game manager's board (0 without a board).
double getSurvivaRemaningTime();
// P = 80 + the inventory's "sExtraTime".
double getPlayableTime();

// Length of a new Survival period: from the carried time when there is one, otherwise
// from r = t − 45 online (t − 40 in training).
double survivalPeriodLength(double carry, double extraTime, double untilNextGame, bool online);
// Starts a new Survival period on the game manager's board.
void setSurvivalTime();

// "%d_%d_%d": UTC year, month from 0 and day of month of a server time.
std::string dayKey(double serverTime);
// The day key of the last server info's "serverTime".
std::string getTime();

}  // namespace G
