/*
 * Keeps the collection's derived state in step with the server's record and the worn equipment.
 * Event handlers recount the fitting pieces into curPro_, have the open page redraw itself and
 * hand the HUD a new arrow request. Stage, start and claimed bits are read from MainPlayData on
 * each call and not copied here. checkCanAward reads the stored count, so getCurTaskPro has to run
 * after a change of stage or pieces before the badge, the arrow or the page relies on it. The
 * decisions on plain numbers are left to collectSuiteRules.
 */
#include "qvgame/collectSuite/collectSuiteController.h"

#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/collectSuite/collectSuiteRules.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/global/GlobalController.h"
#include "qvgame/global/model/GameData.h"
#include "config/AttributeConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/task/taskController.h"
#include "core/net/Network.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::collectSuite,
                       {.dic = "collectSuite", .ctrl = "collectSuiteController", .model = "collectSuiteModel"});
CLIENT_REGISTER_CONTROLLER("qvgame.collectSuite.collectSuiteController", collectSuiteController);
CLIENT_REGISTER_MODEL("qvgame.collectSuite.model.collectSuiteModel", collectSuiteModel);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
}  // namespace

collectSuiteController* collectSuiteController::instance() {
  return Globals::instance().as<collectSuiteController>("collectSuiteController");
}

void collectSuiteController::dtor() {
  curPro_ = 0;
  isOpened_ = false;
}

void collectSuiteController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, core::HandlerKey::token(this), [this](const Value& e) {
    const int64_t type = e.get("type").asInt();
    if (type == MT::MODULE_TYPE_EQUIP_COLLECT) {
      // The recount comes first because the record may have moved the stage, which decides both
      // the grid that is counted and what fits. The page and the arrow below read the new count.
      getCurTaskPro();
      tellHudShown();
      if (auto* page = dynamic_cast<CollectSuitePage*>(getView("collectSuite"))) page->onRecord();
    }
    // The arrow depends on all four records: the stage and claimed prizes, the tasks left in the
    // two task records, and the mark's count.
    if (type == MT::MODULE_TYPE_EQUIP_COLLECT || type == MT::MODULE_TYPE_EXP_TASK || type == MT::MODULE_TYPE_MASTER_TASK ||
        type == MT::MODULE_TYPE_MARKTAG)
      showGuideArrow();
  });
  addGlobalEventHandler(core::Event::UpdateItem, core::HandlerKey::token(this), [this](const Value& e) {
    const int64_t pkg = e.get("package_type").asInt();
    // Only these two packages feed the count, so a change in another one needs no recount or
    // redraw.
    if (pkg != PT::PACKAGE_TYPE_EQUIP_NORMAL && pkg != PT::PACKEGE_TYPE_lEGEND_EQUIP) return;
    getCurTaskPro();
    if (auto* page = dynamic_cast<CollectSuitePage*>(getView("collectSuite"))) page->onPieces();
    showGuideArrow();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, core::HandlerKey::token(this), [this](const Value& e) {
    // The level is one of the inputs of collectSuiteRules::shown, so reaching kShowLevel can bring
    // the menu entry up without any record change.
    if (e.get("key").asInt() == AttributeConsts::_ROLEATTRIB_LEVEL) tellHudShown();
  });
  addGlobalEventHandler(core::Event::FuBenInfoChange, core::HandlerKey::token(this), [this](const Value&) { showGuideArrow(); });
  // The flag is true from entering the game until the window is opened, when setIsOpened sets it
  // to false. checkRedDot uses it to show the badge until that first visit.
  addGlobalEventHandler(core::Event::FirstEnterGameEnd, core::HandlerKey::token(this), [this](const Value&) { isOpened_ = true; });
}

int64_t collectSuiteController::getModuleData(int64_t key) {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_EQUIP_COLLECT).get(key).asInt();
}

// Looks up the piece's required level in the item table and leaves the verdict to the rules. A
// classification without an answer counts as no, and an item that is not a table never fits.
bool collectSuiteController::checkIsFitToShow(const Value& item, int64_t stage) {
  if (!item.isTable()) return false;
  const int64_t type = item.get("item_type").asInt();
  const int64_t r = ConfigManager::getItemData(Value(static_cast<long long>(type))).get("level_require").asInt();
  const bool special = BagController::judge_is_sz_equip(type).value_or(false) || BagController::judge_is_rxsz_equip(type).value_or(false);
  return collectSuiteRules::fits(stage, r, special, BagController::judge_is_legend_equip(type).value_or(false));
}

// Counts slots 1 to 10 of the grid that belongs to the stage: the worn equipment up to stage 4,
// the legend package after it. Stage 0 matches no rule and gives 0, as does a missing bag or grid.
// The result is stored in curPro_ as well as returned, and callers such as the window use it for
// the storing alone.
int64_t collectSuiteController::getCurTaskPro() {
  BagController* bag = BagController::instance();
  const int64_t stage = getModuleData(0);
  const BagModel::Grid* pieces = nullptr;
  if (bag) pieces = stage <= 4 ? &bag->getEquip() : bag->getItemDatasByPackageType(PT::PACKEGE_TYPE_lEGEND_EQUIP);
  int64_t n = 0;
  if (pieces)
    for (int64_t slot = 1; slot <= 10; ++slot)
      if (auto it = pieces->find(slot); it != pieces->end() && checkIsFitToShow(it->second, stage)) ++n;
  curPro_ = n;
  return n;
}

// The main screen's menu lists the collection only while it is shown.
void collectSuiteController::tellHudShown() {
  if (HudController* hud = HudController::instance()) hud->setTJIsVisible(checkCanShowSys());
}

bool collectSuiteController::checkCanShowSys() {
  return collectSuiteRules::shown(MainPlayData::instance().getLevel(), getModuleData(0), getModuleData(2));
}

int64_t collectSuiteController::getEndTime() { return collectSuiteRules::endTime(getModuleData(0), getModuleData(1)); }

bool collectSuiteController::checkCanAward() const {
  return collectSuiteRules::claimable(checkCanShowSys(), curPro_, getModuleData(2));
}

// While the feature shows, the badge stands for a claimable prize or for a window not yet opened
// since entry.
bool collectSuiteController::checkRedDot() const { return checkCanShowSys() && (checkCanAward() || isOpened_); }

// Every condition must be positively known: a missing controller counts as not finished, so the
// arrow and the day mark are not triggered too early.
bool collectSuiteController::isFinishiAllTask() {
  HudController* hud = HudController::instance();
  if (!hud || !hud->getTaskIsFinishById(kMainLineTask)) return false;
  taskController* tasks = taskController::instance();
  if (!tasks) return false;
  for (int64_t type : {int64_t{MT::MODULE_TYPE_EXP_TASK}, int64_t{MT::MODULE_TYPE_MASTER_TASK}}) {
    // Key 1 holds the tasks left. A record without it counts as 10 left, so duties are not taken
    // as done before the data is there.
    const Value left = tasks->getRCTaskData(type).get(1);
    if ((left.isNil() ? kTasksLeftUnknown : left.asInt()) > 0) return false;
  }
  const RiChangFuBenController* daily = RiChangFuBenController::instance();
  if (!daily || !daily->getIsFinishFreeTimes()) return false;
  return !hud->getTaskById(FubenConst::FMG_TASK_ID).has_value();
}

// Reads key 1 of the mark, the count that setShowTimes writes next to the day at key 0.
int64_t collectSuiteController::todayShowCnt() {
  return MainPlayData::instance().getModuleData(MT::MODULE_TYPE_MARKTAG).get(1).asInt();
}

void collectSuiteController::setShowTimes() {
  const int64_t count = todayShowCnt() + 1;
  // Pairs the keys {0, 1} with the values {current day, count}, so the order of the two arrays
  // must match. Nothing is changed locally; the query that follows asks for the record again, and
  // its change event recomputes the arrow.
  core::Network::instance().sendMsg(
      "set_module_data", {Value(int64_t{MT::MODULE_TYPE_MARKTAG}), Value::array({Value(int64_t{0}), Value(int64_t{1})}),
                          Value::array({Value(GameData::instance().getCurrentDay()), Value(count)}), Value::array(), Value::array()});
  GlobalController::instance().queryModuleInfo(MT::MODULE_TYPE_MARKTAG);
}

void collectSuiteController::showGuideArrow() {
  // The arrow is for stage 1 alone. A claimable prize is enough to show it; otherwise all duties
  // must be done with the mark's count still 0, so a count of 1 ends that second case.
  const bool show = getModuleData(0) == 1 && (checkCanAward() || (todayShowCnt() == 0 && isFinishiAllTask()));
  lastArrow_ = Value::table({{"isShow", Value(show)}, {"btnModuleId", Value(int64_t{HudDefine::MOUDLE_TEJIE})},
                             {"offx", Value(int64_t{-5})}, {"offy", Value(int64_t{-55})}, {"moveDir", Value(int64_t{1})}});
  if (HudController* hud = HudController::instance()) hud->showMainUIArrow(lastArrow_);
}

CLIENT_RED_DOT_CHECK("checCollectSuite", []() -> std::optional<bool> {
  collectSuiteController* c = collectSuiteController::instance();
  // Without a controller the check returns no verdict instead of a false one.
  if (!c) return std::nullopt;
  return TransportUtil::instance().is_open_sys(Value(int64_t{collectSuiteController::kFeature})) && c->checkRedDot();
});

}  // namespace game
