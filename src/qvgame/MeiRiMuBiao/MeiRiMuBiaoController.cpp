/*
 * Feeds the daily-goal event window and its badge. init registers the tabs, the tab-to-slot
 * mapping and a listener; each relevant module change then recomputes flags by slot and rebuilds
 * the data of the selected tab. updateTheMoudelData turns config rows and play records into one
 * table and hands it to the event manager. Tabs and slots are numbered differently, so a tab must
 * be mapped before rows are fetched.
 */
#include "qvgame/MeiRiMuBiao/MeiRiMuBiaoController.h"

#include "core/RedDot/RedDotConfig.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::MeiRiMuBiao, {.dic = "MeiRiMuBiao", .ctrl = "MeiRiMuBiaoController"});
CLIENT_REGISTER_CONTROLLER("qvgame.MeiRiMuBiao.MeiRiMuBiaoController", MeiRiMuBiaoController);
CLIENT_REGISTER_UI("MRMB_LuxuryGift", {.filename = "qvgame.ActManager.view.ActRewardListPage", .ctrl = "ActManagerController"});

using core::Value;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
constexpr int kType = AC::MRMB_ACT_TYPE;
MainPlayData& me() { return MainPlayData::instance(); }
// The first condition value is the count a row asks for; 0 when there is none, which any count
// reaches.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
}  // namespace

MeiRiMuBiaoController* MeiRiMuBiaoController::instance() {
  return Globals::instance().as<MeiRiMuBiaoController>("MeiRiMuBiaoController");
}

void MeiRiMuBiaoController::init() {
  BaseController::init();
  auto& reg = AC::ACT_REGESTER_TAB()[kType];
  reg.tabs = {Value::table({{"uiName", "MRMB_LuxuryGift"}}), Value::table({{"uiName", "ActTypeCZXBList"}}),
              Value::table({{"uiName", "ActTypeCZXB"}})};
  reg.family = "MeiRiMuBiaoController";
  reg.claimEvent = AC::MRMB_EVENT;
  reg.openCheck = AC::OPEN_CHECK;
  // Tab 1 the luxury gifts (slot 1), tab 2 the treasure-hunt gift (slot 5),
  // tab 3 the treasure-hunt stages (slot 4).
  AC::ACT_INDEX_TO_MOUDLE_MAPPING()[kType].direct = {{1, 1}, {2, 5}, {3, 4}};
  core::EventBus::instance().addEventListener(core::Event::ModuleInfoChange, core::HandlerKey::token(this),
                                              [this](const Value& r) { onModuleChange(r.get("type").asInt()); });
}

// Emptied flags read as unlit in check_red_dot until they are computed again.
void MeiRiMuBiaoController::dtor() { flags_ = {}; }

void MeiRiMuBiaoController::onModuleChange(int64_t type) {
  // The module-change map: type -> the slots recomputed, in this order.
  std::vector<int> slots;
  // Only slot 4 has a computation in judge_is_can_get_client; slots 2 and 3 return from it at
  // once, so for them the change only brings the redraw below.
  if (type == MT::MODULE_TYPE_DAILY_TARGET_RANK) slots = {2, 4};
  else if (type == MT::MODULE_TYPE_XXX_DALIY_TARGET) slots = {3};
  else if (type == MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES) slots = {4};
  else if (type == MT::MODULE_TYPE_START_SERVER_LUXURY_GIFT) slots = {3};
  else return;
  for (int s : slots) judge_is_can_get_client(s);
  updateTheMoudelData(std::nullopt);
}

bool MeiRiMuBiaoController::getActStage() {
  const int64_t base = GameData::instance().getOpenTimeStamp();
  // An opening time of 0 counts as not known, and the event is then closed.
  if (base == 0) return false;
  const double now = GameData::instance().getCurServerTime();
  return now >= core::plusTimes(base, 8, core::kSecondsPerDay) && now < core::plusTimes(base, 16, core::kSecondsPerDay);
}

std::optional<int> MeiRiMuBiaoController::showWhichStage() {
  const int64_t d = GameData::instance().getServerStartDay();
  if (d >= 9 && d <= 11) return 1;
  if (d >= 14 && d <= 16) return 2;
  return std::nullopt;
}

// True keeps the tab: tabs other than 2 have no condition of their own here.
bool MeiRiMuBiaoController::check_need_close(int tab) {
  if (tab == 2) return JinRiMuBiaoController::getTheCZXBStage().has_value();
  return true;
}

bool MeiRiMuBiaoController::check_red_dot(int slot) {
  // The range check also keeps the index inside flags_, which holds six entries, and a flag never
  // computed reads as false.
  if (slot < 2 || slot > 5 || !getActStage()) return false;
  return flags_[slot].value_or(false);
}

void MeiRiMuBiaoController::judge_is_can_get_client(int slot) {
  if (slot != 4) return;
  const Value rank = me().getModuleData(MT::MODULE_TYPE_DAILY_TARGET_RANK);
  const int64_t hunts = rank.get(3).asInt(0), claimed = rank.get(2).asInt(0);
  const Value rows = ActManagerController::slotRows(kType, slot);
  // The flag is found afresh from the rows: a reset hunt count leaves nothing lit.
  bool on = false;
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value row = rows.get(i);
    if (hunts < need(row)) continue;
    // The id less 3 is the stage number compared with the claimed value. Say ids 4, 5 and 6 need
    // 10, 30 and 100 hunts: with 50 hunts and claimed 1, id 4 gives 1 < 1, no, and id 5 gives 1 <
    // 2, so the flag is lit. With claimed 2 it stays off, as id 6 is not reached.
    on = claimed < row.get("module_type_id").asInt() - 3;
    if (on) break;
  }
  flags_[4] = on;
}

void MeiRiMuBiaoController::updateTheMoudelData(std::optional<int> tabArg) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr || !ActManagerController::stageRecord(kType).first.isTable()) return;
  // Without an argument the tab now selected is rebuilt.
  const int tab = tabArg.value_or(mgr->getCurSelectIndex(kType));
  const int slot = mgr->getRealIndexInConfig(kType, tab);
  const Value entry = ActManagerController::slotRows(kType, slot);
  Value mix = Value::table(), view = Value::array(), rows = Value::array();
  if (tab == 1) {
    const int64_t d = GameData::instance().getServerStartDay();
    const Value luxury = me().getModuleData(MT::MODULE_TYPE_START_SERVER_LUXURY_GIFT);
    for (int64_t p = 1; p <= 8; ++p) {
      // Each server day owns eight consecutive rows: day 9, position 3 is row 8 * 8 + 3 = 67. A
      // missing row is skipped without shifting the positions of the others.
      const Value row = entry.get(8 * (d - 1) + p);
      if (row.isNil()) continue;
      rows.push(row);
      const int64_t id = row.get("module_type_id").asInt();
      const int64_t bought = luxury.get(3).asInt(0);
      // Position p owns bit p - 1 of the record's third value, so position 3 is taken when bit 2
      // is set.
      int64_t state = ((bought >> (p - 1)) & 1) ? 1 : 0;
      // Rows whose id divides by 4 also wait for a count of 3: the first value serves positions 1
      // to 4, the second 5 to 8. At position 8 a second value of 2 gives state 2, and 3 leaves it
      // 0. A taken row keeps state 1 because the bit is tested first.
      if (state == 0 && id % 4 == 0 && luxury.get(p <= 4 ? 1 : 2).asInt(0) < 3) state = 2;
      Value r = ActRewardListPage::row(row.get("condition_show").asString(), row, state, id);
      if (id % 4 != 0) r.set("label", Value("购买 " + std::to_string(row.get("condition_value1").asInt()) + "元宝"));
      view.push(r);
    }
    mix.set("configData", rows);
    mix.set("moudleData", luxury);
  } else if (tab == 2) {
    const auto stage = JinRiMuBiaoController::getTheCZXBStage();
    if (stage) {
      // Stages take 15 rows each: stage 2 covers rows 21 to 35, stage 3 rows 36 to 50.
      const int64_t first = 20 + 15 * (*stage - 2) + 1;
      for (int64_t p = first; p < first + 15; ++p)
        if (Value row = entry.get(p); !row.isNil()) rows.push(row);
    } else {
      for (int64_t p = 1; p <= static_cast<int64_t>(entry.size()); ++p) rows.push(entry.get(p));
    }
    const Value hunt = me().getModuleData(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES);
    // The states are made from the row count alone, so they have to be worked out before the rows
    // go to the sort.
    const Value states = JinRiMuBiaoController::getModuleViewData2(hunt.get(2).asInt(0), rows.size());
    ActManagerController::to_sort_data(rows, &states);
    const int64_t h = hunt.get(1).asInt(0);
    for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
      const Value row = rows.get(i);
      // Claimed wins over reached: with 40 hunts a row needing 30 gives 0 and one needing 50 gives
      // 2, but a claimed row gives 1 either way.
      const int64_t state = row.get("is_have_get").asInt(0) == 1 ? 1 : need(row) <= h ? 0 : 2;
      view.push(ActRewardListPage::row("寻宝" + std::to_string(need(row)) + "次", row, state,
                                       row.get("module_type_id").asInt(), ActRewardListPage::progressText(h, need(row))));
    }
    // The copy keeps lq_data out of the table held by the play data. A record that is no table is
    // replaced by an empty one, so the set below has something to write to.
    Value values = core::table::deepCopy(hunt);
    if (!values.isTable()) values = Value::table();
    values.set("lq_data", states);
    mix.set("configData", rows);
    mix.set("moudleData", values);
  } else if (tab == 3) {
    // The stage page reads its counts from the hunt-stage record itself.
    mix.set("configData", entry);
    mix.set("moudleData", me().getModuleData(MT::MODULE_TYPE_DAILY_TARGET_RANK));
  } else {
    return;
  }
  // Tab 3 passes this list empty.
  mix.set("rowsView", view);
  mgr->updateTheChildView(kType, tab, mix);
}

namespace {
// The badge needs the controller, the opened system and the slot's flag; check_red_dot adds the
// event's time window.
bool mrmb(int slot) {
  MeiRiMuBiaoController* c = MeiRiMuBiaoController::instance();
  return c && TransportUtil::instance().is_open_sys(Value(int64_t{5900})) && c->check_red_dot(slot);
}
}  // namespace
CLIENT_RED_DOT_CHECK("checkMRMB2", [] { return mrmb(4); });

}  // namespace game
