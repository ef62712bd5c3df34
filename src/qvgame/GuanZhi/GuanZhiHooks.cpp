// The office feature's hooks into the shared floor and the hosting features.
#include "qvgame/GuanZhi/GuanZhiHooks.h"

#include "qvgame/GuanZhi/GuanZhiController.h"
#include "qvgame/GuanZhi/constData/GuanZhiConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/BagHooks.h"
#include "qvgame/global/GlobalHooks.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/model/SkillVo.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/role/other/RoleOtherHooks.h"

namespace game {

HookList<void(int kind)>& GuanZhiHooks::growthReported() {
  static HookList<void(int)> list;
  return list;
}

HookSlot<int64_t(int64_t, int64_t, int64_t)>& GuanZhiHooks::statistic() {
  static HookSlot<int64_t(int64_t, int64_t, int64_t)> slot;
  return slot;
}

CLIENT_HOOKS(GuanZhi) {
  // An office seal that reaches the bag.
  BagHooks::addPassEnd().add([](const core::Value& record) {
    if (record.get("package_type").asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL &&
        BagController::judge_is_guanzhi_equip(record).value_or(false))
      GuanZhiController::updateGuanZhiItem(record);
  });
  // The office level the official leaderboard shows on the ranked players.
  RankController::officeLevelOf().set([](int64_t playerId) { return GuanZhiController::getOtherLevel(playerId); });
  // The office of an inspected player.
  RoleOtherHooks::figureArrived().add(
      [](const InspectEquipment& figure, const InspectCharacter&) { GuanZhiController::setEquipData(figure); }, 3);
  // A skill whose level changed moves the skill-level office tasks.
  GlobalHooks::mainSkillArrived().add([](const core::Value& record) {
    SkillController* skills = SkillController::instance();
    const SkillVo* known = skills ? skills->getSkillInfo(record.get("magic_type").asInt()) : nullptr;
    const int64_t before = known ? known->getLevel() : 0;
    if (before == record.get("magic_level").asInt()) return;
    if (GuanZhiController* gz = GuanZhiController::instance()) gz->updateOfficerTaskInfo(GuanZhiConst::GZ_TASK_TYPE_JNDJ);
  });
  // The office level the office seals ask, and the title a level names.
  BagHooks::gearStanding().officeLevel.set([] { return GuanZhiController::get_gz_level(); });
  BagHooks::gearStanding().officeTitle.set(
      [](int64_t level) { return GuanZhiConst::titleOf(GuanZhiController::changeTheGZLvToJieAndJi(level).first); });
}

}  // namespace game
