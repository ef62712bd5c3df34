/*
 * Reads talent levels and unspent points out of the stored record, answering 0 while none is held
 * so that callers need no check.
 */
#include "qvgame/legendSkill/model/LegendSkillModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.legendSkill.model.LegendSkillModel", LegendSkillModel);

int64_t LegendSkillModel::talentLevel(int64_t type) const {
  if (!giftInfo_) return 0;
  return giftInfo_->get("level").get(type).asInt();
}

int64_t LegendSkillModel::points() const { return giftInfo_ ? giftInfo_->get("exp").asInt() : 0; }

}  // namespace game
