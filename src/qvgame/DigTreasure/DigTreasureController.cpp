/*
 * Answers questions about treasure digging and the library from one module record, and opens or
 * closes the digging window when that record changes. The getters keep no copy, so they follow the
 * record as it stands. The only state held here is two static flags: one armed before a map is
 * used, one telling that the window is loaded.
 */
#include "qvgame/DigTreasure/DigTreasureController.h"

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "qvgame/DigTreasure/constData/DigTreasureConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/BaseView.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::DigTreasure, {.dic = "DigTreasure", .ctrl = "DigTreasureController",
                                                 .protocol = std::vector<int64_t>{39001}});
CLIENT_REGISTER_CONTROLLER("qvgame.DigTreasure.DigTreasureController", DigTreasureController);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace DC = DigTreasureConst;
// Every number comes from this one record, told apart by key: the level itself for the map, 10 for
// today's digs, 10 + level for the position, 20 + level for the map item. Levels must stay below
// 10, or these ranges would overlap.
int64_t key(int64_t k) { return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_TREASURE_MAP_INFO).get(k).asInt(); }
}  // namespace

DigTreasureController* DigTreasureController::instance() {
  return Globals::instance().as<DigTreasureController>("DigTreasureController");
}

void DigTreasureController::ctor(int) { bindSocketHandler("treasure_dig_state", &DigTreasureController::treasure_dig_state); }

void DigTreasureController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &DigTreasureController::onModuleChange);
}

int64_t DigTreasureController::getDigTimeToday() { return key(10); }

void DigTreasureController::setDigTag(bool flag) { canShow_ = flag; }

std::pair<bool, std::string> DigTreasureController::canHandleItem(int64_t itemType) {
  // Treasure maps are refused only while the digging window is loaded; other items are unaffected.
  if (windowLoaded_ && DC::TreasureItem().count(itemType))
    return {false, "挖宝中不能操作藏宝图"};
  return {true, ""};
}

int64_t DigTreasureController::getMapIdByLevel(int64_t level) { return key(level); }

std::pair<int64_t, int64_t> DigTreasureController::getPosBylevel(int64_t level) {
  const int64_t v = key(10 + level);
  // Both coordinates are packed in one number, the first in the low three digits: 45123 gives 123
  // and 45.
  return {v % 1000, v / 1000};
}

int64_t DigTreasureController::getBaoTuItemtype(int64_t level) { return key(20 + level); }

std::optional<DigTreasureController::Site> DigTreasureController::getIsHasTreasure() {
  BagController* bag = BagController::instance();
  // Searched from the top down so the highest level wins. A level needs both an assigned map and
  // its item in the bag, and without a bag controller there is no site.
  for (int64_t level = DC::Levels; level >= 1; --level) {
    const int64_t map = getMapIdByLevel(level);
    if (map > 0 && bag && bag->getItemCount(getBaoTuItemtype(level)) > 0) return Site{map, level};
  }
  return std::nullopt;
}

std::vector<DigTreasureController::Award> DigTreasureController::getAwardItemTypes() {
  std::vector<Award> out;
  // Ids sit at keys 101 to 106 and amounts at 111 to 116, so entry i - 1 describes award i.
  for (int64_t i = 1; i <= 6; ++i) out.push_back({key(100 + i), key(110 + i)});
  return out;
}

bool DigTreasureController::hasGetAward(int64_t index) { return key(1000 + index) > 0; }

bool DigTreasureController::hasGetNoneAward() {
  for (int64_t i = 1; i <= 6; ++i)
    if (hasGetAward(i)) return false;
  return true;
}

int64_t DigTreasureController::getCurLibraryLevel() { return key(10000); }
int64_t DigTreasureController::getCurLibraryCaiJiCnt() { return key(10001); }

int64_t DigTreasureController::getCurCaiJiNeedCnt() {
  auto row = DC::needMateral().find(getCurLibraryLevel());
  if (row == DC::needMateral().end()) return 0;
  // The price of the next box: with 2 collected, n is 3 and the third price is read. The cap keeps
  // n at 6 once all six are collected, and a shorter price row gives 0.
  const size_t n = static_cast<size_t>(std::min<int64_t>(getCurLibraryCaiJiCnt() + 1, 6));
  return n <= row->second.size() ? row->second[n - 1] : 0;
}

int64_t DigTreasureController::getOneKeyNeedCnt() {
  auto row = DC::needMateral().find(getCurLibraryLevel());
  if (row == DC::needMateral().end()) return 0;
  int64_t sum = 0;
  for (int64_t v : row->second) sum += v;
  return sum;
}

void DigTreasureController::startToDigTreasure(int64_t state) {
  // Without an open window of this type the cast gives null and the state is dropped.
  if (auto* w = dynamic_cast<DigWindowApi*>(getView("digTreasureView"))) w->setDigging(state != 0);
}

void DigTreasureController::treasure_dig_state(const core::NetMessage& m) { startToDigTreasure(m.get("state").asInt()); }

// After a treasure map's use, the record's change opens the digging window (or closes it without a site).
void DigTreasureController::onModuleChange(const Value& args) {
  if (args.get("type").asInt() != MT::MODULE_TYPE_TREASURE_MAP_INFO || !canShow_) return;
  // The flag works once: clearing it here keeps later changes of the record from opening or
  // closing the window again until another map is used.
  canShow_ = false;
  HudController* hud = HudController::instance();
  if (getIsHasTreasure()) {
    if (hud) hud->enterFubenMap(false);
    core::UI::instance().open("digTreasureView");
  } else {
    if (hud) hud->enterFubenMap(true);
    core::UI::instance().close("digTreasureView");
  }
}

}  // namespace game
