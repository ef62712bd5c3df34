#include "qvgame/RiChangFuBen/RiChangFuBenController.h"

#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/task/constData/taskConst.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::RiChangFuBen,
                       {.dic = "RiChangFuBen", .ctrl = "RiChangFuBenController", .model = "RiChangFuBenModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.RiChangFuBen.RiChangFuBenController", RiChangFuBenController);

RiChangFuBenController* RiChangFuBenController::instance() {
  return Globals::instance().as<RiChangFuBenController>("RiChangFuBenController");
}

std::vector<int64_t> RiChangFuBenController::getTheFBMapTabByType(int utype) const {
  const auto& lists = RiChangFuBenConst::FB_MAP_ID();
  auto it = lists.find(utype);
  return it == lists.end() ? std::vector<int64_t>{} : it->second;
}

std::optional<double> RiChangFuBenController::getTheAllTimeByType(int utype) const {
  switch (utype) {
    case 1:  // material dungeons
    case 5:  // the experience dungeon
      return 2;
    case 4:  // the daily tasks: the free attempts (the VIP privileges add none so far)
      return static_cast<double>(taskConst::EXP_TASK_MAX_COUNT);
    case 2:  // resource mystery
    case 3:  // treasure hall
      return 0;
    default:
      return std::nullopt;
  }
}

std::optional<double> RiChangFuBenController::getUsedTimeByType(int, int) const { return std::nullopt; }

}  // namespace game
