// A small wrapper of one SQLite database. Values from outside always travel as
// bound parameters ("?" in the statement), never spliced into the text.
#pragma once

#include <string>
#include <vector>

#include "core/base/Value.h"

struct sqlite3;

namespace core {

class Sqlite {
 public:
  Sqlite() = default;
  ~Sqlite();
  Sqlite(const Sqlite&) = delete;
  Sqlite& operator=(const Sqlite&) = delete;

  // Opens (creating when missing) the database file; raises on failure. The
  // handle is also kept in `db`.
  sqlite3* open(const std::string& path);
  // Opens an existing file for reading only, with the library's defensive
  // settings on (no writes to the schema, no trusted functions in views).
  sqlite3* openReadOnly(const std::string& path);
  void close();
  bool isOpen() const { return db != nullptr; }

  // Executes a statement and gives the library's result code (SQLITE_OK,
  // SQLITE_DONE ...). Without parameters the text may hold several statements,
  // run in order up to the first failure; with parameters it must be exactly
  // one statement, whose "?" are bound to them in order. Raises on a closed
  // database.
  int excuteNonQuery(const std::string& queryString, const std::vector<Value>& params = {});

  // The result rows of one query, each a table keyed by column name, in the
  // order returned; nil when there are no rows. Raises on a closed database and
  // on a statement the library refuses.
  Value excute(const std::string& queryString, const std::vector<Value>& params = {});

  // The library's text for the last failure.
  std::string lastError() const;
  // Row id of the last insert.
  int64_t lastInsertId() const;

  sqlite3* db = nullptr;
};

}  // namespace core
