// ConfigManager: the one way game code reads the data tables shipped under
// res/config/ (one text file per table, see TableParser.h). A table is loaded
// on its first request and then shared: every reader gets the same table and
// the same row objects for as long as the runtime lives.
//
// ConfigManager is a set of plain functions. The per-table getters of the
// table families live beside their tables under src/config/ and extend this
// namespace.
#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/base/Value.h"
#include "core/managers/TableParser.h"

namespace ConfigManager {

// The whole table `name`, loading it on first use. A missing or malformed
// table file throws (a TableSyntaxError names the line and column); nothing is
// kept then, so a later request tries again.
core::Value getConfig(std::string_view name);
// The entry under `key`, or nil. A nil key gives the whole table.
core::Value getConfig(std::string_view name, const core::Value& key);

// Loads a table by module path: "config/<Name>" or "config.<Name>". Both
// spellings are served by the one loaded copy that getConfig returns.
core::Value loadModule(std::string_view path);
// Drops a loaded table; its next request reads the file again. Readers that
// still hold the old table or its rows keep them intact.
void dropModule(std::string_view path);
// Drops and loads again: the developer panel's way to pick up edited tables.
core::Value reloadModule(std::string_view path);
bool isLoaded(std::string_view name);
namespace detail {
// The number that loadedTablesVersion gives; moved by this manager alone.
extern std::atomic<uint64_t> tablesVersion;
}  // namespace detail

// A number that moves whenever a loaded table may have left its place (a
// table loaded, dropped or put back, a store made or gone). A reader that
// keeps a table found by name may read it as the table of that name while
// the number stands still. Read in line: a monster's row checks it.
inline uint64_t loadedTablesVersion() { return detail::tablesVersion.load(std::memory_order_relaxed); }

// The head of a loaded table (workbook and key scheme), loading it if needed.
core::tables::TableHead tableHead(std::string_view name);

// Where the table files are read from. By default (an empty root) a table is
// the file "config/<Name>.txt" found through the resource search paths, so an
// updated table in a folder ahead of res/ wins; a root set here is read alone.
void setTableRoot(std::filesystem::path root);
const std::filesystem::path& tableRoot();
// The file of a table; throws for a name that is not a plain table name.
std::filesystem::path tableFile(std::string_view name);

// Loads the two default records that the item and attribute rows read
// through; called once at start-up before any feature runs.
void preloadDefaults();

// The player's profession (1, 2 or 4; 0 while unknown), read where a lookup
// defaults to "the player's current profession". The player data installs it.
void setProfessionSource(std::function<int()> source);
int currentProfession();
// The player's sex (1 man, 2 woman; 0 while unknown), for lookups whose key
// carries the sex. The player data installs it.
void setSexSource(std::function<int()> source);
int currentSex();
// The server's age as the day-bound tables count it: the open day, the merge
// count and the day since the last merge (0 on a server never merged). The
// game data installs it; all zero while unknown.
struct ServerDays {
  int64_t openDay = 0;
  int64_t mergeCount = 0;
  int64_t mergeDay = 0;
};
void setServerDaysSource(std::function<ServerDays()> source);
ServerDays currentServerDays();

// Binds a table row to a default record: missing fields read the default,
// new fields are refused with "Attempt to modify read-only table". Rows are
// bound once; binding a bound row again leaves it as it is.
void bindDefaults(const core::Value& row, const core::Value& defaults);

}  // namespace ConfigManager
