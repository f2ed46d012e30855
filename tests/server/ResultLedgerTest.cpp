// Results are appended and their gains folded into the players' records later: every read in
// between, every restart and every older data file must still see each gain exactly once.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <thread>
#include <vector>

#include "server/storage/ResultLedger.h"
#include "server/storage/SqliteStorage.h"
#include "tests/support/TempDir.h"

namespace server_test {
namespace {

// The epoch was a Thursday, so four days later is a Monday. Adding 86400 seconds then moves to
// another day of the same week, which separates daily from weekly XP.
constexpr double kMonday = 4 * 86400.0;  // 1970-01-05, a Monday

// The nick is derived from the id because nicks must differ between players. The rating of 1500 is
// the base of the sums expected below.
server::NewPlayer player(const std::string& udid) {
  server::NewPlayer p;
  p.udid = udid;
  p.nick = "N" + udid;
  p.rating = 1500;
  return p;
}

// The xp field stays 10 whatever a test submits. The amount credited is the separate gain that
// submit() passes beside this row, so the two can differ.
server::Submission result(const std::string& udid, int64_t game, const std::string& longest = "CAT") {
  server::Submission s;
  s.language = "EN";
  s.gameId = game;
  s.udid = udid;
  s.classicScore = 7;
  s.rankScore = 7;
  s.xp = 10;
  s.longestWord = longest;
  return s;
}

class ResultLedgerTest : public testing::Test {
 protected:
  void SetUp() override { reopen(); }
  void reopen() {
    // The old storage must be closed first: in a plain assignment open() would run before the
    // previous object is destroyed, and two storages would hold the file at once.
    storage.reset();
    storage = server::SqliteStorage::open(dir.file("db.sqlite"));
    ASSERT_TRUE(storage);
  }
  // Stores a result together with its gain. The time chooses the day, week and month that the gain
  // belongs to; xp is cut to a whole number, while the rating gain keeps its fraction.
  server::SubmitOutcome submit(const std::string& udid, int64_t game, double xp, double rating, double when,
                               const std::string& longest = "CAT") {
    return storage->recordSubmission(result(udid, game, longest), {static_cast<int>(xp), rating},
                                     server::Periods::at(when));
  }
  // Reads the record as seen at a given time, which decides whether earlier daily and weekly XP
  // still count. For an unknown player it records a failure and returns an empty record, so
  // callers can go on comparing fields without touching an empty optional.
  server::PlayerRecord read(const std::string& udid, double when = kMonday) {
    auto p = storage->findPlayer(udid, server::Periods::at(when));
    EXPECT_TRUE(p) << udid;
    return p.value_or(server::PlayerRecord{});
  }

  // Declared before the storage, so it is destroyed after it: the database is closed while its
  // folder object still exists.
  testing_support::TempDir dir;
  std::unique_ptr<server::SqliteStorage> storage;
};

TEST_F(ResultLedgerTest, GainsCountOnceBeforeAndAfterFoldingAndAcrossRestarts) {
  ASSERT_TRUE(storage->createPlayer(player("ann")));
  ASSERT_EQ(submit("ann", 1, 10, 4, kMonday, "GOBLIN"), server::SubmitOutcome::Accepted);
  ASSERT_EQ(submit("ann", 2, 20, -1.5, kMonday + 86400), server::SubmitOutcome::Accepted);

  // The same expectations are run in four states of the data. XP is 10 + 20 = 30, of which only
  // the 20 belong to the day of reading, and the rating is 1500 + 4 - 1.5 = 1502.5. The label
  // tells which state failed.
  auto check = [&](const char* when) {
    // Read on the second day: the first day's XP counts for the week but not for the day.
    server::PlayerRecord p = read("ann", kMonday + 86400);
    EXPECT_EQ(p.xp, 30) << when;
    EXPECT_EQ(p.dailyXP, 20) << when;
    EXPECT_EQ(p.weeklyXP, 30) << when;
    EXPECT_DOUBLE_EQ(p.rating, 1502.5) << when;
    EXPECT_EQ(p.gamesPlayed, 2) << when;
    // The second result brought the shorter CAT, which must not replace the longer word.
    EXPECT_EQ(p.longestWord, "GOBLIN") << when;
  };
  check("unfolded");
  reopen();  // the gains are only in their rows: the new storage finds them there
  check("recovered");
  // High-score tables rank the records themselves, so asking for one folds the gains.
  auto top = storage->topPlayers(server::RankingKind::XP, 10, server::Periods::at(kMonday + 86400));
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].xp, 30);
  // Just below ann's 30 XP, so exactly one player is above it.
  EXPECT_EQ(storage->playersAbove(server::RankingKind::XP, 29, server::Periods::at(kMonday + 86400)), 1);
  check("folded");
  // A gain already folded into the record must not be picked up again from its row; XP would then
  // exceed 30.
  reopen();
  check("folded and reopened");
}

TEST_F(ResultLedgerTest, APenaltyAppliesAfterTheGainsBeforeIt) {
  ASSERT_TRUE(storage->createPlayer(player("bob")));
  ASSERT_EQ(submit("bob", 1, 10, 4, kMonday), server::SubmitOutcome::Accepted);
  auto rating = storage->lowerRating("bob", 15);
  ASSERT_TRUE(rating);
  // 1500 + 4 - 15 = 1489. A penalty that overlooked the waiting gain would return 1485.
  EXPECT_DOUBLE_EQ(*rating, 1489);
  EXPECT_DOUBLE_EQ(read("bob").rating, 1489);
  reopen();
  EXPECT_DOUBLE_EQ(read("bob").rating, 1489);
}

TEST_F(ResultLedgerTest, AResultIsTakenOncePerGameEvenWhenSentTogether) {
  ASSERT_TRUE(storage->createPlayer(player("cy")));
  // Eight threads add to these counters at once, so they are atomic. Each comparison adds 0 or 1.
  std::atomic<int> accepted{0}, duplicates{0};
  std::vector<std::thread> senders;
  for (int i = 0; i < 8; ++i)
    senders.emplace_back([&] {
      auto outcome = submit("cy", 5, 10, 1, kMonday);
      accepted += outcome == server::SubmitOutcome::Accepted;
      duplicates += outcome == server::SubmitOutcome::Duplicate;
    });
  // The threads use the counters and the storage by reference, so all must end before the totals
  // are read.
  for (auto& t : senders) t.join();
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(duplicates, 7);
  // One gain of 10, not the 80 that eight accepted copies would give.
  EXPECT_EQ(read("cy").xp, 10);
  EXPECT_TRUE(storage->findSubmission("EN", 5, "cy"));
  EXPECT_FALSE(storage->findSubmission("EN", 6, "cy"));
  reopen();  // the roster is read again from the rows
  EXPECT_EQ(submit("cy", 5, 10, 1, kMonday), server::SubmitOutcome::Duplicate);
  EXPECT_TRUE(storage->findSubmission("EN", 5, "cy"));
  EXPECT_EQ(submit("cy", 6, 10, 1, kMonday), server::SubmitOutcome::Accepted);
  // 10 XP from game 5 and 10 from game 6; the refused copies added nothing.
  EXPECT_EQ(read("cy").xp, 20);
}

TEST_F(ResultLedgerTest, AnOlderDataFileKeepsItsResultsWithoutCountingThemAgain) {
  // The fixture's own database is not used here. The member is freed to hold a storage over a file
  // that the test builds by hand.
  storage.reset();
  testing_support::TempDir old;
  const std::string path = old.file("old.sqlite");
  {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    // Writes the tables directly through SQLite, so that open() meets a file it did not create.
    // The player's row already includes the one stored result: its 10 XP, its game, and a rating
    // of 1504 against the 1500 noted before the game.
    const char* layout =
        "CREATE TABLE players(udid TEXT PRIMARY KEY, nick TEXT NOT NULL, nick_key TEXT NOT NULL UNIQUE,"
        " gcid TEXT NOT NULL DEFAULT '', nudid TEXT NOT NULL DEFAULT '', agent TEXT NOT NULL DEFAULT '',"
        " version TEXT NOT NULL DEFAULT '', registered TEXT NOT NULL DEFAULT '', simulated INTEGER NOT NULL"
        " DEFAULT 0, xp REAL NOT NULL DEFAULT 0, daily_xp REAL NOT NULL DEFAULT 0, day_key INTEGER NOT NULL"
        " DEFAULT 0, weekly_xp REAL NOT NULL DEFAULT 0, week_key INTEGER NOT NULL DEFAULT 0, monthly_xp REAL"
        " NOT NULL DEFAULT 0, month_key INTEGER NOT NULL DEFAULT 0, rating REAL NOT NULL DEFAULT 0, gems"
        " INTEGER NOT NULL DEFAULT 0 CHECK(gems >= 0), stars INTEGER NOT NULL DEFAULT 0 CHECK(stars >= 0),"
        " avatar INTEGER NOT NULL DEFAULT 0, award_level INTEGER NOT NULL DEFAULT 1, cup INTEGER NOT NULL"
        " DEFAULT 0, user_status INTEGER NOT NULL DEFAULT 0, games_played INTEGER NOT NULL DEFAULT 0,"
        " single_games_played INTEGER NOT NULL DEFAULT 0, inventory TEXT NOT NULL DEFAULT '{}', score_card"
        " TEXT NOT NULL DEFAULT '{}', friends TEXT NOT NULL DEFAULT '[]', longest_word TEXT NOT NULL DEFAULT"
        " '');"
        "CREATE INDEX players_by_xp ON players(xp DESC);"
        "CREATE TABLE submissions(seq INTEGER PRIMARY KEY, language TEXT NOT NULL, game_id INTEGER NOT NULL,"
        " udid TEXT NOT NULL REFERENCES players(udid), mode INTEGER NOT NULL, classic REAL NOT NULL, rational"
        " REAL NOT NULL, idealist REAL NOT NULL, survival INTEGER NOT NULL, xp INTEGER NOT NULL, gem_used"
        " INTEGER NOT NULL, cds TEXT NOT NULL, longest_word TEXT NOT NULL, ssid TEXT NOT NULL, rank_score "
        "REAL"
        " NOT NULL, rating_before REAL NOT NULL DEFAULT 0, settled INTEGER NOT NULL DEFAULT 0, gem_earned"
        " INTEGER NOT NULL DEFAULT 0, star_earned INTEGER NOT NULL DEFAULT 0, UNIQUE(language, game_id, "
        "udid));"
        "INSERT INTO players(udid, nick, nick_key, xp, rating, games_played) VALUES('dee', 'DEE', 'DEE', 10,"
        " 1504, 1);"
        "INSERT INTO submissions(language, game_id, udid, mode, classic, rational, idealist, survival, xp,"
        " gem_used, cds, longest_word, ssid, rank_score, rating_before) VALUES('EN', 3, 'dee', 1, 7, 1, "
        "95000,"
        " 0, 10, 0, '1|0|0', 'CAT', 'lan', 7, 1500);";
    ASSERT_EQ(sqlite3_exec(db, layout, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    // The handle is closed before the storage opens the same path.
    sqlite3_close(db);
  }
  storage = server::SqliteStorage::open(path);
  ASSERT_TRUE(storage);
  auto kept = storage->findSubmission("EN", 3, "dee");
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->ssid, "lan");
  // The old row must also block a second result for the same game, not just be readable.
  EXPECT_EQ(submit("dee", 3, 10, 1, kMonday), server::SubmitOutcome::Duplicate);
  ASSERT_EQ(submit("dee", 4, 10, 1, kMonday), server::SubmitOutcome::Accepted);
  storage.reset();
  storage = server::SqliteStorage::open(path);
  server::PlayerRecord p = read("dee");
  // 10 XP already in the record plus 10 from game 4. Counting the old row again would give 30, and
  // likewise a rating above 1504 + 1 and a third game.
  EXPECT_EQ(p.xp, 20);
  EXPECT_DOUBLE_EQ(p.rating, 1505);
  EXPECT_EQ(p.gamesPlayed, 2);
  // The folder is a local of this test and ends before the fixture's member does, so the storage
  // is closed here first.
  storage.reset();
}

// Works on the ledger alone, without a database. The sequence numbers stand for the order of the
// results.
TEST(ResultLedger, AFoldForgetsTheGainsUpToItsMarkOnly) {
  server::ResultLedger ledger;
  server::Periods now = server::Periods::at(kMonday);
  // Ann gets sequences 1 and 3, bob gets 2, so the mark used below falls between ann's two gains.
  for (int64_t seq = 1; seq <= 3; ++seq)
    ledger.addGain(seq == 2 ? "bob" : "ann", {seq, 10, 0, now.day, now.week, now.month, ""});
  EXPECT_EQ(ledger.unfoldedCount(), 3u);
  // The mark is inclusive: 1 and 2 go, 3 stays. Bob has nothing left and disappears from the list,
  // while ann remains with one gain.
  ledger.folded(2);
  ASSERT_EQ(ledger.unfolded().size(), 1u);
  EXPECT_EQ(ledger.unfoldedCount(), 1u);
  EXPECT_EQ(ledger.unfolded()[0].first, "ann");
  EXPECT_EQ(ledger.unfolded()[0].second.sequence, 3);
  ledger.folded(3);
  EXPECT_EQ(ledger.unfoldedCount(), 0u);
  // Players without gains must be gone too, not kept with empty lists.
  EXPECT_TRUE(ledger.unfolded().empty());
}

}  // namespace
}  // namespace server_test
