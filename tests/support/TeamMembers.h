// Gives the main player a team of exactly the players named (none: no team)
// through the team feature's own mirror, as the server's team record would;
// the team controller is made for the running runtime when none is.
#pragma once

#include <memory>
#include <set>

#include "core/base/Runtime.h"
#include "core/base/Value.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/team/TeamController.h"

namespace testhost {

inline void setTeamMembers(const std::set<int64_t>& ids) {
  struct Made {
    std::shared_ptr<game::TeamController> ctrl;
    ~Made() {
      if (ctrl) ctrl->withdraw();
    }
  };
  game::TeamController* ctrl = game::TeamController::instance();
  if (!ctrl) {
    auto& made = core::Runtime::current().get<Made>();
    made.ctrl = core::create<game::TeamController>(game::ModuleId::Team);
    made.ctrl->init();
    ctrl = made.ctrl.get();
  }
  ctrl->clearTeamData();
  if (ids.empty()) return;
  core::Value list = core::Value::array();
  for (int64_t id : ids) list.push(core::Value(id));
  ctrl->model().team_info(core::Value::table(
      {{"owner_id", core::Value(*ids.begin())}, {"team_id", core::Value(int64_t{1})}, {"m_id", list}}));
}

}  // namespace testhost
