/*
 * Turns the seconds left in a window into phase codes for the countdown, the play screens,
 * Survival and the data tracker. The state is static and a call can advance it, so asking twice
 * with the same time may give two different codes. The countdown and game getters share
 * currentState; GetSurvivalState goes through GetGameState, and GetDataState reads what they left,
 * so one of them must run before it.
 */
#include "match/GameStateManager.h"

#include "engine/ProcessSlot.h"
#include "match/GClock.h"
#include "match/GameManager.h"
#include "match/OutsideReads.h"

int GameStateManager::currentState = 0;
int GameStateManager::currentSurvivalState = 0;
int GameStateManager::currentDataState = 0;
double GameStateManager::_countEnd = 0.0;
// Lower bound of the band with code 3, which begins when play ends; GetGameState lowers it for
// long play times.
double GameStateManager::_grace = 25.0;
double GameStateManager::_result = 13.0;
bool GameStateManager::warningSound = false;
// Lets GetDataState give code 1 once; it is set again when x is back at 40 or more.
bool GameStateManager::dataArmed = true;

namespace {
engine::ProcessSlot<decltype(GameStateManager::currentState)&> currentStateSlot(
    GameStateManager::currentState);
engine::ProcessSlot<decltype(GameStateManager::currentSurvivalState)&> currentSurvivalStateSlot(
    GameStateManager::currentSurvivalState);
engine::ProcessSlot<decltype(GameStateManager::currentDataState)&> currentDataStateSlot(
    GameStateManager::currentDataState);
engine::ProcessSlot<decltype(GameStateManager::_countEnd)&> _countEndSlot(GameStateManager::_countEnd);
engine::ProcessSlot<decltype(GameStateManager::_grace)&> _graceSlot(GameStateManager::_grace);
engine::ProcessSlot<decltype(GameStateManager::_result)&> _resultSlot(GameStateManager::_result);
engine::ProcessSlot<decltype(GameStateManager::warningSound)&> warningSoundSlot(
    GameStateManager::warningSound);
engine::ProcessSlot<decltype(GameStateManager::dataArmed)&> dataArmedSlot(GameStateManager::dataArmed);

bool isSurvival() { return GameManager::getInstance()->getGameType() == gameType::Survival; }

// Below this many seconds of play the warning sounds.
constexpr double kWarningSeconds = 10.3;
// The data tracker submits below this, and fetches at or below kFetchAt.
constexpr double kSubmitBelow = 40.0;
constexpr double kFetchAt = 19.0;
}  // namespace

// The data codes and dataArmed are left as they are, so a reset does not cause another submission.
void GameStateManager::ResetGameState() {
  currentState = 0;
  currentSurvivalState = 0;
}

int GameStateManager::GetCountdownState(double x) { return GetCountdownState(x, G::getPlayableTime()); }

int GameStateManager::GetCountdownState(double x, double playable) {
  // With 80 playable seconds the limits are 45 and 25: x = 50 takes code 1, 30 takes 3 and 20
  // takes 5. In Survival the lower limit is 30.
  const double start = 125.0 - playable;
  _countEnd = isSurvival() ? 30.0 : 25.0;
  if (x >= start) {
    currentState = pairCode(currentState, 1);
  } else if (x < _countEnd) {
    currentState = pairCode(currentState, 5);
  } else {
    currentState = pairCode(currentState, 3);
  }
  return currentState;
}

int GameStateManager::GetGameState(double x) { return GetGameState(x, G::getPlayableTime()); }

int GameStateManager::GetGameState(double x, double playable) {
  // With 80 playable seconds, play lasts down to x = 40, then code 3 is used down to 25, code 5
  // down to just above 13, and code 7 from 13.
  const double playEnd = 120.0 - playable;
  if (x >= playEnd) {
    if (currentState != 1 && currentState != 2) {
      // Entering the play phase re-arms the warning before it is considered, so a phase
      // entered with less than the warning time left still warns only once.
      warningSound = false;
      const int whole = static_cast<int>(playable);
      // Keeps the band 4 seconds long when play ends late: 100 playable seconds end at x = 20, and
      // the band then ends at 16.
      if (whole > 91) _grace = 116 - whole;
      currentState = 1;
    } else {
      currentState = 2;
    }
    if (x - playEnd < kWarningSeconds && !warningSound && !isSurvival()) {
      warningSound = true;
      match::outside::playTimeWarning();
    }
  } else if (x >= _grace) {
    currentState = pairCode(currentState, 3);
  } else if (x <= _result) {
    currentState = pairCode(currentState, 7);
  } else {
    currentState = pairCode(currentState, 5);
  }
  return currentState;
}

int GameStateManager::GetSurvivalState(double x, double s) {
  return GetSurvivalState(x, s, G::getPlayableTime());
}

int GameStateManager::GetSurvivalState(double x, double s, double playable) {
  // The first call after a reset gives 9 whatever the times are, and leaves currentState alone.
  if (currentSurvivalState == 0) {
    currentSurvivalState = 9;
    return currentSurvivalState;
  }
  // Needed outside play as well, because it moves the currentState that GetDataState reads.
  const int game = GetGameState(x, playable);
  const bool playing = game == 1 || game == 2;
  int code = currentSurvivalState;
  // When s is exactly 0 neither branch applies and the previous code stays.
  if (s > 0) {
    code = playing ? 10 : game;
  } else if (s < 0) {
    if (playing) {
      code = pairCode(currentSurvivalState, 11);
      if (code == 11) match::outside::playEffect("marjinalGong");
    } else {
      code = game;
    }
  }
  currentSurvivalState = code;
  return code;
}

int GameStateManager::GetDataState(double x) {
  int& d = currentDataState;
  // The one-shot codes last one call, whatever comes next.
  if (x >= kSubmitBelow) {
    dataArmed = true;
    if (d == 1) d = 2;
    if (d == 3) d = 4;
    return d;
  }
  // For example, x = 42 arms the tracker, and x = 38 with currentState 3 gives 1. The next call
  // gives 2, which holds until x reaches 19 and gives 3, then 4.
  if (dataArmed && (currentState == 3 || currentState == 4)) {
    dataArmed = false;
    d = 1;
    return d;
  }
  if (d == 1) {
    d = 2;
  } else if (d == 2 && x <= kFetchAt) {
    d = 3;
  } else if (d == 3) {
    d = 4;
  }
  return d;
}
