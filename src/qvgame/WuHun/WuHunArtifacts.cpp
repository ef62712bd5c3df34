/*
 * Keeps the last reported artifact levels of each player, filled by the artifact_info message and
 * read back as copies. Records stay until the controller is torn down.
 */
#include "qvgame/WuHun/WuHunArtifacts.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/WuHun/WuHunController.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::shenqi, {.dic = "WuHun",
                                          .ctrl = "shenqiController",
                                          .protocol = std::vector<int64_t>{266}});
CLIENT_REGISTER_CONTROLLER("qvgame.WuHun.shenqiController", shenqiController);

shenqiController* shenqiController::instance() {
  return Globals::instance().as<shenqiController>("shenqiController");
}

void shenqiController::ctor(int) { bindSocketHandler("artifact_info", &shenqiController::artifact_info); }

void shenqiController::artifact_info(const core::NetMessage& m) {
  const std::vector<int64_t> types = m.intList("types"), levels = m.intList("levels");
  auto& mine = levels_[m.get("role_id").asInt()];
  // A message replaces the player's whole record, so a type it leaves out is forgotten instead of
  // keeping its old level.
  mine.clear();
  // The two lists are paired by position up to the shorter one: types {1, 2, 3} with levels {4, 5}
  // store 1 -> 4 and 2 -> 5, and type 3 gets no entry.
  for (size_t i = 0; i < types.size() && i < levels.size(); ++i) mine[types[i]] = levels[i];
}

std::map<int64_t, int64_t> shenqiController::levels(int64_t playerId) const {
  auto it = levels_.find(playerId);
  return it == levels_.end() ? std::map<int64_t, int64_t>{} : it->second;
}

std::map<int64_t, int64_t> WuHunController::getOtherSQInfo(int64_t playerId) {
  const shenqiController* c = shenqiController::instance();
  return c ? c->levels(playerId) : std::map<int64_t, int64_t>{};
}

}  // namespace game
