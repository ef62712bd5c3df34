// The table checker: reads every table file of a folder and reports what
// would break a reader: files that do not parse, rows that break their
// table's key scheme, and ids that name rows which do not exist.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace tablecheck {

struct Problem {
  std::string table;
  std::string message;
};

struct Report {
  int tables = 0;
  std::vector<Problem> problems;
  bool ok() const { return problems.empty(); }
};

// A row the client's code names by a fixed id.
struct NamedRow {
  std::string table;
  int64_t id = 0;
  std::string what;
};

// Checks the folder's tables, and that each named row exists (its table
// shipping or not: a row the code names must be there).
Report checkFolder(const std::filesystem::path& folder, const std::vector<NamedRow>& named = {});

// "table: message" per line.
std::string describe(const Report& report);

}  // namespace tablecheck
