/*
 * Stores the lodge levels that stars_info messages carry, by player id and then by type, and
 * answers lookups from that map. A message is written to the map first and then announced to the
 * other-player view. The static XingXiuController::getXingXiuPlayerData at the end reads through
 * this controller and yields 0 when it does not exist.
 */
#include "qvgame/XingXiu/XingXiuPlayers.h"

#include "qvgame/XingXiu/XingXiuController.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/role/other/RoleOtherController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::XingXiu, {.dic = "XingXiu",
                                           .ctrl = "XingXiuPlayers",
                                           .protocol = std::vector<int64_t>{285}});
CLIENT_REGISTER_CONTROLLER("qvgame.XingXiu.XingXiuPlayers", XingXiuPlayers);

XingXiuPlayers* XingXiuPlayers::instance() { return Globals::instance().as<XingXiuPlayers>("XingXiuPlayers"); }

void XingXiuPlayers::ctor(int) { bindSocketHandler("stars_info", &XingXiuPlayers::stars_info); }

void XingXiuPlayers::stars_info(const core::NetMessage& m) {
  const int64_t uid = m.get("uid").asInt();
  const std::vector<int64_t> kinds = m.intList("types"), levels = m.intList("levels");
  auto& mine = levels_[uid];
  mine.clear();
  // The lists pair up by index and a surplus tail is dropped: types {1, 2, 3} with levels {20, 5}
  // store 1 -> 20 and 2 -> 5.
  for (size_t i = 0; i < kinds.size() && i < levels.size(); ++i) mine[kinds[i]] = levels[i];
  if (RoleOtherController* other = RoleOtherController::instance()) other->role_xx_info(uid);
}

int64_t XingXiuPlayers::level(int64_t playerId, int64_t kind) const {
  auto p = levels_.find(playerId);
  if (p == levels_.end()) return 0;
  auto k = p->second.find(kind);
  return k == p->second.end() ? 0 : k->second;
}

}  // namespace game

namespace game {

int64_t XingXiuController::getXingXiuPlayerData(int64_t playerId, int64_t kind) {
  const XingXiuPlayers* players = XingXiuPlayers::instance();
  return players ? players->level(playerId, kind) : 0;
}

}  // namespace game
