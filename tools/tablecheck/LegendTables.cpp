/*
 * Checks four tables of legend equipment against lists of required fields and their kinds. Two
 * hold groups of rows, one holds rows by id and one is a single record, so each is walked in its
 * own way before its rows reach checkRow. Missing tables add no problem.
 */
#include "tools/tablecheck/LegendTables.h"

#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

void checkLegendTables(const std::function<core::Value(const std::string&)>& table,
                       const std::function<void(const std::string&, const std::string&)>& problem) {
  // Spirit-link levels by position type: the level's attributes and what reaching it costs.
  static const std::vector<Field> levels = {{"attribute_id", Kind::Number},
                                            {"req_item_type", Kind::Number},
                                            {"req_item_num", Kind::Number}};
  eachGroupRow(table("SuperLevelData"), [&](const std::string& where, const core::Value& row) {
    checkRow("SuperLevelData", where, row, levels, problem);
  });
  static const std::vector<Field> stages = {{"stage", Kind::Number}};
  // Rows stand directly under their ids here, with no group level between.
  if (auto rows = table("SuperAttrStageData").asTable())
    rows->forEach([&](const core::Key& k, const core::Value& row) {
      checkRow("SuperAttrStageData", "key " + k.toString(), row, stages, problem);
    });
  static const std::vector<Field> attrs = {
      {"prof", Kind::Number}, {"attr_type", Kind::Number}, {"min_value", Kind::Number}, {"max_value", Kind::Number}};
  eachGroupRow(table("SuperAttrData"), [&](const std::string& where, const core::Value& row) {
    checkRow("SuperAttrData", where, row, attrs, problem);
  });
  static const std::vector<Field> refining = {
      {"x_reset_consume_it", Kind::List}, {"x_reset_consume_num", Kind::List}, {"x_lock_consume_num", Kind::List},
      {"cl_costItem", Kind::Number},      {"cl_ss_num", Kind::List},           {"sz_xishu", Kind::List},
      {"esp_xishu", Kind::List}};
  // The whole table is one record and is checked as a single row, so its problems give "the
  // record" as the place instead of a key.
  if (const core::Value record = table("LegendCLData"); record.isTable())
    checkRow("LegendCLData", "the record", record, refining, problem);
}

}  // namespace tablecheck
