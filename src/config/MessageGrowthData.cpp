/*
 * Hands message, guide, settings and character-growth rows from getConfig to callers without
 * keeping any state of its own. Most getters pass their key straight on, so a nil key yields the
 * whole table. The two that go on to read a field, getMisc and getSystemParam, stop at a nil key
 * first, and getQualificationsnumData regroups its table anew on each call.
 */
#include "config/MessageGrowthData.h"

#include <string>

namespace ConfigManager {

using core::Value;

Value getSystemMsgData(const Value& number) { return getConfig("SystemMsgData", number); }
Value getRumorConfigData(const Value& number) { return getConfig("RumorConfig", number); }
Value getMiscData(const Value& index) { return getConfig("MiscConfig", index); }

Value getMisc(const Value& index, std::string_view field) {
  // Without this check the field name would be looked up among the records of the whole table.
  if (index.isNil()) return Value();
  Value record = getConfig("MiscConfig", index);
  if (!record.isTable()) return Value();
  Value v = record.get(std::string(field));
  // Turns a stored false into nil, so callers cannot tell a switched-off setting from an absent
  // one.
  return v.truthy() ? v : Value();
}

Value getSystemParam(const Value& key) {
  // A nil key would fetch the whole table, and "parameter" would be read as one of its row keys.
  if (key.isNil()) return Value();
  return getConfig("system_param", key).get("parameter");
}

Value getFunctionOpenCfg(const Value& key) { return getConfig("function_open", key); }
Value getNewGuideTaskData(const Value& taskId) { return getConfig("NewGuideTaskData", taskId); }
Value getTaskGuide(const Value& id) { return getConfig("guide", id); }
Value getOpenSystemHaveprizeData(const Value& id) { return getConfig("OpenSystemHaveprizeData", id); }
Value getOpenSystemNoprizeData(const Value& id) { return getConfig("OpenSystemNoprizeData", id); }
Value getRankSectionData(const Value& id) { return getConfig("RankSectionData", id); }
Value getFubenTipsInfo(const Value& activityId) { return getConfig("ActivityRuleLanguageData", activityId); }
Value getBaoDianData(const Value& page) { return getConfig("BaoDianData", page); }
Value getBaodianNameData(const Value& id) { return getConfig("BaodianNameData", id); }
Value getSpriteData() { return getConfig("SpiritData"); }

Value getLevelExp(const Value& level, const Value&) { return getConfig("LevelExpData", level); }
Value getUserLevelAttributeData(const Value& key) { return getConfig("UserLevelAttributeData", key); }
Value getZhuanShengData(const Value& level) { return getConfig("MetempsychosisData", level); }
Value getQualificationsData(const Value& level) { return getConfig("QualificationsData", level); }

std::array<Value, 12> getQualificationsnumData() {
  std::array<Value, 12> byLevel;
  // A default Value is nil; giving each level a list up front lets a level without rows come back
  // as an empty list.
  for (Value& list : byLevel) list = Value::array();
  getConfig("QualificationsnumData").asTable()->forEach([&](const core::Key&, const Value& row) {
    const int64_t level = row.get("level").asInt();
    // Level 1 goes to entry 0 and level 12 to entry 11. The range check keeps other levels, such
    // as 0 or 13, from indexing outside the array.
    if (level >= 1 && level <= 12) byLevel[static_cast<size_t>(level - 1)].push(row);
  });
  return byLevel;
}

}  // namespace ConfigManager
