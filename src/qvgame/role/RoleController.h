// The character feature, as far as the scene's players ask it so far: the
// appearance skins switched on (none is known until the skin feature sends
// them) and whether the second-stage legend looks are enabled.
#pragma once

#include <cstdint>

#include "qvgame/global/model/GameData.h"
#include "qvgame/zhuangban/zhuangbanController.h"

namespace game {

namespace RoleConsts {
// The equipment position standing for the supreme legend-suit look.
inline constexpr int ReXue_SELF_DEFINE = 100;
}  // namespace RoleConsts

struct RoleController {
  // The look of the skin that a player shows for a kind (1 weapon, 2 clothes,
  // 3 wing, 4 ingot companion); 0 while none is known.
  static int64_t getSkillShow(int64_t playerId, int kind) { return zhuangbanController::getSkillShow(playerId, kind); }
  // The server was merged at least twice.
  static bool checkSecondStage() { return GameData::instance().getServerMergetCnt() >= 2; }
};

}  // namespace game
