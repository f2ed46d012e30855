#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "server/storage/PlayerTable.h"
#include "server/storage/ResultLedger.h"
#include "server/storage/SqliteConnection.h"
#include "server/storage/Storage.h"

namespace server {

// Storage in one SQLite file with a write-ahead log. Reads run on a pool of connections in
// parallel; writes are queued to one writer thread that commits whatever has queued up in
// one transaction (group commit), and a caller returns only after its write is on disk.
class SqliteStorage : public Storage {
 public:
  // Opens (creating when needed) the database file; null when it cannot be opened.
  static std::unique_ptr<SqliteStorage> open(const std::string& path);
  ~SqliteStorage() override;

  std::optional<PlayerRecord> findPlayer(const std::string& udid, const Periods& now) override;
  std::vector<PlayerRecord> findPlayers(const std::vector<std::string>& udids, const Periods& now) override;
  bool createPlayer(const NewPlayer& player) override;
  bool nickTaken(const std::string& nickKey, const std::string& exceptUdid) override;
  bool updateIdentity(const std::string& udid, const std::string& gcid, const std::string& nudid,
                      const std::string& agent, const std::string& version) override;
  NickOutcome saveNick(const std::string& udid, const std::string& nick, const std::string& nickKey) override;
  bool saveAvatar(const std::string& udid, int avatar) override;
  bool saveFriends(const std::string& udid, const std::vector<std::string>& friends) override;
  bool saveScoreCard(const std::string& udid, const std::string& scoreCardJson) override;
  ValuableResult applyValuables(const std::string& udid, const ValuableChange& change) override;
  std::optional<double> lowerRating(const std::string& udid, double amount) override;
  int64_t playerCount() override;
  bool recordTraining(const std::string& udid, int64_t window, int gemUsed) override;

  SubmitOutcome recordSubmission(const Submission& submission, const SubmissionEffects& effects,
                                 const Periods& now) override;
  std::optional<Submission> findSubmission(const std::string& language, int64_t gameId,
                                           const std::string& udid) override;
  std::vector<double> rankScores(const std::string& language, int64_t gameId, int mode,
                                 double* ratingSum) override;
  std::vector<RankedEntry> allOfGame(const std::string& language, int64_t gameId, int mode,
                                     const Periods& now) override;
  std::optional<Settlement> settle(const std::string& language, int64_t gameId, const std::string& udid,
                                   const Settlement& awards) override;

  std::vector<PlayerRecord> topPlayers(RankingKind kind, int limit, const Periods& now) override;
  int64_t playersAbove(RankingKind kind, double value, const Periods& now) override;

  std::optional<StoredBoard> findBoard(const std::string& language, int64_t window) override;
  bool storeBoard(const std::string& language, int64_t window, const StoredBoard& board) override;

 private:
  explicit SqliteStorage(std::string path);
  bool start();

  struct WriteTask {
    std::function<bool(SqliteConnection&)> apply;
    std::promise<bool> done;
  };
  // Runs apply inside the writer's next transaction; true once it applied and committed.
  bool write(std::function<bool(SqliteConnection&)> apply);
  void writerLoop();

  // A reader connection lent to one call.
  class Lease {
   public:
    Lease(SqliteStorage& owner, std::unique_ptr<SqliteConnection> connection)
        : owner_(owner), connection_(std::move(connection)) {}
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    SqliteConnection* operator->() { return connection_.get(); }
    SqliteConnection& operator*() { return *connection_; }
    explicit operator bool() const { return connection_ != nullptr; }

   private:
    SqliteStorage& owner_;
    std::unique_ptr<SqliteConnection> connection_;
  };
  Lease reader();

  bool addPlayerColumns();
  bool migrate();
  bool loadPlayers();
  bool recoverUnfolded();
  // Makes sure the game's roster is in the ledger, reading it through `db`.
  bool rosterLoaded(SqliteConnection& db, const std::string& language, int64_t gameId);

  // Writer thread only: one transaction around body, then the effects its writes asked for.
  bool transaction(const std::function<bool()>& body);
  void afterCommit(std::function<void()> effect);
  // Adds the unfolded gains to the players' records inside the writer's transaction.
  bool foldInto(SqliteConnection& db);

  static constexpr std::chrono::milliseconds kFoldWhenIdle{200};
  static constexpr size_t kFoldLimit = 50000;
  ResultLedger ledger_;
  PlayerTable players_;
  std::vector<std::function<void()>> afterCommit_;
  std::vector<const Submission*> batchSubmitters_;  // accepted in the running transaction
  int64_t foldedInTransaction_ = 0;

  std::string path_;
  SqliteConnection writer_;
  std::mutex queueMutex_;
  std::condition_variable queueReady_;
  std::vector<WriteTask*> queue_;
  bool stopping_ = false;
  std::thread writerThread_;

  static constexpr int kReaders = 4;
  std::mutex readersMutex_;
  std::condition_variable readerReturned_;
  std::vector<std::unique_ptr<SqliteConnection>> readers_;
  int readersOpen_ = 0;  // lent or waiting in readers_
};

}  // namespace server
