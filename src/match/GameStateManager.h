#pragma once

// Turns the seconds left in the window into phase codes for the countdown and game
// screens. Codes come in pairs: the odd one on the first call that finds a phase, the even
// one on every further call in it. The trackers report; besides two sounds they do nothing.
class GameStateManager {
 public:
  // Codes of the countdown and game trackers (they share currentState).
  static int currentState;
  static int currentSurvivalState;
  static int currentDataState;
  // End of the countdown's waiting stretch: 30 in Survival, 25 otherwise.
  static double _countEnd;
  // Lower bound of the grace phase; upper bound of the final phase.
  static double _grace;
  static double _result;
  // The ten-second warning has played in this play phase.
  static bool warningSound;
  // A grace phase may submit: set once the window's play phase is seen (x of 40 or
  // more), spent by the submit, so that each window submits once.
  static bool dataArmed;

  static void ResetGameState();

  // x is the time left in the window (G::getRemaningTime()); playable is P
  // (G::getPlayableTime()), the form without it reads the inventory.
  static int GetCountdownState(double x);
  static int GetCountdownState(double x, double playable);
  static int GetGameState(double x);
  static int GetGameState(double x, double playable);
  // s is the Survival time left (G::getSurvivaRemaningTime()).
  static int GetSurvivalState(double x, double s);
  static int GetSurvivalState(double x, double s, double playable);
  // 1 submit now, 2 submitted, 3 fetch the results now, 4 fetched (rests until the next
  // window's grace phase).
  static int GetDataState(double x);

  // Back to the values of a fresh process.

 private:
  // The odd code of a pair the first time, the even one while the stored code is in it.
  static int pairCode(int stored, int odd) { return stored == odd || stored == odd + 1 ? odd + 1 : odd; }
};
