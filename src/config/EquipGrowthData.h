// Equipment growth rows: suits and their bonus by profession, suit upgrade
// and dismantling steps, god-equipment upgrades, divine power, super levels
// and attributes of legend equipment, quench costs, god patterns, fight
// souls, constellations, the dragon seal, collection cards and the spirit
// stove.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

// The suit a piece belongs to (SuitEquipData.suit_id), or nil.
core::Value getEquipSuitId(const core::Value& itemType);
// The suit's entry for the player's column min(profession, 3); a number or
// a numeric text. No suit id: an empty record; a suit the table lacks: nil.
core::Value getSuitEquipAttr(const core::Value& suitId);
// The suit's whole row (every column, and the suit skill on the row itself).
core::Value getSuitEquipAttrNoJob(const core::Value& suitId);
// Suit upgrade / dismantling step 1100000 + slot * 10000 + stage * 10.
core::Value getSuitEquipUP(int64_t slot, int64_t stage);
core::Value getSuitEquipFJ(int64_t slot, int64_t stage);
int64_t suitStepId(int64_t slot, int64_t stage);
// The icon of the slaughter suit's skill (level 1), or "" when the piece of
// slot 1, level 1, kind 16 is in no suit.
std::string getKillSuitSkillIcon();
// The god-equipment upgrade row profession * 10000 + sex * 1000 + slot * 100
// + level, the sex digit 0 unless the slot is sex-matched.
core::Value getGodItemUpgradeData(int64_t slot, int64_t level);
int64_t godItemUpgradeId(int profession, int sex, int64_t slot, int64_t level, bool sexMatched);
// One level (default 1) of a divine-power type; nil for an unknown type.
core::Value getShenLiData(const core::Value& type, int64_t level = 1);
// The level row of the item's super slot type and that type's number of
// levels; {nil, 0} when the slot type has no list or an argument is nil.
std::pair<core::Value, int64_t> getSuperLvCfg(const core::Value& itemType, const core::Value& level);
// The attribute row of a level's stage with that attr_type and prof
// (default: the player's profession); nil when none.
core::Value getSuperAttrCfg(const core::Value& level, const core::Value& attrType, int profession = 0);
core::Value getCLData();
// A god pattern's level row; nil when either argument is nil.
core::Value getSWDataById(const core::Value& itemType, const core::Value& level);
// The row of the item's pattern slot with that attr_type and prof (default:
// the player's profession), or nil.
core::Value getSWAttrData(const core::Value& itemType, const core::Value& attrType, int profession = 0);
core::Value getSWOpenData(const core::Value& slot);
// A fight soul's level row, or its whole level list when the level is nil
// or not configured; nil for a piece without rows.
core::Value getXingMingConfig(const core::Value& itemType, const core::Value& level = core::Value());
// StarsData[type][level], or nil.
core::Value getXingXiuCfg(const core::Value& type, const core::Value& level);
core::Value getLongYinData(const core::Value& slot = core::Value());
core::Value getEquipSoulData(const core::Value& level = core::Value());
// Every collection card, grouped by page (the whole CollectionIdData).
core::Value getTypeIdOfCollection();
// A card's level row (level default 1); nil for a card without rows.
core::Value getCollectionDetailById(const core::Value& cardId, int64_t level = 1);
// Today's blessing rows: the begin_day group with the largest begin_day not
// after the open day (day 1's when none is), ascending by id.
core::Value getCollectionQifuData();
core::Value getSpiritStoveData(const core::Value& upgradeType = core::Value());

// Item-type readings of the equipment features these lookups rely on.
// The super slot type of a legend piece: item type / 1000, one less for
// pieces of family 14 in slot 6 or 8.
int64_t legendPosType(int64_t itemType);
// The god pattern slot of an item: its digits at ten-thousands and
// hundred-thousands.
int64_t patternSlot(int64_t itemType);

// Sources the equipment features install. Whether a god-equipment slot is
// sex-matched (none while unset).
void setGodSlotSexMatchSource(std::function<bool(int64_t slot)> source);
// The legend piece's item type for (slot, level, kind); nil while unset.
void setLegendEquipIdSource(std::function<core::Value(int64_t slot, int64_t level, int64_t kind)> source);

}  // namespace ConfigManager
