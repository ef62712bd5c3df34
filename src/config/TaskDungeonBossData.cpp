/*
 * Looks up task, dungeon and boss rows and narrows them to what the server's age, its merge count
 * and the player's profession allow. The boss lists build on one another: getBossSuoyinData drops
 * rows by open day, getShenYuConfig picks a page from the merge count and hands it on, and
 * getZSBossConfig filters such a page again by the stage from getZSBossStage. Filtered lists are
 * built anew on each call, so they follow the current day.
 */
#include "config/TaskDungeonBossData.h"

#include <algorithm>

#include "config/GameFacts.h"
#include "config/ItemData.h"
#include "core/base/Logging.h"
#include "core/utils/TableUtil.h"

namespace ConfigManager {

using core::Value;

Value getTask(const Value& taskId) {
  if (taskId.isNil()) return Value();
  core::Key key(int64_t(0));
  if (!core::keyOf(taskId, key)) return Value();
  Value row = getConfig("TaskData", "tasks").get(key);
  return row.isNil() ? getConfig("ClientTask", taskId) : row;
}

Value getTaskTextData(const Value& taskId) {
  if (taskId.isNil()) return Value();
  return getConfig("TaskTextData", taskId).get("text");
}

Value getTaskScripData(const Value& taskId) { return getConfig("TaskScripData", taskId); }

Value getTaskStepData(int64_t kind) {
  Value steps = getConfig("TaskStepData", kind);
  if (kind != 2) return steps;
  Value byTask = Value::table();
  // All six lists exist from the start, so a dungeon without steps gives an empty list rather than
  // nil.
  for (int64_t id : kMaterialDungeonTasks) byTask.set(id, Value::array());
  for (size_t i = 1; i <= steps.size(); ++i) {
    Value row = steps.get(static_cast<int64_t>(i));
    const int64_t id = row.get("task_id").asInt();
    if (std::find(kMaterialDungeonTasks.begin(), kMaterialDungeonTasks.end(), id) != kMaterialDungeonTasks.end())
      byTask.get(id).push(row);
  }
  return byTask;
}

Value getFbMapData(const Value& mapId) { return getConfig("FbMapData", mapId); }
Value getFMGSDConfig(const Value& stage) { return getConfig("ExpSaoDangData", stage); }
Value getExpStepSpendData(const Value& multiplier) { return getConfig("ExpStepSpendData", multiplier); }
Value getExpFuBenSDData(const Value& id) { return getConfig("ExpFuBenSDData", id); }
Value getTeJieConfig(const Value&) { return getConfig("TeJieData"); }

Value getLuckyTttData() {
  Value out = Value::table();
  getConfig("LuckyTttData").asTable()->forEach([&](const core::Key& k, const Value& row) {
    if (!k.isInt()) return;
    // The key packs two numbers: 30012 is group 3, index 12. A key that is no integer cannot be
    // split and was skipped above.
    const int64_t group = k.asInt() / 10000, index = k.asInt() % 10000;
    Value g = out.get(group);
    if (g.isNil()) {
      g = Value::table();
      out.set(group, g);
    }
    g.set(index, row);
  });
  return out;
}

Value getCarriageData(const Value& id) { return getConfig("CarriageData", id); }

Value getBossSuoyinData(const Value& page) {
  if (page.isNil()) return getConfig("BossSuoyinData");
  Value rows = getConfig("BossSuoyinData", page);
  // A page holding one record has named fields and no positions, so the loop below would turn it
  // into an empty list.
  if (!rows.isTable() || rows.size() == 0) return rows;
  const int64_t open = serverOpenDay();
  Value kept = Value::array();
  for (size_t i = 1; i <= rows.size(); ++i) {
    Value row = rows.get(static_cast<int64_t>(i));
    Value map = getConfig("BossData", row.get("mapid"));
    // A row whose map has no BossData entry is dropped, since its closing day is unknown.
    if (!map.isTable()) continue;
    const int64_t last = map.get("max_day_limit").asInt();
    // The last day still counts as open: with a limit of 7 the row stays on day 7 and goes on day
    // 8; 0 means no limit.
    if (last == 0 || open <= last) kept.push(row);
  }
  return kept;
}

Value getShenYuConfig() {
  const int64_t merges = crossMergeCount();
  if (merges <= 0) return Value::array();
  Value idxs = getConfig("ShenYuData", "mergetIdxs");
  Value page = idxs.get(1);
  if (Value nearest = core::TableUtil::entryAtOrBelow(idxs, merges); !nearest.isNil()) page = nearest;
  // Without any page the domain lists nothing (not every page of the table).
  if (page.isNil()) return Value::array();
  return getBossSuoyinData(page);
}

int64_t getZSBossStage() {
  Value stages = getConfig("PersonalStage");
  int64_t stage = 1;
  for (size_t i = 1; i <= stages.size(); ++i) {
    Value s = stages.get(static_cast<int64_t>(i));
    // Absent bounds fall back to a very wide window, so a stage that sets none is in practice
    // unlimited. Later matches overwrite earlier ones: with stages 1 and 3 open the result is 3.
    if (serverOpenWindow(s.get("mergeStart").asInt(0), s.get("mergeEnd").asInt(99999), s.get("cntStart").asInt(0),
                         s.get("cntEnd").asInt(9999)))
      stage = static_cast<int64_t>(i);
  }
  return stage;
}

Value getZSBossConfig(const Value& page) {
  Value rows = getBossSuoyinData(page);
  const int64_t stage = getZSBossStage();
  Value kept = Value::array();
  for (size_t i = 1; i <= rows.size(); ++i) {
    Value row = rows.get(static_cast<int64_t>(i));
    Value boss = getConfig("PersonalBossData", row.get("bossid"));
    if (!boss.isTable()) {
      core::clog("PersonalBossData has no boss", row.get("bossid"));
      continue;
    }
    const int64_t need = boss.get("req_stage").asInt();
    // The stage must match exactly: at stage 3 a boss needing 2 is gone, while 0 shows at every
    // stage.
    if (need == 0 || need == stage) kept.push(row);
  }
  return kept;
}

namespace {
Value ownProfessionList(const Value& list) {
  Value out = Value::array();
  for (size_t i = 1; i <= list.size(); ++i) {
    Value type = list.get(static_cast<int64_t>(i));
    Value item = getItemData(type);
    // Only items bound to a profession are swapped; an unbound or unknown item keeps its id and
    // its place in the list.
    if (item.isTable() && item.get("prof_require").asInt() != 0) type = Value(ownProfessionEquip(type.asInt()));
    out.push(type);
  }
  return out;
}

// A row of per-profession records gives the last record for every
// profession (0) or for the player's own; nil when there is none.
Value recordForProfession(const Value& row) {
  // A row without a table at position 1 is a single record that fits everyone.
  if (!row.get(1).isTable()) return row;
  Value found;
  const int64_t own = currentProfession();
  for (size_t i = 1; i <= row.size(); ++i) {
    Value r = row.get(static_cast<int64_t>(i));
    const int64_t prof = r.get("drop_show_prof").asInt();
    // There is no early exit: for profession 2, records marked 2 and then 0 yield the second one.
    if (prof == 0 || prof == own) found = r;
  }
  return found;
}
}  // namespace

Value getDropShowData(const Value& bossId) {
  if (bossId.isNil()) return Value();
  Value row = recordForProfession(getConfig("DropShowData", bossId));
  if (!row.isTable()) return Value();
  Value out = Value::table();
  out.set("desc_type", row.get("desc_type"));
  out.set("drop_show_item", ownProfessionList(row.get("drop_show_item")));
  out.set("drop_show_canyu", ownProfessionList(row.get("drop_show_canyu")));
  return out;
}

}  // namespace ConfigManager
