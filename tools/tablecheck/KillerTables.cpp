#include "tools/tablecheck/KillerTables.h"

#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

namespace {
using core::Value;
// f(where, row) for every row of every group (a group being a list or a table keyed by level).
template <class F>
void eachGroupRow(const Value& table, F f) {
  if (auto groups = table.asTable())
    groups->forEach([&](const core::Key& k, const Value& list) {
      if (auto rows = list.asTable())
        rows->forEach([&](const core::Key& i, const Value& row) { f("key " + k.toString() + "." + i.toString(), row); });
    });
}
template <class F>
void eachRow(const Value& table, F f) {
  if (auto rows = table.asTable()) rows->forEach([&](const core::Key& k, const Value& row) { f("key " + k.toString(), row); });
}
}  // namespace

void checkKillerTables(const std::function<Value(const std::string&)>& table,
                       const std::function<void(const std::string&, const std::string&)>& problem) {
  static const std::vector<Field> levels = {{"req_exp", Kind::Number}, {"req_level", Kind::Number}, {"attribute_id", Kind::Number}};
  eachGroupRow(table("KillGodData"), [&](const std::string& w, const Value& row) { checkRow("KillGodData", w, row, levels, problem); });
  static const std::vector<Field> power = {{"req_level", Kind::List}, {"day_times", Kind::Number}, {"req_money", Kind::Number},
                                           {"req_exp", Kind::Number}, {"add_power", Kind::Number}, {"item_type", Kind::Number}};
  eachRow(table("KillPowerData"), [&](const std::string& w, const Value& row) { checkRow("KillPowerData", w, row, power, problem); });
  static const std::vector<Field> buy = {{"day_tatol_times", Kind::Number}, {"req_gold", Kind::Number}};
  eachRow(table("KillPowerBuyCountData"), [&](const std::string& w, const Value& row) { checkRow("KillPowerBuyCountData", w, row, buy, problem); });
  static const std::vector<Field> runes = {{"attribute_id", Kind::Number}, {"attr_rate", Kind::Number}, {"upgrade_exp", Kind::Number},
                                           {"upgrade_money", Kind::Number}, {"resolve_exp", Kind::Number}};
  eachGroupRow(table("TextureData"), [&](const std::string& w, const Value& row) { checkRow("TextureData", w, row, runes, problem); });
  static const std::vector<Field> attrs = {{"attr_type", Kind::Number}, {"prof", Kind::Number}, {"min_attr_value", Kind::Number},
                                           {"max_attr_value", Kind::Number}};
  eachGroupRow(table("TextureAttrData"), [&](const std::string& w, const Value& row) {
    checkRow("TextureAttrData", w, row, attrs, problem);
    // An empty range gives no star count.
    if (row.get("max_attr_value").asInt() <= row.get("min_attr_value").asInt())
      problem("TextureAttrData", w + ": the highest value is not above the lowest");
  });
  static const std::vector<Field> open = {{"req_kill_lv", Kind::Number}, {"req_merge_day", Kind::Number}};
  eachRow(table("TextureOpenData"), [&](const std::string& w, const Value& row) { checkRow("TextureOpenData", w, row, open, problem); });
  static const std::vector<Field> formulas = {{"req_item_types", Kind::List}, {"req_item_nums", Kind::List}, {"item_types", Kind::List}};
  eachRow(table("TextureFormulaData"), [&](const std::string& w, const Value& row) { checkRow("TextureFormulaData", w, row, formulas, problem); });
}

}  // namespace tablecheck
