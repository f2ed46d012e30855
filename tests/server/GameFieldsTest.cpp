// The in-memory fields of games under the requests of many players at once.
#include <gtest/gtest.h>

#include <functional>

#include "server/game/GameFields.h"
#include "server/storage/SqliteStorage.h"
#include "tests/support/TempDir.h"

namespace server_test {
namespace {

using namespace server;

// SQLite storage that runs a given step in the middle of reading a game's results: what
// another worker thread may do at that moment, made to happen every time.
class InterleavingStorage : public Storage {
 public:
  explicit InterleavingStorage(std::unique_ptr<SqliteStorage> inner) : inner_(std::move(inner)) {}
  std::function<void()> duringAllOfGame;

  std::vector<RankedEntry> allOfGame(const std::string& l, int64_t g, int m, const Periods& p) override {
    auto entries = inner_->allOfGame(l, g, m, p);
    if (auto step = std::exchange(duringAllOfGame, nullptr)) step();
    return entries;
  }

  std::optional<PlayerRecord> findPlayer(const std::string& u, const Periods& p) override {
    return inner_->findPlayer(u, p);
  }
  std::vector<PlayerRecord> findPlayers(const std::vector<std::string>& u, const Periods& p) override {
    return inner_->findPlayers(u, p);
  }
  bool createPlayer(const NewPlayer& p) override { return inner_->createPlayer(p); }
  bool nickTaken(const std::string& n, const std::string& u) override { return inner_->nickTaken(n, u); }
  bool updateIdentity(const std::string& u, const std::string& g, const std::string& n, const std::string& a,
                      const std::string& v) override {
    return inner_->updateIdentity(u, g, n, a, v);
  }
  NickOutcome saveNick(const std::string& u, const std::string& n, const std::string& k) override {
    return inner_->saveNick(u, n, k);
  }
  bool saveAvatar(const std::string& u, int a) override { return inner_->saveAvatar(u, a); }
  bool saveFriends(const std::string& u, const std::vector<std::string>& f) override {
    return inner_->saveFriends(u, f);
  }
  bool saveScoreCard(const std::string& u, const std::string& c) override {
    return inner_->saveScoreCard(u, c);
  }
  ValuableResult applyValuables(const std::string& u, const ValuableChange& c) override {
    return inner_->applyValuables(u, c);
  }
  std::optional<double> lowerRating(const std::string& u, double a) override {
    return inner_->lowerRating(u, a);
  }
  int64_t playerCount() override { return inner_->playerCount(); }
  bool recordTraining(const std::string& u, int64_t w, int g) override {
    return inner_->recordTraining(u, w, g);
  }
  SubmitOutcome recordSubmission(const Submission& s, const SubmissionEffects& e, const Periods& p) override {
    return inner_->recordSubmission(s, e, p);
  }
  std::optional<Submission> findSubmission(const std::string& l, int64_t g, const std::string& u) override {
    return inner_->findSubmission(l, g, u);
  }
  std::vector<double> rankScores(const std::string& l, int64_t g, int m, double* r) override {
    return inner_->rankScores(l, g, m, r);
  }
  std::optional<Settlement> settle(const std::string& l, int64_t g, const std::string& u,
                                   const Settlement& a) override {
    return inner_->settle(l, g, u, a);
  }
  std::vector<PlayerRecord> topPlayers(RankingKind k, int n, const Periods& p) override {
    return inner_->topPlayers(k, n, p);
  }
  int64_t playersAbove(RankingKind k, double v, const Periods& p) override {
    return inner_->playersAbove(k, v, p);
  }
  std::optional<StoredBoard> findBoard(const std::string& l, int64_t w) override {
    return inner_->findBoard(l, w);
  }
  bool storeBoard(const std::string& l, int64_t w, const StoredBoard& b) override {
    return inner_->storeBoard(l, w, b);
  }

 private:
  std::unique_ptr<SqliteStorage> inner_;
};

class GameFieldsTest : public testing::Test {
 protected:
  void SetUp() override {
    auto sqlite = SqliteStorage::open(dir.file("db.sqlite"));
    ASSERT_TRUE(sqlite);
    storage = std::make_unique<InterleavingStorage>(std::move(sqlite));
    NewPlayer player;
    player.udid = kPlayer;
    player.nick = kPlayer;
    player.rating = 1500;
    ASSERT_TRUE(storage->createPlayer(player));
    Submission s;
    s.language = "EN";
    s.gameId = kGame;
    s.udid = kPlayer;
    s.classicScore = 12;
    s.rankScore = 12;
    ASSERT_EQ(storage->recordSubmission(s, {}, now), SubmitOutcome::Accepted);
  }

  static constexpr int64_t kGame = 100;
  const std::string kPlayer = "player-1";
  testing_support::TempDir dir;
  std::unique_ptr<InterleavingStorage> storage;
  Periods now = Periods::at(kGame * 120);
};

TEST_F(GameFieldsTest, FieldDroppedWhileItsResultsAreReadStaysUsable) {
  GameFields fields(*storage);
  // A request naming a much later game drops the fields of this one from memory while a
  // result list of this one is still being put together.
  storage->duringAllOfGame = [&] { fields.standing("EN", kGame + 1000, 1, 0); };
  auto snapshot = fields.snapshot("EN", kGame, 1, now);
  ASSERT_EQ(snapshot->entries.size(), 1u);
  EXPECT_EQ(snapshot->entries[0].submission.udid, kPlayer);
  // The field is read again from storage when asked for once more.
  EXPECT_EQ(fields.standing("EN", kGame, 1, 0).players, 1);
}

TEST_F(GameFieldsTest, OnlyAPlayerNotYetListedWaitsForANewSnapshot) {
  GameFields fields(*storage);
  ASSERT_EQ(fields.snapshot("EN", kGame, 1, now)->entries.size(), 1u);
  NewPlayer second;
  second.udid = "player-2";
  second.nick = "PLAYER2";
  ASSERT_TRUE(storage->createPlayer(second));
  Submission s;
  s.language = "EN";
  s.gameId = kGame;
  s.udid = second.udid;
  s.rankScore = 20;
  ASSERT_EQ(storage->recordSubmission(s, {}, now), SubmitOutcome::Accepted);
  fields.add("EN", kGame, 1, s.rankScore, 0, second.udid);

  struct Case {
    const char* who;
    std::string asker;
    bool current;
    size_t listed;
  };
  // Asked in this order: the first is answered the snapshot it found, made before the result.
  const Case cases[] = {{"a player without a new result", "player-3", false, 1},
                        {"the player whose result came in", second.udid, false, 2},
                        {"a caller asking for a current snapshot", "", true, 2}};
  for (const auto& c : cases) {
    auto snapshot = fields.snapshot("EN", kGame, 1, now, c.asker, c.current);
    EXPECT_EQ(snapshot->entries.size(), c.listed) << c.who;
    if (c.listed == 2) {
      EXPECT_EQ(snapshot->entries[0].submission.udid, second.udid) << c.who;
      EXPECT_EQ(snapshot->entries[0].player.nick, "PLAYER2") << c.who;
    }
  }
}

TEST_F(GameFieldsTest, GamesNamedInAnyOrderAllRankFromStorage) {
  GameFields fields(*storage);
  // Descending game ids never drop older ones by age; the count bound drops some, and the
  // game with a result is still ranked from storage afterwards.
  for (int64_t game = kGame + 5000; game > kGame; --game) fields.standing("EN", game, 1, 0);
  GameFields::Standing standing = fields.standing("EN", kGame, 1, 5);
  EXPECT_EQ(standing.players, 1);
  EXPECT_EQ(standing.above, 1);
  ASSERT_TRUE(standing.averageRating);
  EXPECT_DOUBLE_EQ(*standing.averageRating, 1500);
}

}  // namespace
}  // namespace server_test
