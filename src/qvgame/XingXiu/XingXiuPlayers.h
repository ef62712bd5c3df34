// The constellation levels of every player the server reports (stars_info):
// player id -> constellation kind -> level. An open sheet of that player is
// told to redraw its constellation page.
#pragma once

#include <cstdint>
#include <map>

#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class XingXiuPlayers : public BaseController {
  CLIENT_CLASS(XingXiuPlayers, BaseController, "qvgame.XingXiu.XingXiuPlayers")

 public:
  static XingXiuPlayers* instance();
  void ctor(int);
  void dtor() override { levels_.clear(); }
  void stars_info(const core::NetMessage& m);
  // The level of a player's constellation kind; 0 when none is reported.
  int64_t level(int64_t playerId, int64_t kind) const;

 private:
  std::map<int64_t, std::map<int64_t, int64_t>> levels_;
};

}  // namespace game
