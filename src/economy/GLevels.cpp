/*
 * Finds a level by scanning the thresholds of the server's list, then measures how far the points
 * reach towards the next threshold.
 */
#include "economy/GLevels.h"

#include "protocol/responses/QenJRLevelList.h"

namespace G {

int getLevelFromXP(double xp) {
  QenJRLevelList* levels = QenJRLevelList::getLastData();
  if (!levels) return 0;
  const auto& items = levels->getItems();
  const std::size_t count = items.size();
  if (count < 2) return 0;
  for (std::size_t a = 0; a + 1 < count; ++a) {
    // The lower bound is inclusive and the upper exclusive, so points equal to a threshold already
    // belong to the higher level.
    if (items[a]->xpofcurrentlevel <= xp && xp < items[a + 1]->xpofcurrentlevel) return items[a]->level;
  }
  if (xp >= items[count - 1]->xpofcurrentlevel) return items[count - 1]->level;
  return 0;
}

double getExperiencePercentageForLevel(double xp) {
  QenJRLevelList* levels = QenJRLevelList::getLastData();
  if (!levels) return 0;
  const auto& items = levels->getItems();
  const int count = static_cast<int>(items.size());
  const int level = getLevelFromXP(xp);
  if (level == count) return 100;
  // The lookup expects level i at item i - 1; a list numbered otherwise has no progress.
  if (level < 1 || level >= count) return 0;
  const double current = items[level - 1]->xpofcurrentlevel;
  const double next = items[level]->xpofcurrentlevel;
  if (next <= current) return 0;
  // With thresholds 0, 100 and 300 for levels 1 to 3, 150 points is level 2 and gives (150 - 100)
  // / (300 - 100) * 100 = 25.
  return (xp - current) / (next - current) * 100;
}

}  // namespace G
