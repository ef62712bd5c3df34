/*
 * Feeds the four tabs of an activity window and keeps their badges. init enters the tabs in the
 * activity manager's tables and listens for changed player records; a change re-evaluates the
 * badge concerned, then rebuilds the selected tab's data and passes it to the manager. Badge
 * results are kept in flags_ by slot, not by tab, and check_red_dot only reads them. The daily
 * goals are separate: getJRMBShowData picks the day's rows, and checkTargetFunc measures the
 * player's progress against one of them.
 */
#include "qvgame/JinRiMuBiao/JinRiMuBiaoController.h"

#include "config/ActivityHallData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/base/EventBus.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Calendar.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/role/RoleController.h"
#include "qvgame/wing/WingController.h"
#include "qvgame/set/constData/setConst.h"
#include "qvgame/set/setController.h"
#include "qvgame/shenqi/shenqiController.h"
#include "qvgame/tejie/TeJieController.h"
#include "qvgame/zhuling/zhulingController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::JinRiMuBiao, {.dic = "JinRiMuBiao", .ctrl = "JinRiMuBiaoController"});
CLIENT_REGISTER_CONTROLLER("qvgame.JinRiMuBiao.JinRiMuBiaoController", JinRiMuBiaoController);
// The tab pages: the engine's reward list.
CLIENT_REGISTER_UI("JRMB_LuxuryGift", {.filename = "qvgame.ActManager.view.ActRewardListPage", .ctrl = "ActManagerController"});

using core::Value;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
constexpr int kType = AC::JRMB_ACT_TYPE;
MainPlayData& me() { return MainPlayData::instance(); }
// A missing key reads as 0, so callers need no check for a record that has not arrived.
int64_t modInt(int64_t type, int64_t key) { return me().getModuleData(type).get(key).asInt(0); }
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
// Flags count from 1 in the low 32 bits: a word of 5 has flags 1 and 3 set. A number outside 1 to
// 32 reads as not set.
bool flagSet(int64_t word, int64_t n) { return n >= 1 && n <= 32 && ((static_cast<uint32_t>(word & 0xffffffffLL) >> (n - 1)) & 1u); }
// Packs the local year, month and day of the server time into one number, so two values are equal
// only within the same day.
int64_t today() {
  auto f = core::calendar::localFields(GameData::instance().getCurServerTime());
  return f.year * 10000LL + f.month * 100 + f.day;
}
}  // namespace

JinRiMuBiaoController* JinRiMuBiaoController::instance() {
  return Globals::instance().as<JinRiMuBiaoController>("JinRiMuBiaoController");
}

void JinRiMuBiaoController::init() {
  BaseController::init();
  auto& reg = AC::ACT_REGESTER_TAB()[kType];
  reg.tabs = {Value::table({{"uiName", "JRMB_LuxuryGift"}}), Value::table({{"uiName", "ActTypeCZXBList"}}),
              Value::table({{"uiName", "ActTypeHHZP"}}), Value::table({{"uiName", "ActTypeJRMB"}})};
  reg.family = "JinRiMuBiaoController";
  reg.claimEvent = AC::JRMB_EVENT;
  reg.openCheck = AC::OPEN_CHECK;
  // Tab 1 luxury gifts (slot 5), tab 2 treasure-hunt gift (slot 3), tab 3 luxury wheel (slot 4),
  // tab 4 today's goals (slot 2).
  AC::ACT_INDEX_TO_MOUDLE_MAPPING()[kType].direct = {{1, 5}, {2, 3}, {3, 4}, {4, 2}};
  // The treasure-hunt and wheel badges follow their records (the pages also
  // evaluate them when built), and an open tab is refreshed.
  core::EventBus::instance().addEventListener(
      core::Event::ModuleInfoChange, core::HandlerKey::token(this), [this](const Value& r) {
        const int64_t type = r.get("type").asInt();
        // The badge is judged before the refresh below. That stores the new hunt count first, so
        // when the refresh marks an open list visited, the count no longer looks new and the badge
        // can go out.
        if (type == MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES) judge_is_can_get_client(3);
        else if (type == MT::MODULE_TYPE_LUXURY_PLATE || type == MT::MODULE_TYPE_DEPOSIT) judge_is_can_get_client(4);
        else if (type != MT::MODULE_TYPE_START_SERVER_LUXURY_GIFT) return;
        // Without a tab argument the currently selected tab is rebuilt.
        updateTheMoudelData(std::nullopt);
      });
}

void JinRiMuBiaoController::dtor() {
  flags_ = {};
  huntsSeen_.reset();
  evaluated_ = false;
  // Starting as visited, with no count seen, keeps the next first evaluation from lighting the
  // badge merely because a count exists.
  visited_ = true;
}

// Days 8, 12 and 13, and those before 1 or after 16, belong to no stage.
std::optional<int> JinRiMuBiaoController::stageOfDay(int64_t d) {
  if (d >= 1 && d <= 7) return 1;
  if (d >= 9 && d <= 11) return 2;
  if (d >= 14 && d <= 16) return 3;
  return std::nullopt;
}

std::optional<int> JinRiMuBiaoController::getTheCZXBStage() { return stageOfDay(GameData::instance().getServerStartDay()); }

// Returns the first row and the number of rows: stage 1 gives 1 and 20, stage 2 gives 21 and 15,
// stage 3 gives 36 and 15.
std::pair<int, int> JinRiMuBiaoController::stageRows(int stage) {
  if (stage == 1) return {1, 20};
  return {20 + 15 * (stage - 2) + 1, 15};
}

// The base is one less than the stage's first row, and turns a running id into a claim flag
// number: id 23 in stage 2 is flag 3. It must stay in step with stageRows.
int JinRiMuBiaoController::stageBase(int stage) { return stage == 1 ? 0 : stage == 2 ? 20 : 35; }

std::pair<int64_t, int64_t> JinRiMuBiaoController::getTheHHZPNum() {
  const int64_t hunts = modInt(MT::MODULE_TYPE_LUXURY_PLATE, 10);
  // Each full 300 hunts adds one, key 12 adds to that and key 11 takes away. With 650 hunts, 1
  // under key 12 and 2 under key 11, the result is 2 + 1 - 2 = 1.
  return {hunts / 300 + modInt(MT::MODULE_TYPE_LUXURY_PLATE, 12) - modInt(MT::MODULE_TYPE_LUXURY_PLATE, 11), hunts};
}

void JinRiMuBiaoController::setHHZPIsNoticed() {
  // The day is stored only once the deposit value has reached 20000. Opening the page earlier
  // therefore does not silence the reminder for a recharge made later that day.
  if (modInt(MT::MODULE_TYPE_DEPOSIT, 2) / 100 >= 200)
    if (setController* set = setController::instance()) set->setSetValue(setConst::HHZP_IS_NORICE, today());
  judge_is_can_get_client(4);
}

bool JinRiMuBiaoController::getHHZPIsNoticed() {
  setController* set = setController::instance();
  // Comparing with today's number lets the notice lapse by itself when the local day changes.
  return set && set->getValueByKey(setConst::HHZP_IS_NORICE) == today();
}

void JinRiMuBiaoController::setCZXBClick() {
  visited_ = true;
  judge_is_can_get_client(3);
}

// Spreads the claim word into one 1 or 0 per row; rows past 32 read 0 because flagSet has no bit
// for them.
Value JinRiMuBiaoController::getModuleViewData2(int64_t word, size_t rows) {
  Value out = Value::array();
  for (size_t i = 1; i <= rows; ++i) out.push(Value(flagSet(word, static_cast<int64_t>(i)) ? int64_t{1} : int64_t{0}));
  return out;
}

// True while the tab's period runs: tab 2 follows the hunt stages, the others need a server day
// below 8.
bool JinRiMuBiaoController::check_need_close(int tab) {
  if (tab == 2) return getTheCZXBStage().has_value();
  return GameData::instance().getServerStartDay() < 8;
}

bool JinRiMuBiaoController::check_red_dot(int slot) {
  if (slot < 1 || slot > 5) return false;
  // Badges go by slot; the window is timed by the tab that shows the slot.
  if (slot != 3 && slot != 5) {
    ActManagerController* mgr = ActManagerController::instance();
    if (!mgr || !mgr->getSlotOpenTime(kType, slot).first) return false;
  }
  // A slot that has never been evaluated shows no badge.
  return flags_[slot].value_or(false);
}

void JinRiMuBiaoController::judge_is_can_get_client(int slot) {
  auto [record, variant] = ActManagerController::stageRecord(kType);
  (void)variant;
  // Returning here leaves the earlier badge result as it was.
  if (!record.isTable()) return;
  const Value entry = ActManagerController::slotRows(kType, slot);
  if (slot == 3) {
    const auto stage = getTheCZXBStage();
    const int64_t h = modInt(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 1);
    const int64_t word = modInt(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 2);
    bool claimable = false;
    if (stage) {
      auto [first, count] = stageRows(*stage);
      for (int i = first; i < first + count && !claimable; ++i) {
        const Value row = entry.get(int64_t{i});
        if (row.isNil()) continue;
        // A row counts when its need is met and its flag is not yet set. In stage 2 the row with
        // id 21 checks flag 1.
        claimable = need(row) <= h && !flagSet(word, row.get("module_type_id").asInt() - stageBase(*stage));
      }
    }
    // A changed hunt count lights the badge until the list is visited, even if nothing can be
    // claimed. The first count seen is only stored, since there is nothing to compare it with.
    if (!huntsSeen_ || *huntsSeen_ != h) {
      if (evaluated_ && huntsSeen_) visited_ = false;
      huntsSeen_ = h;
    }
    evaluated_ = true;
    flags_[3] = claimable || !visited_;
  } else if (slot == 4) {
    // With no prize rows in any of the accepted forms the wheel's badge is left unchanged.
    if (entry.size() == 0 && !entry.get(int64_t{1}).isTable() && !entry.get("prize_item").isTable()) return;
    // A remaining spin lights the badge regardless of the notice. Without one, it is lit only by a
    // deposit value of at least 20000 whose notice has not been seen today.
    if (getTheHHZPNum().first > 0) flags_[4] = true;
    else flags_[4] = modInt(MT::MODULE_TYPE_DEPOSIT, 2) / 100 >= 200 && !getHHZPIsNoticed();
  }
}

// Collects the rows under configData, the player's record under moudleData and ready-made list
// rows under rowsView. Tabs 3 and 4 leave rowsView empty.
void JinRiMuBiaoController::updateTheMoudelData(std::optional<int> tabArg) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr) return;
  auto [record, variant] = ActManagerController::stageRecord(kType);
  (void)variant;
  if (!record.isTable()) return;
  const int tab = tabArg.value_or(mgr->getCurSelectIndex(kType));
  const int slot = mgr->getRealIndexInConfig(kType, tab);
  const Value entry = ActManagerController::slotRows(kType, slot);
  Value mix = Value::table();
  Value view = Value::array();
  if (tab == 1) {
    const int64_t d = GameData::instance().getServerStartDay();
    const Value luxury = me().getModuleData(MT::MODULE_TYPE_START_SERVER_LUXURY_GIFT);
    const int64_t bought = luxury.get(3).asInt(0);
    Value rows = Value::array();
    for (int64_t p = 1; p <= 8; ++p) {
      // Each day owns eight consecutive rows, so day 2 reads rows 9 to 16.
      const Value row = entry.get(8 * (d - 1) + p);
      if (row.isNil()) continue;
      rows.push(row);
      const int64_t id = row.get("module_type_id").asInt();
      // Positions 1 to 4 are counted under key 1 of the record and 5 to 8 under key 2.
      const int64_t group = p <= 4 ? 1 : 2;
      int64_t state = flagSet(bought, p) ? 1 : 0;
      // An id divisible by 4 is the prize of its group: it stays in state 2 until the group's
      // count reaches 3. The other rows are purchases and get a price label below.
      if (state == 0 && id % 4 == 0 && luxury.get(group).asInt(0) < 3) state = 2;
      Value r = ActRewardListPage::row(row.get("condition_show").asString(), row, state, id);
      if (id % 4 != 0) r.set("label", Value("购买 " + std::to_string(row.get("condition_value1").asInt()) + "元宝"));
      view.push(r);
    }
    mix.set("configData", rows);
    mix.set("moudleData", luxury);
  } else if (tab == 2) {
    Value rows = Value::array();
    for (int64_t p = 1; p <= 20; ++p)
      if (Value row = entry.get(p); !row.isNil()) rows.push(row);
    const Value hunt = me().getModuleData(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES);
    // The flags are matched to rows by position, so they are built before to_sort_data gets the
    // rows.
    const Value claimed = getModuleViewData2(hunt.get(2).asInt(0), rows.size());
    ActManagerController::to_sort_data(rows, &claimed);
    const int64_t h = hunt.get(1).asInt(0);
    for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
      const Value row = rows.get(i);
      // State 1 is claimed, 0 is reached and 2 is still short: a need of 50 with 30 hunts gives 2.
      const int64_t state = row.get("is_have_get").asInt(0) == 1 ? 1 : need(row) <= h ? 0 : 2;
      view.push(ActRewardListPage::row("寻宝" + std::to_string(need(row)) + "次", row, state,
                                       row.get("module_type_id").asInt(), ActRewardListPage::progressText(h, need(row))));
    }
    // The copy keeps lq_data out of the player's own record; a missing record becomes an empty
    // table so the key can still be set.
    Value values = core::table::deepCopy(hunt);
    if (!values.isTable()) values = Value::table();
    values.set("lq_data", claimed);
    mix.set("configData", rows);
    mix.set("moudleData", values);
    mix.set("desc", Value("<font color='#ffff00'>活动期间寻宝达到次数即可领取奖励</font>"));
    // Building the list page marks it visited, then evaluates its badge.
    if (core::UI::instance().isOpened("ActTypeCZXBList")) setCZXBClick();
  } else if (tab == 3) {
    // The luxury wheel's page reads its prize row and the wheel's record; it marks the
    // day's big-recharge notice seen itself when it is built.
    mix.set("configData", entry);
    mix.set("moudleData", me().getModuleData(MT::MODULE_TYPE_LUXURY_PLATE));
  } else if (tab == 4) {
    // Today's goals: the day's eight goals and the completion prize.
    mix.set("configData", getJRMBShowData());
    mix.set("moudleData", me().getModuleData(MT::MODULE_TYPE_XXX_DALIY_TARGET));
  } else {
    return;
  }
  mix.set("rowsView", view);
  mgr->updateTheChildView(kType, tab, mix);
}

// --- the daily goals ---

Value JinRiMuBiaoController::getJRMBShowData() {
  // Each of the 16 days has 27 rows, three tiers of nine. Day 2 starts at row 28, and its second
  // tier is positions 10 to 18 of that day. Any other day gives an empty list.
  const int64_t d = GameData::instance().getServerStartDay();
  Value out = Value::array();
  if (d < 1 || d > 16) return out;
  const Value rows = ConfigManager::getActConfig(kDailyGoalModule);
  std::vector<Value> day;
  for (int64_t p = (d - 1) * 27 + 1; p <= d * 27; ++p)
    if (Value row = rows.get(p); !row.isNil()) day.push_back(row);
  const Value vipValue = me().getModuleData(MT::MODULE_TYPE_XXX_DALIY_TARGET).get(100);
  // A missing value counts as 1. Up to 8 is tier 1, 9 alone is tier 2, and 10 or more is tier 3.
  const int64_t vip = vipValue.isNil() ? 1 : vipValue.asInt();
  const int64_t tier = vip <= 8 ? 1 : vip < 10 ? 2 : 3;
  for (int64_t p = (tier - 1) * 9 + 1; p <= tier * 9; ++p)
    if (p <= static_cast<int64_t>(day.size())) out.push(day[p - 1]);
  return out;
}

// Searches only the rows chosen for today and the player's tier, so any other id gives 0 and 0.
// The second number is the extra condition that some goal types compare items with.
std::pair<int64_t, int64_t> JinRiMuBiaoController::getTargetById(int64_t id) {
  const Value rows = getJRMBShowData();
  for (int64_t i = 1; i <= static_cast<int64_t>(rows.size()); ++i) {
    const Value row = rows.get(i);
    if (row.get("module_type_id").asInt() == id)
      return {need(row), row.get("condition_value2").asInt(0)};
  }
  return {0, 0};
}

int64_t JinRiMuBiaoController::getFSLevel() {
  BagController* bag = BagController::instance();
  const BagModel::Grid* grid = bag ? bag->getItemDatasByPackageType(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_AMULET_STONE_EQUIP) : nullptr;
  int64_t total = 0;
  // Adds the last two digits of each item type in positions 1 to 60: types ending in 07 and 12 add
  // 19.
  if (grid)
    for (const auto& [pos, r] : *grid)
      if (pos >= 1 && pos <= 60) total += r.get("item_type").asInt() % 100;
  return total;
}

// Returns progress first and target second, without capping progress at the target. An absent or
// unknown type gives 0 for both, and a controller that does not exist leaves its progress at 0.
std::pair<int64_t, int64_t> JinRiMuBiaoController::checkTargetFunc(const Value& param) {
  const int64_t type = param.get("funcType").asInt(0);
  if (type == 0) return {0, 0};
  auto [target, p] = getTargetById(param.get("id").asInt());
  BagController* bag = BagController::instance();
  auto grid = [&](int64_t package) { return bag ? bag->getItemDatasByPackageType(package) : nullptr; };
  // Counts the items of a package whose position lies within the range, both ends included.
  auto occupied = [&](int64_t package, int64_t from, int64_t to) {
    int64_t n = 0;
    if (const BagModel::Grid* g = grid(package))
      for (const auto& [pos, r] : *g) n += pos >= from && pos <= to;
    return n;
  };
  namespace PT = GameConsts::PACKAGE_TYPE;
  int64_t progress = 0;
  switch (type) {
    case 1: case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12: case 13: case 14:
      // These types all read one key of one record, both named by the parameter, so they cannot
      // work without a record id.
      if (param.get("moduleId").isNil()) return {0, 0};
      progress = me().getModuleData(param.get("moduleId").asInt()).get(param.get("key").asInt()).asInt(0);
      break;
    case 15: progress = me().getmetemLevel(); break;
    case 16: progress = occupied(PT::PACKEGE_TYPE_lEGEND_EQUIP, 1, 10); break;
    case 17:
      // The last four digits left after the first remainder, divided by ten, are compared with the
      // extra condition: 125 becomes 12.5, which passes 12 but not 13.
      if (bag)
        for (const auto& [pos, r] : bag->model().getSuitEquip())
          if (pos >= 1 && pos <= 10 && static_cast<double>(r.get("item_type").asInt() % 1100000 % 10000) / 10.0 >= static_cast<double>(p)) ++progress;
      break;
    case 18:
      // Counts how many of the seven have reached level 1, not the sum of their levels.
      if (shenqiController* s = shenqiController::instance())
        for (int64_t a = 1; a <= 7; ++a) progress += s->getCurLevel(a) >= 1;
      break;
    case 19:
      if (TeJieController* t = TeJieController::instance())
        for (int64_t ring = 1; ring <= 6; ++ring) progress += t->checkIsActive(ring);
      break;
    case 20: progress = occupied(PT::PACKAGE_TYPE_AMULET_STONE_EQUIP, 1, 60); break;
    case 21: progress = zhulingController::getTotalLevel(); break;
    case 22: progress = ActManagerController::getLHFight(); break;
    case 23: progress = WingController::getWingFight(); break;
    case 24: progress = RoleController::instance() ? RoleController::instance()->getSkillFight() : 0; break;
    case 25: progress = getFSLevel(); break;
    case 26:
      // Unlike type 19, which counts active rings, this adds up the levels of rings 1 to 6.
      if (TeJieController* t = TeJieController::instance())
        for (const auto& [ring, level] : t->getTeJieData()) progress += ring >= 1 && ring <= 6 ? level : 0;
      break;
    case 27: progress = modInt(MT::MODULE_TYPE_MONSTER_TOWER, 1); break;
    case 28: progress = modInt(MT::MODULE_TYPE_SKY_GOD_TOWER, 0); break;
    case 29: progress = bag ? static_cast<int64_t>(bag->getEquipDataByZslv(p).size()) : 0; break;
    case 30:
      if (const BagModel::Grid* g = grid(PT::PACKAGE_TYPE_SOUL_EQUIP))
        for (const auto& [pos, r] : *g) {
          const int64_t q = r.get("item_type").asInt() % 10;
          // The last digit of the item type must be 1 to 5 and no lower than the extra condition,
          // so a condition of 3 counts digits 3, 4 and 5.
          progress += pos >= 1 && pos <= 8 && q >= 1 && q <= 5 && q >= p;
        }
      break;
    default: return {0, 0};
  }
  return {progress, target};
}

}  // namespace game

namespace game {
namespace {
// The badges of the today's-goal window: the treasure-hunt gift and the wheel (no feature gate).
bool jrmb(int slot) {
  // The check can run while the controller does not exist; the badge is then off.
  JinRiMuBiaoController* c = JinRiMuBiaoController::instance();
  return c && c->check_red_dot(slot);
}
}  // namespace
// The numbers passed here are slots: 3 is shown by tab 2 and 4 by tab 3.
CLIENT_RED_DOT_CHECK("check_jrmb_czxb", [] { return jrmb(3); });
CLIENT_RED_DOT_CHECK("check_jrmb_hhzp", [] { return jrmb(4); });
}  // namespace game
