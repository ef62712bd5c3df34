// The leaderboard's hooks into the shared floor and the hosting features.
#include "qvgame/chengwei/chengweiController.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/scene/SceneHooks.h"

namespace game {

CLIENT_HOOKS(rank) {
  // The ranking titles gained and lost: the corner tip and the fuller popup.
  chengweiController::cornerTitleChanges().add([](const std::vector<TitleChange>& changes) { RankController::showGetAndLostTips(changes); });
  // A name plate made after the ranking arrived asks for its mark.
  SceneHooks::rankMark().set([](int64_t playerId) -> std::optional<int64_t> {
    const RankController* c = RankController::instance();
    return c ? c->isShowRank(playerId) : std::nullopt;
  });
  chengweiController::windowTitleChanges().add([](const TitleChangeTable& table) { RankController::showMoreGetAndLost(table); });
}

}  // namespace game
