/*
 * Checks the growth tables column by column: each block pairs a list of expected fields with one
 * table and passes its rows to checkRow. Flat tables go through eachRow, and those whose rows sit
 * inside groups through eachGroupRow. The blocks share no state, so they can be reordered or
 * extended freely. Ids are checked here for their kind alone; whether an attribute_id or item type
 * exists is not looked up in this function.
 */
#include "tools/tablecheck/GrowthTables.h"

#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

namespace {
using core::Value;
}  // namespace

void checkGrowthTables(const std::function<Value(const std::string&)>& table,
                       const std::function<void(const std::string&, const std::string&)>& problem) {
  // The lists are static, so they are built on the first call and reused; the lambdas can use them
  // without capturing them. A column a reader newly depends on is added here with its kind.
  static const std::vector<Field> steps = {
      {"times", Kind::Number},           {"level_require", Kind::Number},     {"req_monster_layer", Kind::Number},
      {"req_kill_boss_times", Kind::Number}, {"target_level", Kind::Number},  {"target", Kind::Text},
      {"jumplink", Kind::List},          {"req_money", Kind::Number},         {"attribute_id", Kind::Number},
      {"zhuanzhi_magic_id", Kind::List}, {"zhuanzhi_magic_level", Kind::List}, {"prize_itemtype", Kind::List},
      {"magic_book_itemtype", Kind::List}, {"unlock_itemtype", Kind::List},  {"prize_tf", Kind::Number},
      {"gold_ghost", Kind::Number}};
  // The table name stands twice, in the lookup and in the checkRow call. Keep the two the same, or
  // a report blames the wrong table.
  eachRow(table("TurnPostData"), [&](const std::string& w, const Value& row) { checkRow("TurnPostData", w, row, steps, problem); });
  static const std::vector<Field> slots = {{"req_magic_levels", Kind::List}};
  eachRow(table("TurnPostAttrData"), [&](const std::string& w, const Value& row) { checkRow("TurnPostAttrData", w, row, slots, problem); });
  static const std::vector<Field> texts = {{"desc", Kind::Text}};
  eachRow(table("MagicAttrData"), [&](const std::string& w, const Value& row) { checkRow("MagicAttrData", w, row, texts, problem); });
  static const std::vector<Field> talents = {
      {"req_turnpost_times", Kind::Number}, {"req_tf", Kind::Number}, {"attribute_id", Kind::Number}};
  // Choosing eachGroupRow matters: with eachRow the group itself would be tested for the columns
  // of a row.
  eachGroupRow(table("TurnpostTfData"), [&](const std::string& w, const Value& row) { checkRow("TurnpostTfData", w, row, talents, problem); });
  // magic_level is a single number here, while zhuanzhi_magic_level in TurnPostData is a list, so
  // the kinds cannot be copied between them.
  static const std::vector<Field> awakening = {{"magic_type", Kind::Number}, {"magic_level", Kind::Number}};
  eachGroupRow(table("TurnpostMagicData"), [&](const std::string& w, const Value& row) { checkRow("TurnpostMagicData", w, row, awakening, problem); });
  static const std::vector<Field> combo = {
      {"level", Kind::Number}, {"exp", Kind::Number}, {"require_lv", Kind::Number}, {"attribute_id", Kind::Number}};
  eachRow(table("DoublehitData"), [&](const std::string& w, const Value& row) { checkRow("DoublehitData", w, row, combo, problem); });
  // The legend skills' automatic-cast switches, by profession then skill.
  static const std::vector<Field> autoCast = {{"auto", Kind::Number}, {"mutex", Kind::List}};
  eachGroupRow(table("SkillAutoReleaseData"), [&](const std::string& w, const Value& row) { checkRow("SkillAutoReleaseData", w, row, autoCast, problem); });
  // The martial souls' tables.
  static const std::vector<Field> soulLevels = {
      {"req_exp", Kind::Number}, {"attribute_id", Kind::Number}, {"look", Kind::Number}};
  eachRow(table("WuHunLevelData"), [&](const std::string& w, const Value& row) { checkRow("WuHunLevelData", w, row, soulLevels, problem); });
  static const std::vector<Field> soulStars = {
      {"req_item_type", Kind::Number}, {"req_num", Kind::Number}, {"attribute_id", Kind::Number}};
  eachGroupRow(table("WuHunStarData"), [&](const std::string& w, const Value& row) { checkRow("WuHunStarData", w, row, soulStars, problem); });
  static const std::vector<Field> soulAttrs = {{"attribute_id", Kind::Number}};
  eachRow(table("WuHunAttrData"), [&](const std::string& w, const Value& row) { checkRow("WuHunAttrData", w, row, soulAttrs, problem); });
  static const std::vector<Field> soulRecycling = {{"award_exp", Kind::Number}};
  eachRow(table("WuHunRecycleData"), [&](const std::string& w, const Value& row) { checkRow("WuHunRecycleData", w, row, soulRecycling, problem); });
  // The item count is called req_item_num here but req_num in WuHunStarData, so the two field
  // lists cannot be shared.
  static const std::vector<Field> artifacts = {
      {"req_item_type", Kind::Number}, {"req_item_num", Kind::Number}, {"req_level", Kind::Number},
      {"attribute_id", Kind::Number},  {"super_attr_id", Kind::Number}, {"magic_type", Kind::Number},
      {"look", Kind::Number},          {"name", Kind::Text}};
  eachGroupRow(table("ArtifactData"), [&](const std::string& w, const Value& row) { checkRow("ArtifactData", w, row, artifacts, problem); });
}

}  // namespace tablecheck
