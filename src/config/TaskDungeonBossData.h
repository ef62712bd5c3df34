// Getters of the tasks, the dungeons and the bosses: task rows (server tasks,
// then the client-only tasks), the step tables of repeatable tasks, the
// experience-dungeon rows, the boss pages filtered by the server's open day,
// the god-domain bosses by the cross-server merge count, the personal-boss
// stage, and a boss's drops shown for the player's profession.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// The task ids of the six material dungeons.
inline constexpr std::array<int64_t, 6> kMaterialDungeonTasks = {204010, 204020, 204040, 204050, 204060, 204070};
// The boss page of the personal bosses.
inline constexpr int64_t kPersonalBossPage = 100;

// TaskData["tasks"][id], else ClientTask[id], else nil.
core::Value getTask(const core::Value& taskId);
// The row's text, or nil.
core::Value getTaskTextData(const core::Value& taskId);
core::Value getTaskScripData(const core::Value& taskId);
// Kind 2: a new map from each material-dungeon task id to its step rows in
// table order; other kinds: the table's entry.
core::Value getTaskStepData(int64_t kind);
core::Value getFbMapData(const core::Value& mapId);
core::Value getFMGSDConfig(const core::Value& stage);
core::Value getExpStepSpendData(const core::Value& multiplier);
core::Value getExpFuBenSDData(const core::Value& id);
core::Value getTeJieConfig(const core::Value& ignored = {});
// A new map [key / 10000][key % 10000] of the LuckyTttData rows.
core::Value getLuckyTttData();
core::Value getCarriageData(const core::Value& id);
// A page's rows whose boss map is open on this server's open day (a new
// list); a single-record page and an empty page as they are; nil for a page
// the table lacks; the whole table without a page.
core::Value getBossSuoyinData(const core::Value& page = {});
// The god-domain bosses for the cross-server merge count; an empty list at 0.
core::Value getShenYuConfig();
// The position of the last personal-boss stage the server's age opens; 1
// when none is open.
int64_t getZSBossStage();
// The page's open boss rows of the present personal-boss stage.
core::Value getZSBossConfig(const core::Value& page);
// A new record: desc_type and the two drop lists with each profession item
// replaced by the player's own-profession piece; nil without a row. A row
// of per-profession records (drop_show_prof) reads the last record for
// every profession (0) or the player's own, nil without one.
core::Value getDropShowData(const core::Value& bossId);

}  // namespace ConfigManager
