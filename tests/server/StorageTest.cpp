// The SQLite storage under concurrent use.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>

#include "server/storage/SqliteStorage.h"
#include "tests/support/TempDir.h"

namespace server_test {
namespace {

server::NewPlayer newPlayer(const std::string& udid) {
  server::NewPlayer p;
  p.udid = udid;
  p.nick = "P" + udid;
  p.rating = 1500;
  // Exactly enough for the ten single-gem spends of the concurrent test, so one spend applied
  // twice or lost would show.
  p.gems = 10;
  return p;
}

// Built by appending: GCC 12 warns falsely about idOf(i).
std::string idOf(int i) {
  std::string id = "p";
  id += std::to_string(i);
  return id;
}

// Every submission is for game 7, so a player's second one is a duplicate. The score serves for
// both classic and rank score, which lets the test check the ranking by number.
server::Submission submissionOf(const std::string& udid, double score) {
  server::Submission s;
  s.language = "EN";
  s.gameId = 7;
  s.udid = udid;
  s.classicScore = score;
  s.rankScore = score;
  s.xp = 5;
  return s;
}

TEST(Storage, ConcurrentWritesAreEachAppliedOnce) {
  testing_support::TempDir dir;
  auto storage = server::SqliteStorage::open(dir.file("db.sqlite"));
  ASSERT_TRUE(storage);
  constexpr int kThreads = 16;
  for (int i = 0; i < kThreads; ++i) ASSERT_TRUE(storage->createPlayer(newPlayer(idOf(i))));
  std::atomic<int> accepted{0}, duplicates{0};
  std::vector<std::thread> threads;
  server::Periods now = server::Periods::at(1000);
  // Shared by all threads by reference, and only passed on, never changed after they start.
  server::ValuableChange spendOne;
  spendOne.gemChange = -1;
  // The index is captured by value, because the loop changes it while earlier threads are still
  // running.
  for (int i = 0; i < kThreads; ++i)
    threads.emplace_back([&, i] {
      // Every player submits twice and spends one gem ten times, all at once.
      for (int round = 0; round < 2; ++round) {
        auto outcome = storage->recordSubmission(submissionOf(idOf(i), i), {5, 0}, now);
        if (outcome == server::SubmitOutcome::Accepted) accepted++;
        if (outcome == server::SubmitOutcome::Duplicate) duplicates++;
      }
      for (int k = 0; k < 10; ++k) storage->applyValuables(idOf(i), spendOne);
    });
  for (auto& t : threads) t.join();
  // For each of the 16 players one of the two submissions wins and the other is a duplicate, in
  // whatever order the threads run.
  EXPECT_EQ(accepted.load(), kThreads);
  EXPECT_EQ(duplicates.load(), kThreads);
  double ratings = 0;
  auto scores = storage->rankScores("EN", 7, 1, &ratings);
  EXPECT_EQ(scores.size(), static_cast<size_t>(kThreads));
  // The scores are 0 to 15, so 10 to 15 lie above 9.5: six of them.
  EXPECT_EQ(std::count_if(scores.begin(), scores.end(), [](double s) { return s > 9.5; }), 6);
  // The submitted rating gain is 0, so the sum stays at 16 times 1500, or 24000.
  EXPECT_DOUBLE_EQ(ratings, 1500.0 * kThreads);
  auto player = storage->findPlayer("p3", now);
  ASSERT_TRUE(player);
  // 10 gems less ten spends of one.
  EXPECT_EQ(player->gems, 0);
  // One gain of 5; a counted duplicate would make it 10.
  EXPECT_DOUBLE_EQ(player->xp, 5);
  EXPECT_EQ(player->gamesPlayed, 1);
  // The balance never goes below zero.
  auto overdraft = storage->applyValuables("p3", spendOne);
  EXPECT_EQ(overdraft.outcome, server::ValuableOutcome::Overdraft);
  EXPECT_EQ(overdraft.gems, 0);
}

TEST(Storage, AcknowledgedWritesSurviveReopening) {
  testing_support::TempDir dir;
  {
    auto storage = server::SqliteStorage::open(dir.file("db.sqlite"));
    ASSERT_TRUE(storage->createPlayer(newPlayer("ann")));
    ASSERT_EQ(storage->recordSubmission(submissionOf("ann", 3), {5, 2.5}, server::Periods::at(0)),
              server::SubmitOutcome::Accepted);
    ASSERT_TRUE(storage->storeBoard("EN", 7, {"ABCDEFGHIJKLMNOP", "[]"}));
    // A game's board is stored once. The second is refused, and the letters read after reopening
    // are still the first ones.
    EXPECT_FALSE(storage->storeBoard("EN", 7, {"PONMLKJIHGFEDCBA", "[]"}));
  }
  // The first storage ended with the block above, so everything read from here on comes from the
  // file.
  auto storage = server::SqliteStorage::open(dir.file("db.sqlite"));
  auto player = storage->findPlayer("ann", server::Periods::at(0));
  ASSERT_TRUE(player);
  // 1500 plus the gain of 2.5.
  EXPECT_DOUBLE_EQ(player->rating, 1502.5);
  EXPECT_TRUE(storage->findSubmission("EN", 7, "ann"));
  EXPECT_EQ(storage->findBoard("EN", 7)->letters, "ABCDEFGHIJKLMNOP");
}

TEST(Storage, AnUnopenableFileIsReported) {
  // The parent folder does not exist, so SQLite cannot create the file, and open() answers with a
  // null pointer.
  EXPECT_EQ(server::SqliteStorage::open("/nonexistent-folder/x/db.sqlite"), nullptr);
}

}  // namespace
}  // namespace server_test
