#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "server/core/Periods.h"
#include "server/storage/Storage.h"

namespace server {

// The field of one game and mode as the server ranks it: every result's rank score in order,
// the players' ratings, and a snapshot of the ranked results for result lists. Held in memory
// for the games being played (read from storage on first use, so also after a restart) and
// updated as results are recorded; in a larger deployment this is what a sorted set in Redis
// would hold.
class GameFields {
 public:
  struct Standing {
    int64_t above = 0;  // results strictly better than the given score
    int64_t players = 0;
    std::optional<double> averageRating;
  };

  // The ranked results of a game and mode at one moment.
  struct Snapshot {
    uint64_t version = 0;
    std::vector<RankedEntry> entries;  // best first; ties in the order they came in
    std::unordered_map<std::string, size_t> byPlayer;
    std::unordered_map<std::string, std::vector<size_t>> byNetwork;  // by "ssid", best first

    // Text made once per snapshot from its entries (the top of the ranking is the same for
    // every player who asks), by the first caller's `make`.
    const std::string& top(const std::function<std::string(const Snapshot&)>& make) const {
      std::call_once(topOnce_, [&] { topText_ = make(*this); });
      return topText_;
    }

   private:
    mutable std::once_flag topOnce_;
    mutable std::string topText_;
  };

  explicit GameFields(Storage& storage);
  ~GameFields();
  GameFields(const GameFields&) = delete;
  GameFields& operator=(const GameFields&) = delete;

  Standing standing(const std::string& language, int64_t gameId, int mode, double rankScore);
  // Records a result accepted by storage (udid: whose it is).
  void add(const std::string& language, int64_t gameId, int mode, double rankScore, double rating,
           const std::string& udid = std::string());
  // The ranked results. When results came in since the last snapshot, a new one is made in the
  // background and the last one is answered meanwhile; only a player whose own result is not
  // in the last one yet (asker) waits for the new one, so he always finds himself listed, and
  // so does every caller that asks for a current one.
  std::shared_ptr<const Snapshot> snapshot(const std::string& language, int64_t gameId, int mode,
                                           const Periods& now, const std::string& asker = std::string(),
                                           bool current = false);
  // Rank awards fixed for a player of the game and mode (kept here once fixed, so a result
  // list asked for again is answered without storage).
  std::optional<Settlement> settled(const std::string& language, int64_t gameId, int mode,
                                    const std::string& udid);
  void rememberSettled(const std::string& language, int64_t gameId, int mode, const std::string& udid,
                       const Settlement& awards);

 private:
  struct Field {
    std::mutex mutex;
    bool loaded = false;
    std::vector<double> scores;  // descending
    double ratingSum = 0;
    uint64_t version = 0;
    std::mutex snapshotMutex;  // one reader rebuilds the snapshot at a time
    std::shared_ptr<const Snapshot> snapshot;
    std::unordered_map<std::string, Settlement> settled;  // under mutex
    // Who added a result since the snapshot, with the version it made (under mutex).
    std::unordered_map<std::string, uint64_t> recent;
  };
  using Key = std::tuple<std::string, int64_t, int>;
  // Makes the field's snapshot unless it is current; the current one.
  std::shared_ptr<const Snapshot> rebuild(Field& field, const Key& key, const Periods& now);
  void rebuildLoop();
  // Shared, so that a field dropped from the map stays alive for a caller still using it.
  std::shared_ptr<Field> field(const std::string& language, int64_t gameId, int mode);
  void load(Field& field, const Key& key);

  Storage& storage_;
  std::mutex mutex_;
  std::map<Key, std::shared_ptr<Field>> fields_;

  // Snapshots asked for while stale, made one after another off the request path.
  std::mutex queueMutex_;
  std::condition_variable queued_;
  std::map<Key, std::pair<std::shared_ptr<Field>, Periods>> queue_;
  bool stopping_ = false;
  std::thread rebuilder_;
};

}  // namespace server
