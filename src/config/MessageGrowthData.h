// Getters of the system messages and rumours, the guides and system-opening
// notices, the miscellaneous settings, and the character's level,
// reincarnation and aptitude tables. Plain lookups (a nil key gives the whole
// table) except getMisc, getSystemParam and the regrouped aptitude counts.
#pragma once

#include <array>
#include <string_view>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"

namespace ConfigManager {

core::Value getSystemMsgData(const core::Value& number);
core::Value getRumorConfigData(const core::Value& number);
core::Value getMiscData(const core::Value& index);
// The field of MiscConfig[index]; nil when the record or the field is
// missing, and for a field holding false.
core::Value getMisc(const core::Value& index, std::string_view field);
// The row's parameter, or nil.
core::Value getSystemParam(const core::Value& key);
core::Value getFunctionOpenCfg(const core::Value& key);
core::Value getNewGuideTaskData(const core::Value& taskId);
core::Value getTaskGuide(const core::Value& id);
core::Value getOpenSystemHaveprizeData(const core::Value& id = {});
core::Value getOpenSystemNoprizeData(const core::Value& id);
core::Value getRankSectionData(const core::Value& id);
core::Value getFubenTipsInfo(const core::Value& activityId);
core::Value getBaoDianData(const core::Value& page);
core::Value getBaodianNameData(const core::Value& id);
core::Value getSpriteData();

core::Value getLevelExp(const core::Value& level = {}, const core::Value& ignored = {});
core::Value getUserLevelAttributeData(const core::Value& key);
core::Value getZhuanShengData(const core::Value& level);
core::Value getQualificationsData(const core::Value& level = {});
// Twelve new lists: entry i holds the QualificationsnumData rows of level i.
std::array<core::Value, 12> getQualificationsnumData();

}  // namespace ConfigManager
