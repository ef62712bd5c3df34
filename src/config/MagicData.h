// Skill records: the level lists of MagicTypeData by skill id, level 1 being
// the defaults of the higher levels.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// The prepared entry of a skill: a list of level records (index = level,
// from 1) or, for a skill with one record, that record itself. Levels 2 and
// up read the fields they lack from level 1. Remembered per skill id; nil
// (and nothing remembered) for a skill the table lacks.
core::Value getMagic(int64_t skillId);
// The record of a skill at a level: a one-record skill gives its record at
// every level; a level that is not configured gives nil. A skill the table
// lacks fails with "没有找到对应等级技能配置：<id>  <level>".
core::Value getMagicByLv(int64_t skillId, int64_t level);
core::Value getSkillData(int64_t skillId, int64_t level);

}  // namespace ConfigManager
