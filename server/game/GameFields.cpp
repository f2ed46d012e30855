/*
 * Keeps the scores, ratings and ranked snapshots of each language, game and mode in memory, in
 * front of storage. Calls find their field under mutex_ and then work under the field's own mutex;
 * scores are read from storage when first needed. Adding a result raises the field's version, and
 * a snapshot with a lower version is stale: it is either rebuilt by the caller or queued for the
 * background thread. A result must be in storage before it is added here, because both loading and
 * rebuilding read storage.
 */
#include "server/game/GameFields.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <iterator>

namespace server {

namespace {
// Fields of older games than this many windows behind the newest one are dropped from memory.
constexpr int64_t kGamesKept = 8;
// Clients name the game of a result list, so however they name them a language keeps no more
// fields than this; the lowest game ids go first.
constexpr size_t kFieldsPerLanguage = 4 * 4 * (kGamesKept + 1);
}  // namespace

// The thread starts here and uses the queue, its mutex and its condition variable at once, so
// rebuilder_ has to stay the last member declared.
GameFields::GameFields(Storage& storage) : storage_(storage), rebuilder_([this] { rebuildLoop(); }) {}

GameFields::~GameFields() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Set under queueMutex_ so that the thread cannot miss it between testing its condition and
    // going to sleep. Rebuilds still queued are dropped; one under way is finished before join
    // returns.
    stopping_ = true;
  }
  queued_.notify_all();
  rebuilder_.join();
}

void GameFields::rebuildLoop() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  for (;;) {
    queued_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    // The extracted node owns a reference to the field, which keeps it alive while the lock is
    // released. A request for the same key during the rebuild simply queues again.
    auto next = queue_.extract(queue_.begin());
    lock.unlock();
    rebuild(*next.mapped().first, next.key(), next.mapped().second);
    lock.lock();
  }
}

std::shared_ptr<GameFields::Field> GameFields::field(const std::string& language, int64_t gameId, int mode) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto& slot = fields_[Key{language, gameId, mode}];
  if (slot) return slot;
  slot = std::make_shared<Field>();
  // The loop below may erase the entry just made, when its game is the oldest, so the result is
  // held apart from the slot reference.
  std::shared_ptr<Field> made = slot;
  auto first = fields_.lower_bound(Key{language, INT64_MIN, INT_MIN});
  // Appending a zero character gives the next string after the language in sort order, so the
  // range covers exactly this language's keys.
  auto end = fields_.lower_bound(Key{language + '\0', INT64_MIN, INT_MIN});
  auto count = static_cast<size_t>(std::distance(first, end));
  // Keys sort by game id, so the oldest games go first. Making a field for game 100 drops games
  // below 92, and more if over 144 fields remain.
  while (first != end && (count > kFieldsPerLanguage || std::get<1>(first->first) < gameId - kGamesKept)) {
    first = fields_.erase(first);
    --count;
  }
  return made;
}

// The caller holds the field's mutex. The descending order made here is what the binary searches
// in standing and add rely on.
void GameFields::load(Field& f, const Key& key) {
  if (f.loaded) return;
  f.scores = storage_.rankScores(std::get<0>(key), std::get<1>(key), std::get<2>(key), &f.ratingSum);
  std::sort(f.scores.begin(), f.scores.end(), std::greater<double>());
  f.loaded = true;
}

// Counts the better scores by binary search: among 90, 80, 80, 70 a score of 80 has one above it,
// since equal ones do not count. With no players the average stays unset, which avoids dividing by
// zero.
GameFields::Standing GameFields::standing(const std::string& language, int64_t gameId, int mode,
                                          double rankScore) {
  std::shared_ptr<Field> held = field(language, gameId, mode);
  Field& f = *held;
  std::lock_guard<std::mutex> lock(f.mutex);
  load(f, {language, gameId, mode});
  Standing s;
  // Scores are descending: the first one not above rankScore ends the better ones.
  s.above = std::lower_bound(f.scores.begin(), f.scores.end(), rankScore, std::greater<double>()) -
            f.scores.begin();
  s.players = static_cast<int64_t>(f.scores.size());
  if (s.players > 0) s.averageRating = f.ratingSum / static_cast<double>(s.players);
  return s;
}

void GameFields::add(const std::string& language, int64_t gameId, int mode, double rankScore, double rating,
                     const std::string& udid) {
  std::shared_ptr<Field> held = field(language, gameId, mode);
  Field& f = *held;
  std::lock_guard<std::mutex> lock(f.mutex);
  if (!f.loaded) {
    // Storage holds the new result already; reading it all brings it in.
    load(f, {language, gameId, mode});
  } else {
    f.scores.insert(std::upper_bound(f.scores.begin(), f.scores.end(), rankScore, std::greater<double>()),
                    rankScore);
    f.ratingSum += rating;
  }
  ++f.version;
  // Noting the version lets snapshot tell whether this player's result is in the last snapshot.
  if (!udid.empty()) f.recent[udid] = f.version;
}

std::shared_ptr<const GameFields::Snapshot> GameFields::snapshot(const std::string& language, int64_t gameId,
                                                                 int mode, const Periods& now,
                                                                 const std::string& asker, bool current) {
  std::shared_ptr<Field> held = field(language, gameId, mode);
  Field& f = *held;
  Key key{language, gameId, mode};
  {
    std::lock_guard<std::mutex> lock(f.mutex);
    if (f.snapshot && f.snapshot->version == f.version) return f.snapshot;
    auto own = asker.empty() ? f.recent.end() : f.recent.find(asker);
    // With a snapshot of version 5, a player whose result made version 7 is not listed and has to
    // wait; one whose result made version 5 is.
    bool listed = own == f.recent.end() || own->second <= (f.snapshot ? f.snapshot->version : 0);
    if (f.snapshot && listed && !current) {
      {
        std::lock_guard<std::mutex> queue(queueMutex_);
        // Repeated requests for one key share a single entry with the latest periods. The queue
        // lock is taken inside the field's lock here, so the thread must let go of it before
        // rebuilding.
        queue_.insert_or_assign(key, std::make_pair(held, now));
      }
      queued_.notify_one();
      return f.snapshot;
    }
  }
  return rebuild(f, key, now);
}

std::shared_ptr<const GameFields::Snapshot> GameFields::rebuild(Field& f, const Key& key,
                                                                const Periods& now) {
  auto current = [&f] {
    std::lock_guard<std::mutex> lock(f.mutex);
    return std::make_pair(f.version, f.snapshot);
  };
  // One rebuild at a time: a caller that waited finds the snapshot made meanwhile.
  std::lock_guard<std::mutex> rebuilding(f.snapshotMutex);
  // The version is read before storage. A result arriving in between may already be among the
  // entries, but the snapshot then only counts as stale; the other order could mark a result as
  // listed that was not read.
  auto [version, snapshot] = current();
  if (snapshot && snapshot->version == version) return snapshot;
  auto fresh = std::make_shared<Snapshot>();
  fresh->version = version;
  fresh->entries = storage_.allOfGame(std::get<0>(key), std::get<1>(key), std::get<2>(key), now);
  for (size_t i = 0; i < fresh->entries.size(); ++i) {
    const Submission& submission = fresh->entries[i].submission;
    fresh->byPlayer.emplace(submission.udid, i);
    if (!submission.ssid.empty()) fresh->byNetwork[submission.ssid].push_back(i);
  }
  // The field's mutex is free during the storage read, so results can be added meanwhile. Players
  // whose results are newer than this snapshot therefore stay in recent.
  std::lock_guard<std::mutex> lock(f.mutex);
  if (!f.snapshot || f.snapshot->version <= fresh->version) {
    f.snapshot = fresh;
    for (auto it = f.recent.begin(); it != f.recent.end();)
      it = it->second <= fresh->version ? f.recent.erase(it) : std::next(it);
  }
  return f.snapshot;
}

// None means only that no awards are remembered here; storage may still have them.
std::optional<Settlement> GameFields::settled(const std::string& language, int64_t gameId, int mode,
                                              const std::string& udid) {
  std::shared_ptr<Field> held = field(language, gameId, mode);
  Field& f = *held;
  std::lock_guard<std::mutex> lock(f.mutex);
  auto found = f.settled.find(udid);
  if (found == f.settled.end()) return std::nullopt;
  return found->second;
}

void GameFields::rememberSettled(const std::string& language, int64_t gameId, int mode,
                                 const std::string& udid, const Settlement& awards) {
  std::shared_ptr<Field> held = field(language, gameId, mode);
  Field& f = *held;
  std::lock_guard<std::mutex> lock(f.mutex);
  f.settled[udid] = awards;
}

}  // namespace server
