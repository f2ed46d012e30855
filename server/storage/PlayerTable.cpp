/*
 * Answers player lookups and rankings from a hash map of rows, each holding a record and the keys
 * of the periods its XP belongs to. Readers share the lock and get copies, while writers take it
 * exclusively. A new day, week or month never touches the rows: stale period XP is masked when a
 * row is read and replaced at the player's next gain.
 */
#include "server/storage/PlayerTable.h"

#include <algorithm>
#include <mutex>

namespace server {

namespace {

// Letters of a UTF-8 text, as SQLite's length() counts them.
size_t letters(const std::string& text) {
  // Counts the bytes that don't have the form 10xxxxxx, which in UTF-8 continue a letter. The two
  // bytes C3 A9 of "é" count as one.
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

}  // namespace

// Works on a copy, so a shared lock is enough and the row keeps its old XP and keys until addGain
// replaces them.
PlayerRecord PlayerTable::view(const Row& row, const Periods& now) {
  PlayerRecord p = row.record;
  if (row.dayKey != now.day) p.dailyXP = 0;
  if (row.weekKey != now.week) p.weeklyXP = 0;
  if (row.monthKey != now.month) p.monthlyXP = 0;
  return p;
}

// A stale period gives no value rather than zero, so top and above leave that player out of the
// ranking altogether.
std::optional<double> PlayerTable::value(const Row& row, RankingKind kind, const Periods& now) {
  switch (kind) {
    case RankingKind::Rating:
      return row.record.rating;
    case RankingKind::XP:
      return row.record.xp;
    case RankingKind::DailyXP:
      if (row.dayKey == now.day) return row.record.dailyXP;
      break;
    case RankingKind::WeeklyXP:
      if (row.weekKey == now.week) return row.record.weeklyXP;
      break;
    case RankingKind::MonthlyXP:
      if (row.monthKey == now.month) return row.record.monthlyXP;
      break;
  }
  return std::nullopt;
}

std::optional<PlayerRecord> PlayerTable::find(const std::string& udid, const Periods& now) const {
  std::shared_lock lock(mutex_);
  auto found = rows_.find(udid);
  if (found == rows_.end()) return std::nullopt;
  return view(found->second, now);
}

std::optional<ListedPlayer> PlayerTable::listed(const std::string& udid, const Periods& now) const {
  std::shared_lock lock(mutex_);
  auto found = rows_.find(udid);
  if (found == rows_.end()) return std::nullopt;
  const Row& row = found->second;
  // Masks the periods as view does, but on the smaller struct, which spares copying the whole
  // record.
  ListedPlayer p = ListedPlayer::of(row.record);
  if (row.dayKey != now.day) p.dailyXP = 0;
  if (row.weekKey != now.week) p.weeklyXP = 0;
  if (row.monthKey != now.month) p.monthlyXP = 0;
  return p;
}

std::vector<PlayerRecord> PlayerTable::findAll(const std::vector<std::string>& udids,
                                               const Periods& now) const {
  // These pointers lead into rows_, so the lock must be held until the records are copied out.
  std::vector<const Row*> rows;
  std::shared_lock lock(mutex_);
  for (const auto& udid : udids)
    if (auto found = rows_.find(udid); found != rows_.end()) rows.push_back(&found->second);
  std::sort(rows.begin(), rows.end(), [](const Row* a, const Row* b) { return a->order < b->order; });
  // A udid given twice yields the same pointer twice. Sorting by order has put the two side by
  // side, which unique needs.
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  std::vector<PlayerRecord> players;
  players.reserve(rows.size());
  for (const Row* row : rows) players.push_back(view(*row, now));
  return players;
}

std::optional<double> PlayerTable::rating(const std::string& udid) const {
  std::shared_lock lock(mutex_);
  auto found = rows_.find(udid);
  if (found == rows_.end()) return std::nullopt;
  return found->second.record.rating;
}

bool PlayerTable::contains(const std::string& udid) const {
  std::shared_lock lock(mutex_);
  return rows_.count(udid) > 0;
}

void PlayerTable::put(Row row) {
  std::unique_lock lock(mutex_);
  auto [at, made] = rows_.insert_or_assign(row.record.udid, std::move(row));
  // Counts only a udid that is new to the map, so storing a known player again doesn't count it
  // twice.
  if (made && !at->second.record.simulated) ++real_;
}

bool PlayerTable::update(const std::string& udid, const std::function<void(PlayerRecord&)>& change) {
  std::unique_lock lock(mutex_);
  auto found = rows_.find(udid);
  if (found == rows_.end()) return false;
  // Runs under the exclusive lock, so the callback must not call back into this table: the mutex
  // isn't recursive.
  change(found->second.record);
  return true;
}

void PlayerTable::addGain(const std::string& udid, const ResultLedger::Gain& g) {
  std::unique_lock lock(mutex_);
  auto found = rows_.find(udid);
  if (found == rows_.end()) return;
  Row& row = found->second;
  PlayerRecord& p = row.record;
  p.xp += g.xp;
  // A gain in the row's own period adds up, one in another period starts afresh. With dayKey 10
  // and dailyXP 30, a gain of 20 on day 10 gives 50, on day 11 it gives 20. The keys are
  // overwritten only after all three comparisons.
  p.dailyXP = row.dayKey == g.day ? p.dailyXP + g.xp : g.xp;
  p.weeklyXP = row.weekKey == g.week ? p.weeklyXP + g.xp : g.xp;
  p.monthlyXP = row.monthKey == g.month ? p.monthlyXP + g.xp : g.xp;
  row.dayKey = g.day;
  row.weekKey = g.week;
  row.monthKey = g.month;
  // The rating stops at zero: 5 with a change of -8 becomes 0.
  p.rating = std::max(0.0, p.rating + g.ratingChange);
  ++p.gamesPlayed;
  if (letters(g.longestWord) > letters(p.longestWord)) p.longestWord = g.longestWord;
}

std::vector<PlayerRecord> PlayerTable::top(RankingKind kind, int limit, const Periods& now) const {
  struct Ranked {
    double value;
    const Row* row;
  };
  std::vector<Ranked> ranked;
  std::shared_lock lock(mutex_);
  ranked.reserve(rows_.size());
  for (const auto& [udid, row] : rows_)
    if (auto v = value(row, kind, now)) ranked.push_back({*v, &row});
  // A negative limit becomes 0 before the cast, which would otherwise turn it into a huge count.
  const size_t count = std::min(ranked.size(), static_cast<size_t>(std::max(limit, 0)));
  // Orders only the first count entries, as the rest are never read.
  std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(count), ranked.end(),
                    [](const Ranked& a, const Ranked& b) {
                      return a.value != b.value ? a.value > b.value : a.row->order < b.row->order;
                    });
  std::vector<PlayerRecord> players;
  players.reserve(count);
  for (size_t i = 0; i < count; ++i) players.push_back(view(*ranked[i].row, now));
  return players;
}

// Equal values don't count: among 70, 50 and 40, a threshold of 50 gives 1.
int64_t PlayerTable::above(RankingKind kind, double threshold, const Periods& now) const {
  int64_t count = 0;
  std::shared_lock lock(mutex_);
  for (const auto& [udid, row] : rows_)
    if (auto v = value(row, kind, now); v && *v > threshold) ++count;
  return count;
}

int64_t PlayerTable::realPlayers() const {
  std::shared_lock lock(mutex_);
  return real_;
}

}  // namespace server
