/*
 * Keeps the player's remaining free lives as one integer under the key that G::getTime() returns,
 * so a new key starts again from the allowance of the player's level. Reading falls back to that
 * allowance, found by scanning the level list downwards. Spending and the level-up change both
 * read the count, adjust it and write it back through store().
 */
#include "economy/U.h"

#include <algorithm>
#include <climits>
#include <utility>

#include "economy/LevelBenefits.h"
#include "engine/ProcessSlot.h"
#include "engine/SettingsStore.h"
#include "match/GClock.h"
#include "protocol/responses/QenJRLevelList.h"
#include "protocol/responses/QenJRUserInfo.h"

namespace {

int playerLevel() { return QenJRUserInfo::getLastData()->GetLevel(); }

}  // namespace

U* U::getInstance() {
  static engine::ProcessSlot<engine::RefPtr<U>> instance;
  if (!*instance) instance = engine::RefPtr<U>::adopt(new U());
  return instance->get();
}

int U::GetFreeLifeForLevel(int level) const {
  QenJRLevelList* levels = QenJRLevelList::getLastData();
  if (!levels || level < 1) return 0;
  const auto& items = levels->getItems();
  // A level beyond the list is capped at its last item. With amounts 1, none and 3 on three items,
  // level 2 falls back to item 1 and gives 1; level 9 gives 3.
  const std::size_t last = std::min(static_cast<std::size_t>(level), items.size());
  for (std::size_t position = last; position > 0; --position) {
    const auto& benefits = items[position - 1]->benefits;
    if (benefits && benefits->has(GIVE_FREEGAME)) return benefits->amount(GIVE_FREEGAME);
  }
  return 0;
}

int U::getFreeLifeAvailable() const {
  return engine::SettingsStore::instance().getInt(G::getTime(), GetFreeLifeForLevel(playerLevel()));
}

bool U::isFreeLifeAvailable() {
  const int available = getFreeLifeAvailable();
  if (available < 1) return false;
  // The first spend turns the fallback into a stored number: an allowance of 3 stores 2.
  store(available - 1);
  return true;
}

void U::CheckDailyBonusIncrease() {
  const int level = playerLevel();
  QenJRLevelList* levels = QenJRLevelList::getLastData();
  if (!levels || level < 0) return;
  const auto& items = levels->getItems();
  const std::size_t position = static_cast<std::size_t>(level) + 1;
  if (position >= items.size()) return;
  const auto& benefits = items[position]->benefits;
  if (!benefits || !benefits->has(GIVE_FREEGAME)) return;
  const int allowance = GetFreeLifeForLevel(level);
  // Summed in 64 bits so that large amounts cannot overflow before the clamp. With 1 left, an
  // amount of 3 and an allowance of 2, 1 + 3 - 2 = 2 is stored.
  const long long count =
      static_cast<long long>(getFreeLifeAvailable()) + benefits->amount(GIVE_FREEGAME) - allowance;
  store(static_cast<int>(std::clamp<long long>(count, 0, INT_MAX)));
}

void U::store(int count) {
  auto& settings = engine::SettingsStore::instance();
  settings.setInt(G::getTime(), std::max(count, 0));
  settings.flush();
}
