// The team's hooks into the shared floor and the hosting features.
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/chat/ChatHooks.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_HOOKS(team) {
  // The chat's team channel needs a team.
  ChatHooks::inTeam().set([] {
    const TeamController* team = TeamController::instance();
    const auto teamId = team ? team->getTeamId() : std::nullopt;
    return teamId && *teamId != 0;
  });
  BagHooks::uses()[BagConst::BAG_ITEM_TYPE_ID_CALLTEAM] = [](BagController& bag, int64_t, const core::Value& record) {
    if (!BagController::canSummonHere()) return TipController::instance().showTip("本地图无法召唤");
    TeamController* team = TeamController::instance();
    if (!team || team->getTeamId().value_or(0) == 0) return TipController::instance().showTip("没有队伍");
    bag.gridRoad(record);
  };
}

}  // namespace game
