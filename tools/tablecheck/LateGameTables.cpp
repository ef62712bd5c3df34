/*
 * Checks tables of late-game progress row by row: each row must hold the listed fields, in the
 * listed kinds. Two local helpers join the caller's lookup and report callbacks to the row
 * walkers, one for tables keyed by id and one for tables of groups. Everything goes out through
 * the report callback, and a table that is not there is passed over in silence.
 */
#include "tools/tablecheck/LateGameTables.h"

#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

namespace {
using core::Value;
}  // namespace

void checkLateGameTables(const std::function<Value(const std::string&)>& table,
                         const std::function<void(const std::string&, const std::string&)>& problem) {
  // The name serves both to fetch the table and to label its problems, which read like "key
  // 12.req_exp: not a number".
  auto rows = [&](const char* name, const std::vector<Field>& fields) {
    eachRow(table(name), [&](const std::string& w, const Value& row) { checkRow(name, w, row, fields, problem); });
  };
  auto groups = [&](const char* name, const std::vector<Field>& fields) {
    eachGroupRow(table(name), [&](const std::string& w, const Value& row) { checkRow(name, w, row, fields, problem); });
  };
  groups("OfficialData", {{"name", Kind::Text}, {"req_level", Kind::Number}, {"req_exp", Kind::Number},
                          {"attribute_id", Kind::Number}});
  rows("OfficialTitleData", {{"name", Kind::Text}, {"req_exp", Kind::Number}, {"attribute_id", Kind::Number},
                             {"des_power", Kind::Number}});
  groups("OfficialPrizeData", {{"prize_itemtype", Kind::Number}});
  groups("OfficialTaskData", {{"type", Kind::Number}, {"condition", Kind::Number}, {"sub_cond", Kind::Number},
                              {"award_money_type", Kind::Number}, {"award_money", Kind::Number},
                              {"award_official_scr", Kind::Number}, {"jumpID", Kind::Number}});
  rows("OfficialTaskDescData", {{"desc", Kind::Text}});
  // Kind::List asks only that a table stands in the field; its elements are not looked at here.
  rows("EquipUplevelData", {{"itemtype", Kind::Number}, {"req_level", Kind::Number}, {"prof_require", Kind::Number},
                            {"req_itemtype", Kind::List}, {"req_itemtype_num", Kind::Number}});
  rows("ItemResolveData", {{"itemtype", Kind::Number}, {"target_num", Kind::List}, {"req_level", Kind::Number}});
  groups("RecurrentData", {{"req_exp", Kind::Number}, {"attribute_id", Kind::Number}});
  groups("RoundData", {{"req_recurrent_level", Kind::Number}, {"req_item_type", Kind::Number},
                       {"req_itemtype_num", Kind::Number}, {"attribute_id", Kind::Number},
                       {"power_addition", Kind::Number}});
}

}  // namespace tablecheck
