#include "qvgame/wanfa/wanfaController.h"

#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

namespace {
// The store asks the mining record's filter from the first record on.
const bool kFilterRegistered = [] {
  MainPlayData::setClearPredicate(GameConsts::MODULE_TYPE::MODULE_TYPE_MINE_INFO,
                                  [](const core::Value& record) { return wanfaController::clearModule(record); });
  return true;
}();
}  // namespace

// The mining record is the server's, whole; nothing of it is dropped on arrival.
bool wanfaController::clearModule(const core::Value&) {
  (void)kFilterRegistered;
  return false;
}

}  // namespace game
