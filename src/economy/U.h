#pragma once

#include "engine/Ref.h"

// Daily free lives: each level may grant some per server day (the "GIVE_FREEGAME" benefit);
// a free life counts an online match's experience twice. The count left today is kept in
// the settings store under the server's day key; U keeps nothing itself.
class U : public engine::Ref {
 public:
  static U* getInstance();

  // The free lives per day of `level`: the "GIVE_FREEGAME" amount of the highest of the
  // levels 1 … level that carries one; 0 when none does or without a level list.
  int GetFreeLifeForLevel(int level) const;
  // Free lives left today; the allowance of the player's level while nothing is stored.
  int getFreeLifeAvailable() const;
  // Spends one free life when there is one.
  bool isFreeLifeAvailable();
  // After a level-up: adds the free games of the level item at position L + 1 (L the
  // player's level), less the allowance of level L. Nothing past the end of the list.
  void CheckDailyBonusIncrease();

 private:
  U() = default;
  ~U() override = default;
  void store(int count);
};
