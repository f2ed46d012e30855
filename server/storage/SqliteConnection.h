#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class SqliteConnection;

// One use of a cached prepared statement; parameters are bound by name (":udid") and the
// statement is reset when this goes out of scope. Nothing from outside ever becomes SQL text.
class SqliteStatement {
 public:
  SqliteStatement(SqliteConnection& connection, sqlite3_stmt* statement);
  ~SqliteStatement();
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  bool valid() const { return statement_ != nullptr; }
  SqliteStatement& bind(const char* name, std::string_view text);
  // Without a copy: the text must stay alive until the statement is reset.
  SqliteStatement& bindUntilReset(const char* name, std::string_view text);
  SqliteStatement& bind(const char* name, int64_t value);
  SqliteStatement& bind(const char* name, int value) { return bind(name, static_cast<int64_t>(value)); }
  SqliteStatement& bind(const char* name, double value);

  // Steps once: true while a row is available.
  bool next();
  // Runs a statement that returns no rows; true on success.
  bool run();
  int lastCode() const { return lastCode_; }

  int64_t integer(int column) const;
  double real(int column) const;
  std::string text(int column) const;

 private:
  int index(const char* name) const;
  SqliteConnection& connection_;
  sqlite3_stmt* statement_;
  int lastCode_ = SQLITE_OK;
  bool bindFailed_ = false;
};

// One database connection with its statement cache. Used by one thread at a time.
class SqliteConnection {
 public:
  SqliteConnection() = default;
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  bool open(const std::string& path, bool create);
  // Runs fixed SQL written in this program (schema, transaction control).
  bool execute(const char* sql);
  // sql must be a string that lives as long as the connection (a literal).
  SqliteStatement prepare(const char* sql);
  int64_t changes() const;
  sqlite3* handle() const { return db_; }
  std::string lastError() const;

 private:
  sqlite3* db_ = nullptr;
  std::unordered_map<const char*, sqlite3_stmt*> statements_;
};

}  // namespace server
