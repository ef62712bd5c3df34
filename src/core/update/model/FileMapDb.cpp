/*
 * Turns the rows of a fileMap table into checked FileMapEntry values and passes them on one by
 * one, so callers receive only entries within the limits. readFileMapFile opens a file and hands
 * the connection to readFileMapRows, which does the checking.
 */
#include "core/update/model/FileMapDb.h"

#include <sqlite3.h>

#include <filesystem>

#include "core/Sqlite.h"
#include "core/base/Logging.h"
#include "core/update/model/ContentPath.h"

namespace core::update {

namespace {

bool textColumn(sqlite3_stmt* st, int i, size_t maxLen, std::string& out) {
  if (sqlite3_column_type(st, i) != SQLITE_TEXT) return false;
  int n = sqlite3_column_bytes(st, i);
  if (n < 0 || static_cast<size_t>(n) > maxLen) return false;
  const unsigned char* p = sqlite3_column_text(st, i);
  // Copying by length keeps an embedded NUL in the string, where isSafeContentPath and isSafeTag
  // see and refuse it.
  out.assign(reinterpret_cast<const char*>(p), static_cast<size_t>(n));
  return out.size() == static_cast<size_t>(n);
}

bool intColumn(sqlite3_stmt* st, int i, int64_t max, int64_t& out) {
  if (sqlite3_column_type(st, i) != SQLITE_INTEGER) return false;
  out = sqlite3_column_int64(st, i);
  return out >= 0 && out <= max;
}

}  // namespace

bool readFileMapRows(sqlite3* db, const FileMapRowFn& fn, int* refused) {
  if (refused) *refused = 0;
  if (!db) return false;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT * FROM fileMap", -1, &st, nullptr) != SQLITE_OK || !st) {
    sqlite3_finalize(st);
    return false;
  }
  if (sqlite3_column_count(st) < 5) {
    sqlite3_finalize(st);
    return false;
  }
  int rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    std::string path;
    FileMapEntry e;
    // Row and column must both be zero or both be positive, so 3 by 0 is refused; 256 by 256 just
    // meets kMaxTiles, while 512 by 512 passes the single limits but not the product.
    bool ok = textColumn(st, 0, kMaxContentPath, path) && isSafeContentPath(path) &&
              textColumn(st, 1, 64, e.md5) && isSafeTag(e.md5) && intColumn(st, 2, kMaxFileSize, e.size) &&
              intColumn(st, 3, kMaxTileRows, e.row) && intColumn(st, 4, kMaxTileCols, e.col) &&
              (e.row == 0) == (e.col == 0) && e.row * e.col <= kMaxTiles;
    if (!ok) {
      if (refused) ++*refused;
      log_error("file map: refused row", path.substr(0, 80));
      continue;
    }
    fn(path, e);
  }
  sqlite3_finalize(st);
  // Any end but SQLITE_DONE is a read error. fn may have seen earlier rows by then, which is why
  // onServerMap clears its list on false.
  return rc == SQLITE_DONE;
}

bool readFileMapFile(const std::string& path, const FileMapRowFn& fn, int* refused) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return false;
  core::Sqlite db;
  try {
    db.openReadOnly(path);
  } catch (const std::exception& e) {
    log_error(e.what());
    return false;
  }
  return readFileMapRows(db.db, fn, refused);
}

}  // namespace core::update
