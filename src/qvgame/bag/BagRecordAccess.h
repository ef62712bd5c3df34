// Readers of an item record and its configuration, shared by the bag
// controller's source files.
#pragma once

#include <cstdint>

#include "core/base/Value.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game::bagrecord {

inline int64_t typeOf(const core::Value& r) { return r.get("item_type").asInt(); }
inline int64_t idOf(const core::Value& r) { return r.get("item_id").asInt(); }
inline core::Value cfgOf(int64_t t) { return ConfigManager::getItemData(core::Value(t)); }
inline MainPlayData& me() { return MainPlayData::instance(); }

}  // namespace game::bagrecord
