#include "qvgame/wanfa/wanfaController.h"

#include <algorithm>

#include "core/UI.h"
#include "qvgame/global/model/GameData.h"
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

int64_t wanfaController::mineGrade() {
  const core::Value rec = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_MINE_INFO);
  return std::max<int64_t>(1, rec.get(core::Key(kMineGradeKey)).asInt(1));
}

int64_t wanfaController::mineEnd() {
  const core::Value rec = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_MINE_INFO);
  return rec.get(core::Key(kMineEndKey)).asInt(0);
}

bool wanfaController::judgeCanGetWaKuang() {
  const int64_t end = mineEnd();
  return end > 0 && end <= static_cast<int64_t>(GameData::instance().getServerTime());
}

void wanfaController::showWaKuangGet() {
  auto& ui = core::UI::instance();
  if (!ui.isOpened("wkAwardView")) ui.open("wkAwardView");
}

void wanfaController::showJinjiAward(const core::Value& record) {
  auto& ui = core::UI::instance();
  if (ui.isOpened("jinjiAwardView")) ui.close("jinjiAwardView");
  ui.open("jinjiAwardView", nullptr, {record});
}

void wanfaController::showWaKuangPZ(int64_t spot) {
  auto& ui = core::UI::instance();
  if (ui.isOpened("wkMinerView")) ui.close("wkMinerView");
  ui.open("wkMinerView", nullptr, {core::Value(static_cast<long long>(spot))});
}

}  // namespace game
