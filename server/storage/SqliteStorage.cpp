/*
 * Keeps players, match results and boards in one SQLite file, with the players and the rosters of
 * games also held in memory. Changes are closures that write() queues for a single writer thread,
 * which commits a whole batch at once; memory is changed by the afterCommit effects, after the
 * commit and before the waiting callers are released. A match result is only appended, together
 * with its gains, and foldInto adds those gains to the player rows later, so between folds memory
 * is ahead of the players table. start() must load the players and then replay the unfolded gains
 * before the writer thread runs. Reads that need the file borrow a connection from a small pool
 * through reader().
 */
#include "server/storage/SqliteStorage.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdio>
#include <mutex>

namespace server {

namespace {

// Results are appended in arrival order and never looked up by a random key while they are
// recorded: the index by game grows at its end, the duplicate check is the roster held in
// memory (loaded from this table), and each row carries the gains it makes, which are added
// to the players' records later in bulk ("folded"; counters_folded marks how far).
#define SUBMISSIONS_TABLE                                                                                 \
  "CREATE TABLE IF NOT EXISTS submissions("                                                               \
  " seq INTEGER PRIMARY KEY,"                                                                             \
  " language TEXT NOT NULL,"                                                                              \
  " game_id INTEGER NOT NULL,"                                                                            \
  " udid TEXT NOT NULL REFERENCES players(udid),"                                                         \
  " mode INTEGER NOT NULL,"                                                                               \
  " classic REAL NOT NULL, rational REAL NOT NULL, idealist REAL NOT NULL, survival INTEGER NOT NULL,"    \
  " xp INTEGER NOT NULL, gem_used INTEGER NOT NULL,"                                                      \
  " cds TEXT NOT NULL, longest_word TEXT NOT NULL, ssid TEXT NOT NULL,"                                   \
  " rank_score REAL NOT NULL,"                                                                            \
  " rating_before REAL NOT NULL DEFAULT 0,"                                                               \
  " settled INTEGER NOT NULL DEFAULT 0, gem_earned INTEGER NOT NULL DEFAULT 0,"                           \
  " star_earned INTEGER NOT NULL DEFAULT 0,"                                                              \
  " xp_gain INTEGER NOT NULL DEFAULT 0, rating_change REAL NOT NULL DEFAULT 0,"                           \
  " day_key INTEGER NOT NULL DEFAULT 0, week_key INTEGER NOT NULL DEFAULT 0, month_key INTEGER NOT NULL " \
  "DEFAULT 0);"

// Each period total is paired with a key naming the period it belongs to, and counts only while
// that key is the current one. The UNIQUE nick_key is what finally decides who owns a nick, and
// the CHECKs make a statement fail rather than store a negative balance. Inventory, score card and
// friends are JSON texts. The script runs at every start, so each statement must be harmless on a
// file that already has the tables.
const char* const kPlayersSchema = R"(
CREATE TABLE IF NOT EXISTS players(
  udid TEXT PRIMARY KEY,
  nick TEXT NOT NULL,
  nick_key TEXT NOT NULL UNIQUE,
  gcid TEXT NOT NULL DEFAULT '',
  nudid TEXT NOT NULL DEFAULT '',
  agent TEXT NOT NULL DEFAULT '',
  version TEXT NOT NULL DEFAULT '',
  registered TEXT NOT NULL DEFAULT '',
  simulated INTEGER NOT NULL DEFAULT 0,
  xp REAL NOT NULL DEFAULT 0,
  daily_xp REAL NOT NULL DEFAULT 0, day_key INTEGER NOT NULL DEFAULT 0,
  weekly_xp REAL NOT NULL DEFAULT 0, week_key INTEGER NOT NULL DEFAULT 0,
  monthly_xp REAL NOT NULL DEFAULT 0, month_key INTEGER NOT NULL DEFAULT 0,
  rating REAL NOT NULL DEFAULT 0,
  gems INTEGER NOT NULL DEFAULT 0 CHECK(gems >= 0),
  stars INTEGER NOT NULL DEFAULT 0 CHECK(stars >= 0),
  avatar INTEGER NOT NULL DEFAULT 0,
  award_level INTEGER NOT NULL DEFAULT 1,
  cup INTEGER NOT NULL DEFAULT 0,
  user_status INTEGER NOT NULL DEFAULT 0,
  games_played INTEGER NOT NULL DEFAULT 0,
  single_games_played INTEGER NOT NULL DEFAULT 0,
  inventory TEXT NOT NULL DEFAULT '{}',
  score_card TEXT NOT NULL DEFAULT '{}',
  friends TEXT NOT NULL DEFAULT '[]',
  longest_word TEXT NOT NULL DEFAULT '');
-- Rating and XP change with every accepted result: an index on either would cost every
-- submission two more random page writes. The high-score tables scan the table instead.
DROP INDEX IF EXISTS players_by_rating;
DROP INDEX IF EXISTS players_by_xp;
)";

// Runs at every start. CHECK(id = 1) limits counters_folded to one row, and INSERT OR IGNORE
// leaves an existing mark alone; resetting it to 0 would add every old gain to the players a
// second time. The index by game is not unique, so the database itself does not refuse a second
// result of a player: recordSubmission has to. The key of boards allows one board per language and
// window.
const char* const kSchema = SUBMISSIONS_TABLE R"(
CREATE INDEX IF NOT EXISTS submissions_by_game ON submissions(language, game_id);
CREATE TABLE IF NOT EXISTS counters_folded(id INTEGER PRIMARY KEY CHECK(id = 1), seq INTEGER NOT NULL);
INSERT OR IGNORE INTO counters_folded VALUES(1, 0);
CREATE TABLE IF NOT EXISTS boards(
  language TEXT NOT NULL,
  window INTEGER NOT NULL,
  letters TEXT NOT NULL,
  words TEXT NOT NULL,
  PRIMARY KEY(language, window));
)";

// Before results were appended, each was unique by game and player and its gains went
// straight into the players' records: such rows are all folded already.
const char* const kMigrateUniqueSubmissions =
    "ALTER TABLE submissions RENAME TO submissions_unique;" SUBMISSIONS_TABLE
    "INSERT INTO submissions(seq, language, game_id, udid, mode, classic, rational, idealist, survival, xp,"
    " gem_used, cds, longest_word, ssid, rank_score, rating_before, settled, gem_earned, star_earned)"
    " SELECT seq, language, game_id, udid, mode, classic, rational, idealist, survival, xp, gem_used, cds,"
    " longest_word, ssid, rank_score, rating_before, settled, gem_earned, star_earned FROM "
    "submissions_unique;"
    "DROP TABLE submissions_unique;"
    "CREATE TABLE IF NOT EXISTS counters_folded(id INTEGER PRIMARY KEY CHECK(id = 1), seq INTEGER NOT NULL);"
    "INSERT OR REPLACE INTO counters_folded VALUES(1, (SELECT IFNULL(MAX(seq), 0) FROM submissions));";

// Columns added to the players table after its first layout; a data file without them gets
// them at start.
struct AddedColumn {
  // Compared as plain text with the names SQLite reports for the table, so it must be spelled
  // exactly as the column is.
  const char* name;
  // SQLite refuses to add a NOT NULL column without a default that is not null, so each definition
  // needs one; the rows already there take that value.
  const char* definition;
};
// A column added here must also go into PLAYER_COLUMNS, readPlayer and kRecordColumns to reach the
// record. The defaults of -1 mean "none yet": game 0 and window 0 are valid numbers, and with a
// default of 0 the first claim or training of window 0 would be taken for a repeat.
constexpr AddedColumn kAddedPlayerColumns[] = {
    {"rate_rewarded", "INTEGER NOT NULL DEFAULT 0"},      {"free_nick_given", "INTEGER NOT NULL DEFAULT 0"},
    {"advert_day", "INTEGER NOT NULL DEFAULT 0"},         {"adverts", "INTEGER NOT NULL DEFAULT 0"},
    {"match_end_claimed", "INTEGER NOT NULL DEFAULT -1"}, {"training_window", "INTEGER NOT NULL DEFAULT -1"},
    {"training_gem_used", "INTEGER NOT NULL DEFAULT 0"},
};

// A player's row as stored, followed by its number and period keys.
#define PLAYER_COLUMNS                                                                                    \
  "p.udid, p.nick, p.gcid, p.nudid, p.agent, p.version, p.registered, p.simulated, p.xp, p.daily_xp, "    \
  "p.weekly_xp, p.monthly_xp, p.rating, p.gems, p.stars, p.avatar, p.award_level, p.cup, p.user_status, " \
  "p.games_played, p.single_games_played, p.inventory, p.score_card, p.friends, p.longest_word, "         \
  "p.rate_rewarded, p.free_nick_given, p.advert_day, p.adverts, p.match_end_claimed, "                    \
  "p.training_window, p.training_gem_used, p.rowid, p.day_key, p.week_key, p.month_key"
// Number of columns readPlayer consumes from PLAYER_COLUMNS, counted from 0 to 31. The rowid
// therefore sits at index 32 and the day, week and month keys at 33 to 35, where loadPlayers reads
// them. A column inserted among the first 32 needs this raised by one.
constexpr int kRecordColumns = 32;

// The order is a contract with readSubmission, which reads by position; a query using this must
// name the table "s".
#define SUBMISSION_COLUMNS                                                                                   \
  "s.language, s.game_id, s.udid, s.mode, s.classic, s.rational, s.idealist, s.survival, s.xp, s.gem_used, " \
  "s.cds, s.longest_word, s.ssid, s.rank_score, s.seq, s.settled, s.gem_earned, s.star_earned"

// Text that does not parse or is not an array gives an empty list, and items that are not strings
// are skipped, so a damaged value costs the list but never stops the players from loading.
std::vector<std::string> parseIdList(const std::string& json) {
  std::vector<std::string> ids;
  rapidjson::Document document;
  document.Parse(json.c_str(), json.size());
  if (document.HasParseError() || !document.IsArray()) return ids;
  for (const auto& item : document.GetArray())
    if (item.IsString()) ids.emplace_back(item.GetString(), item.GetStringLength());
  return ids;
}

// Writes the form parseIdList reads. The length is passed along with each id, so the writer does
// not depend on a terminating zero.
std::string idListJson(const std::vector<std::string>& ids) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartArray();
  for (const auto& id : ids) writer.String(id.c_str(), static_cast<rapidjson::SizeType>(id.size()));
  writer.EndArray();
  return {buffer.GetString(), buffer.GetSize()};
}

// The stored inventory with the change's counter set; none when the counter no longer holds
// the value the change was worked out from.
std::optional<std::string> withCounter(const std::string& stored, const ValuableChange& change) {
  // An inventory that is not a JSON object is replaced by an empty one, so the counter then starts
  // from its default.
  rapidjson::Document inventory;
  inventory.Parse(stored.c_str(), stored.size());
  if (inventory.HasParseError() || !inventory.IsObject()) inventory.SetObject();
  auto& allocator = inventory.GetAllocator();
  auto member = inventory.FindMember(change.counter.c_str());
  bool present = member != inventory.MemberEnd();
  // A counter that is missing or not a number counts as its default. With a default of 3 and a
  // change from 3 to 2, a stored "{}" passes the check below and gets the counter with the value
  // 2.
  double value = present && member->value.IsNumber() ? member->value.GetDouble() : change.counterDefault;
  // Compare and set: the caller worked out counterTo from a value read earlier. If another change
  // got in between, writing it would wipe that change out, so nothing is returned and
  // applyValuables answers Changed.
  if (value != change.counterFrom) return std::nullopt;
  if (present)
    member->value.SetDouble(change.counterTo);
  else
    inventory.AddMember(rapidjson::Value(change.counter.c_str(), allocator),
                        rapidjson::Value(change.counterTo), allocator);
  // The whole object is written out again, so the other members of the inventory are kept as they
  // were.
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  inventory.Accept(writer);
  return std::string(buffer.GetString(), buffer.GetSize());
}

// Reads by position: the lines must follow the order of PLAYER_COLUMNS exactly, one column each,
// since c moves on with every read. Swapping two lines of the same kind would compile and silently
// mix up the fields.
PlayerRecord readPlayer(const SqliteStatement& row, int first) {
  PlayerRecord p;
  int c = first;
  p.udid = row.text(c++);
  p.nick = row.text(c++);
  p.gcid = row.text(c++);
  p.nudid = row.text(c++);
  p.agent = row.text(c++);
  p.version = row.text(c++);
  p.registered = row.text(c++);
  p.simulated = row.integer(c++) != 0;
  p.xp = row.real(c++);
  p.dailyXP = row.real(c++);
  p.weeklyXP = row.real(c++);
  p.monthlyXP = row.real(c++);
  p.rating = row.real(c++);
  p.gems = row.integer(c++);
  p.stars = row.integer(c++);
  p.avatar = static_cast<int>(row.integer(c++));
  p.awardLevel = static_cast<int>(row.integer(c++));
  p.cup = static_cast<int>(row.integer(c++));
  p.userStatus = static_cast<int>(row.integer(c++));
  p.gamesPlayed = row.integer(c++);
  p.singleGamesPlayed = row.integer(c++);
  p.inventory = row.text(c++);
  p.scoreCard = row.text(c++);
  p.friends = parseIdList(row.text(c++));
  p.longestWord = row.text(c++);
  p.rateRewarded = row.integer(c++) != 0;
  p.freeNickChangeGiven = row.integer(c++) != 0;
  p.advertDay = row.integer(c++);
  p.advertsThatDay = static_cast<int>(row.integer(c++));
  p.matchEndClaimed = row.integer(c++);
  p.trainingWindow = row.integer(c++);
  p.trainingGemUsed = static_cast<int>(row.integer(c++));
  return p;
}

// Same contract as readPlayer, with SUBMISSION_COLUMNS: 18 columns, read strictly in order from
// first.
Submission readSubmission(const SqliteStatement& row, int first) {
  Submission s;
  int c = first;
  s.language = row.text(c++);
  s.gameId = row.integer(c++);
  s.udid = row.text(c++);
  s.mode = static_cast<int>(row.integer(c++));
  s.classicScore = row.real(c++);
  s.rationalScore = row.real(c++);
  s.idealistScore = row.real(c++);
  s.survivalScore = static_cast<int>(row.integer(c++));
  s.xp = static_cast<int>(row.integer(c++));
  s.gemUsed = static_cast<int>(row.integer(c++));
  s.cds = row.text(c++);
  s.longestWord = row.text(c++);
  s.ssid = row.text(c++);
  s.rankScore = row.real(c++);
  s.sequence = row.integer(c++);
  s.settled = row.integer(c++) != 0;
  s.gemEarned = static_cast<int>(row.integer(c++));
  s.starEarned = static_cast<int>(row.integer(c++));
  return s;
}

}  // namespace

std::unique_ptr<SqliteStorage> SqliteStorage::open(const std::string& path) {
  // Memory statistics take one process-wide lock on every allocation, which serialises all
  // connections; nothing here reads them. Must be set before SQLite initialises.
  static std::once_flag configured;
  // The configuration is process-wide, so it is done once however many storages are opened;
  // call_once also makes a second thread wait until the first has finished it.
  std::call_once(configured, [] { sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0); });
  // A storage whose start fails is destroyed here. Its writer thread was never started then, which
  // the destructor allows for by checking joinable().
  std::unique_ptr<SqliteStorage> storage(new SqliteStorage(path));
  if (!storage->start()) return nullptr;
  return storage;
}

SqliteStorage::SqliteStorage(std::string path) : path_(std::move(path)) {}

// The order matters. The players table must exist before columns are added to it, and the columns
// before loadPlayers names them. migrate must come before kSchema, whose CREATE TABLE IF NOT
// EXISTS would leave a submissions table of the earlier layout as it is. The gains come last, on
// top of loaded players. The first step that fails ends the start.
bool SqliteStorage::start() {
  if (!writer_.open(path_, true)) return false;
  // FULL makes every commit reach the disk before its callers are answered; group commit
  // keeps that affordable. Checkpoints copy each page once however often it changed since the
  // last one: a longer log between them saves copies (4000 pages stay within one block of the
  // log's index).
  if (!writer_.execute("PRAGMA journal_mode = WAL") || !writer_.execute("PRAGMA synchronous = FULL") ||
      !writer_.execute("PRAGMA wal_autocheckpoint = 4000") ||
      !writer_.execute("PRAGMA cache_size = -65536") || !writer_.execute("PRAGMA temp_store = MEMORY") ||
      !writer_.execute(kPlayersSchema) || !addPlayerColumns() || !migrate() || !writer_.execute(kSchema) ||
      !loadPlayers() || !recoverUnfolded())
    return false;
  // Started last, because until here this thread uses writer_ and a connection serves one thread
  // at a time. From now on only the writer thread may touch it.
  writerThread_ = std::thread([this] { writerLoop(); });
  return true;
}

// Asks the table itself which columns it has and adds the ones not found. Each ALTER commits on
// its own, so a start that is cut short leaves some columns added and the next start goes on with
// the rest.
bool SqliteStorage::addPlayerColumns() {
  std::vector<std::string> present;
  {
    // The inner block ends the statement before the table is altered. next() also returns false on
    // an error, so lastCode must be SQLITE_DONE to tell a complete list from a broken one; a short
    // list would lead to adding columns that exist.
    auto q = writer_.prepare("SELECT name FROM pragma_table_info('players')");
    while (q.next()) present.push_back(q.text(0));
    if (q.lastCode() != SQLITE_DONE) return false;
  }
  // The ALTER text is built at run time and goes through execute, not prepare: the statement cache
  // keeps the pointer to its SQL, which must outlive the connection.
  for (const auto& column : kAddedPlayerColumns) {
    if (std::find(present.begin(), present.end(), column.name) != present.end()) continue;
    // Names and definitions are fixed texts of this program.
    if (!writer_.execute(
            (std::string("ALTER TABLE players ADD COLUMN ") + column.name + " " + column.definition).c_str()))
      return false;
  }
  return true;
}

// Recognises the earlier layout by the constraint text in the table's stored CREATE statement. A
// new file has no such table, the text stays empty and there is nothing to do. After the move the
// constraint is gone from the stored text, so later starts skip this.
bool SqliteStorage::migrate() {
  std::string layout;
  {
    // The statement stops on its first row and is still open then. The block resets it before the
    // migration, as SQLite will not drop a table while a read is in progress on the connection.
    auto q = writer_.prepare("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = 'submissions'");
    if (q.next()) layout = q.text(0);
  }
  if (layout.find("UNIQUE(language, game_id, udid)") == std::string::npos) return true;
  // Copying, dropping and setting the fold mark must succeed together. With the rows moved but the
  // mark not set, the next start would find the mark at 0 and treat every old result as unfolded.
  if (!writer_.execute("BEGIN IMMEDIATE")) return false;
  if (writer_.execute(kMigrateUniqueSubmissions) && writer_.execute("COMMIT")) return true;
  // Puts the earlier table back. The start then fails, and the file is left as it was for another
  // try.
  writer_.execute("ROLLBACK");
  return false;
}

// Brings the whole players table into memory, where findPlayer and the high scores look. The rows
// are as of the last fold, so recoverUnfolded has to follow.
bool SqliteStorage::loadPlayers() {
  auto q = writer_.prepare("SELECT " PLAYER_COLUMNS " FROM players p");
  while (q.next()) {
    PlayerTable::Row row;
    row.record = readPlayer(q, 0);
    // The rowid stands for the order of creation; createPlayer fills the same field from the rowid
    // of its insert.
    row.order = q.integer(kRecordColumns);
    row.dayKey = q.integer(kRecordColumns + 1);
    row.weekKey = q.integer(kRecordColumns + 2);
    row.monthKey = q.integer(kRecordColumns + 3);
    players_.put(std::move(row));
  }
  // Ending on an error would leave part of the players missing from memory, so anything but a
  // finished scan fails the start.
  return q.lastCode() == SQLITE_DONE;
}

// Rebuilds the gains that were recorded but not folded before the last stop. The results carry
// their gains, so nothing is lost if the process ended between a commit and the next fold. With
// the mark at 120 and results up to 125, the gains of 121 to 125 are read again.
bool SqliteStorage::recoverUnfolded() {
  // In rising seq order, because foldInto skips by sequence and because the rating stops at 0,
  // which makes the order of gains matter.
  auto q = writer_.prepare(
      "SELECT seq, udid, xp_gain, rating_change, day_key, week_key, month_key, longest_word FROM submissions"
      " WHERE seq > (SELECT seq FROM counters_folded WHERE id = 1) ORDER BY seq");
  while (q.next()) {
    // The columns are not taken in a row: column 1 is the player's udid, which is no part of the
    // gain and is passed beside it.
    ResultLedger::Gain gain{
        q.integer(0), static_cast<int>(q.integer(2)), q.real(3), q.integer(4), q.integer(5), q.integer(6),
        q.text(7)};
    // The rows hold the players as of the last fold: the gains after it come on top.
    players_.addGain(q.text(1), gain);
    // The ledger needs the gain as well, since the player rows in the file still lack it. It is
    // moved only here, after the player table has used it.
    ledger_.addGain(q.text(1), std::move(gain));
  }
  return q.lastCode() == SQLITE_DONE;
}

// The writer finishes everything queued before it returns, so no caller is left waiting. Gains not
// yet folded stay in the submissions table, and the next start picks them up.
SqliteStorage::~SqliteStorage() {
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    stopping_ = true;
  }
  queueReady_.notify_all();
  if (writerThread_.joinable()) writerThread_.join();
}

// Runs apply on the writer thread and blocks until its transaction has ended; true means
// committed. apply may run twice, first in a batch that is undone and then alone, so whatever it
// sets outside the database must be set afresh on each run. It must not call write() itself: the
// writer would wait for itself.
bool SqliteStorage::write(std::function<bool(SqliteConnection&)> apply) {
  // The task lives on this stack frame and the queue holds only its address. That works because
  // the function does not return before the writer has set the result, and for the same reason the
  // closures may capture the caller's arguments by reference.
  WriteTask task{std::move(apply), {}};
  auto done = task.done.get_future();
  {
    std::lock_guard<std::mutex> lock(queueMutex_);
    // Once stopping is set the writer may already have left its loop, and a task queued after that
    // would never be answered.
    if (stopping_) return false;
    queue_.push_back(&task);
  }
  queueReady_.notify_one();
  return done.get();
}

// Takes no lock: it may be called only from inside a transaction body, on the writer thread. The
// effects run in the order added, and are dropped if the transaction is undone.
void SqliteStorage::afterCommit(std::function<void()> effect) { afterCommit_.push_back(std::move(effect)); }

// Runs body between BEGIN and COMMIT. Effects run only after COMMIT has succeeded, so memory never
// shows a change the file does not hold. When body returns false or COMMIT fails, everything is
// rolled back.
bool SqliteStorage::transaction(const std::function<bool()>& body) {
  // All three belong to one transaction. After an undone batch the submitters in particular must
  // go: when its tasks are run again one by one, a result would otherwise find itself in the list
  // and be called a duplicate.
  afterCommit_.clear();
  batchSubmitters_.clear();
  foldedInTransaction_ = 0;
  // IMMEDIATE takes the write lock at once, so a lock that cannot be had shows up here and not
  // halfway through the tasks.
  if (!writer_.prepare("BEGIN IMMEDIATE").run()) return false;
  if (body() && writer_.prepare("COMMIT").run()) {
    for (auto& effect : afterCommit_) effect();
    afterCommit_.clear();
    return true;
  }
  writer_.prepare("ROLLBACK").run();
  afterCommit_.clear();
  return false;
}

// Adds the gains of the ledger to the player rows and moves the mark on, within the caller's
// transaction. Rows and mark are committed together, so a gain is never counted twice or skipped
// after a crash. It can be called more than once in a transaction.
bool SqliteStorage::foldInto(SqliteConnection& db) {
  int64_t through = foldedInTransaction_;
  for (const auto& [udid, gain] : ledger_.unfolded()) {
    // The ledger still lists gains folded earlier in this transaction, as it is told only after
    // the commit. Without this check a batch that folds at its start and again in lowerRating
    // would add them twice.
    if (gain.sequence <= through) continue;
    // SQLite works out every right-hand side from the old row, so setting day_key does not disturb
    // the CASE beside it. With daily_xp 40 and day_key 7, a gain of 10 on day 7 gives 50; on day 8
    // it gives 10 and day_key 8. A longest word of equal length does not replace the stored one.
    auto update = db.prepare(
        "UPDATE players SET xp = xp + :gain,"
        " daily_xp = CASE WHEN day_key = :day THEN daily_xp + :gain ELSE :gain END, day_key = :day,"
        " weekly_xp = CASE WHEN week_key = :week THEN weekly_xp + :gain ELSE :gain END, week_key = :week,"
        " monthly_xp = CASE WHEN month_key = :month THEN monthly_xp + :gain ELSE :gain END, month_key = "
        ":month,"
        " rating = MAX(0, rating + :ratingChange), games_played = games_played + 1,"
        " longest_word = CASE WHEN length(:longest) > length(longest_word) THEN :longest ELSE longest_word "
        "END"
        " WHERE udid = :udid");
    update.bind(":gain", static_cast<int64_t>(gain.xp))
        .bind(":day", gain.day)
        .bind(":week", gain.week)
        .bind(":month", gain.month)
        .bind(":ratingChange", gain.ratingChange)
        .bind(":longest", gain.longestWord)
        .bind(":udid", udid);
    if (!update.run()) return false;
    // Gains are applied one by one in the order they were earned. From a rating of 5, a change of
    // -8 and then +3 gives 3, while their sum applied at once would give 0.
    through = gain.sequence;
  }
  // Nothing new was folded, so the mark is not written again.
  if (through == foldedInTransaction_) return true;
  auto mark = db.prepare("UPDATE counters_folded SET seq = :seq WHERE id = 1");
  mark.bind(":seq", through);
  if (!mark.run()) return false;
  foldedInTransaction_ = through;
  // Told only after the commit: if the transaction is undone, the rows lack these gains and the
  // ledger must still have them for the next fold.
  afterCommit([this, through] { ledger_.folded(through); });
  return true;
}

void SqliteStorage::writerLoop() {
  std::unique_lock<std::mutex> lock(queueMutex_);
  for (;;) {
    // The gains are folded into the players' records when the writer has nothing else to do,
    // or together with the next batch once many have gathered.
    bool work = queueReady_.wait_for(lock, kFoldWhenIdle, [this] { return stopping_ || !queue_.empty(); });
    // The wait ran out with nothing queued. A fold that fails here changes nothing and is tried
    // again after the next idle wait. The queue is unlocked meanwhile, so callers can add tasks
    // during the fold.
    if (!work) {
      if (ledger_.unfoldedCount() == 0) continue;
      lock.unlock();
      transaction([this] { return foldInto(writer_); });
      lock.lock();
      continue;
    }
    // Checked only here, so stopping does not end the loop while tasks are queued; they are
    // carried out first.
    if (queue_.empty()) return;  // stopping with nothing left
    std::vector<WriteTask*> batch;
    // Takes all that has gathered while the previous batch was being committed: the busier the
    // storage, the more tasks share one disk flush.
    batch.swap(queue_);
    lock.unlock();

    // The whole batch is one transaction. A task that fails undoes the batch, which is then
    // run again one task per transaction so that only the failing one is lost.
    const bool fold = ledger_.unfoldedCount() >= kFoldLimit;
    std::vector<bool> applied(batch.size(), false);
    // The tasks run in arrival order and each sees the database changes of those before it. Their
    // effects on memory all wait for the commit, so a task does not see in memory what an earlier
    // one of its batch did.
    bool committed = transaction([&] {
      if (fold && !foldInto(writer_)) return false;
      for (size_t i = 0; i < batch.size(); ++i)
        if (!(applied[i] = batch[i]->apply(writer_))) return false;
      return true;
    });
    // Reached also when every task succeeded but the COMMIT failed, so each result is set anew
    // here. The fold is left out of these runs; its gains stay in the ledger for a later one.
    if (!committed)
      for (size_t i = 0; i < batch.size(); ++i)
        applied[i] = transaction([&] { return batch[i]->apply(writer_); });
    // Callers are released only after the commit and its effects, so each finds its own change in
    // memory. A task must not be touched after its result is set, because its owner may return and
    // destroy it.
    for (size_t i = 0; i < batch.size(); ++i) batch[i]->done.set_value(applied[i]);

    lock.lock();
  }
}

// Hands the connection back for the next reader. The count is lowered only when there is no
// connection, since readersOpen_ counts those lying in the pool as well as those on loan.
SqliteStorage::Lease::~Lease() {
  {
    std::lock_guard<std::mutex> lock(owner_.readersMutex_);
    if (connection_)
      owner_.readers_.push_back(std::move(connection_));
    else
      --owner_.readersOpen_;  // it could not be opened: another may be tried
  }
  // Whichever way it ended, one waiter can go on: it finds a connection in the pool or a free
  // place to open one.
  owner_.readerReturned_.notify_one();
}

// Lends a connection until the Lease is destroyed and waits while all of them are on loan. The
// Lease may be empty if opening failed, so callers test it first. A thread that holds one should
// not ask for a second: if every holder did so, all would wait for each other.
SqliteStorage::Lease SqliteStorage::reader() {
  {
    // A few connections serve every worker: a read is short, and each connection keeps a page
    // cache of its own, so one per worker would hold many copies of the same pages.
    std::unique_lock<std::mutex> lock(readersMutex_);
    readerReturned_.wait(lock, [this] { return !readers_.empty() || readersOpen_ < kReaders; });
    if (!readers_.empty()) {
      auto connection = std::move(readers_.back());
      readers_.pop_back();
      return Lease(*this, std::move(connection));
    }
    // The place is reserved under the lock but the file is opened after it is released, so a slow
    // open does not hold up others, and still no more than kReaders are opened.
    ++readersOpen_;
  }
  // Opened without the right to create the file, which the writer has already made. A negative
  // cache_size is in KiB: 2 MiB here, against 64 MiB for the writer.
  auto connection = std::make_unique<SqliteConnection>();
  if (!connection->open(path_, false) || !connection->execute("PRAGMA cache_size = -2048"))
    return Lease(*this, nullptr);
  return Lease(*this, std::move(connection));
}

// ---- players ----

std::optional<PlayerRecord> SqliteStorage::findPlayer(const std::string& udid, const Periods& now) {
  // Answered from memory, which already includes gains not yet folded into the file.
  return players_.find(udid, now);
}

std::vector<PlayerRecord> SqliteStorage::findPlayers(const std::vector<std::string>& udids,
                                                     const Periods& now) {
  return players_.findAll(udids, now);
}

// Creating a player who exists succeeds and changes nothing, so the call can be repeated. The
// nicks are tried against the UNIQUE nick_key on the writer thread, so no other creation can take
// one between the check and the insert.
bool SqliteStorage::createPlayer(const NewPlayer& player) {
  return write([&](SqliteConnection& db) {
    auto exists = db.prepare("SELECT 1 FROM players WHERE udid = :udid");
    exists.bind(":udid", player.udid);
    if (exists.next()) return true;
    if (exists.lastCode() != SQLITE_DONE) return false;
    // The suggested nick may be taken (ids sharing their first letters suggest the same one):
    // then "PLAYER" and the number the row gets, which only a nick chosen since can hold, and
    // after such a one the numbers after it. Each try is a new number, so some try succeeds.
    auto next = db.prepare("SELECT IFNULL(MAX(rowid), 0) + 1 FROM players");
    if (!next.next()) return false;
    // With 41 as the highest rowid the number is 42: attempt 0 uses the suggested nick, attempt 1
    // "PLAYER42", attempt 2 "PLAYER43".
    const int64_t number = next.integer(0);
    for (int64_t attempt = 0;; ++attempt) {
      std::string nick = attempt == 0 ? player.nick : "PLAYER" + std::to_string(number + attempt - 1);
      auto insert = db.prepare(
          "INSERT OR IGNORE INTO players(udid, nick, nick_key, gcid, nudid, agent, version, registered, "
          "simulated,"
          " rating, gems, stars, inventory) VALUES(:udid, :nick, :key, :gcid, :nudid, :agent, :version,"
          " :registered, :simulated, :rating, :gems, :stars, :inventory)");
      insert.bind(":udid", player.udid)
          .bind(":nick", nick)
          .bind(":key", nick)
          .bind(":gcid", player.gcid)
          .bind(":nudid", player.nudid)
          .bind(":agent", player.agent)
          .bind(":version", player.version)
          .bind(":registered", player.registered)
          .bind(":simulated", player.simulated ? 1 : 0)
          .bind(":rating", player.rating)
          .bind(":gems", player.gems)
          .bind(":stars", player.stars)
          .bind(":inventory", player.inventory);
      // A nick that is taken is no error here: OR IGNORE skips the row, run() succeeds and
      // changes() is 0. False means the statement itself failed.
      if (!insert.run()) return false;
      if (db.changes() > 0) {
        PlayerTable::Row row;
        // Read before another insert on this connection replaces it.
        row.order = sqlite3_last_insert_rowid(db.handle());
        PlayerRecord& r = row.record;
        r.udid = player.udid;
        r.nick = nick;
        r.gcid = player.gcid;
        r.nudid = player.nudid;
        r.agent = player.agent;
        r.version = player.version;
        r.registered = player.registered;
        r.simulated = player.simulated;
        r.rating = player.rating;
        r.gems = player.gems;
        r.stars = player.stars;
        r.inventory = player.inventory;
        // The row is moved into the effect because it is local to this closure, which has returned
        // by the time the effect runs.
        afterCommit([this, row = std::move(row)]() mutable { players_.put(std::move(row)); });
        return true;
      }
      // Ignored for another reason than the nick (a value out of range): no try would do.
      auto taken = db.prepare("SELECT 1 FROM players WHERE nick_key = :key");
      taken.bind(":key", nick);
      if (!taken.next()) return false;
    }
  });
}

// An early answer only: the nick may be taken between this and saveNick, where the UNIQUE key
// decides. The player's own row is left out, so a player may keep a nick or change only the way it
// is written.
bool SqliteStorage::nickTaken(const std::string& nickKey, const std::string& exceptUdid) {
  auto db = reader();
  if (!db) return false;
  auto q = db->prepare("SELECT 1 FROM players WHERE nick_key = :key AND udid <> :udid");
  q.bind(":key", nickKey).bind(":udid", exceptUdid);
  return q.next();
}

bool SqliteStorage::updateIdentity(const std::string& udid, const std::string& gcid, const std::string& nudid,
                                   const std::string& agent, const std::string& version) {
  return write([&](SqliteConnection& db) {
    auto q = db.prepare(
        "UPDATE players SET gcid = :gcid, nudid = :nudid, agent = :agent, version = :version WHERE udid = "
        ":udid");
    q.bind(":gcid", gcid)
        .bind(":nudid", nudid)
        .bind(":agent", agent)
        .bind(":version", version)
        .bind(":udid", udid);
    if (!q.run()) return false;
    // Capturing by reference is enough: the caller waits in write() until the effects have run.
    // The closures of the other updates rely on the same.
    afterCommit([&] {
      players_.update(udid, [&](PlayerRecord& p) {
        p.gcid = gcid;
        p.nudid = nudid;
        p.agent = agent;
        p.version = version;
      });
    });
    return true;
  });
}

// Saved, in use and unknown player are all answers and not failures of the task, so the closure
// returns true for them and the rest of the batch stands. Only another database error returns
// false.
NickOutcome SqliteStorage::saveNick(const std::string& udid, const std::string& nick,
                                    const std::string& nickKey) {
  NickOutcome outcome = NickOutcome::Failed;
  bool ok = write([&](SqliteConnection& db) {
    auto q = db.prepare("UPDATE players SET nick = :nick, nick_key = :key WHERE udid = :udid");
    q.bind(":nick", nick).bind(":key", nickKey).bind(":udid", udid);
    if (q.run()) {
      outcome = db.changes() > 0 ? NickOutcome::Saved : NickOutcome::Failed;
      if (outcome == NickOutcome::Saved)
        afterCommit([&] { players_.update(udid, [&](PlayerRecord& p) { p.nick = nick; }); });
      return true;
    }
    // The low byte is the basic result code, whatever detail is added above it: a violated UNIQUE
    // is 2067, and 2067 & 0xff is 19, SQLITE_CONSTRAINT. Such an error undoes only its own
    // statement, so the transaction can go on.
    if ((q.lastCode() & 0xff) == SQLITE_CONSTRAINT) {
      outcome = NickOutcome::InUse;
      return true;
    }
    return false;
  });
  return ok ? outcome : NickOutcome::Failed;
}

bool SqliteStorage::saveAvatar(const std::string& udid, int avatar) {
  return write([&](SqliteConnection& db) {
    auto q = db.prepare("UPDATE players SET avatar = :avatar WHERE udid = :udid");
    q.bind(":avatar", avatar).bind(":udid", udid);
    // changes() is 0 when no player has this udid. That fails the task, so the batch is undone and
    // its tasks are run again singly; saveFriends and saveScoreCard do the same.
    if (!q.run() || db.changes() == 0) return false;
    afterCommit([&] { players_.update(udid, [&](PlayerRecord& p) { p.avatar = avatar; }); });
    return true;
  });
}

bool SqliteStorage::saveFriends(const std::string& udid, const std::vector<std::string>& friends) {
  // Built on the calling thread, which keeps work off the writer that all callers share.
  std::string json = idListJson(friends);
  return write([&](SqliteConnection& db) {
    auto q = db.prepare("UPDATE players SET friends = :friends WHERE udid = :udid");
    q.bind(":friends", json).bind(":udid", udid);
    if (!q.run() || db.changes() == 0) return false;
    afterCommit([&] { players_.update(udid, [&](PlayerRecord& p) { p.friends = friends; }); });
    return true;
  });
}

bool SqliteStorage::saveScoreCard(const std::string& udid, const std::string& scoreCardJson) {
  return write([&](SqliteConnection& db) {
    auto q = db.prepare("UPDATE players SET score_card = :card WHERE udid = :udid");
    q.bind(":card", scoreCardJson).bind(":udid", udid);
    if (!q.run() || db.changes() == 0) return false;
    afterCommit([&] { players_.update(udid, [&](PlayerRecord& p) { p.scoreCard = scoreCardJson; }); });
    return true;
  });
}

// Checks and applies a change of balances and one-time rewards as one step. Since the writer alone
// changes the row, the values read here still hold when the new ones are written. Either all parts
// of the change are applied or none, and a refusal leaves the row untouched.
ValuableResult SqliteStorage::applyValuables(const std::string& udid, const ValuableChange& change) {
  ValuableResult result;
  bool ok = write([&](SqliteConnection& db) {
    auto current = db.prepare(
        "SELECT gems, stars, award_level, inventory, rate_rewarded, free_nick_given, advert_day, adverts,"
        " match_end_claimed FROM players WHERE udid = :udid");
    current.bind(":udid", udid);
    if (!current.next()) {
      if (current.lastCode() != SQLITE_DONE) return false;
      result.outcome = ValuableOutcome::UnknownPlayer;
      return true;
    }
    // Filled in before the checks, so a refusal reports the balance as it stands.
    result.gems = current.integer(0);
    result.stars = current.integer(1);
    int storedAward = static_cast<int>(current.integer(2));
    std::string inventory = current.text(3);
    bool rateRewarded = current.integer(4) != 0;
    bool freeNickGiven = current.integer(5) != 0;
    int64_t advertDay = current.integer(6);
    int64_t adverts = current.integer(7);
    int64_t matchEndClaimed = current.integer(8);
    int64_t gems = result.gems + change.gemChange;
    int64_t stars = result.stars + change.starChange;
    // A refusal is an answer, not an error: returning true keeps the other tasks of the batch.
    auto refuse = [&](ValuableOutcome outcome) {
      result.outcome = outcome;
      return true;
    };
    // With 5 gems, a change of -7 would leave -2 and is refused here, before the CHECK of the
    // table could fail the statement and with it the batch.
    if (gems < 0 || stars < 0) return refuse(ValuableOutcome::Overdraft);
    // A negative awardLevel means no award. With level 3 stored, an award of 4 passes, while 3 is
    // refused as already reached; if the caller also states the level it expects, that must be 3.
    if (change.awardLevel >= 0 &&
        (change.awardLevel <= storedAward ||
         (change.expectedAwardLevel >= 0 && change.expectedAwardLevel != storedAward)))
      return refuse(ValuableOutcome::AlreadyAwarded);
    // The one-time rewards. With 3 adverts a day, the fourth on the same day is refused. Match end
    // claims only move forward: with game 8 claimed, 8 and anything earlier are refused and 9
    // passes. Negative days and games mean the change has no such part.
    if ((change.rateReward && rateRewarded) || (change.freeNickChange && freeNickGiven) ||
        (change.advertDay >= 0 && advertDay == change.advertDay && adverts >= change.advertsPerDay) ||
        (change.matchEndGame >= 0 && matchEndClaimed >= change.matchEndGame))
      return refuse(ValuableOutcome::AlreadyGiven);
    if (!change.counter.empty()) {
      auto changed = withCounter(inventory, change);
      if (!changed) return refuse(ValuableOutcome::Changed);
      inventory = std::move(*changed);
    }
    if (change.advertDay >= 0) {
      // The count belongs to the stored day: 2 adverts on day 10 become 3 on that day, but an
      // advert on day 11 starts again at 1.
      adverts = advertDay == change.advertDay ? adverts + 1 : 1;
      advertDay = change.advertDay;
    }
    // Written so that parts the change does not have keep their value: a negative award leaves the
    // level, OR never clears a flag, and MAX ignores a negative game. The effect below repeats the
    // same rules in memory and must be kept in step.
    auto update = db.prepare(
        "UPDATE players SET gems = :gems, stars = :stars, inventory = :inventory,"
        " award_level = CASE WHEN :award >= 0 THEN :award ELSE award_level END,"
        " rate_rewarded = rate_rewarded OR :rate, free_nick_given = free_nick_given OR :freeNick,"
        " advert_day = :advertDay, adverts = :adverts,"
        " match_end_claimed = MAX(match_end_claimed, :matchEnd) WHERE udid = :udid");
    update.bind(":gems", gems)
        .bind(":stars", stars)
        .bind(":inventory", inventory)
        .bind(":award", change.awardLevel)
        .bind(":rate", change.rateReward ? 1 : 0)
        .bind(":freeNick", change.freeNickChange ? 1 : 0)
        .bind(":advertDay", advertDay)
        .bind(":adverts", adverts)
        .bind(":matchEnd", change.matchEndGame)
        .bind(":udid", udid);
    if (!update.run()) return false;
    result.gems = gems;
    result.stars = stars;
    result.outcome = ValuableOutcome::Applied;
    // The new values are copied into the effect because they are locals of the closure, gone
    // before it runs; udid and change belong to the waiting caller.
    afterCommit([&, gems, stars, advertDay, adverts, inventory = std::move(inventory)]() mutable {
      players_.update(udid, [&](PlayerRecord& p) {
        p.gems = gems;
        p.stars = stars;
        p.inventory = std::move(inventory);
        if (change.awardLevel >= 0) p.awardLevel = change.awardLevel;
        p.rateRewarded = p.rateRewarded || change.rateReward;
        p.freeNickChangeGiven = p.freeNickChangeGiven || change.freeNickChange;
        p.advertDay = advertDay;
        p.advertsThatDay = static_cast<int>(adverts);
        p.matchEndClaimed = std::max(p.matchEndClaimed, change.matchEndGame);
      });
    });
    return true;
  });
  // The result may already hold figures from a run that was rolled back, so a fresh one is
  // returned instead.
  if (!ok) return ValuableResult{};
  return result;
}

std::optional<double> SqliteStorage::lowerRating(const std::string& udid, double amount) {
  std::optional<double> rating;
  bool ok = write([&](SqliteConnection& db) {
    // An unknown player is not a failure of the batch: the caller simply gets no rating.
    if (!players_.contains(udid)) return true;
    // The gains come first, in the order they were earned, as the rating never goes below 0.
    if (!foldInto(db)) return false;
    auto update = db.prepare("UPDATE players SET rating = MAX(0, rating - :amount) WHERE udid = :udid");
    update.bind(":amount", amount).bind(":udid", udid);
    if (!update.run()) return false;
    // In memory after every gain committed before it. A result of the same batch reaches the
    // row at the next fold, after the penalty: the two differ only where the rating hits 0.
    afterCommit([&] {
      players_.update(udid, [&](PlayerRecord& p) {
        p.rating = std::max(0.0, p.rating - amount);
        // The rating handed back is the one in memory after the commit, so it includes gains the
        // file has yet to receive.
        rating = p.rating;
      });
    });
    return true;
  });
  return ok ? rating : std::nullopt;
}

bool SqliteStorage::recordTraining(const std::string& udid, int64_t window, int gemUsed) {
  bool recorded = false;
  bool ok = write([&](SqliteConnection& db) {
    // The condition lets a window be recorded once and never after a later one. A repeat matches
    // no row, which is no error but makes the function return false.
    auto update = db.prepare(
        "UPDATE players SET training_window = :window, training_gem_used = :gems"
        " WHERE udid = :udid AND training_window < :window");
    update.bind(":window", window).bind(":gems", static_cast<int64_t>(gemUsed)).bind(":udid", udid);
    if (!update.run()) return false;
    recorded = db.changes() > 0;
    if (recorded)
      afterCommit([&] {
        players_.update(udid, [&](PlayerRecord& p) {
          p.trainingWindow = window;
          p.trainingGemUsed = gemUsed;
        });
      });
    return true;
  });
  return ok && recorded;
}

int64_t SqliteStorage::playerCount() { return players_.realPlayers(); }

// ---- match results ----

bool SqliteStorage::rosterLoaded(SqliteConnection& db, const std::string& language, int64_t gameId) {
  // Asks only whether the roster is there; no particular player is meant, so the udid is empty and
  // no sequence is wanted.
  if (ledger_.find(language, gameId, std::string(), nullptr) != ResultLedger::Lookup::NotLoaded) return true;
  auto q = db.prepare("SELECT udid, seq FROM submissions WHERE language = :language AND game_id = :game");
  q.bind(":language", language).bind(":game", gameId);
  std::vector<std::pair<std::string, int64_t>> rows;
  while (q.next()) rows.emplace_back(q.text(0), q.integer(1));
  if (q.lastCode() != SQLITE_DONE) return false;
  ledger_.load(language, gameId, rows);
  return true;
}

// Appends one result with the gains it brings, without touching the player row. A second result of
// the same player in the same game is answered as Duplicate and stores nothing.
SubmitOutcome SqliteStorage::recordSubmission(const Submission& s, const SubmissionEffects& effects,
                                              const Periods& now) {
  SubmitOutcome outcome = SubmitOutcome::Failed;
  bool ok = write([&](SqliteConnection& db) {
    // The writer alone adds results, so the roster and this batch's own results decide.
    if (!rosterLoaded(db, s.language, s.gameId)) return false;
    auto sameResult = [&s](const Submission* other) {
      return other->gameId == s.gameId && other->udid == s.udid && other->language == s.language;
    };
    // The roster gets its entries only after the commit, so two results of one player in the same
    // batch would both pass it. The list of this batch's submitters catches the second one.
    if (ledger_.find(s.language, s.gameId, s.udid, nullptr) == ResultLedger::Lookup::Present ||
        std::any_of(batchSubmitters_.begin(), batchSubmitters_.end(), sameResult)) {
      outcome = SubmitOutcome::Duplicate;
      return true;
    }
    // From memory, because the row in the file may lack unfolded gains. A player without a record
    // cannot submit, so the task fails. The value is stored as rating_before, which rankScores
    // adds up.
    auto rating = players_.rating(s.udid);
    if (!rating) return false;
    const double ratingBefore = *rating;
    auto insert = db.prepare(
        "INSERT INTO submissions(language, game_id, udid, mode, classic, rational, idealist, survival, xp,"
        " gem_used, cds, longest_word, ssid, rank_score, rating_before, xp_gain, rating_change, day_key, "
        "week_key,"
        " month_key) VALUES(:language, :game, :udid, :mode, :classic, :rational, :idealist, :survival, :xp,"
        " :gemUsed, :cds, :longest, :ssid, :rankScore, :ratingBefore, :gain, :ratingChange, :day, :week, "
        ":month)");
    // The long texts are bound without a copy. That is allowed because s belongs to the waiting
    // caller and the statement is reset when this closure ends.
    insert.bindUntilReset(":language", s.language)
        .bind(":game", s.gameId)
        .bindUntilReset(":udid", s.udid)
        .bind(":mode", s.mode)
        .bind(":classic", s.classicScore)
        .bind(":rational", s.rationalScore)
        .bind(":idealist", s.idealistScore)
        .bind(":survival", s.survivalScore)
        .bind(":xp", s.xp)
        .bind(":gemUsed", s.gemUsed)
        .bindUntilReset(":cds", s.cds)
        .bindUntilReset(":longest", s.longestWord)
        .bindUntilReset(":ssid", s.ssid)
        .bind(":rankScore", s.rankScore)
        .bind(":ratingBefore", ratingBefore)
        .bind(":gain", static_cast<int64_t>(effects.xpGain))
        .bind(":ratingChange", effects.ratingChange)
        .bind(":day", now.day)
        .bind(":week", now.week)
        .bind(":month", now.month);
    if (!insert.run()) return false;
    int64_t sequence = sqlite3_last_insert_rowid(db.handle());
    // Added only after the insert has succeeded; the pointer stays valid because the owner of s
    // waits for the whole batch.
    batchSubmitters_.push_back(&s);
    ResultLedger::Gain gain{sequence, effects.xpGain, effects.ratingChange, now.day,
                            now.week, now.month,      s.longestWord};
    // The caller waits (and `s` lives) until the effects after the commit have run.
    afterCommit([this, &s, gain] {
      ledger_.addSubmitter(s.language, s.gameId, s.udid, gain.sequence);
      ledger_.addGain(s.udid, gain);
      players_.addGain(s.udid, gain);
    });
    outcome = SubmitOutcome::Accepted;
    return true;
  });
  return ok ? outcome : SubmitOutcome::Failed;
}

// The ledger turns game and player into the row's seq, so the table is read by its primary key. A
// loaded roster without the player answers at once, without borrowing a connection.
std::optional<Submission> SqliteStorage::findSubmission(const std::string& language, int64_t gameId,
                                                        const std::string& udid) {
  int64_t sequence = 0;
  auto found = ledger_.find(language, gameId, udid, &sequence);
  if (found == ResultLedger::Lookup::Absent) return std::nullopt;
  auto db = reader();
  if (!db) return std::nullopt;
  if (found == ResultLedger::Lookup::NotLoaded) {
    // Loading from a reader is safe: what is recorded meanwhile is added to the roster too.
    if (!rosterLoaded(*db, language, gameId)) return std::nullopt;
    // The roster has just been loaded, so the question is put again; it also fills in the sequence
    // that the first one could not.
    if (ledger_.find(language, gameId, udid, &sequence) != ResultLedger::Lookup::Present) return std::nullopt;
  }
  auto q = db->prepare("SELECT " SUBMISSION_COLUMNS " FROM submissions s WHERE s.seq = :seq");
  q.bind(":seq", sequence);
  if (!q.next()) return std::nullopt;
  return readSubmission(q, 0);
}

// ratingSum is optional and is set to 0 before anything can fail, so it always matches the scores
// returned. Both come from the same scan, which makes an average over them consistent.
std::vector<double> SqliteStorage::rankScores(const std::string& language, int64_t gameId, int mode,
                                              double* ratingSum) {
  std::vector<double> scores;
  if (ratingSum) *ratingSum = 0;
  auto db = reader();
  if (!db) return scores;
  auto q = db->prepare(
      "SELECT rank_score, rating_before FROM submissions WHERE language = :language AND game_id = :game"
      " AND mode = :mode");
  q.bind(":language", language).bind(":game", gameId).bind(":mode", mode);
  while (q.next()) {
    scores.push_back(q.real(0));
    if (ratingSum) *ratingSum += q.real(1);
  }
  return scores;
}

// Best score first; of equal scores the result recorded earlier comes first, as seq grows with
// arrival.
std::vector<RankedEntry> SqliteStorage::allOfGame(const std::string& language, int64_t gameId, int mode,
                                                  const Periods& now) {
  std::vector<RankedEntry> entries;
  {
    // The block returns the connection to the pool before the players are looked up, so other
    // readers need not wait for that part.
    auto db = reader();
    if (!db) return {};
    auto q = db->prepare("SELECT " SUBMISSION_COLUMNS
                         " FROM submissions s"
                         " WHERE s.language = :language AND s.game_id = :game AND s.mode = :mode"
                         " ORDER BY s.rank_score DESC, s.seq");
    q.bind(":language", language).bind(":game", gameId).bind(":mode", mode);
    while (q.next()) entries.push_back({readSubmission(q, 0), {}});
  }
  // The players as they are now, from memory: a result's player always has a record.
  for (auto& entry : entries) {
    if (auto player = players_.listed(entry.submission.udid, now))
      entry.player = std::move(*player);
    else
      entry.player.udid = entry.submission.udid;
  }
  return entries;
}

// Fixes the awards of a result once and credits them to the player. The first call decides: later
// ones credit nothing and get the stored awards back, whatever they ask for. No value means there
// is no such result, or the write failed.
std::optional<Settlement> SqliteStorage::settle(const std::string& language, int64_t gameId,
                                                const std::string& udid, const Settlement& awards) {
  std::optional<Settlement> fixed;
  bool ok = write([&](SqliteConnection& db) {
    if (!rosterLoaded(db, language, gameId)) return false;
    int64_t sequence = 0;
    if (ledger_.find(language, gameId, udid, &sequence) != ResultLedger::Lookup::Present) return true;
    auto current = db.prepare("SELECT settled, gem_earned, star_earned FROM submissions WHERE seq = :seq");
    current.bind(":seq", sequence);
    if (!current.next()) return current.lastCode() == SQLITE_DONE;
    if (current.integer(0) != 0) {
      // The cups are not stored with the result, so a repeat reports 0. If the first call gave 5
      // gems, 1 star and 1 cup, the second returns 5, 1 and 0.
      fixed = Settlement{static_cast<int>(current.integer(1)), static_cast<int>(current.integer(2)), 0};
      return true;
    }
    auto mark = db.prepare(
        "UPDATE submissions SET settled = 1, gem_earned = :gems, star_earned = :stars WHERE seq = :seq");
    // Marking the result and crediting the player share a transaction. If only one of them were
    // kept, the awards would be lost or could be credited again.
    mark.bind(":gems", awards.gemEarned).bind(":stars", awards.starEarned).bind(":seq", sequence);
    if (!mark.run()) return false;
    auto credit = db.prepare(
        "UPDATE players SET gems = gems + :gems, stars = stars + :stars, cup = cup + :cups WHERE udid = "
        ":udid");
    credit.bind(":gems", awards.gemEarned)
        .bind(":stars", awards.starEarned)
        .bind(":cups", awards.cupGain)
        .bind(":udid", udid);
    if (!credit.run()) return false;
    fixed = awards;
    afterCommit([&] {
      // Added to what memory holds instead of replacing it, like the SQL above.
      players_.update(udid, [&](PlayerRecord& p) {
        p.gems += awards.gemEarned;
        p.stars += awards.starEarned;
        p.cup += awards.cupGain;
      });
    });
    return true;
  });
  return ok ? fixed : std::nullopt;
}

// ---- high scores ----

std::vector<PlayerRecord> SqliteStorage::topPlayers(RankingKind kind, int limit, const Periods& now) {
  // Ranked from memory, so results count as soon as they are committed and not only after the next
  // fold.
  return players_.top(kind, limit, now);
}

int64_t SqliteStorage::playersAbove(RankingKind kind, double value, const Periods& now) {
  return players_.above(kind, value, now);
}

// ---- boards ----

std::optional<StoredBoard> SqliteStorage::findBoard(const std::string& language, int64_t window) {
  // No value stands for a board that is not stored as well as for a read that could not be made.
  auto db = reader();
  if (!db) return std::nullopt;
  auto q = db->prepare("SELECT letters, words FROM boards WHERE language = :language AND window = :window");
  q.bind(":language", language).bind(":window", window);
  if (!q.next()) return std::nullopt;
  return StoredBoard{q.text(0), q.text(1)};
}

// The first board stored for a language and window stays. A later one is ignored without an error
// and the function returns false, so true means that exactly this board is now in the file.
bool SqliteStorage::storeBoard(const std::string& language, int64_t window, const StoredBoard& board) {
  bool stored = false;
  bool ok = write([&](SqliteConnection& db) {
    auto q = db.prepare(
        "INSERT OR IGNORE INTO boards(language, window, letters, words) VALUES(:language, :window, :letters, "
        ":words)");
    q.bind(":language", language)
        .bind(":window", window)
        .bind(":letters", board.letters)
        .bind(":words", board.wordsJson);
    if (!q.run()) return false;
    stored = db.changes() > 0;
    return true;
  });
  return ok && stored;
}

}  // namespace server
