#include "config/MagicData.h"

#include <map>
#include <string>

#include "core/base/Runtime.h"
#include "platform/base/Error.h"

namespace ConfigManager {

namespace {

struct MagicMemo {
  std::map<int64_t, core::Value> entries;
};

// A level list has numbered records from 1; a one-record skill has none.
bool hasLevels(const core::Value& entry) { return entry.isTable() && entry.get(1).isTable(); }

}  // namespace

core::Value getMagic(int64_t skillId) {
  auto& memo = core::Runtime::current().get<MagicMemo>().entries;
  if (auto it = memo.find(skillId); it != memo.end()) return it->second;
  core::Value entry = getConfig("MagicTypeData", core::Value(static_cast<long long>(skillId)));
  if (entry.isNil()) return entry;
  if (hasLevels(entry) && entry.size() > 1) {
    const core::Value first = entry.get(1);
    for (size_t level = 2; level <= entry.size(); ++level) bindDefaults(entry.get(static_cast<int64_t>(level)), first);
  }
  memo.emplace(skillId, entry);
  return entry;
}

core::Value getMagicByLv(int64_t skillId, int64_t level) {
  core::Value entry = getMagic(skillId);
  if (entry.isNil()) platform::raise("没有找到对应等级技能配置：" + std::to_string(skillId) + "  " + std::to_string(level));
  if (!hasLevels(entry)) return entry;
  return entry.get(level);
}

core::Value getSkillData(int64_t skillId, int64_t level) { return getMagicByLv(skillId, level); }

}  // namespace ConfigManager
