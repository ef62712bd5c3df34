#include "qvgame/chengwei/chengweiController.h"

#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/vo/PlayerVo.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::chengwei, {.dic = "chengwei",
                                            .ctrl = "chengweiController",
                                            .protocol = std::vector<int64_t>{251}});
CLIENT_REGISTER_CONTROLLER("qvgame.chengwei.chengweiController", chengweiController);

chengweiController* chengweiController::instance() {
  return Globals::instance().as<chengweiController>("chengweiController");
}

void chengweiController::ctor(int) { bindSocketHandler("title_show_info", &chengweiController::title_show_info); }

void chengweiController::title_show_info(const core::NetMessage& m) {
  const int64_t player = m.get("uid").asInt(), title = m.get("title_id").asInt();
  shown_[player] = title;
  const auto& me = MainPlayData::instance();
  const bool mine = player == me.playerId;
  if (mine && me.mapId == kHiddenTitleMap) return;
  SceneController* scene = SceneController::instance();
  if (auto vo = std::dynamic_pointer_cast<PlayerVo>(scene ? scene->getActorVo(player) : nullptr))
    vo->setPlayerChengWei(title);
  if (mine) core::EventBus::instance().dispatchEvent(core::Event::Title_PlayerTitle_Change, core::Value(title));
}

int64_t chengweiController::get_title_show_info(int64_t playerId) const {
  auto it = shown_.find(playerId);
  return it == shown_.end() ? 0 : it->second;
}

}  // namespace game
