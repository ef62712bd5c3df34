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
// The cast range (`distance`) of a skill at a level; nil for a level the
// skill does not configure.
core::Value getMagicDis(int64_t skillId, int64_t level);

// The player's own rows of a skill, level -> UserMagicData row, from the
// profession's list. Remembered per skill id on the first request, for the
// profession asked then (skill ids differ between professions); a skill
// without rows gives an empty map and an info line once.
core::Value getUserSkillData(int profession, int64_t skillId);

// Presentation rows, plain lookups (the whole table without a key).
core::Value getSkill(const core::Value& skillId = core::Value());
core::Value getSkillDes(const core::Value& skillId = core::Value());
core::Value getSkillCommoncd(const core::Value& group = core::Value());
core::Value getBuffData(const core::Value& buffId = core::Value());
core::Value getStatusData(const core::Value& statusId = core::Value());
// The automatic-cast row of a profession.
core::Value getAutoReleaseDataById(const core::Value& profession);
// One level (default 1) of a summoned creature; nil for an unknown type.
core::Value getSummonTypeData(const core::Value& summonType, int64_t level = 1);
// The guild skill row type * 1000000 + player profession * 10000 + level.
core::Value getGuildSkillInfoByJob(int64_t skillType, int64_t level);
// The combo level row player profession * 10000 + level.
core::Value getDoublehitDataByLevel(int64_t comboLevel);
// The player profession's combo-skill row with the highest `level` not above
// the combo level; nil below the first. The per-profession lists (1, 2, 4,
// sorted by level) are built once.
core::Value getMagicDataByLevel(int64_t comboLevel);
// The entry at a position of the player profession's combo-skill list, an
// empty record when there is none; nil while the lists are not built.
core::Value getMagicDataBySkillLevel(int64_t index);
// The extra-damage row type * 100000 + level.
core::Value getExtraDamageByLevel(int64_t type, int64_t level);
// Always a new empty record.
core::Value getAwakenData(int64_t skillId = 0, int64_t level = 0);
// The skill granted by wearing a piece (magic_type, magic_level).
core::Value getEquipMagicData(const core::Value& itemType);

}  // namespace ConfigManager
