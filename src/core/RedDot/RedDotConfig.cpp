/*
 * Turns the registry table into RedDotRow values and keeps the process-wide map from predicate
 * names to functions. Predicates have to be registered before parse runs, because rowOf looks a
 * name up once and copies the function into the row. A later add under that name does not reach
 * rows already parsed.
 */
#include "core/RedDot/RedDotConfig.h"

#include <algorithm>

#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"

namespace core {

namespace {

// Built on first use, because registrars in other source files call declare during static
// initialisation, in an order the language does not fix between files.
std::map<std::string, RedDotPredicate>& predicates() {
  static std::map<std::string, RedDotPredicate> all;
  return all;
}

// Keeps "not given" apart from zero: an x of 0 is a real position, while a missing x lets
// makeBadge work one out from the widget's size.
std::optional<float> optionalNumber(const Value& v) {
  if (!v.isNumber()) return std::nullopt;
  return static_cast<float>(v.asNumber());
}

std::optional<int64_t> optionalInt(const Value& v) {
  if (!v.isNumber()) return std::nullopt;
  return v.asInt();
}

RedDotRow rowOf(int64_t id, const Value& r) {
  RedDotRow row;
  row.id = id;
  row.parent_id = optionalInt(r["parent_id"]);
  row.checkfunc = r["checkfunc"].asString();
  if (!row.checkfunc.empty()) {
    row.check = CheckFunction::find(row.checkfunc);
    if (!row.check) log_info("red dot", id, "names predicate", row.checkfunc, "that no feature registered");
  }
  // A limit of 50 is kept as 50 and `true` becomes 120; nil or false leaves no limit, so the row
  // is polled at any level.
  const Value limit = r["limitLevel"];
  if (limit.isNumber())
    row.limitLevel = limit.asInt();
  else if (limit.truthy())
    row.limitLevel = RED_DOT_DEFAULT_LIMIT_LEVEL;
  if (r["image"].isString() && !r["image"].asString().empty()) row.image = r["image"].asString();
  row.x = optionalNumber(r["x"]);
  row.y = optionalNumber(r["y"]);
  row.w = optionalNumber(r["w"]);
  row.h = optionalNumber(r["h"]);
  row.effect = r["effect"].truthy();
  row.effectid = optionalInt(r["effectid"]);
  row.yhred = r["yhred"].truthy();
  row.is_left = r["is_left"].truthy();
  row.up_id = optionalInt(r["up_id"]);
  return row;
}

}  // namespace

namespace {
std::vector<std::string>& twice() {
  static std::vector<std::string> names;
  return names;
}
}  // namespace

void CheckFunction::declare(const std::string& name, RedDotPredicate predicate) {
  // Checked before the map is written, since the write hides the earlier entry. A name declared
  // three times is listed twice.
  if (predicates().count(name)) twice().push_back(name);
  predicates()[name] = std::move(predicate);
}

const std::vector<std::string>& CheckFunction::declaredTwice() { return twice(); }

void CheckFunction::add(const std::string& name, RedDotPredicate predicate) {
  predicates()[name] = std::move(predicate);
}

RedDotPredicate CheckFunction::find(const std::string& name) {
  auto it = predicates().find(name);
  return it == predicates().end() ? RedDotPredicate() : it->second;
}

bool CheckFunction::has(const std::string& name) { return predicates().count(name) != 0; }

std::vector<RedDotRow> RedDotConfig::parse(const Value& table) {
  std::vector<RedDotRow> rows;
  auto t = table.asTable();
  if (!t) return rows;
  t->forEach([&](const Key& k, const Value& v) {
    if (k.isInt() && v.isTable()) rows.push_back(rowOf(k.asInt(), v));
  });
  std::sort(rows.begin(), rows.end(), [](const RedDotRow& a, const RedDotRow& b) { return a.id < b.id; });
  return rows;
}

std::vector<RedDotRow> RedDotConfig::load() { return parse(ConfigManager::getConfig("RedDotConfig")); }

}  // namespace core
