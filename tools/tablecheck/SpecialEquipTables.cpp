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
}

}  // namespace tablecheck
