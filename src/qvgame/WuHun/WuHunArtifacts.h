// The artifact levels of every player the server reports (artifact_info):
// player id -> artifact type -> level.
#pragma once

#include <cstdint>
#include <map>

#include "core/net/NetMessage.h"
#include "qvgame/mvc/BaseController.h"

namespace game {

class shenqiController : public BaseController {
  CLIENT_CLASS(shenqiController, BaseController, "qvgame.WuHun.shenqiController")

 public:
  static shenqiController* instance();
  void ctor(int);
  void dtor() override { levels_.clear(); }
  void artifact_info(const core::NetMessage& m);
  // A player's artifact levels by type; empty when none is reported.
  std::map<int64_t, int64_t> levels(int64_t playerId) const;

 private:
  std::map<int64_t, std::map<int64_t, int64_t>> levels_;
};

}  // namespace game
