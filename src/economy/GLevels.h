#pragma once

// Levels come from the server's level list, not from a formula.
namespace G {

// The level whose range holds `xp`; 0 without a level list of two levels or more, or
// below the first level.
int getLevelFromXP(double xp);
// Progress through the level of `xp`, 0 to 100; 100 on the last level.
double getExperiencePercentageForLevel(double xp);

}  // namespace G
