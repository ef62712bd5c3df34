/*
 * Reads skill records through getConfig and remembers the three results that need preparing:
 * skills whose higher levels are bound to level 1, a skill's own rows regrouped by level, and the
 * sorted combo-skill lists. These memos are held by the current Runtime, not by globals, so they
 * go when it does. getMagicByLv and the getters built on it pass through getMagic, so a level is
 * read only after its defaults are bound. The combo lists are filled by the first
 * getMagicDataByLevel call; getMagicDataBySkillLevel only reads them and gives nil before that.
 */
#include "config/MagicData.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "core/base/Logging.h"
#include "core/base/Runtime.h"
#include "platform/base/Error.h"

namespace ConfigManager {

namespace {

// Entries go in after their levels are bound, so a hit needs no further preparation.
struct MagicMemo {
  std::map<int64_t, core::Value> entries;
};

// skill id -> (level -> UserMagicData row).
struct UserSkillMemo {
  std::map<int64_t, core::Value> skills;
};

// DoublehitMagicData rows of professions 1, 2 and 4, each by level.
struct ComboSkillLists {
  bool built = false;
  std::map<int, std::vector<core::Value>> byProfession;
};

core::Value key(int64_t v) { return core::Value(static_cast<long long>(v)); }

// Gives the runtime's combo lists, filling them on the first call. Callers that must not trigger
// the build read ComboSkillLists from the Runtime directly.
ComboSkillLists& comboLists() {
  auto& lists = core::Runtime::current().get<ComboSkillLists>();
  if (lists.built) return lists;
  lists.built = true;
  // Indexing creates the three empty lists first, so the find below doubles as a filter: a row of
  // profession 3, for example, has no list and is dropped.
  for (int p : {1, 2, 4}) lists.byProfession[p];
  getConfig("DoublehitMagicData").asTable()->forEach([&](const core::Key&, const core::Value& row) {
    if (!row.isTable()) return;
    auto it = lists.byProfession.find(static_cast<int>(row.get("profession").asInt()));
    if (it != lists.byProfession.end()) it->second.push_back(row);
  });
  // The search in getMagicDataByLevel relies on ascending levels. The stable sort keeps rows of
  // equal level in the order they were met.
  for (auto& [p, rows] : lists.byProfession)
    std::stable_sort(rows.begin(), rows.end(), [](const core::Value& a, const core::Value& b) {
      return a.get("level").asNumber() < b.get("level").asNumber();
    });
  return lists;
}

// A level list has numbered records from 1; a one-record skill has none.
bool hasLevels(const core::Value& entry) { return entry.isTable() && entry.get(1).isTable(); }

}  // namespace

core::Value getMagic(int64_t skillId) {
  auto& memo = core::Runtime::current().get<MagicMemo>().entries;
  if (auto it = memo.find(skillId); it != memo.end()) return it->second;
  core::Value entry = getConfig("MagicTypeData", core::Value(static_cast<long long>(skillId)));
  // Returned before the memo is touched, so an absent skill is looked up again on the next call.
  if (entry.isNil()) return entry;
  // Each higher level is bound straight to level 1, not to the level below it: with three levels,
  // a field missing from level 3 is taken from level 1 even if level 2 sets it.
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

core::Value getMagicDis(int64_t skillId, int64_t level) { return getMagicByLv(skillId, level).get("distance"); }

// The memo key is the skill id alone, so once a skill is remembered the profession argument no
// longer matters. On a miss the profession's whole list is scanned for rows whose magic_type is
// the skill.
core::Value getUserSkillData(int profession, int64_t skillId) {
  auto& memo = core::Runtime::current().get<UserSkillMemo>().skills;
  if (auto it = memo.find(skillId); it != memo.end()) return it->second;
  core::Value levels = core::Value::table();
  core::Value rows = getConfig("UserMagicData", key(profession));
  if (auto t = rows.asTable())
    t->forEach([&](const core::Key&, const core::Value& row) {
      if (row.isTable() && row.get("magic_type").asInt() == skillId) {
        core::Key level(int64_t(0));
        // A row whose magic_level cannot serve as a table key is left out. Two rows of the same
        // level share one slot, and the later one stays.
        if (core::keyOf(row.get("magic_level"), level)) levels.asTable()->rawset(level, row);
      }
    });
  // Stored even when empty, which keeps the scan and the log line below from being repeated for a
  // skill without rows.
  memo.emplace(skillId, levels);
  if (levels.asTable()->empty())
    core::log_info("~~~~~getUserSkillData nil 出错啦，看是不是没有配这个技能 : " + std::to_string(skillId));
  return levels;
}

core::Value getSkill(const core::Value& skillId) { return getConfig("skill", skillId); }
core::Value getSkillDes(const core::Value& skillId) { return getConfig("skill_des", skillId); }
core::Value getSkillCommoncd(const core::Value& group) { return getConfig("commoncd", group); }
core::Value getBuffData(const core::Value& buffId) { return getConfig("buff_data", buffId); }
core::Value getStatusData(const core::Value& statusId) { return getConfig("StatusData", statusId); }
core::Value getAutoReleaseDataById(const core::Value& profession) { return getConfig("SkillAutoReleaseData", profession); }

core::Value getSummonTypeData(const core::Value& summonType, int64_t level) {
  // A nil key would make getConfig return the whole table, and the level would then be taken as a
  // summon type.
  if (summonType.isNil()) return core::Value();
  return getConfig("SummonTypeData", summonType).get(level);
}

core::Value getGuildSkillInfoByJob(int64_t skillType, int64_t level) {
  // Type 2, profession 1, level 5 gives 2010005. The level has four digits of room; 10000 would
  // run into the profession's part of the key.
  return getConfig("GuildMagicData", key(skillType * 1000000 + currentProfession() * 10000 + level));
}

core::Value getDoublehitDataByLevel(int64_t comboLevel) {
  // Profession 2 at combo level 15 reads row 20015.
  return getConfig("DoublehitData", key(currentProfession() * 10000 + comboLevel));
}

core::Value getMagicDataByLevel(int64_t comboLevel) {
  auto& lists = comboLists().byProfession;
  auto it = lists.find(currentProfession());
  if (it == lists.end()) return core::Value();
  // Walks from the highest level down, so the first row that fits is the best one: with levels 10,
  // 20 and 30, combo level 25 passes 30 and returns 20.
  for (auto row = it->second.rbegin(); row != it->second.rend(); ++row)
    if (row->get("level").asNumber() <= static_cast<double>(comboLevel)) return *row;
  return core::Value();
}

core::Value getMagicDataBySkillLevel(int64_t index) {
  auto& lists = core::Runtime::current().get<ComboSkillLists>();
  if (!lists.built) return core::Value();
  auto it = lists.byProfession.find(currentProfession());
  if (it == lists.byProfession.end() || it->second.empty()) return core::Value();
  // Positions count from 1 while the vector counts from 0. The lower bound is tested first because
  // a negative index cast to size_t would become huge.
  if (index < 1 || static_cast<size_t>(index) > it->second.size()) return core::Value::table();
  return it->second[static_cast<size_t>(index - 1)];
}

core::Value getExtraDamageByLevel(int64_t type, int64_t level) {
  // Type 3 at level 12 reads row 300012, so levels stay distinct between types up to 99999.
  return getConfig("DoublehitExtraDamage", key(type * 100000 + level));
}

core::Value getAwakenData(int64_t, int64_t) { return core::Value::table(); }

core::Value getEquipMagicData(const core::Value& itemType) { return getConfig("EquipMagicData", itemType); }

}  // namespace ConfigManager
