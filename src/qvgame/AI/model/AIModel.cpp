/*
 * Keeps the scene's reports in one record per runtime, which the registered model only empties and
 * does not own.
 */
#include "qvgame/AI/model/AIModel.h"

#include "core/base/Runtime.h"
#include "qvgame/ModuleDefine.h"

namespace game {

CLIENT_REGISTER_MODEL("qvgame.AI.model.AIModel", AIModel);

AIModelData& AIModelData::current() { return core::Runtime::current().get<AIModelData>(); }

// Column 12, row 7 gives "12_7"; the separator keeps cells 1,23 and 12,3 apart.
std::string AIModelData::cellKey(int gx, int gy) { return std::to_string(gx) + "_" + std::to_string(gy); }

void AIModelData::clear() {
  trapData.clear();
  haveSum = false;
  boss.clear();
}

}  // namespace game
