/*
 * Copies only the level and exp of a server record over the stored ones.
 */
#include "qvgame/LianJi/model/LianJiModel.h"

#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.LianJi.model.LianJiModel", LianJiModel);

void LianJiModel::set_lianji_data(const core::Value& rec) {
  record_.set("level", rec.get("level"));
  record_.set("exp", rec.get("exp"));
}

}  // namespace game
