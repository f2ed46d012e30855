// The players' records in memory: gains as folding writes them, and the high-score tables.
#include "server/storage/PlayerTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace server {
namespace {

// Fills a PlayerTable by hand and checks its high-score tables and the adding up of gains, with
// days, weeks and months passed as plain keys. The rows built here use the XP as the rating too,
// and their order value says who came first, whatever order they are put in.
PlayerTable::Row row(const std::string& udid, int64_t order, double xp, double dailyXP, int64_t day) {
  PlayerTable::Row r;
  r.record.udid = udid;
  r.record.xp = xp;
  r.record.dailyXP = dailyXP;
  r.record.rating = xp;
  r.order = order;
  r.dayKey = day;
  return r;
}

std::vector<std::string> udids(const std::vector<PlayerRecord>& players) {
  std::vector<std::string> ids;
  for (const auto& p : players) ids.push_back(p.udid);
  return ids;
}

TEST(PlayerTable, TablesRankByValueThenByWhoCameFirst) {
  PlayerTable table;
  Periods today{100, 14, 1200};
  table.put(row("late", 4, 50, 50, 100));
  table.put(row("first", 1, 50, 50, 100));
  table.put(row("best", 3, 90, 5, 100));
  table.put(row("yesterday", 2, 70, 80, 99));  // its daily XP is of another day
  struct Case {
    RankingKind kind;
    int limit;
    std::vector<std::string> top;
    double threshold;
    int64_t above;
  };
  // A value equal to the threshold is not above it: for XP and 50, the 90 and the 70 count but the
  // two 50s do not. The limit cuts the list and not the count, as the last case shows with 3 names
  // and 4 above.
  const Case cases[] = {
      {RankingKind::XP, 10, {"best", "yesterday", "first", "late"}, 50, 2},
      {RankingKind::XP, 2, {"best", "yesterday"}, 90, 0},
      {RankingKind::DailyXP, 10, {"first", "late", "best"}, 5, 2},
      {RankingKind::Rating, 3, {"best", "yesterday", "first"}, 49.5, 4},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(udids(table.top(c.kind, c.limit, today)), c.top) << static_cast<int>(c.kind);
    EXPECT_EQ(table.above(c.kind, c.threshold, today), c.above) << static_cast<int>(c.kind);
  }
  EXPECT_EQ(table.find("yesterday", today)->dailyXP, 0);
  // Read with the key of day 99 the 80 is still there, so a lookup for another day hides the
  // stored value without clearing it.
  EXPECT_EQ(table.find("yesterday", Periods{99, 14, 1200})->dailyXP, 80);
}

TEST(PlayerTable, GainsAddUpWithinAPeriodAndStartAgainInTheNext) {
  PlayerTable table;
  table.put(row("ann", 1, 100, 40, 100));
  table.addGain("ann", {1, 10, -30, 100, 14, 1200, "CAT"});
  table.addGain("ann", {2, 5, -200, 101, 14, 1200, "GOBLIN"});
  table.addGain("ann", {3, 1, 0, 101, 14, 1200, "DOG"});
  auto ann = table.find("ann", Periods{101, 14, 1200});
  ASSERT_TRUE(ann);
  EXPECT_EQ(ann->xp, 116);
  EXPECT_EQ(ann->dailyXP, 6);    // the new day's gains only
  EXPECT_EQ(ann->weeklyXP, 16);  // the week's gains (its XP before them was of another week)
  EXPECT_EQ(ann->rating, 0);     // never below 0
  EXPECT_EQ(ann->gamesPlayed, 3);
  EXPECT_EQ(ann->longestWord, "GOBLIN");
  EXPECT_FALSE(table.update("nobody", [](PlayerRecord& p) { p.gems = 1; }));
  // The failed update did not create a record either.
  EXPECT_FALSE(table.find("nobody", Periods{}));
}

}  // namespace
}  // namespace server
