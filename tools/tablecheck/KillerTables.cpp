/*
 * Checks the kill and texture tables in two ways. rowsOf steps through flat or grouped tables and
 * hands each row, with its place, to checkRow. The suits lambda instead goes through numbered
 * stages in order, because there a row is judged against the one before it and against the
 * AttributeData tables. Reports go out as they are found and do not stop the run.
 */
#include "tools/tablecheck/KillerTables.h"

#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

namespace {
using core::Value;
// Every row of a table, or of every group of a grouped table (a group being
// a list, or a table keyed by level), with where it stands.
void rowsOf(const Value& table, bool grouped, const std::string& where,
            const std::function<void(const std::string&, const Value&)>& f) {
  // A value that is no table yields no rows and no report, whether it is the whole table or one
  // group.
  auto rows = table.asTable();
  if (!rows) return;
  rows->forEach([&](const core::Key& k, const Value& row) {
    const std::string here = where + (where.empty() ? "key " : ".") + k.toString();
    // Descends one level only, as the inner call passes false. Row 12 of group 3 is placed at "key
    // 3.12".
    if (grouped) rowsOf(row, false, here, f);
    else f(here, row);
  });
}
}  // namespace

void checkKillerTables(const std::function<Value(const std::string&)>& table,
                       const std::function<void(const std::string&, const std::string&)>& problem) {
  static const std::vector<Field> levels = {{"req_exp", Kind::Number}, {"req_level", Kind::Number}, {"attribute_id", Kind::Number}};
  rowsOf(table("KillGodData"), true, "", [&](const std::string& w, const Value& row) { checkRow("KillGodData", w, row, levels, problem); });
  // req_level is a list here but a single number in KillGodData, so the kinds differ on purpose.
  static const std::vector<Field> power = {{"req_level", Kind::List}, {"day_times", Kind::Number}, {"req_money", Kind::Number},
                                           {"req_exp", Kind::Number}, {"add_power", Kind::Number}, {"item_type", Kind::Number}};
  rowsOf(table("KillPowerData"), false, "", [&](const std::string& w, const Value& row) { checkRow("KillPowerData", w, row, power, problem); });
  static const std::vector<Field> buy = {{"day_tatol_times", Kind::Number}, {"req_gold", Kind::Number}};
  rowsOf(table("KillPowerBuyCountData"), false, "", [&](const std::string& w, const Value& row) { checkRow("KillPowerBuyCountData", w, row, buy, problem); });
  static const std::vector<Field> runes = {{"attribute_id", Kind::Number}, {"attr_rate", Kind::Number}, {"upgrade_exp", Kind::Number},
                                           {"upgrade_money", Kind::Number}, {"resolve_exp", Kind::Number}};
  rowsOf(table("TextureData"), true, "", [&](const std::string& w, const Value& row) { checkRow("TextureData", w, row, runes, problem); });
  static const std::vector<Field> attrs = {{"attr_type", Kind::Number}, {"prof", Kind::Number}, {"min_attr_value", Kind::Number},
                                           {"max_attr_value", Kind::Number}};
  // The kind check comes first, then the range: 10 to 10 is refused as well as 10 to 5, so the
  // highest must be strictly greater.
  rowsOf(table("TextureAttrData"), true, "", [&](const std::string& w, const Value& row) {
    checkRow("TextureAttrData", w, row, attrs, problem);
    // An empty range gives no star count.
    if (row.get("max_attr_value").asInt() <= row.get("min_attr_value").asInt())
      problem("TextureAttrData", w + ": the highest value is not above the lowest");
  });
  static const std::vector<Field> open = {{"req_kill_lv", Kind::Number}, {"req_merge_day", Kind::Number}};
  rowsOf(table("TextureOpenData"), false, "", [&](const std::string& w, const Value& row) { checkRow("TextureOpenData", w, row, open, problem); });
  static const std::vector<Field> formulas = {{"req_item_types", Kind::List}, {"req_item_nums", Kind::List}, {"item_types", Kind::List}};
  rowsOf(table("TextureFormulaData"), false, "", [&](const std::string& w, const Value& row) { checkRow("TextureFormulaData", w, row, formulas, problem); });
  // The suits of a rune type: stages that rise, each with its set for every job.
  const auto suits = [&](const char* name, const char* need) {
    // Not static like the other lists, because the name of the first field changes with each call
    // of suits.
    const std::vector<Field> fields = {{need, Kind::Number}, {"attribute_id", Kind::Number}};
    auto types = table(name).asTable();
    if (!types) return;
    types->forEach([&](const core::Key& type, const Value& stages) {
      // Starts at 0 for each type, so the first stage must need at least 1. Needs of 3, 5, 5
      // report the third stage.
      int64_t last = 0;
      for (int64_t i = 1; stages.isTable() && i <= static_cast<int64_t>(stages.size()); ++i) {
        const std::string w = "key " + type.toString() + "." + std::to_string(i);
        const Value row = stages.get(i);
        checkRow(name, w, row, fields, problem);
        if (row.get(need).asInt() <= last) problem(name, w + ": the stage needs no more than the one before");
        last = row.get(need).asInt();
        // Each job's set sits at attribute_id plus the job number, and the id divided by 10000000
        // picks the table: 20000010 for job 1 gives 20000011, looked up in AttributeData2. The
        // division is done after adding the job, so an id close to a boundary still lands in the
        // right table.
        for (int64_t job = 1; job <= 3; ++job)
          if (!table("AttributeData" + std::to_string((row.get("attribute_id").asInt() + job) / 10000000)).get(row.get("attribute_id").asInt() + job).isTable())
            problem(name, w + ": no attribute set for job " + std::to_string(job));
      }
    });
  };
  suits("TextureQSuitData", "req_quality");
  suits("TextureSSuitData", "req_star");
}

}  // namespace tablecheck
