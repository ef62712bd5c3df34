/*
 * Stores records in a SQLite database, building each statement from table and field names and
 * binding the values to ? marks. Names cannot be bound, so they pass checkedName before entering
 * the SQL text. Without an earlier open, the first use works on an in-memory database.
 */
#include "core/base/KbDB.h"

#include <sqlite3.h>

#include <cctype>

#include "core/base/Runtime.h"
#include "platform/base/Error.h"

namespace core {

namespace DBStruct {
const Layout Queue = {
    {"id", "INTEGER PRIMARY KEY AUTOINCREMENT"},
    {"name", "TEXT NOT NULL"},
    {"value", "TEXT"},
};
}  // namespace DBStruct

namespace {

// Accepts queue_1 but not 1st or a-b; the casts matter because the character tests are undefined
// for negative values.
const std::string& checkedName(const std::string& name) {
  bool ok = !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
  for (char c : name) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  if (!ok) platform::raise("KbDB: not a plain name: " + name);
  return name;
}

const std::string& checkedDecl(const std::string& decl) {
  for (char c : decl)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != ' ' && c != '_')
      platform::raise("KbDB: bad column declaration: " + decl);
  return decl;
}

void fieldsOf(const Value& record, std::vector<std::string>& names, std::vector<Value>& values) {
  auto t = record.asTable();
  if (!t) platform::raise("KbDB: a record must be a table");
  // names[i] and values[i] stay paired, which the order of the ? marks relies on.
  for (const Key& k : t->sortedKeys()) {
    if (!k.isString()) platform::raise("KbDB: record fields must be named");
    names.push_back(checkedName(k.asString()));
    values.push_back(t->rawget(k));
  }
}

void check(Sqlite& db, int rc) {
  if (rc != SQLITE_OK) platform::raise("KbDB: " + db.lastError());
}

}  // namespace

KbDB& KbDB::instance() { return Runtime::current().get<KbDB>(); }

Sqlite& KbDB::db() {
  if (!db_) {
    db_ = std::make_unique<Sqlite>();
    db_->open(":memory:");
  }
  return *db_;
}

void KbDB::open(const std::string& path) {
  auto fresh = std::make_unique<Sqlite>();
  fresh->open(path);
  // The old connection is replaced only once the new one has opened, so it survives if open
  // throws.
  db_ = std::move(fresh);
}

// The next use after this starts a new, empty in-memory database.
void KbDB::close() { db_.reset(); }

// An existing table is left as it is, even when its columns differ from the layout.
void KbDB::checkTb(const std::string& table, const DBStruct::Layout& layout) {
  std::string sql = "CREATE TABLE IF NOT EXISTS \"" + checkedName(table) + "\" (";
  for (size_t i = 0; i < layout.size(); ++i)
    sql += (i ? ", \"" : "\"") + checkedName(layout[i].name) + "\" " + checkedDecl(layout[i].decl);
  sql += ")";
  check(db(), db().excuteNonQuery(sql));
}

int64_t KbDB::insert(const std::string& table, const Value& record) {
  std::vector<std::string> names;
  std::vector<Value> values;
  fieldsOf(record, names, values);
  std::string cols, marks;
  for (size_t i = 0; i < names.size(); ++i) {
    cols += (i ? ", \"" : "\"") + names[i] + "\"";
    marks += i ? ", ?" : "?";
  }
  // Fields name and value give ("name", "value") VALUES (?, ?); a record without fields has no
  // column list, hence DEFAULT VALUES.
  const std::string sql = names.empty() ? "INSERT INTO \"" + checkedName(table) + "\" DEFAULT VALUES"
                                        : "INSERT INTO \"" + checkedName(table) + "\" (" + cols + ") VALUES (" + marks + ")";
  check(db(), db().excuteNonQuery(sql, values));
  return db().lastInsertId();
}

Value KbDB::execute(const std::string& query, const std::vector<Value>& params) { return db().excute(query, params); }

int64_t KbDB::delete_(const std::string& table, const Value& match) {
  std::vector<std::string> names;
  std::vector<Value> values;
  fieldsOf(match, names, values);
  // An empty match would leave WHERE without a condition, so nothing is deleted.
  if (names.empty()) return 0;
  std::string where;
  for (size_t i = 0; i < names.size(); ++i) where += (i ? " AND \"" : "\"") + names[i] + "\" = ?";
  check(db(), db().excuteNonQuery("DELETE FROM \"" + checkedName(table) + "\" WHERE " + where, values));
  return sqlite3_changes(db().db);
}

}  // namespace core
