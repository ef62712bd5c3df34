#include "tools/tablecheck/LodgeTables.h"

#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

void checkLodgeTables(const std::function<core::Value(const std::string&)>& table,
                      const std::function<void(const std::string&, const std::string&)>& problem) {
  // Divine-power levels by type, in level order: the step's material, the level's attributes and its gate.
  static const std::vector<Field> powers = {{"req_itemtype", Kind::Number}, {"req_num", Kind::Number},
                                            {"attribute_id", Kind::Number}, {"req_sl_type", Kind::Number},
                                            {"req_sl_level", Kind::Number}};
  eachGroupRow(table("SLPowerData"), [&](const std::string& where, const core::Value& row) {
    checkRow("SLPowerData", where, row, powers, problem);
  });
  // Lodge levels by type, in level order.
  static const std::vector<Field> lodges = {{"req_zs_lv", Kind::Number}, {"req_exp", Kind::Number}, {"attribute_id", Kind::Number}};
  eachGroupRow(table("StarsData"), [&](const std::string& where, const core::Value& row) {
    checkRow("StarsData", where, row, lodges, problem);
  });
  // The essence exchange by level band.
  static const std::vector<Field> exchange = {{"min_level", Kind::Number}, {"max_level", Kind::Number}, {"req_money", Kind::Number},
                                              {"req_exp", Kind::Number},   {"add_stars_exp", Kind::Number}};
  if (auto rows = table("StarsExchangeData").asTable())
    rows->forEach([&](const core::Key& k, const core::Value& row) {
      checkRow("StarsExchangeData", "key " + k.toString(), row, exchange, problem);
    });
}

}  // namespace tablecheck
