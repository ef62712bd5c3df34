/*
 * Runs the tabs of the server-merge event on top of the shared activity manager. Module changes
 * arrive in onModuleChange, and updateTheMoudelData joins config rows with the player's counters
 * into one table that the manager hands to the page. Beside it, judge_is_can_get_client works out
 * whether a tab has something to claim and keeps the answer in badges_, which the red-dot checks
 * at the end read. Badge rules switch on the tab, page building on the config slot from
 * getRealIndexInConfig, and the two numbers need not agree. Both sides test the same counters, so
 * a changed condition has to change in both.
 */
#include "qvgame/MergeServerAct/MergeServerActController.h"

#include <algorithm>
#include <cstdlib>

#include "config/ItemData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/managers/ConfigManager.h"
#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/utils/Calendar.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/MergeServerAct/constData/MergeServerActConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/tequan/tequanController.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::MergeServerAct, {.dic = "MergeServerAct", .ctrl = "MergeServerActController"});
CLIENT_REGISTER_CONTROLLER("qvgame.MergeServerAct.MergeServerActController", MergeServerActController);
// These pages share one list view and one controller and differ just in name. The name has to
// match the uiName that init puts in the tab list.
#define HFHD_PAGE(name) \
  CLIENT_REGISTER_UI(name, {.filename = "qvgame.ActManager.view.ActRewardListPage", .ctrl = "ActManagerController"})
HFHD_PAGE("HFHD_MergeGift");
HFHD_PAGE("HFHD_Cumulative");
HFHD_PAGE("HFHD_Liveness");
HFHD_PAGE("HFHD_ValuePacks");
HFHD_PAGE("HFHD_Boss");
HFHD_PAGE("HFHD_GiftPacks");
#undef HFHD_PAGE

using core::Value;
namespace AC = ActManagerConsts;
namespace MC = MergeServerActConst;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;

namespace {
constexpr int kType = AC::HEFU_ACT_TYPE;
MainPlayData& me() { return MainPlayData::instance(); }
// Reads one counter of the event-long record; day below does the same for the per-day record. A
// missing key gives 0, so a claim flag then reads as unclaimed.
int64_t all(int64_t key) { return me().getModuleData(MT::MODULE_TYPE_MERGE_SRV_ALL).get(key).asInt(0); }
int64_t day(int64_t key) { return me().getModuleData(MT::MODULE_TYPE_MERGE_SRV_PER_DAY).get(key).asInt(0); }
// The row's threshold is the first entry of its condition_value list.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
// Claimed bit i of a word (bit 0 carries no row; rows above 31 unclaimed).
bool bitNoOff(int64_t word, int64_t i) { return i >= 1 && i <= 31 && ((static_cast<uint32_t>(word & 0xffffffffLL) >> i) & 1u); }
int64_t mergeDay() { return GameData::instance().getServerMergetDay(); }
// The first record of a single-record module (its own fields) or of a list.
Value single(const Value& entry) { return entry.get(int64_t{1}).isTable() ? entry.get(int64_t{1}) : entry; }
// The day's three liveness rows and their values.
Value livenessRows(const Value& rows) {
  Value out = Value::array();
  const int64_t d = mergeDay();
  if (d < 1) return out;
  // Day d owns three rows in sequence: day 2 reads rows 4, 5 and 6. If one is missing the result
  // is empty, so callers get three rows or none.
  for (int64_t i = 3 * (d - 1) + 1; i <= 3 * d; ++i) {
    if (rows.get(i).isNil()) return Value::array();
    out.push(rows.get(i));
  }
  return out;
}
// The position within the day picks the source: today's recharge, then activity, then the hunt
// counter. The order has to match the day's three config rows and the names in kNames.
int64_t livenessValue(int64_t position) {
  if (position == 1) return me().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(4).asInt(0);
  if (position == 2) return me().getModuleData(MT::MODULE_TYPE_LIVENESS).get(100).asInt(0);
  return day(3);
}
int64_t todayAt(int64_t hhmmss) {
  // The server clock supplies the date and the argument the time of day, read as decimal digits:
  // 213000 gives hour 21, minute 2130 % 100 = 30 and second 0.
  core::calendar::Fields f = core::calendar::localFields(GameData::instance().getCurServerTime());
  f.hour = static_cast<int>(hhmmss / 10000);
  f.min = static_cast<int>(hhmmss / 100 % 100);
  f.sec = static_cast<int>(hhmmss % 100);
  return core::calendar::localEpoch(f);
}
}  // namespace

MergeServerActController* MergeServerActController::instance() {
  return Globals::instance().as<MergeServerActController>("MergeServerActController");
}

void MergeServerActController::init() {
  BaseController::init();
  auto& reg = AC::ACT_REGESTER_TAB()[kType];
  // Cleared first, so a second init does not append the pages twice. A page inserted in the middle
  // shifts the positions of those after it.
  reg.tabs.clear();
  for (const char* page : {"ActTypeDLYL", "ActTypeKFTHS", "HFHD_MergeGift", "ActTypeLCFL", "HFHD_Cumulative",
                           "ActTypeSZJS", "HFHD_Liveness", "ActTypeXFSL", "HFHD_ValuePacks", "HFHD_Boss",
                           "HFHD_GiftPacks"})
    reg.tabs.push_back(Value::table({{"uiName", Value(page)}}));
  reg.family = "MergeServerActController";
  reg.claimEvent = AC::HEFU_EVENT;
  reg.openCheck = AC::OPEN_CHECK;
  // The boss tab shows the boss page's slot.
  AC::ACT_INDEX_TO_MOUDLE_MAPPING()[kType].direct = {{MC::TAB_BOSS, MC::SLOT_BOSS}, {MC::TAB_GIFT_PACKS, MC::SLOT_GIFT_PACKS}};
  auto& bus = core::EventBus::instance();
  bus.addEventListener(core::Event::ModuleInfoChange, core::HandlerKey::token(this),
                       [this](const Value& r) { onModuleChange(r.get("type").asInt()); });
  bus.addEventListener(core::Event::SystemInfoChange, core::HandlerKey::token(this), [this](const Value& r) {
    // The ranking lives in the system data and not in a module record, so it needs its own
    // listener. The empty argument means the tab now selected.
    if (r.get("type").asInt() == ST::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME) updateTheMoudelData(std::nullopt);
  });
  bus.addEventListener(core::Event::ItemCountChange, core::HandlerKey::token(this), [this](const Value& r) {
    const Value p = r.get("package_type");
    // A change that names no package may have touched the normal bag, so it counts as one. The
    // sacrifice badge depends on the items held there.
    if (p.isNil() || p.asInt() == GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) judge_is_can_get_client(MC::TAB_SACRIFICE);
  });
}

void MergeServerActController::dtor() { badges_.clear(); }

void MergeServerActController::onModuleChange(int64_t type) {
  // One module type can feed several tabs, and types outside the map are ignored. The selected
  // page is rebuilt first, then the badge of each mapped tab is worked out again.
  auto it = MC::MOUDLE_TYPE_TO_INDEX().find(type);
  if (it == MC::MOUDLE_TYPE_TO_INDEX().end()) return;
  updateTheMoudelData(std::nullopt);
  for (int tab : it->second) judge_is_can_get_client(tab);
}

bool MergeServerActController::checkMergeServerAct() {
  const int64_t d = mergeDay();
  // Ten days, because the continuous-recharge tab runs that long; check_need_close ends the other
  // tabs after day 7.
  return d >= 1 && d <= 10;
}

int MergeServerActController::getHaveBossCanKill() {
  const int64_t boss = MC::MERGE_SERVER_BOSS_ID(mergeDay());
  // A day without a boss id reports "not yet" before the clock is looked at.
  if (boss == 0) return MC::BOSS_NOT_YET;
  const double now = GameData::instance().getCurServerTime();
  // The start moment already belongs to the fight and the end moment no longer does. Just between
  // the two does the boss's own state decide.
  if (now < todayAt(MC::BOSS_START)) return MC::BOSS_NOT_YET;
  if (now >= todayAt(MC::BOSS_END)) return MC::BOSS_OVER;
  switch (bossController::getCanNotKillBossById(boss)) {
    case 0: return MC::BOSS_CAN_KILL;
    case 1: return MC::BOSS_KILLED;
    case 2: return MC::BOSS_NOT_YET;
    default: return MC::BOSS_OVER;  // a respawn still to come: over for today
  }
}

Value MergeServerActController::getRankData() {
  const Value rec = SystemData::instance().getSystemInfo(ST::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME);
  const Value ints = rec.get("IntValues"), strs = rec.get("StrValues");
  Value out = Value::table();
  for (int64_t r = 1; r <= 20; ++r) {
    // IntValues serves two purposes: keys 1 to 20 hold the player id at that rank, and the id is
    // in turn the key of that player's amount, as it is in StrValues for the name. If rank 1 holds
    // 5001, the amount is at key 5001. Ids therefore must not fall within 1 to 20.
    const int64_t id = ints.get(r).asInt(0);
    // An empty rank is left out and the later ones keep their numbers, so readers have to expect
    // gaps.
    if (id == 0) continue;
    out.set(r, Value::table({{"order", Value(r)},
                             {"id", Value(id)},
                             {"num", Value(ints.get(id).asInt(0))},
                             {"name", Value(strs.get(id).asString())}}));
  }
  return out;
}

int64_t MergeServerActController::claimIndex(int64_t id, int64_t modulus) {
  // Turns a running id into a position from 1 to modulus: with 6, id 7 gives 1, and id 12 gives 12
  // % 6 = 0 and so 6.
  const int64_t m = id % modulus;
  return m == 0 ? modulus : m;
}

bool MergeServerActController::check_need_close(int tab) {
  ActManagerController* mgr = ActManagerController::instance();
  // Despite the name, true means the tab is within its days and open; false means it is not to be
  // shown as running.
  if (!mgr || !mgr->getActOpenTime(kType, tab).first) return false;
  const int64_t d = mergeDay();
  // The ring offers are bought with recharge packages, so they go when payment is hidden.
  if (tab == MC::TAB_RINGS && tequanController::isHidePay()) return false;
  if (tab == MC::TAB_CONTINUOUS) return d >= 1 && d <= 10;
  return d >= 1 && d <= 7;
}

bool MergeServerActController::check_red_dot(int tab) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr || !mgr->getActOpenTime(kType, tab).first) return false;
  // The boss state changes with the clock and not just with module events, so a stored badge could
  // be out of date. It is worked out anew at every check, while other tabs use the stored value.
  if (tab == MC::TAB_BOSS) judge_is_can_get_client(tab);
  auto it = badges_.find(tab);
  // A tab that has not been judged yet has no entry and shows no dot.
  return it != badges_.end() && it->second;
}

void MergeServerActController::judge_is_can_get_client(int tab) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr || !mgr->getActOpenTime(kType, tab).first) return;
  // Reset first because checkRedByActType writes nothing for a tab without a rule; such a tab ends
  // up false. A closed tab returns earlier and keeps its old entry, which check_red_dot hides by
  // the same opening test.
  badges_[tab] = false;
  checkRedByActType(tab, ActManagerController::slotRows(kType, mgr->getRealIndexInConfig(kType, tab)));
}

std::optional<bool> MergeServerActController::checkRedByActType(int tab, const Value& rows) {
  // Stays empty for a tab without a badge rule; for the others the result is both stored and
  // returned.
  std::optional<bool> on;
  const int64_t n = static_cast<int64_t>(rows.size());
  switch (tab) {
    case MC::TAB_LOGIN: on = day(6) != 1; break;
    // Counter 9 is the recharge total and flag 2 the claim of this gift, the same pair slot 3
    // draws its row from.
    case MC::TAB_MERGE_GIFT: on = all(9) >= need(single(rows)) && all(2) != 1; break;
    case MC::TAB_CONTINUOUS:
      on = false;
      // The row's position is also its claim bit. Say the run is 5 days, the rows ask for 3, 5 and
      // 7, and the claim word is 2: bit 1 marks row 1 as taken, row 2 is reached and free, and the
      // badge is on.
      for (int64_t i = 1; i <= n; ++i) on = *on || (all(3) >= need(rows.get(i)) && !bitNoOff(all(5), i));
      break;
    case MC::TAB_CUMULATIVE:
      on = false;
      for (int64_t i = 1; i <= n; ++i) on = *on || (all(9) >= need(rows.get(i)) && !bitNoOff(all(10), i));
      break;
    case MC::TAB_SACRIFICE: {
      const Value r = single(rows);
      bool hasItem = false;
      BagController* bag = BagController::instance();
      const Value items = r.get("prize_item1");
      // Without a bag controller the loop does not run and no item counts as held.
      for (int64_t i = 1; bag && items.isTable() && i <= static_cast<int64_t>(items.size()); ++i)
        hasItem = hasItem || bag->getItemCount(items.get(i).asInt(), GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) > 0;
      // Two separate reasons light the badge: the mystery gift is reached and was not taken today,
      // as value 13 holds the day of the last claim, or a sacrificial item is in the bag and
      // today's count is below the limit.
      on = (all(6) >= need(r) && all(13) != GameData::instance().getCurrentDay()) ||
           (hasItem && day(1) < r.get("condition_show").asInt(0));
      break;
    }
    case MC::TAB_LIVENESS: {
      on = false;
      const Value today = livenessRows(rows);
      // The claim bits here go by position within the day, 1 to 3, and not by config row number.
      for (int64_t i = 1; i <= static_cast<int64_t>(today.size()); ++i)
        on = *on || (livenessValue(i) >= need(today.get(i)) && !bitNoOff(day(2), i));
      break;
    }
    // A count of 3 means the three paid packs of that group are bought and the free fourth one
    // waits.
    case MC::TAB_VALUE_PACKS: on = day(101) == 3 || day(102) == 3; break;
    case MC::TAB_BOSS: on = getHaveBossCanKill() == MC::BOSS_CAN_KILL; break;
    default: return std::nullopt;
  }
  badges_[tab] = *on;
  return on;
}

void MergeServerActController::updateTheMoudelData(std::optional<int> tabArg) {
  ActManagerController* mgr = ActManagerController::instance();
  // Until the event's stage record is there, no rows can be chosen and the page is left as it is.
  if (!mgr || !ActManagerController::stageRecord(kType).first.isTable()) return;
  const int tab = tabArg.value_or(mgr->getCurSelectIndex(kType));
  const int slot = mgr->getRealIndexInConfig(kType, tab);
  Value rows = ActManagerController::slotRows(kType, slot);
  const Value whole = me().getModuleData(MT::MODULE_TYPE_MERGE_SRV_ALL);
  const int64_t d = mergeDay();
  // The result has two parts: mix holds the fields a page reads by name, and view the uniform
  // lines of the list. The state of a line is 0 when the player can act on it, 1 when it is
  // claimed or bought, and 2 when it is out of reach or just informs.
  Value mix = Value::table(), view = Value::array();
  // Walks a list from 1, so the index handed on can serve directly as the claim bit.
  auto show = [&](const Value& list, std::function<void(const Value& row, int64_t i)> each) {
    for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) each(list.get(i), i);
  };
  switch (slot) {
    case 1: {
      const Value row = rows.get(d);
      mix.set("configData", row);
      mix.set("moudleData", whole);
      mix.set("lq_state", Value(day(6)));
      // A day beyond the configured rows adds no line.
      if (row.isTable())
        view.push(ActRewardListPage::row("第" + core::Common::getChineseNum(static_cast<double>(d)).value_or("") + "天登录礼包",
                                         row, day(6) == 1 ? 1 : 0, row.get("module_type_id").asInt()));
      break;
    }
    case 2: {
      // The special-ring offers, bought with a recharge of their own package (71, 72).
      const Value prices = ConfigManager::getConfig("RechargeConfig").get("RechargeBack");
      Value bought = Value::array(), price = Value::array();
      for (int64_t i = 1; i <= 2; ++i) {
        const int64_t money = prices.get(70 + i).get("money").asInt(0);
        // Offer i uses flag 10 + i and package 70 + i, so the second one reads flag 12 and package
        // 72. Flag and price are stored before the row is tested, which keeps both lists at two
        // entries even if a row is missing.
        bought.push(Value(all(10 + i)));
        price.push(Value(money));
        const Value row = rows.get(i);
        if (!row.isTable()) continue;
        // A package without a price cannot be bought, so its line gets state 2 unless it is
        // already marked bought.
        Value line = ActRewardListPage::row(row.get("condition_show").asString(), row, all(10 + i) == 1 ? 1 : money > 0 ? 0 : 2, i,
                                            "¥" + std::to_string(money));
        line.set("label", Value("购 买"));
        line.set("recharge", Value(70 + i));
        view.push(line);
      }
      mix.set("configData", rows);
      mix.set("skillIdTab", Value::array({Value(int64_t{53005}), Value(int64_t{53006})}));
      mix.set("effectIdTab", Value::array({Value(int64_t{79884}), Value(int64_t{79885})}));
      mix.set("posYFixTab", Value::array({Value(int64_t{-65}), Value(int64_t{-65})}));
      mix.set("get_tab_data", bought);
      mix.set("pirce_tab", price);
      // The purchase of each pack is its recharge package; the server marks the pack bought when it is paid.
      mix.set("rechargeTab", Value::array({Value(int64_t{71}), Value(int64_t{72})}));
      break;
    }
    case 6: {
      // The sacrifice: one line per sacrificial item the bag may hold, then the mystery gift.
      const Value r = single(rows);
      mix.set("configData", r);
      mix.set("moudleData", Value::table());
      mix.set("donateTab", Value::table());
      mix.set("awardTab", Value::table());
      mix.set("haveNum", Value(all(6)));
      mix.set("curNum", Value(day(1)));
      mix.set("getDay", Value(all(13)));
      // In this slot condition_show is the daily limit and not a title. Text that is not a number
      // gives 0, and then no item line can be open.
      const int64_t limit = std::strtoll(r.get("condition_show").asString().c_str(), nullptr, 10);
      const Value items = r.get("prize_item1");
      BagController* bag = BagController::instance();
      for (int64_t i = 1; items.isTable() && i <= static_cast<int64_t>(items.size()); ++i) {
        const int64_t item = items.get(i).asInt();
        const int64_t held = bag ? bag->getItemCount(item, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) : 0;
        // The index field carries the item id here, not a row position. The shown count is capped
        // at the limit, so 5 of 3 would read 3/3.
        view.push(Value::table({{"title", Value("献祭 " + ConfigManager::getItemName(Value(item)))},
                                {"items", Value("持有" + std::to_string(held) + "个")},
                                {"progress", Value("今日献祭 " + std::to_string(std::min(day(1), limit)) + "/" + std::to_string(limit))},
                                {"state", Value(held > 0 && day(1) < limit ? int64_t{0} : int64_t{2})},
                                {"label", Value("献 祭")},
                                {"index", Value(item)}}));
      }
      if (r.isTable()) {
        // The gift is taken by the day and not once for good: when the stored day is no longer
        // today, the line opens again as long as the total still reaches the threshold.
        const bool today = all(13) == GameData::instance().getCurrentDay();
        Value gift = ActRewardListPage::row("神秘大礼", r, today ? 1 : all(6) >= need(r) ? 0 : 2, 1,
                                            ActRewardListPage::progressText(all(6), need(r)));
        view.push(gift);
      }
      break;
    }
    case MC::SLOT_GIFT_PACKS: {
      // The gift packs, each bought once for its ingots from its VIP level.
      Value bits = Value::array();
      show(rows, [&](const Value& row, int64_t i) {
        const bool bought = bitNoOff(all(8), i);
        bits.push(Value(bought ? int64_t{1} : int64_t{0}));
        // VIP level and price are just shown: an unbought pack has state 0 whatever the player's
        // level or ingots.
        Value line = ActRewardListPage::row(row.get("condition_show").asString(), row, bought ? 1 : 0, i,
                                            "VIP" + std::to_string(row.get("condition_value1").asInt(0)) + " " +
                                                std::to_string(need(row)) + "元宝");
        line.set("label", Value("马上购买"));
        view.push(line);
      });
      mix.set("configData", rows);
      mix.set("moudleData", bits);
      auto names = [](std::initializer_list<const char*> l) {
        Value v = Value::array();
        for (const char* n : l) v.push(Value(n));
        return v;
      };
      // The name lists run in parallel by pack position, so a new pack needs an entry in the same
      // place of each.
      mix.set("picTab", names({"a_kflb_3.png", "a_kflb_4.png", "a_czlb_3.png", "a_czlb_4.png", "a_czlb_6.png"}));
      mix.set("lbNameTab", names({"a_lb_name_3.png", "a_lb_name_4.png", "a_czlb_name_3.png", "a_czlb_name_4.png", "a_czlb_name_6.png"}));
      mix.set("lbNameTab2",
              names({"a_kflb_name_3.png", "a_kflb_name_4.png", "a_cztg_name_3.png", "a_cztg_name_4.png", "a_cztg_name_6.png"}));
      // Effects, scales and positions share the keys 1, 2 and 5; packs 3 and 4 have no entry in
      // the three tables.
      Value effects = Value::table({{1, Value(int64_t{100040008})}, {2, Value(int64_t{100030008})}, {5, Value(int64_t{102010102})}});
      Value scales = Value::table({{1, Value(0.8)}, {2, Value(0.9)}, {5, Value(0.8)}});
      Value pos = Value::table({{1, Value::array({Value(int64_t{0}), Value(int64_t{100})})},
                                {2, Value::array({Value(int64_t{0}), Value(int64_t{50})})},
                                {5, Value::array({Value(int64_t{100}), Value(int64_t{-70})})}});
      mix.set("exParam", Value::table({{"effectTab", effects}, {"scaleTab", scales}, {"posTab", pos}}));
      break;
    }
    case 3: {
      const Value r = single(rows);
      mix.set("configData", r);
      mix.set("moudleData", whole);
      mix.set("rechargeValue", Value(all(9)));
      mix.set("lqState", Value(all(2)));
      mix.set("effectId", Value(int64_t{100040051}));
      // Claimed is tested before the threshold, so a gift already taken does not turn claimable
      // again.
      view.push(ActRewardListPage::row("合服豪礼", r, all(2) == 1 ? 1 : all(9) >= need(r) ? 0 : 2, 1,
                                       ActRewardListPage::progressText(all(9), need(r))));
      break;
    }
    case 4: {
      Value bits = Value::array();
      show(rows, [&](const Value& row, int64_t i) {
        // Bits and lines are built in the same pass, so both follow the config order.
        bits.push(Value(bitNoOff(all(5), i) ? int64_t{1} : int64_t{0}));
        view.push(ActRewardListPage::row("连续充值" + std::to_string(need(row)) + "天", row,
                                         bitNoOff(all(5), i) ? 1 : all(3) >= need(row) ? 0 : 2, i,
                                         ActRewardListPage::progressText(all(3), need(row))));
      });
      mix.set("configData", rows);
      mix.set("moudleData", Value::table());
      mix.set("rechargeDay", Value(all(3)));
      mix.set("lqStateTab", bits);
      // The showcase figure: the merge armour of the player's sex and the merge blade.
      mix.set("modelTab", Value::table({{"body", Value(int64_t{2020000} + me().sex)},
                                        {"weapon", Value(int64_t{2010103})},
                                        {"wingid", Value(int64_t{0})}}));
      break;
    }
    case 5: {
      Value states = Value::table(), byPos = Value::array();
      show(rows, [&](const Value& row, int64_t i) {
        // Read while the rows are still in config order, since the claim bit is the config
        // position.
        const int64_t bit = bitNoOff(all(10), i) ? 1 : 0;
        states.set(row.get("module_type_id").asInt(), Value(bit));
        byPos.push(Value(bit));
      });
      // From here on a row's position may no longer be its claim bit. The second pass therefore
      // reads the state from the row itself and takes the claim number from the row's id, so id 8
      // claims as 8 % 6 = 2.
      ActManagerController::to_sort_data(rows, &byPos);
      show(rows, [&](const Value& row, int64_t) {
        const int64_t claimed = row.get("is_have_get").asInt(0);
        view.push(ActRewardListPage::row("累计充值" + std::to_string(need(row)) + "元", row,
                                         claimed ? 1 : all(9) >= need(row) ? 0 : 2,
                                         claimIndex(row.get("module_type_id").asInt(), 6),
                                         ActRewardListPage::progressText(all(9), need(row))));
      });
      mix.set("moudleData", whole);
      mix.set("valueTab", Value::table({{1, Value(all(9))}}));
      mix.set("getStateTab", states);
      mix.set("configData", rows);
      mix.set("notEnoughText", Value::array({Value("前往充值")}));
      mix.set("enoughText", Value("立即领取"));
      mix.set("showNum", Value("累计充值:" + std::to_string(all(9)) + "元"));
      mix.set("showType", Value(int64_t{1}));
      mix.set("titleText", Value(""));
      break;
    }
    case 7: {
      const Value today = livenessRows(rows);
      Value values = Value::table(), states = Value::table();
      // The empty first entry lets the 1-based position index the names directly. livenessRows
      // gives at most three rows, so the index stays within the array.
      static const char* kNames[] = {"", "今日充值", "今日活跃", "今日寻宝"};
      show(today, [&](const Value& row, int64_t i) {
        // Values and states are keyed by the row's id and not by position, while the bit and the
        // counter are still looked up by position.
        const int64_t id = row.get("module_type_id").asInt();
        values.set(id, Value(livenessValue(i)));
        states.set(id, Value(bitNoOff(day(2), i) ? int64_t{1} : int64_t{0}));
        view.push(ActRewardListPage::row(std::string(kNames[i]) + std::to_string(need(row)), row,
                                         bitNoOff(day(2), i) ? 1 : livenessValue(i) >= need(row) ? 0 : 2,
                                         claimIndex(id, 3), ActRewardListPage::progressText(livenessValue(i), need(row))));
      });
      mix.set("configData", today);
      mix.set("moudleData", whole);
      mix.set("valueTab", values);
      mix.set("getStateTab", states);
      mix.set("titleText", Value("第" + core::Common::getChineseNum(static_cast<double>(d)).value_or("") + "天"));
      mix.set("notEnoughText", Value::array({Value("前往充值"), Value("活跃大厅"), Value("前往寻宝")}));
      break;
    }
    case 8: {
      // A deep copy, so changes to it do not reach the shared config row that configData also
      // holds.
      mix.set("showConfigData", core::table::deepCopy(rows.get(int64_t{1})));
      mix.set("configData", rows);
      mix.set("moudleData", Value::table());
      mix.set("rechargeValue", Value(all(7)));
      const Value rank = getRankData();
      mix.set("rankData", rank);
      // Walks the ranks and not the table's size, because unfilled ranks leave gaps. The lines
      // carry state 2, as a ranking has nothing to claim.
      for (int64_t r = 1; r <= 20; ++r)
        if (const Value row = rank.get(r); row.isTable())
          view.push(Value::table({{"title", Value("第" + std::to_string(r) + "名 " + row.get("name").asString())},
                                  {"items", Value("消费 " + std::to_string(row.get("num").asInt()))},
                                  {"state", Value(int64_t{2})},
                                  {"label", Value("")}}));
      break;
    }
    case 9: {
      Value packs = Value::array();
      // Eight rows belong to each day: day 2 reads rows 9 to 16. Before day 1 the loop does not
      // run and the list stays empty.
      for (int64_t i = 8 * (d - 1) + 1; d >= 1 && i <= 8 * d; ++i)
        if (Value row = rows.get(i); !row.isNil()) packs.push(row);
      mix.set("configData", packs);
      mix.set("moudleData", Value::table({{4, Value(day(101))}, {5, Value(day(102))}}));
      // Each group of four is bought in order; its fourth row is free after the first three.
      show(packs, [&](const Value& row, int64_t i) {
        // Rows 1 to 4 count against key 101 and 5 to 8 against 102, with k the place in the group:
        // i = 6 gives 5 % 4 + 1 = 2. With done = 1, place 1 is bought, place 2 is open and places
        // 3 and 4 wait.
        const int64_t done = day(i <= 4 ? 101 : 102), k = (i - 1) % 4 + 1;
        // The fourth place costs nothing whatever its row says, and the zero also switches the
        // text and the label from buying to claiming.
        const int64_t price = k == 4 ? 0 : row.get("condition_value1").asInt(0);
        Value line = ActRewardListPage::row(row.get("condition_show").asString(), row, k <= done ? 1 : k == done + 1 ? 0 : 2,
                                            row.get("module_type_id").asInt(),
                                            price > 0 ? std::to_string(price) + "元宝" : std::string("免费"));
        line.set("label", Value(price > 0 ? "购 买" : "领 取"));
        view.push(line);
      });
      break;
    }
    case MC::SLOT_BOSS: {
      const int state = getHaveBossCanKill();
      Value ids = Value::table();
      for (int64_t i = 1; i <= 7; ++i) ids.set(i, Value(MC::MERGE_SERVER_BOSS_ID(i)));
      mix.set("configData", rows);
      mix.set("moudleData", Value::table());
      mix.set("bossIdTab", ids);
      mix.set("kill_state", Value(static_cast<int64_t>(state)));
      // The state is used as the index, so the order of these texts has to follow the numbering of
      // the BOSS constants.
      static const char* kState[] = {"", "攻 击", "已击杀", "未出现", "已结束"};
      view.push(Value::table({{"title", Value("今日合服BOSS")},
                              {"items", Value("每日21:30-22:00出现")},
                              {"state", Value(int64_t{2})},
                              {"label", Value(kState[state])},
                              {"progress", Value(std::string("<font color='#ffff00'>") + kState[state] + "</font>")}}));
      break;
    }
    default:
      mix.set("configData", rows);
      mix.set("moudleData", Value::table());
      // Slots without a case of their own still get a plain list, with state 2 throughout and no
      // progress.
      show(rows, [&](const Value& row, int64_t) {
        view.push(ActRewardListPage::row(row.get("condition_show").asString(), row, 2, row.get("module_type_id").asInt()));
      });
      break;
  }
  // Added after the switch so that every slot delivers its lines under the same key, even when
  // there are none.
  mix.set("rowsView", view);
  // The page is addressed by tab, although its content was chosen by slot.
  mgr->updateTheChildView(kType, tab, mix);
}

namespace {
bool hfhd(int tab) {
  MergeServerActController* c = MergeServerActController::instance();
  // The dot needs the controller, the opened system and the tab's own badge. The tests run in this
  // order, so a locked system skips the badge work.
  return c && TransportUtil::instance().is_open_sys(Value(int64_t{8700})) && c->check_red_dot(tab);
}
}  // namespace
// The number passed in is the tab. Tabs 2 and 8 are passed over here.
CLIENT_RED_DOT_CHECK("checkHFHDRed1", [] { return hfhd(1); });
CLIENT_RED_DOT_CHECK("checkHFHDRed3", [] { return hfhd(3); });
CLIENT_RED_DOT_CHECK("checkHFHDRed4", [] { return hfhd(4); });
CLIENT_RED_DOT_CHECK("checkHFHDRed5", [] { return hfhd(5); });
CLIENT_RED_DOT_CHECK("checkHFHDRed6", [] { return hfhd(6); });
CLIENT_RED_DOT_CHECK("checkHFHDRed7", [] { return hfhd(7); });
CLIENT_RED_DOT_CHECK("checkHFHDRed9", [] { return hfhd(9); });
CLIENT_RED_DOT_CHECK("checkHFHDRed10", [] { return hfhd(10); });

}  // namespace game
