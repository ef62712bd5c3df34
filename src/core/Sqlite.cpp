/*
 * Runs SQL text on one connection by preparing, binding and stepping each statement. Both
 * execution calls need an open database, pass their values through bindAll and let Statement
 * finalize on every exit path. They report trouble differently: excuteNonQuery returns SQLite's
 * result code for a refused statement, while excute raises.
 */
#include "core/Sqlite.h"

#include <sqlite3.h>

#include <cctype>

#include "platform/base/Error.h"

namespace core {

namespace {

void requireOpen(sqlite3* db) {
  if (!db) platform::raise("Sqlite: the database is not open");
}

// Semicolons count as blank, so "; ;" after a statement still leaves it a single one, but a
// trailing comment does not. The cast keeps bytes above 127 from reaching isspace as negative
// values.
bool onlyBlanks(const char* p) {
  if (!p) return true;
  for (; *p; ++p)
    if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';') return false;
  return true;
}

int bindAll(sqlite3_stmt* st, const std::vector<Value>& params) {
  // The count must match exactly, since SQLite would read an unbound "?" as NULL without
  // complaint.
  if (static_cast<int>(params.size()) != sqlite3_bind_parameter_count(st)) return SQLITE_RANGE;
  for (size_t i = 0; i < params.size(); ++i) {
    // SQLite numbers parameters from 1, so params[0] goes to index 1.
    const int at = static_cast<int>(i) + 1;
    const Value& v = params[i];
    int rc = SQLITE_OK;
    switch (v.kind()) {
      case Value::Kind::Nil: rc = sqlite3_bind_null(st, at); break;
      case Value::Kind::Bool: rc = sqlite3_bind_int(st, at, v.asBool() ? 1 : 0); break;
      case Value::Kind::Int: rc = sqlite3_bind_int64(st, at, v.asInt()); break;
      case Value::Kind::Real: rc = sqlite3_bind_double(st, at, v.asNumber()); break;
      case Value::Kind::String:
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the text need not outlive this call.
        rc = sqlite3_bind_text(st, at, v.asString().data(), static_cast<int>(v.asString().size()), SQLITE_TRANSIENT);
        break;
      default: return SQLITE_MISMATCH;
    }
    if (rc != SQLITE_OK) return rc;
  }
  return SQLITE_OK;
}

Value columnValue(sqlite3_stmt* st, int col) {
  switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER: return Value(static_cast<int64_t>(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT: return Value(sqlite3_column_double(st, col));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // Text and blobs both become byte strings, embedded zeros included. The pointer is null for
      // an empty blob, and the length is asked for after it because fetching the value may convert
      // it.
      const auto* p = static_cast<const char*>(sqlite3_column_blob(st, col));
      return Value(std::string(p ? p : "", static_cast<size_t>(sqlite3_column_bytes(st, col))));
    }
    default: return Value();
  }
}

struct Statement {
  sqlite3_stmt* st = nullptr;
  ~Statement() { sqlite3_finalize(st); }
};

}  // namespace

Sqlite::~Sqlite() { close(); }

sqlite3* Sqlite::open(const std::string& path) {
  // The old database is closed first and db is set only on success, so a failed open leaves the
  // object closed.
  close();
  sqlite3* h = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
    // SQLite usually hands back a handle even when opening fails. It holds the error text, so it
    // is closed only after the message is copied.
    sqlite3_close(h);
    platform::raise("Sqlite: cannot open " + path + ": " + msg);
  }
  db = h;
  return db;
}

sqlite3* Sqlite::openReadOnly(const std::string& path) {
  close();
  sqlite3* h = nullptr;
  const int rc = sqlite3_open_v2(path.c_str(), &h, SQLITE_OPEN_READONLY, nullptr);
  if (rc != SQLITE_OK) {
    std::string msg = h ? sqlite3_errmsg(h) : sqlite3_errstr(rc);
    sqlite3_close(h);
    platform::raise("Sqlite: cannot open " + path + ": " + msg);
  }
  // These settings belong to the connection, not the file, so each open applies them again.
  sqlite3_db_config(h, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(h, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(h, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  db = h;
  return db;
}

void Sqlite::close() {
  if (db) {
    sqlite3_close_v2(db);
    db = nullptr;
  }
}

int Sqlite::excuteNonQuery(const std::string& queryString, const std::vector<Value>& params) {
  requireOpen(db);
  const char* tail = queryString.c_str();
  int rc = SQLITE_OK;
  bool first = true;
  while (tail && *tail) {
    Statement s;
    const char* next = nullptr;
    rc = sqlite3_prepare_v2(db, tail, -1, &s.st, &next);
    if (rc != SQLITE_OK) return rc;
    if (!s.st) break;  // only blanks or comments left
    if (!params.empty()) {
      // Checked before anything runs, so a refused text changes nothing.
      if (!first || !onlyBlanks(next)) return SQLITE_MISUSE;
      rc = bindAll(s.st, params);
      if (rc != SQLITE_OK) return rc;
    }
    do {
      // Rows are stepped over and dropped, so a SELECT also runs to its end.
      rc = sqlite3_step(s.st);
    } while (rc == SQLITE_ROW);
    if (rc != SQLITE_DONE) return rc;
    // SQLITE_DONE becomes SQLITE_OK, so success always reads as SQLITE_OK here.
    rc = SQLITE_OK;
    first = false;
    tail = next;
  }
  return rc;
}

Value Sqlite::excute(const std::string& queryString, const std::vector<Value>& params) {
  requireOpen(db);
  Statement s;
  const char* next = nullptr;
  int rc = sqlite3_prepare_v2(db, queryString.c_str(), -1, &s.st, &next);
  if (rc != SQLITE_OK) platform::raise("Sqlite: " + lastError());
  if (!s.st) return Value();
  if (!onlyBlanks(next)) platform::raise("Sqlite: a query must be a single statement");
  // Binds even an empty list, so a "?" without a value raises.
  rc = bindAll(s.st, params);
  if (rc != SQLITE_OK) platform::raise(std::string("Sqlite: cannot bind parameters: ") + sqlite3_errstr(rc));
  Value rows;
  const int cols = sqlite3_column_count(s.st);
  while ((rc = sqlite3_step(s.st)) == SQLITE_ROW) {
    auto row = Table::make();
    for (int c = 0; c < cols; ++c) row->set(sqlite3_column_name(s.st, c), columnValue(s.st, c));
    // The array is made at the first row, which keeps an empty result nil.
    if (rows.isNil()) rows = Value::array();
    rows.push(Value(row));
  }
  if (rc != SQLITE_DONE) platform::raise("Sqlite: " + lastError());
  return rows;
}

std::string Sqlite::lastError() const { return db ? sqlite3_errmsg(db) : "the database is not open"; }

int64_t Sqlite::lastInsertId() const { return db ? sqlite3_last_insert_rowid(db) : 0; }

}  // namespace core
