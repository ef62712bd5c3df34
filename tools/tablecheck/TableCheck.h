// The table checker: reads every table file of a folder and reports what
// would break a reader: files that do not parse, rows that break their
// table's key scheme, and ids that name rows which do not exist.
#pragma once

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

Report checkFolder(const std::filesystem::path& folder);

// "table: message" per line.
std::string describe(const Report& report);

}  // namespace tablecheck
