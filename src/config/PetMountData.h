// Hero companions, mounts and wings with their levels, skins and skills,
// appearance skins, titles and the servant.
//
// The player's profession column of the per-profession rows is
// min(profession, 3): 1 warrior, 2 mage, 3 taoist.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

core::Value getPetConfigByTypeId(const core::Value& heroType);
// Every hero type that can be activated: the whole HeroTypeData.
core::Value getPetActiviteData();
core::Value getPetLevelAttributData(const core::Value& heroType = core::Value());
core::Value getHeroMagicData();

// A mount / wing level row; level 0 (none yet) gives an empty record, no
// level the whole table.
core::Value getHorseConfig(const core::Value& level = core::Value());
core::Value getWingConfig(const core::Value& level = core::Value());
// The skin's row at min(level, its number of levels), an empty record when
// there is none; the whole table when either argument is nil.
core::Value getHorseSkinData(const core::Value& skinType = core::Value(), const core::Value& level = core::Value());
core::Value getWingsSkinData(const core::Value& skinType = core::Value(), const core::Value& level = core::Value());
// For each skill in table order, the pair {magic_type, activating level} of
// the player's profession column.
core::Value getHorseMagic();
core::Value getWingMagic();
// One wing skill's row for a profession column (default: the player's); the
// whole table without an index. The first argument is not read.
core::Value getWingSkillData(const core::Value& ignored, const core::Value& index = core::Value(), int column = 0);
// With a skin type: SkinData[type * 100 + level] (level default 1). Without:
// the skins of kinds 1 to 3, one per id, by kind then id; built once.
core::Value getSkinConfigData(const core::Value& skinType = core::Value(), const core::Value& level = core::Value());
core::Value getTitleData(const core::Value& titleId = core::Value());
core::Value getServantData(const core::Value& level = core::Value());

// Pet-battle tables no feature reads; plain lookups.
core::Value getPetCfg(const core::Value& id = core::Value());
core::Value getPetLevelCfg(const core::Value& id = core::Value());
core::Value getFormationData(const core::Value& id = core::Value());
core::Value getFormationTalentConfig(const core::Value& id = core::Value());
core::Value getDupTurnBase(const core::Value& id = core::Value());
core::Value getDupCfg(const core::Value& id = core::Value());
core::Value getPet1v1Award(const core::Value& id = core::Value());
core::Value getPet1v1Buy(const core::Value& id = core::Value());
core::Value getPetWarSelfAward(const core::Value& id = core::Value());
core::Value getPetWarGuildAward(const core::Value& id = core::Value());
core::Value getPetBattleBuffConfig(const core::Value& id = core::Value());

// The player's profession column: min(profession, 3), 0 while unknown.
int professionColumn();

}  // namespace ConfigManager
