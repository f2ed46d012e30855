/*
 * Keeps two separate in-memory sets under one lock: the submitters of recent games, and the gains
 * waiting to be folded. A roster may begin with a recorded submitter or with a load, and only the
 * load makes a missing name conclusive. Gains pile up per player until folded drops them by
 * sequence, with gainCount_ following their total.
 */
#include "server/storage/ResultLedger.h"

#include <algorithm>
#include <mutex>

namespace server {

// Callers must hold the exclusive lock, also while they use the returned reference. Old rosters
// are dropped only when a new one is made: creating game 100 erases those of the same language
// below 92 and keeps 92.
ResultLedger::Roster& ResultLedger::rosterFor(const std::string& language, int64_t gameId) {
  auto [at, made] = rosters_.try_emplace({language, gameId});
  if (made) {
    for (auto it = rosters_.begin(); it != rosters_.end();)
      if (it->first.first == language && it->first.second < gameId - kGamesKept)
        it = rosters_.erase(it);
      else
        ++it;
    at = rosters_.find({language, gameId});
  }
  return at->second;
}

ResultLedger::Lookup ResultLedger::find(const std::string& language, int64_t gameId, const std::string& udid,
                                        int64_t* sequence) const {
  std::shared_lock lock(mutex_);
  auto roster = rosters_.find({language, gameId});
  if (roster == rosters_.end()) return Lookup::NotLoaded;
  auto found = roster->second.submitters.find(udid);
  if (found != roster->second.submitters.end()) {
    if (sequence) *sequence = found->second;
    return Lookup::Present;
  }
  // Before the load a missing udid proves nothing, so the caller is told NotLoaded instead of
  // Absent.
  return roster->second.loaded ? Lookup::Absent : Lookup::NotLoaded;
}

void ResultLedger::load(const std::string& language, int64_t gameId,
                        const std::vector<std::pair<std::string, int64_t>>& rows) {
  std::unique_lock lock(mutex_);
  Roster& roster = rosterFor(language, gameId);
  // emplace leaves a submitter already recorded with the sequence it has.
  for (const auto& [udid, sequence] : rows) roster.submitters.emplace(udid, sequence);
  // Set even when rows is empty, so a game without submissions can answer Absent.
  roster.loaded = true;
}

void ResultLedger::addSubmitter(const std::string& language, int64_t gameId, const std::string& udid,
                                int64_t sequence) {
  std::unique_lock lock(mutex_);
  rosterFor(language, gameId).submitters[udid] = sequence;
}

void ResultLedger::addGain(const std::string& udid, Gain gain) {
  std::unique_lock lock(mutex_);
  gains_[udid].push_back(std::move(gain));
  ++gainCount_;
}

std::vector<std::pair<std::string, ResultLedger::Gain>> ResultLedger::unfolded() const {
  std::shared_lock lock(mutex_);
  std::vector<std::pair<std::string, Gain>> all;
  all.reserve(gainCount_);
  for (const auto& [udid, gains] : gains_)
    for (const Gain& g : gains) all.emplace_back(udid, g);
  // The map yields players in no useful order, so sequence restores the order across them.
  std::sort(all.begin(), all.end(),
            [](const auto& a, const auto& b) { return a.second.sequence < b.second.sequence; });
  return all;
}

void ResultLedger::folded(int64_t sequence) {
  std::unique_lock lock(mutex_);
  for (auto it = gains_.begin(); it != gains_.end();) {
    auto& gains = it->second;
    const auto kept =
        std::remove_if(gains.begin(), gains.end(), [&](const Gain& g) { return g.sequence <= sequence; });
    // Must come before the erase, while the removed tail can still be measured. With sequences 5,
    // 7 and 9, folding up to 7 takes 2 off the count and leaves 9.
    gainCount_ -= static_cast<size_t>(gains.end() - kept);
    gains.erase(kept, gains.end());
    it = gains.empty() ? gains_.erase(it) : std::next(it);
  }
}

size_t ResultLedger::unfoldedCount() const {
  std::shared_lock lock(mutex_);
  return gainCount_;
}

}  // namespace server
