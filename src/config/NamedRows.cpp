/*
 * Collects the ids that NamesRows objects state as they are constructed into one shared list,
 * which namedRows exposes read-only.
 */
#include "config/NamedRows.h"

namespace config {

namespace {
std::vector<NamedRow>& rows() {
  // Created on first use, so static NamesRows objects in other source files can append during
  // start-up whatever their initialisation order.
  static std::vector<NamedRow> all;
  return all;
}
}  // namespace

const std::vector<NamedRow>& namedRows() { return rows(); }

NamesRows::NamesRows(const char* table, const char* what, std::initializer_list<int64_t> ids) {
  for (int64_t id : ids) rows().push_back({table, id, what});
}
NamesRows::NamesRows(const char* table, const char* what, const std::vector<int64_t>& ids) {
  for (int64_t id : ids) rows().push_back({table, id, what});
}

}  // namespace config
