// The leaderboard's hooks into the shared floor and the hosting features.
#include "qvgame/chengwei/chengweiController.h"
#include "qvgame/rank/RankController.h"

namespace game {

CLIENT_HOOKS(rank) {
  // The ranking titles gained and lost: the corner tip and the fuller popup.
  chengweiController::cornerTitleChanges().add([](const std::vector<TitleChange>& changes) { RankController::showGetAndLostTips(changes); });
  chengweiController::windowTitleChanges().add([](const TitleChangeTable& table) { RankController::showMoreGetAndLost(table); });
}

}  // namespace game
