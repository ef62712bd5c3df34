#include "tools/tablecheck/DungeonTables.h"

#include <vector>

#include "tools/tablecheck/RowFields.h"

namespace tablecheck {

void checkDungeonTables(const std::function<core::Value(const std::string&)>& table,
                        const std::function<void(const std::string&, const std::string&)>& problem) {
  // The dungeon maps: entry cost, entries per day, time limit, task and arrival cell.
  static const std::vector<Field> maps = {
      {"map_id", Kind::Number},  {"type", Kind::Number},      {"req_item", Kind::Number}, {"req_numbers", Kind::Number},
      {"req_level", Kind::Number}, {"req_gold", Kind::Number}, {"posx", Kind::Number},     {"posy", Kind::Number},
      {"times", Kind::Number},   {"taskid", Kind::Number},    {"secs", Kind::Number},     {"map_name", Kind::Text},
  };
  // A resource secret realm (kind 6) names the guardian fought there.
  static const std::vector<Field> realm = {{"boss_id", Kind::Number}};
  if (auto rows = table("FbMapData").asTable())
    rows->forEach([&](const core::Key& k, const core::Value& row) {
      checkRow("FbMapData", "key " + k.toString(), row, maps, problem);
      if (row.get("type").asInt() == 6) checkRow("FbMapData", "key " + k.toString(), row, realm, problem);
    });
  // The personal bosses: the entry conditions the map window and the game server read.
  static const std::vector<Field> personal = {{"id", Kind::Number},        {"map_id", Kind::Number},
                                              {"req_stage", Kind::Number}, {"req_level", Kind::Number},
                                              {"req_privilege", Kind::Number}, {"req_invest", Kind::Number}};
  if (auto rows = table("PersonalBossData").asTable())
    rows->forEach([&](const core::Key& k, const core::Value& row) {
      checkRow("PersonalBossData", "key " + k.toString(), row, personal, problem);
    });
  // The material dungeons' reward grades.
  static const std::vector<Field> steps = {
      {"task_id", Kind::Number}, {"req_zs", Kind::Number}, {"prize_item", Kind::List}, {"prize_num", Kind::List}};
  const core::Value material = table("TaskStepData").get(2);
  for (size_t i = 1; i <= material.size(); ++i)
    checkRow("TaskStepData", "key 2." + std::to_string(i), material.get(static_cast<int64_t>(i)), steps, problem);
  // The experience dungeon: each difficulty's perfect-clear experience and
  // the level its first wave row asks.
  static const std::vector<Field> sweepExp = {{"mode", Kind::Number}, {"total_exp", Kind::Number}};
  if (auto rows = table("ExpSaoDangData").asTable())
    rows->forEach([&](const core::Key& k, const core::Value& row) {
      checkRow("ExpSaoDangData", "key " + k.toString(), row, sweepExp, problem);
    });
  static const std::vector<Field> waves = {{"difficulty", Kind::Number}, {"req_zs", Kind::Number}};
  if (auto rows = table("ExpFuBenData").asTable())
    rows->forEach([&](const core::Key& k, const core::Value& list) {
      checkRow("ExpFuBenData", "key " + k.toString() + ".1", list.get(1), waves, problem);
    });
  // The chance bosses: the progress each needs and its description.
  static const std::vector<Field> chance = {{"max", Kind::Number}, {"dest", Kind::Text}};
  if (auto rows = table("BossConfig").get("jiyu").asTable())
    rows->forEach([&](const core::Key& k, const core::Value& row) {
      checkRow("BossConfig", "jiyu." + k.toString(), row, chance, problem);
    });
}

}  // namespace tablecheck
