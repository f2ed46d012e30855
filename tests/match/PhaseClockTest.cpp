/*
 * Checks the arithmetic of the match clock and the trackers that turn time left into phase codes.
 * The clock tests set a fake clock, install a match or a server reply, and compare the seconds
 * computed from them. The tracker tests feed falling times through GSM and look at where the code
 * changes and which sounds are heard. The trackers remember their last code between calls, so a
 * case that must start fresh calls ResetGameState first, while the tests over several windows
 * leave it out on purpose.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatchFixtures.h"
#include "engine/ProcessReset.h"
#include "match/GClock.h"
#include "match/GameStateManager.h"
#include "protocol/responses/QenJRServerInfo.h"
#include "protocol/responses/QenJRUserInfo.h"

namespace {

using GSM = GameStateManager;

TEST(PhaseClock, TimeLeftInTheWindow) {
  // Times above one 120 s window fold back into it: 150 gives 30 and 240 gives 120. The upper edge
  // belongs to the window, so 120 stays 120 and does not become 0, and a negative time passes
  // through unchanged.
  const std::vector<std::pair<double, double>> cases = {{50, 50},   {150, 30}, {120, 120},
                                                        {240, 120}, {0, 0},    {-5, -5}};
  for (const auto& [t, x] : cases) EXPECT_EQ(G::windowTimeLeft(t), x) << t;
  // The same folding applies to a survival end given as an absolute time: an end 130 s after the
  // clock reads as 10, and one already past stays negative.
  const std::vector<std::pair<double, double>> survival = {{30, 30}, {120, 120}, {130, 10}, {-2, -2}};
  for (const auto& [left, s] : survival) EXPECT_EQ(G::survivalTimeLeft(1000 + left, 1000), s) << left;
}

TEST(PhaseClock, OnlineWindowFollowsTheMatchClock) {
  match_test::startOnlineMatch({{"abc"}});
  // The fixture's match has its full 120 s left at kNow, so 70 s later 50 are left. Inside the
  // window both functions agree.
  const std::vector<std::pair<double, double>> steps = {{0, 120}, {70, 50}, {119.5, 0.5}};
  for (const auto& [elapsed, x] : steps) {
    match_test::setClock(match_test::kNow + elapsed);
    EXPECT_DOUBLE_EQ(G::getRemaningTimeForCountDown(), x);
    EXPECT_DOUBLE_EQ(G::getRemaningTime(), x);
  }
  // The next board is known before its window begins: x counts down the current one.
  match_test::setClock(match_test::kNow - 90);
  // At 90 s before kNow, the end of the board's window is 90 + 120 = 210 s away. The countdown
  // keeps the whole 210, while the remaining time folds it to 210 - 120 = 90.
  EXPECT_DOUBLE_EQ(G::getRemaningTimeForCountDown(), 210);
  EXPECT_DOUBLE_EQ(G::getRemaningTime(), 90);
}

void installServerTime(double serverTime) {
  // The reply is spliced from raw string pieces around the number. std::to_string writes 4000 as
  // 4000.000000, which is still a valid JSON number.
  rapidjson::Document reply = match_test::parse(R"({"serverStatus":1,"onlineUserCount":1,"serverMessage":"",)"
                                                R"("registeredUserCount":1,"minimumRequiredVersion":"1",)"
                                                R"("serverTime":)" +
                                                std::to_string(serverTime) + "}");
  QenJRServerInfo::ParseData(reply);
}

TEST(PhaseClock, OnlineMatchesRunOnTheServerClock) {
  match_test::setClock(5000);
  installServerTime(4000);  // the device clock is 1000 s ahead of the server
  // The offset as the server info measured it (1000 once both read the same uptime clock).
  const double offset = QenJRServerInfo::getLastData()->getClockOffset();
  // nextGame is a time on the server's clock. It matches the first device time of 5000 only in its
  // digits, and the training check at the end makes use of that.
  rapidjson::Document game = match_test::parse(R"({"nextGame":5000,"gameID":1,"board":"b","words":[]})");
  QenJRGameInfo::ParseData(game);
  GameManager::getInstance()->setPlayerType(playerType::Online);
  ASSERT_TRUE(GameManager::getInstance()->CreateGame());
  for (double device : {5950.0, 5850.0, 5000.0}) {
    match_test::setClock(device);
    // The expected value uses the measured offset, not a fixed 1000. With an offset of 1000,
    // device time 5950 is 4950 on the server, which leaves 50 s; 5850 leaves 150 s, which the
    // window folds to 30.
    const double t = 5000 - (device - offset);
    EXPECT_DOUBLE_EQ(G::getServerClock(), device - offset);
    EXPECT_DOUBLE_EQ(G::getRemaningTimeForCountDown(), t) << device;
    EXPECT_DOUBLE_EQ(G::getRemaningTime(), G::windowTimeLeft(t)) << device;
  }
  // Training follows the device clock whatever the server says.
  GameManager::getInstance()->setPlayerType(playerType::Training);
  // The last pass of the loop left the device clock at 5000, so the plain difference is 0. If the
  // server offset still applied, the result would be about 1000.
  EXPECT_DOUBLE_EQ(G::getRemaningTimeForCountDown(), 5000 - 5000);
}

TEST(PhaseClock, TheDayKeyFollowsTheLastServerTime) {
  EXPECT_EQ(G::getTime(), "1970_0_1");  // no server info yet
  // An hour past midnight UTC, so the time of day has to be dropped from the key.
  installServerTime(1451952000 + 3600);
  EXPECT_EQ(G::getTime(), "2016_0_5");
}

TEST(PhaseClock, DayKeyOfAServerTime) {
  // The month in the key counts from 0, so 2016_0_5 is 5 January and 2016_11_31 is 31 December.
  // The neighbours 1451951999 and 1452952000 aside, the day turns exactly at midnight UTC. A time
  // too large for a date falls back to the key of time 0, while a negative one still gives its
  // real day.
  const std::vector<std::pair<double, std::string>> cases = {
      {0, "1970_0_1"},     {1451952000, "2016_0_5"}, {1451951999, "2016_0_4"}, {1483228799, "2016_11_31"},
      {1e300, "1970_0_1"}, {-86400, "1969_11_31"}};
  for (const auto& [time, key] : cases) EXPECT_EQ(G::dayKey(time), key) << time;
}

struct PeriodCase {
  double carry;
  double extra;
  double t;
  bool online;
  double length;
};

TEST(PhaseClock, SurvivalPeriodLength) {
  // With a carry, the rows fit max(carry, 5) + extra, capped at 99: 3 and 10 give 15, 95 and 10
  // give 99. Without one they fit the smaller of 10 + extra and half the time above a floor, 45 s
  // online and 40 s otherwise: online at 60 this is (60 - 45) / 2 = 7.5, offline at 69 it is (69 -
  // 40) / 2 = 14.5. Online at 40 the result is negative, so callers cannot count on a positive
  // length.
  const std::vector<PeriodCase> cases = {
      {3, 0, 60, true, 5},     {3, 10, 60, true, 15},  {50, 10, 60, true, 60}, {95, 10, 60, true, 99},
      {0, 0, 60, true, 7.5},   {0, 0, 60, false, 10},  {0, 0, 120, true, 10},  {0, 15, 100, true, 25},
      {0, 15, 90, true, 22.5}, {0, 0, 40, true, -2.5}, {0, 5, 75, false, 15},  {0, 5, 69, false, 14.5},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(G::survivalPeriodLength(c.carry, c.extra, c.t, c.online), c.length)
        << c.carry << " " << c.extra << " " << c.t << " " << c.online;
  }
}

TEST(PhaseClock, SetSurvivalTimeStartsAPeriodOnTheBoardInPlay) {
  match_test::startOnlineMatch({{"abc"}}, gameType::Survival);
  GameManager* manager = GameManager::getInstance();
  const double now = match_test::kNow + 60;  // 60 s before the window ends
  match_test::setClock(now);
  G::setSurvivalTime();
  // There is no carry yet, so the length comes from the 60 s left: (60 - 45) / 2 = 7.5.
  EXPECT_DOUBLE_EQ(manager->getGameInfo()->getSurvivalEnd(), now + 7.5);
  EXPECT_DOUBLE_EQ(G::getSurvivaRemaningTime(), 7.5);
  // A carry above the minimum of 5 is used as it is. The second call replaces the end set by the
  // first and does not add to it.
  manager->survivalCarry = 30;
  G::setSurvivalTime();
  EXPECT_DOUBLE_EQ(manager->getGameInfo()->getSurvivalEnd(), now + 30);
}

// Runs the game tracker (and after it the data tracker) over x from `from` down to `to`
// in steps of a tenth of a second, returning each code change with the x it began at.
struct Change {
  int code;
  double x;
  // Lets EXPECT_EQ compare whole vectors of changes, including the exact x.
  bool operator==(const Change&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Change& c) { return out << c.code << "@" << c.x; }

std::vector<Change> changes(std::vector<Change>& all, int code, double x) {
  // Only a code that differs from the last one is stored, so the codes 1, 2, 2, 3 leave three
  // entries. A code that comes back later gets a new entry.
  if (all.empty() || all.back().code != code) all.push_back({code, x});
  return all;
}

struct Window {
  std::vector<Change> game;
  std::vector<Change> data;
  int warnings = 0;
};

// playable 0: the trackers read P from the inventory themselves.
Window runWindow(double playable, int fromTenths = 1200, int toTenths = 0, int stepTenths = 1) {
  Window window;
  match_test::HeardSounds heard;
  for (int tenths = fromTenths; tenths >= toTenths; tenths -= stepTenths) {
    // Dividing a whole number of tenths gives the same double as the literal, 399 / 10.0 being
    // exactly 39.9. Subtracting 0.1 again and again would drift and break the exact comparisons.
    const double x = tenths / 10.0;
    // The game tracker has to run before the data tracker at each x. GetDataState takes no
    // playable time, yet its submit code moves with the one given here.
    changes(window.game, playable > 0 ? GSM::GetGameState(x, playable) : GSM::GetGameState(x), x);
    changes(window.data, GSM::GetDataState(x), x);
  }
  window.warnings = heard.count("TimeWarning.mp3");
  return window;
}

TEST(GameTracker, SingleCallsAfterAReset) {
  // These pin the edges for P = 80. Play lasts 120 - 80 = 40 s left inclusive, so 40 is still 1
  // and 39.5 is 3. In the same way 25 is still 3 and 24.9 is 5, but 13 already belongs to 7.
  const std::vector<std::pair<double, int>> cases = {{40, 1},  {39.5, 3}, {13, 7},  {13.5, 5},
                                                     {120, 1}, {25, 3},   {24.9, 5}};
  for (const auto& [x, code] : cases) {
    GSM::ResetGameState();
    EXPECT_EQ(GSM::GetGameState(x, 80), code) << x;
  }
}

struct WindowCase {
  double playable;
  std::vector<Change> game;
};

TEST(GameTracker, PhasesOverAWholeWindow) {
  // Each phase shows its odd code for one call and then rests on the even one. With P = 95 play
  // ends at 120 - 95 = 25 s left, so 3 appears at 24.9, and the phase after it moves from 24.9 to
  // 20.9.
  const std::vector<WindowCase> cases = {
      {80, {{1, 120}, {2, 119.9}, {3, 39.9}, {4, 39.8}, {5, 24.9}, {6, 24.8}, {7, 13}, {8, 12.9}}},
      {95, {{1, 120}, {2, 119.9}, {3, 24.9}, {4, 24.8}, {5, 20.9}, {6, 20.8}, {7, 13}, {8, 12.9}}},
  };
  for (const auto& c : cases) {
    engine::resetProcessState();
    GSM::ResetGameState();
    const Window window = runWindow(c.playable);
    EXPECT_EQ(window.game, c.game) << c.playable;
    EXPECT_EQ(window.warnings, 1) << c.playable;
  }
}

TEST(GameTracker, WarnsOncePerPlayPhaseAndNeverInSurvival) {
  struct Case {
    gameType mode;
    double playable;
    int firstTenths;  // where the play phase is entered
    int warnings;
  };
  // A start of 450 tenths is 45 s left, which is 5 s before play ends at 40. At 401 only 40.1 and
  // 40.0 fall in the play phase and the warning still sounds, while 390 starts below 40 and stays
  // silent.
  const std::vector<Case> cases = {
      {gameType::Classic, 80, 1200, 1},  {gameType::Classic, 80, 450, 1},  // entered with 5 s of play left
      {gameType::Classic, 80, 401, 1},   {gameType::Classic, 95, 300, 1},
      {gameType::Classic, 80, 390, 0},  // the play phase was never entered
      {gameType::Survival, 80, 1200, 0}, {gameType::Survival, 80, 450, 0},
  };
  for (const auto& c : cases) {
    engine::resetProcessState();
    GameManager::getInstance()->setGameType(c.mode);
    GSM::ResetGameState();
    EXPECT_EQ(runWindow(c.playable, c.firstTenths).warnings, c.warnings)
        << c.playable << " " << c.firstTenths;
  }
  // Two windows in a row warn twice.
  engine::resetProcessState();
  GSM::ResetGameState();
  // There is no reset between the two runs, so the tracker has to arm its warning again when a new
  // window begins.
  EXPECT_EQ(runWindow(80).warnings + runWindow(80).warnings, 2);
}

TEST(DataTracker, OneSecondTicksOverAWindow) {
  // Whole second steps must not jump over a code. The 1 comes at the first tick below the end of
  // play, 39 for P = 80 and 24 for P = 95, and the 3 comes at 19 for both.
  const std::vector<std::pair<double, std::vector<Change>>> cases = {
      {80, {{0, 120}, {1, 39}, {2, 38}, {3, 19}, {4, 18}}},
      {95, {{0, 120}, {1, 24}, {2, 23}, {3, 19}, {4, 18}}},
  };
  for (const auto& [playable, data] : cases) {
    engine::resetProcessState();
    GSM::ResetGameState();
    EXPECT_EQ(runWindow(playable, 1200, 0, 10).data, data) << playable;
    // The next window rests on 4 until its grace phase, then passes the same codes.
    const std::vector<Change> next = {{4, 120}, data[1], data[2], data[3], data[4]};
    EXPECT_EQ(runWindow(playable, 1200, 0, 10).data, next) << playable;
  }
}

TEST(DataTracker, SubmitsOnceThenFetchesOncePerWindowForEveryPlayableTime) {
  // Play ends between 40 and 4 s left over this range. From P = 102 on, that is later than the
  // usual fetch at 19 s, and the submit still has to come first.
  for (int playable = 80; playable <= 116; ++playable) {
    engine::resetProcessState();
    GSM::ResetGameState();
    // Only the first window follows a reset, so the later two prove that both one-time codes come
    // back by themselves.
    for (int window = 0; window < 3; ++window) {
      std::vector<int> oneShots;
      for (int tenths = 1200; tenths >= 0; --tenths) {
        const double x = tenths / 10.0;
        GSM::GetGameState(x, playable);
        const int d = GSM::GetDataState(x);
        if (d == 1 || d == 3) oneShots.push_back(d);
      }
      EXPECT_EQ(oneShots, (std::vector<int>{1, 3})) << "P = " << playable << ", window " << window;
    }
  }
}

TEST(DataTracker, AMissedFetchDoesNotKeepTheNextWindowFromSubmitting) {
  GSM::ResetGameState();
  runWindow(80, 1200, 300);  // submitted; the window is left before the fetch
  const Window next = runWindow(80);
  // The tracker enters the new window still on 2, because the earlier run stopped at 30 s left. It
  // must give 1 again at 39.9 without having passed through 3 and 4.
  const std::vector<Change> data = {{2, 120}, {1, 39.9}, {2, 39.8}, {3, 19}, {4, 18.9}};
  EXPECT_EQ(next.data, data);
}

TEST(CountdownTracker, CodesByTimeLeft) {
  struct Case {
    gameType mode;
    double x;
    int code;
  };
  // With P = 80 a start is possible down to 45 s left, so 45 is 1 and 44 is 3. The lower edge is
  // 25 in Classic and 30 in Survival, which is why 29 is already 5 only in Survival.
  const std::vector<Case> cases = {
      {gameType::Classic, 45, 1},  {gameType::Classic, 44, 3},  {gameType::Classic, 24, 5},
      {gameType::Classic, 25, 3},  {gameType::Survival, 29, 5}, {gameType::Survival, 30, 3},
      {gameType::Survival, 45, 1}, {gameType::Classic, 120, 1},
  };
  for (const auto& c : cases) {
    GameManager::getInstance()->setGameType(c.mode);
    GSM::ResetGameState();
    EXPECT_EQ(GSM::GetCountdownState(c.x, 80), c.code) << c.x;
    EXPECT_EQ(GSM::_countEnd, c.mode == gameType::Survival ? 30 : 25);
  }
  GameManager::getInstance()->setGameType(gameType::Classic);
  GSM::ResetGameState();
  std::vector<int> codes;
  // No reset happens between these calls, so each phase gives its odd code and then its even one.
  // The jump from 23 back up to 60 starts over at 1.
  for (double x : {50.0, 49.0, 44.0, 43.0, 24.0, 23.0, 60.0}) codes.push_back(GSM::GetCountdownState(x, 80));
  EXPECT_EQ(codes, (std::vector<int>{1, 2, 3, 4, 5, 6, 1}));
  // Extra play time moves the start: with P = 95 play may begin down to 30 s left.
  for (const auto& [x, code] : std::vector<std::pair<double, int>>{{30, 1}, {29, 3}}) {
    GSM::ResetGameState();
    EXPECT_EQ(GSM::GetCountdownState(x, 95), code) << x;
  }
}

TEST(SurvivalTracker, CodesAndTheGong) {
  GameManager::getInstance()->setGameType(gameType::Survival);
  GSM::ResetGameState();
  match_test::HeardSounds heard;
  struct Step {
    double x;
    double s;
    int code;
  };
  // x is the time left in the window and s the time left in the survival period. In play, a
  // negative s gives 11 once and then 12. After play, a positive s goes straight to the even code,
  // as at x = 20, where 5 is skipped, and an s of 0 keeps 4 at x = 24 although that x lies in the
  // next phase.
  const std::vector<Step> steps = {
      {100, 10, 9},                                                         // first call of the match
      {100, 10, 10}, {99, 1, 10}, {98, -1, 11}, {97, -2, 12}, {96, 0, 12},  // exactly 0 keeps the code
      {39, -1, 3},   {38, -2, 4}, {30, 5, 4},   {24, 0, 4},   {20, 3, 6},  {12, -1, 7},
  };
  for (const auto& step : steps) {
    EXPECT_EQ(GSM::GetSurvivalState(step.x, step.s, 80), step.code) << step.x << " " << step.s;
    EXPECT_EQ(GSM::currentSurvivalState, step.code);
  }
  EXPECT_EQ(heard.count("MarjinalGong.mp3"), 1);
  EXPECT_EQ(heard.count("TimeWarning.mp3"), 0);  // no time warning in Survival
  GSM::ResetGameState();
  // The first call after a reset gives 9 even when the period has already run out.
  EXPECT_EQ(GSM::GetSurvivalState(100, -1, 80), 9);
}

TEST(PhaseClock, PlayableTimeComesFromTheExtraTimeUpgrade) {
  // The playable time is 80 s plus the sExtraTime of the inventory, and an inventory without that
  // key adds nothing.
  for (const auto& [inventory, playable] : std::vector<std::pair<std::string, double>>{
           {"{}", 80}, {R"({"sExtraTime":15})", 95}, {R"({"sExtraTime":3})", 83}}) {
    match_test::installUser(inventory);
    EXPECT_DOUBLE_EQ(G::getPlayableTime(), playable) << inventory;
  }
  // The trackers read it themselves: P = 95 ends the play phase at 25 s left.
  match_test::installUser(R"({"sExtraTime":15})");
  GSM::ResetGameState();
  const auto window = runWindow(0);
  // Stops the test before the index below could read past the end of a short list.
  ASSERT_GE(window.game.size(), 3u);
  EXPECT_EQ(window.game[2], (Change{3, 24.9}));
}

}  // namespace
