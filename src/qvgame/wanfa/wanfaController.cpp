/*
 * Answers questions about mining and opens the mine's windows and the reward preview. The mining
 * figures are not stored here: each call reads the record from MainPlayData by numeric key, so the
 * answers follow the latest record. The end of a mining and the day of the robberies are judged
 * against GameData's server time. Windows are opened through core::UI, which is handed their data
 * as opening arguments.
 */
#include "qvgame/wanfa/wanfaController.h"

#include <algorithm>
#include <vector>

#include "core/managers/ConfigManager.h"
#include "qvgame/scene/SceneController.h"

#include "core/UI.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

namespace {
// The store asks the mining record's filter from the first record on.
const bool kFilterRegistered = [] {
  // Runs during static initialization; the bool exists only to give the lambda a variable to
  // initialize.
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
  // A missing or zero grade reads as 1, so there is always a grade to look up.
  return std::max<int64_t>(1, rec.get(core::Key(kMineGradeKey)).asInt(1));
}

int64_t wanfaController::mineEnd() {
  const core::Value rec = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_MINE_INFO);
  return rec.get(core::Key(kMineEndKey)).asInt(0);
}

bool wanfaController::judgeCanGetWaKuang() {
  const int64_t end = mineEnd();
  // An end of 0 means no mining, so it must be excluded before the comparison, which it would
  // pass.
  return end > 0 && end <= static_cast<int64_t>(GameData::instance().getServerTime());
}

void wanfaController::showWaKuangGet() {
  auto& ui = core::UI::instance();
  if (!ui.isOpened("wkAwardView")) ui.open("wkAwardView");
}

void wanfaController::showJinjiAward(const core::Value& record) {
  auto& ui = core::UI::instance();
  // The record is handed over on opening, so an open window is closed and opened again.
  if (ui.isOpened("jinjiAwardView")) ui.close("jinjiAwardView");
  ui.open("jinjiAwardView", nullptr, {record});
}

namespace {
// The robberies of the record, when they are of today.
std::vector<int64_t> robbedToday() {
  const core::Value rec = MainPlayData::instance().getModuleData(GameConsts::MODULE_TYPE::MODULE_TYPE_MINE_INFO);
  const auto today = static_cast<int64_t>(GameData::instance().getServerTime()) / 86400;
  // The day is whole days of server seconds: 172800 / 86400 = 2. A record without a day reads -1,
  // which never matches, and yesterday's robberies count as none.
  if (rec.get(core::Key(wanfaController::kRobDayKey)).asInt(-1) != today) return {};
  // The clamp bounds the loop and keeps getHasWKCnt between 0 and 3. A count of 2 reads keys 11
  // and 12.
  const int64_t n = std::clamp<int64_t>(rec.get(core::Key(wanfaController::kRobbedKey)).asInt(0), 0, wanfaController::kRobsADay);
  std::vector<int64_t> owners;
  for (int64_t k = 0; k < n; ++k) owners.push_back(rec.get(core::Key(wanfaController::kRobOwnersKey + k)).asInt(0));
  return owners;
}
}  // namespace

bool wanfaController::isLuoDuo(int64_t ownerId) {
  const std::vector<int64_t> owners = robbedToday();
  return std::find(owners.begin(), owners.end(), ownerId) != owners.end();
}

int64_t wanfaController::getHasWKCnt() { return kRobsADay - static_cast<int64_t>(robbedToday().size()); }

core::Value wanfaController::getWkConfig() {
  core::Value config = core::Value::table();
  auto* scene = SceneController::instance();
  if (!scene) return config;
  const core::Value rows = ConfigManager::getConfig("MinePosData", core::Value(static_cast<long long>(scene->getCurSceneId())));
  for (size_t i = 1; i <= rows.size(); ++i) {
    const core::Value s = rows.get(static_cast<int64_t>(i));
    if (!s.get("dir").isNumber()) continue;
    // x 12 and y 34 give 12034. Keys stay distinct only while y is below 1000.
    const int64_t key = s.get("pos_x").asInt() * 1000 + s.get("pos_y").asInt();
    config.set(core::Key(key), core::Value::table({{"dir", s.get("dir")}}));
  }
  return config;
}

void wanfaController::showWaKuangLD(const core::Value& miner) {
  auto& ui = core::UI::instance();
  if (ui.isOpened("wkRobView")) ui.close("wkRobView");
  ui.open("wkRobView", nullptr, {miner});
}

void wanfaController::showWaKuangPZ(int64_t spot) {
  auto& ui = core::UI::instance();
  if (ui.isOpened("wkMinerView")) ui.close("wkMinerView");
  ui.open("wkMinerView", nullptr, {core::Value(static_cast<long long>(spot))});
}

}  // namespace game
