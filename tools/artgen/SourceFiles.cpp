/*
 * Reads whole files and data tables for the generator, giving empty results for files that are
 * absent.
 */
#include "tools/artgen/SourceFiles.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "core/managers/TableParser.h"

namespace artgen {

std::string readAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  // Binary mode keeps the bytes unchanged; a file that cannot be opened gives an empty string.
  s << in.rdbuf();
  return s.str();
}

std::vector<std::pair<int64_t, core::Value>> tableRows(const std::filesystem::path& file) {
  std::vector<std::pair<int64_t, core::Value>> rows;
  if (!std::filesystem::exists(file)) return rows;
  const auto table = core::tables::parseTable(readAll(file), file.string()).value;
  if (auto t = table.asTable())
    t->forEach([&](const core::Key& k, const core::Value& v) {
      // Rows under other kinds of key are left out.
      if (k.isInt()) rows.emplace_back(k.asInt(), v);
    });
  std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return rows;
}

// A value that is not a string gives an empty text, not a conversion.
std::string textOf(const core::Value& v) { return v.isString() ? v.asString() : std::string(); }

}  // namespace artgen
