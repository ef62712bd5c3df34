// tablecheck [folder]: checks the data tables (res/config by default).
#include <cstdio>

#include "config/NamedRows.h"
#include "tools/tablecheck/TableCheck.h"

int main(int argc, char** argv) {
  std::filesystem::path folder = argc > 1 ? argv[1] : std::filesystem::path(CLIENT_RES_DIR) / "config";
  // The rows the client's code names, as its features state them.
  std::vector<tablecheck::NamedRow> named;
  for (const config::NamedRow& r : config::namedRows()) named.push_back({r.table, r.id, r.what});
  tablecheck::Report report = tablecheck::checkFolder(folder, named);
  std::fputs(tablecheck::describe(report).c_str(), stdout);
  std::printf("%d tables, %zu problems\n", report.tables, report.problems.size());
  return report.ok() ? 0 : 1;
}
