// The play features' figures of other players (the mining play's ranking):
// the last inspection of each player, equipment and character record.
#pragma once

#include <cstdint>
#include <map>
#include <utility>

#include "core/base/Value.h"
#include "qvgame/role/other/model/Inspection.h"

namespace game {

struct wanfaController {
  static inline std::map<int64_t, std::pair<InspectEquipment, InspectCharacter>> inspected;
  static void updateEquip(const InspectEquipment& e, const InspectCharacter& c) { inspected[e.role_id] = {e, c}; }
  // The store's filter of an arriving mining record (true: empty it); registered at start-up.
  static bool clearModule(const core::Value& record);
};

}  // namespace game
