/*
 * Checks that the rows of several special-equipment tables hold the fields asked of them, then
 * that a fixed set of suit rows exists. Most tables go whole through the row walkers; the formula
 * table is narrowed to one kind of row, and the suit rows are looked up by ids worked out in a
 * loop. A table that is not there is skipped without a problem.
 */
#include "tools/tablecheck/SpecialEquipTables.h"

#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {


void checkSpecialEquipTables(const std::function<core::Value(const std::string&)>& table,
                             const std::function<void(const std::string&, const std::string&)>& problem) {
  static const std::vector<Field> guard = {
      {"req_itemtype", Kind::Number}, {"req_num", Kind::Number}, {"attribute_id", Kind::Number}};
  eachGroupRow(table("DefData"), [&](const std::string& w, const core::Value& row) { checkRow("DefData", w, row, guard, problem); });
  static const std::vector<Field> slots = {{"open_level", Kind::Number}, {"name", Kind::Text}};
  eachRow(table("FightSoulData"), [&](const std::string& w, const core::Value& row) { checkRow("FightSoulData", w, row, slots, problem); });
  static const std::vector<Field> souls = {{"attribute_id", Kind::Number}, {"req_num", Kind::Number}};
  eachGroupRow(table("FightSoulUplevelData"),
               [&](const std::string& w, const core::Value& row) { checkRow("FightSoulUplevelData", w, row, souls, problem); });
  static const std::vector<Field> seals = {{"actJie", Kind::Number}};
  eachRow(table("LongYinData"), [&](const std::string& w, const core::Value& row) { checkRow("LongYinData", w, row, seals, problem); });
  static const std::vector<Field> god = {
      {"req_level", Kind::Number}, {"req_item_num", Kind::Number}, {"target_equip", Kind::Number}};
  eachRow(table("GodItemUpgradeData"),
          [&](const std::string& w, const core::Value& row) { checkRow("GodItemUpgradeData", w, row, god, problem); });
  // The star-fate exchange offers (family 4) sort by their order and say whether they may remind.
  static const std::vector<Field> offers = {{"order", Kind::Number}, {"remind", Kind::Number}, {"req_id", Kind::List},
                                            {"req_num", Kind::List}};
  // Formulas of other kinds share this table and need not have the offer fields, so the kind is
  // tested before the row is checked.
  eachRow(table("ItemFormulaData"), [&](const std::string& w, const core::Value& row) {
    if (row.get("upgrade_type").asInt() == 4) checkRow("ItemFormulaData", w, row, offers, problem);
  });
  // The star-fate stages' suits: six steps per stage, each with its attributes per profession column.
  static const std::vector<Field> starSuit = {{"attribute_id", Kind::Number}};
  const core::Value suits = table("SuitTypeData");
  // The test of suits stands in the loop's condition, so without the table there are no 18
  // messages about missing steps.
  for (int64_t stage = 1; stage <= 3 && suits.isTable(); ++stage)
    for (int64_t step = 1; step <= 6; ++step) {
      // Stage 2, step 5 gives 80000 + 2000 + 5 = 82005.
      const int64_t id = 80000 + stage * 1000 + step;
      const core::Value rows = suits.get(id);
      // A missing step is reported once and left, rather than again for each of its three columns.
      if (!rows.isTable()) {
        problem("SuitTypeData", "key " + std::to_string(id) + ": no star-fate suit step");
        continue;
      }
      for (int64_t col = 1; col <= 3; ++col)
        checkRow("SuitTypeData", "key " + std::to_string(id) + "." + std::to_string(col), rows.get(col), starSuit, problem);
    }
}

}  // namespace tablecheck
