// The office feature's hooks into the shared floor and the hosting features.
#include "qvgame/GuanZhi/GuanZhiHooks.h"

#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

HookList<void(int kind)>& GuanZhiHooks::growthReported() {
  static HookList<void(int)> list;
  return list;
}

CLIENT_HOOKS(GuanZhi) {
  // An office seal that reaches the bag.
  BagHooks::addPassEnd().add([](const core::Value& record) {
    if (record.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL &&
        BagController::judge_is_guanzhi_equip(record).value_or(false))
      GuanZhiController::updateGuanZhiItem(record);
  });
}

}  // namespace game
