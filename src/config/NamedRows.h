// The rows of the data tables that the client's code names by a fixed id (an
// item it counts, a skill it shows, a piece it previews). Each feature states
// its ids next to the constants that hold them, so the table checker can tell
// when a table lacks a row the code asks for.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace config {

struct NamedRow {
  std::string table;  // "ItemTypeData", "MagicTypeData", ...
  int64_t id = 0;
  std::string what;   // the constant or the use, for the checker's report
};

// Every row the code names, in the order the features stated them.
const std::vector<NamedRow>& namedRows();

struct NamesRows {
  NamesRows(const char* table, const char* what, std::initializer_list<int64_t> ids);
  NamesRows(const char* table, const char* what, const std::vector<int64_t>& ids);
};

}  // namespace config

// CLIENT_NAMES_ROWS(tag, "ItemTypeData", "the rune compose charm", SHENWEN_CHARM);
#define CLIENT_NAMES_ROWS(tag, table, what, ...) \
  static const ::config::NamesRows clientNamesRows_##tag(table, what, {__VA_ARGS__})
