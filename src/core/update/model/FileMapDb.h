// Reading the SQLite file maps: one table fileMap whose five columns, in this
// order, are filename, md5, size, row and col. Rows are checked for type and
// size before they are used: a refused row is logged and skipped.
#pragma once

#include <functional>
#include <string>

#include "core/update/model/FileMapEntry.h"

struct sqlite3;

namespace core::update {

using FileMapRowFn = std::function<void(const std::string& path, const FileMapEntry& entry)>;

// Calls fn for every accepted row of fileMap, in table order. False when the
// statement cannot be prepared (no table, not a database). `refused` counts
// the rows skipped.
bool readFileMapRows(sqlite3* db, const FileMapRowFn& fn, int* refused = nullptr);

// Opens a downloaded map read-only with SQLite's defensive settings and reads
// it; false when it cannot be opened or read.
bool readFileMapFile(const std::string& path, const FileMapRowFn& fn, int* refused = nullptr);

}  // namespace core::update
