/*
 * Wraps SQLite so that each SQL text is compiled once per connection and then reused. prepare
 * hands out a short-lived SqliteStatement over a cached handle; the caller binds by name, steps
 * with next or run and reads columns, and its destructor readies the handle for the next use.
 * Errors don't throw: a failed prepare or bind is remembered and surfaces when the statement is
 * stepped.
 */
#include "server/storage/SqliteConnection.h"

#include <cstdio>

namespace server {

SqliteStatement::SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement)
    : connection_(connection), statement_(statement) {}

// Resets rather than finalizes, because the handle belongs to the connection's cache. Without the
// reset the next user couldn't bind, and without the clearing it could inherit old values.
SqliteStatement::~SqliteStatement() {
  if (statement_) {
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
  }
}

// SQLite numbers parameters from 1, so 0 means an unknown name or no statement, and the bind
// functions treat it as failure.
int SqliteStatement::index(const char* name) const {
  return statement_ ? sqlite3_bind_parameter_index(statement_, name) : 0;
}

// SQLITE_TRANSIENT makes SQLite copy the text at once, so the caller's buffer may go away after
// the call.
SqliteStatement& SqliteStatement::bind(const char* name, std::string_view text) {
  int i = index(name);
  if (i == 0 || sqlite3_bind_text(statement_, i, text.data(), static_cast<int>(text.size()),
                                  SQLITE_TRANSIENT) != SQLITE_OK)
    bindFailed_ = true;
  return *this;
}

// SQLite keeps only the pointer here, which saves a copy: the text must stay alive and unchanged
// until this statement object is destroyed.
SqliteStatement& SqliteStatement::bindUntilReset(const char* name, std::string_view text) {
  int i = index(name);
  if (i == 0 || sqlite3_bind_text(statement_, i, text.data(), static_cast<int>(text.size()), SQLITE_STATIC) !=
                    SQLITE_OK)
    bindFailed_ = true;
  return *this;
}

SqliteStatement& SqliteStatement::bind(const char* name, int64_t value) {
  int i = index(name);
  if (i == 0 || sqlite3_bind_int64(statement_, i, value) != SQLITE_OK) bindFailed_ = true;
  return *this;
}

SqliteStatement& SqliteStatement::bind(const char* name, double value) {
  int i = index(name);
  if (i == 0 || sqlite3_bind_double(statement_, i, value) != SQLITE_OK) bindFailed_ = true;
  return *this;
}

bool SqliteStatement::next() {
  // Refuses to step after a failed bind, since SQLite would run the statement with NULL for the
  // missing parameter.
  if (!statement_ || bindFailed_) {
    lastCode_ = SQLITE_MISUSE;
    return false;
  }
  lastCode_ = sqlite3_step(statement_);
  if (lastCode_ == SQLITE_ROW) return true;
  if (lastCode_ != SQLITE_DONE)
    std::fprintf(stderr, "tavlo-server: storage: %s\n", connection_.lastError().c_str());
  return false;
}

bool SqliteStatement::run() {
  next();
  // A row also counts as success, for statements that return one. Only a single step is made.
  return lastCode_ == SQLITE_DONE || lastCode_ == SQLITE_ROW;
}

int64_t SqliteStatement::integer(int column) const { return sqlite3_column_int64(statement_, column); }
double SqliteStatement::real(int column) const { return sqlite3_column_double(statement_, column); }
std::string SqliteStatement::text(int column) const {
  // The text is fetched before its size, so that the size is that of the UTF-8 form. SQL NULL
  // becomes an empty string.
  const auto* bytes = sqlite3_column_text(statement_, column);
  if (!bytes) return {};
  return std::string(reinterpret_cast<const char*>(bytes),
                     static_cast<size_t>(sqlite3_column_bytes(statement_, column)));
}

SqliteConnection::~SqliteConnection() {
  // Statements go first: sqlite3_close refuses to close a connection that still has some.
  for (auto& entry : statements_) sqlite3_finalize(entry.second);
  if (db_) sqlite3_close(db_);
}

bool SqliteConnection::open(const std::string& path, bool create) {
  // NOMUTEX leaves out SQLite's own locking, so two threads must not use this connection at the
  // same time.
  int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
  if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "tavlo-server: cannot open %s: %s\n", path.c_str(), lastError().c_str());
    return false;
  }
  // Waits up to 10 seconds for another connection's lock before a call fails as busy.
  sqlite3_busy_timeout(db_, 10000);
  // SQLite keeps this setting per connection, so it has to be made at each open.
  return execute("PRAGMA foreign_keys = ON");
}

bool SqliteConnection::execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::fprintf(stderr, "tavlo-server: storage: %s\n", message ? message : "error");
    sqlite3_free(message);
    return false;
  }
  return true;
}

// Two live statements with the same SQL would share one handle, and destroying either resets the
// other, so finish one before preparing it again. A failed prepare isn't cached and is tried anew
// next time.
SqliteStatement SqliteConnection::prepare(const char* sql) {
  auto found = statements_.find(sql);
  if (found != statements_.end()) return SqliteStatement(*this, found->second);
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) != SQLITE_OK) {
    std::fprintf(stderr, "tavlo-server: storage: %s\n", lastError().c_str());
    return SqliteStatement(*this, nullptr);
  }
  statements_.emplace(sql, statement);
  return SqliteStatement(*this, statement);
}

// A SELECT leaves this number as it was, so read it right after the write it is meant for.
int64_t SqliteConnection::changes() const { return sqlite3_changes64(db_); }

std::string SqliteConnection::lastError() const { return db_ ? sqlite3_errmsg(db_) : "no database"; }

}  // namespace server
