// The local key-value store: a small row store on one SQLite file, one per
// runtime. Table and column names come from code and must be plain names;
// values always travel as bound parameters.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Sqlite.h"
#include "core/base/Value.h"

namespace core {

namespace DBStruct {
struct Column {
  std::string name;
  std::string decl;  // the column's type and constraints, e.g. "INTEGER PRIMARY KEY AUTOINCREMENT"
};
using Layout = std::vector<Column>;

// The queue rows: an ascending row id, the queue's name and the queued value.
extern const Layout Queue;
}  // namespace DBStruct

class KbDB {
 public:
  static KbDB& instance();

  // The store's file; until one is opened the store lives in memory.
  void open(const std::string& path);
  void close();

  // Creates the table in the given layout when it is missing.
  void checkTb(const std::string& table, const DBStruct::Layout& layout);
  // Inserts a record (field name to number, text, boolean or nil) and gives its row id.
  int64_t insert(const std::string& table, const Value& record);
  // Rows of a query with "?" parameters, each keyed by column; nil when none.
  Value execute(const std::string& query, const std::vector<Value>& params = {});
  // Deletes the rows whose fields equal every field of the match record; an
  // empty match deletes nothing. Gives the number of rows deleted.
  int64_t delete_(const std::string& table, const Value& match);

 private:
  Sqlite& db();
  std::unique_ptr<Sqlite> db_;
};

}  // namespace core
