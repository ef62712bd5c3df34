// The trade feature's hooks into the shared floor and the hosting features.
#include "qvgame/jiaoyi/constData/jiaoyiConst.h"
#include "qvgame/jiaoyi/jiaoyiController.h"
#include "qvgame/tip/PlayerMenu.h"
#include "qvgame/tip/TipHooks.h"

namespace game {

CLIENT_HOOKS(jiaoyi) {
  TipHooks::playerMenuActions()[PlayerMenuUI::Trade] = [](int64_t playerId, const std::string&) {
    jiaoyiController::send_trade_create(jiaoyiConst::Create_Apply, playerId);
  };
}

}  // namespace game
