/*
 * Turns the merge records into badge flags and page data for the event's tabs. updateMoudleData
 * copies the whole-event and per-day records; rule judges a tab from those copies,
 * judge_is_can_get_client stores the answer and check_red_dot reads it back. buildMix makes the
 * page from the same copies, and updateTheMoudelData hands it to the activity engine. The copies
 * have to be refreshed before judging, or the badges follow old values. Most claim conditions
 * stand in both rule and buildMix, so a change in one needs the same change in the other.
 */
#include "qvgame/SecondMergeAct/model/SecondMergeActModel.h"

#include <algorithm>
#include <cstdlib>

#include "config/ActivityHallData.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/UIUtil.h"
#include "core/utils/Calendar.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/SecondMergeAct/constData/SecondMergeActConst.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/TransportUtil.h"

namespace game {

using core::Value;
namespace C = SecondMergeActConst;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;

namespace {
constexpr int kType = C::SECOND_MERGE_ACT_TYPE;
Value L(int64_t v) { return Value(v); }
// The threshold is the first entry of condition_value; a row without one needs 0 and so counts as
// reached.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
int64_t count(const Value& v) { return v.isTable() ? static_cast<int64_t>(v.size()) : 0; }
// Bits count from 0, so word 6 has bits 1 and 2 set. The range check keeps the shift defined, and
// a bit outside 0 to 62 reads as not set.
bool bitAt(int64_t word, int64_t bit) { return bit >= 0 && bit <= 62 && ((word >> bit) & 1) != 0; }
int64_t mergeDay() { return GameData::instance().getServerMergetDay(); }
// Deep copy, so the snapshot stands apart from the player's live record; a record that is no table
// becomes an empty one.
Value values(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? core::table::deepCopy(v) : Value::table();
}
// Accepts a list of rows or a bare row: if entry 1 is a table, that is the row, otherwise the
// entry itself is.
Value single(const Value& entry) { return entry.get(int64_t{1}).isTable() ? entry.get(int64_t{1}) : entry; }
// Takes the calendar day from the server clock and replaces the time, giving the epoch second of
// h:m:00 on that day.
int64_t todayAt(int h, int m) {
  core::calendar::Fields f = core::calendar::localFields(GameData::instance().getCurServerTime());
  f.hour = h;
  f.min = m;
  f.sec = 0;
  return core::calendar::localEpoch(f);
}
bool windowOpen(int tab) {
  ActManagerController* mgr = ActManagerController::instance();
  return mgr && mgr->getActOpenTime(kType, tab).first;
}
}  // namespace

// Refreshes both snapshots and then the selected tab's page. Badges are not judged here; that
// takes a later judge_is_can_get_client call per tab.
void SecondMergeActModel::updateMoudleData() {
  actMoudleData_ = values(MT::MODULE_TYPE_MERGE_SRV_ALL);
  dayModuleData_ = values(MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
  updateTheMoudelData(std::nullopt);
}

// Emptying actConfigData_ makes the next rowsOf look the stage up again, while the snapshots
// become empty tables so that key reads still work.
void SecondMergeActModel::dtor() {
  actConfigData_ = Value();
  actMoudleData_ = Value::table();
  dayModuleData_ = Value::table();
  secondMergeActTab_.clear();
  lastDial_ = 0;
}

// Returns a private copy of the tab's config rows, since buildMix sorts some of them in place. A
// missing stage, module or config gives an empty array, so callers can loop without a check.
Value SecondMergeActModel::rowsOf(int tab) {
  // The stage record is looked up once and kept until resetTheActConfig or dtor; a failed lookup
  // is tried again on the next call.
  if (!actConfigData_.isTable()) actConfigData_ = ActManagerController::stageRecord(kType).first;
  if (!actConfigData_.isTable()) return Value::array();
  ActManagerController* mgr = ActManagerController::instance();
  // A tab's number need not be its slot in the stage record, so the manager translates it; without
  // a manager the tab number itself is used.
  const int64_t module = ActManagerController::slotField(actConfigData_, "module_type", mgr ? mgr->getRealIndexInConfig(kType, tab) : tab);
  Value rows = module > 0 ? core::table::deepCopy(ConfigManager::getActConfig(module)) : Value();
  return rows.isTable() ? rows : Value::array();
}

// Whole steps of 50 count: 120 recharged with 1 draw used gives 120 / 50 - 1 = 1. The result goes
// below 0 when more draws were used than earned, so buildMix clamps it for display.
int64_t SecondMergeActModel::drawsLeft(int64_t recharged, int64_t used) { return recharged / C::LOTTERY_RECHARGE_ADD - used; }

// The window includes its start and excludes its end: 21:30:00 gives 5 and 22:00:00 gives 4.
int SecondMergeActModel::getTheBossStateByTime() {
  const double now = GameData::instance().getCurServerTime();
  if (now < todayAt(21, 30)) return 3;
  if (now >= todayAt(22, 0)) return 4;
  return 5;
}

// Merge day 3 asks for boss 5090013; a day outside 1 to 7 has no boss and answers 3. Codes 3 and 4
// from the clock mean the same here and pass straight through, so the boss's own state matters
// only inside the window.
std::optional<int> SecondMergeActModel::getHaveBossCanKill() {
  const int64_t boss = C::MERGE_SERVER_BOSS_ID(mergeDay());
  if (boss == 0) return 3;
  const int t = getTheBossStateByTime();
  if (t != 5) return t;
  switch (bossController::getCanNotKillBossById(boss)) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return std::nullopt;  // a respawn still ahead
  }
}

// IntValues has two uses in one table: ranks 1 to 20 lead to an id, and that id leads to the
// amount. With entry 1 = 9001 and entry 9001 = 300, rank 1 shows 300 and the name stored in
// StrValues under 9001.
Value SecondMergeActModel::getRankData() {
  const Value rec = SystemData::instance().getSystemInfo(ST::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME);
  const Value ints = rec.get("IntValues"), strs = rec.get("StrValues");
  Value out = Value::table();
  for (int64_t r = 1; r <= 20; ++r) {
    const int64_t id = ints.get(r).asInt(0);
    // An empty rank is skipped but later ranks keep their number, so the result may have gaps and
    // must be read by rank, not by size.
    if (id == 0) continue;
    out.set(r, Value::table({{"order", L(r)},
                             {"id", L(id)},
                             {"num", ints.get(id).isNil() ? Value("") : L(ints.get(id).asInt())},
                             {"name", Value(strs.get(id).asString())}}));
  }
  return out;
}

// Says whether the tab has something to act on, without storing it. Empty means the tab has no
// rule, which judge_is_can_get_client turns into an unlit badge.
std::optional<bool> SecondMergeActModel::rule(int tab, const Value& rows) {
  auto all = [&](int64_t k) { return actMoudleData_.get(k).asInt(0); };
  auto day = [&](int64_t k) { return dayModuleData_.get(k).asInt(0); };
  const int64_t n = count(rows);
  switch (tab) {
    case C::TAB_LOGIN: return day(6) != 1;
    // Key 9 is the recharge total and key 2 the claimed mark, the values the gift page shows.
    case C::TAB_MERGE_GIFT: return all(9) >= need(single(rows)) && all(2) != 1;
    case C::TAB_LADDER:
      // Row i is claimed by bit i of key 5, not bit i - 1, so bit 0 belongs to no row.
      for (int64_t i = 1; i <= n; ++i)
        if (all(3) >= need(rows.get(i)) && !bitAt(all(5), i)) return true;
      return false;
    case C::TAB_DIAL: {
      // A draw left lights the badge by itself; the draw-count rewards are looked at only when
      // none is left.
      if (drawsLeft(all(9), all(14)) > 0) return true;
      // Row 1 is the wheel, so the rewards start at row 2 and their bits are one lower: row 2 uses
      // bit 1 of key 15.
      for (int64_t i = 2; i <= n; ++i)
        if (all(14) >= need(rows.get(i)) && !bitAt(all(15), i - 1)) return true;
      return false;
    }
    case C::TAB_OFFERING: {
      const Value r = single(rows);
      bool has = false;
      BagController* bag = BagController::instance();
      const Value items = r.get("prize_item1");
      // One owned item out of prize_item1 is enough. Without a bag controller the loop does not
      // run and has stays false.
      for (int64_t i = 1; bag && i <= count(items); ++i)
        has = has || bag->getItemCount(items.get(i).asInt(), GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) > 0;
      // condition_show holds today's limit as text here; text that starts with no number reads as
      // 0, which no count from 0 up is below.
      const int64_t limit = std::strtoll(r.get("condition_show").asString().c_str(), nullptr, 10);
      // Two separate reasons light the badge: the reward is reached and key 13 is not today's day
      // number, or an item is at hand and today's count in key 1 is under the limit.
      return (all(6) >= need(r) && all(13) != GameData::instance().getCurrentDay()) || (has && day(1) < limit);
    }
    case C::TAB_LIVENESS: {
      const int64_t m = mergeDay();
      const int64_t v[] = {0, MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(4).asInt(0),
                           MainPlayData::instance().getModuleData(MT::MODULE_TYPE_LIVENESS).get(100).asInt(0), day(3)};
      for (int64_t k = 1; k <= 3; ++k) {
        // Each merge day owns three rows in a fixed order of recharge, liveness and treasure
        // hunts: day 2 reads rows 4 to 6. Their claim bits are 1 to 3 of the per-day key 2.
        const Value row = rows.get(3 * m - 3 + k);
        if (m >= 1 && row.isTable() && v[k] >= need(row) && !bitAt(day(2), k)) return true;
      }
      return false;
    }
    // Both pack groups hold four packs taken in order, so a count of 3 means the free fourth one
    // is waiting.
    case C::TAB_VALUE: return day(101) == 3 || day(102) == 3;
    case C::TAB_HUNT_GIFT:
      for (int64_t i = 1; i <= n; ++i) {
        const int64_t id = rows.get(i).get("module_type_id").asInt();
        // The claim bit follows the row's id, not its place in the list; an id above the row count
        // is treated as unclaimed.
        if (day(3) >= need(rows.get(i)) && !(id <= n && bitAt(day(5), id))) return true;
      }
      return false;
    // Just code 1 lights the badge; an empty state, while the boss respawns, compares unequal and
    // gives false.
    case C::TAB_BOSS: return getHaveBossCanKill() == 1;
    default: return std::nullopt;
  }
}

// A closed tab keeps its stored flag untouched, which does not show because check_red_dot tests
// the window again.
void SecondMergeActModel::judge_is_can_get_client(int tab) {
  if (!windowOpen(tab)) return;
  const Value rows = rowsOf(tab);
  // Cleared first, so a tab without a rule ends as false and not as its previous value.
  secondMergeActTab_[tab] = false;
  if (auto on = rule(tab, rows)) secondMergeActTab_[tab] = *on;
}

bool SecondMergeActModel::check_red_dot(int tab) {
  if (!windowOpen(tab)) return false;
  // The boss badge changes with the clock, without a record change, so it is judged anew on each
  // query.
  if (tab == C::TAB_BOSS) judge_is_can_get_client(tab);
  auto it = secondMergeActTab_.find(tab);
  return it != secondMergeActTab_.end() && it->second;
}

void SecondMergeActModel::updateTheMoudelData(std::optional<int> tabArg) {
  ActManagerController* mgr = ActManagerController::instance();
  if (!mgr) return;
  // With no tab given, the page now selected in this family is rebuilt.
  const int tab = tabArg.value_or(mgr->getCurSelectIndex(kType));
  mgr->updateTheChildView(kType, tab, buildMix(tab));
}

// Builds the page from default configData and moudleData, which most cases replace, plus rowsView,
// the ready-made lines. A line's state is 0 for claimable, 1 for claimed and 2 for not reached.
Value SecondMergeActModel::buildMix(int tab) {
  Value rows = rowsOf(tab);
  auto all = [&](int64_t k) { return actMoudleData_.get(k).asInt(0); };
  auto day = [&](int64_t k) { return dayModuleData_.get(k).asInt(0); };
  const int64_t m = mergeDay();
  Value mix = Value::table(), view = Value::array();
  mix.set("configData", rows);
  mix.set("moudleData", Value::table());
  auto line = [&](const std::string& title, const Value& row, int64_t state, int64_t index, const std::string& progress = "",
                  const std::string& label = "") {
    Value r = ActRewardListPage::row(title, row, state, index, progress);
    if (!label.empty()) r.set("label", Value(label));
    view.push(r);
  };
  switch (tab) {
    case C::TAB_RINGS: {
      // The special-ring offers: the skills, effects and offsets of the two packs, their
      // bought marks (keys 11, 12) and the prices of their recharge products 71 and 72.
      const Value prices = ConfigManager::getConfig("RechargeConfig").get("RechargeBack");
      Value bought = Value::array(), price = Value::array();
      for (int64_t i = 1; i <= 2; ++i) {
        bought.push(L(all(10 + i)));
        price.push(L(prices.get(70 + i).get("money").asInt(0)));
      }
      mix.set("skillIdTab", Value::array({L(53005), L(53006)}));
      mix.set("effectIdTab", Value::array({L(79884), L(79885)}));
      mix.set("posYFixTab", Value::array({L(-65), L(-65)}));
      mix.set("get_tab_data", bought);
      mix.set("pirce_tab", price);
      mix.set("rechargeTab", Value::array({L(71), L(72)}));
      break;
    }
    case C::TAB_LOGIN: {
      // The login rows are indexed by merge day, and a day without a row adds no line. State 2 is
      // not used: today's gift is either open or taken.
      const Value row = rows.get(m);
      mix.set("configData", row);
      mix.set("moudleData", actMoudleData_);
      mix.set("lq_state", L(day(6)));
      if (row.isTable())
        line("第" + core::Common::getChineseNum(static_cast<double>(m)).value_or("") + "天登录礼包", row, day(6) == 1 ? 1 : 0, m);
      break;
    }
    case C::TAB_MERGE_GIFT: {
      const Value r = single(rows);
      mix.set("configData", r);
      mix.set("moudleData", actMoudleData_);
      mix.set("rechargeValue", L(all(9)));
      mix.set("lqState", L(all(2)));
      mix.set("effectId", L(30051 + 100000000));
      mix.set("effectPosTab", Value::array({L(-10), L(200)}));
      if (r.isTable())
        line("合服豪礼", r, all(2) == 1 ? 1 : all(9) >= need(r) ? 0 : 2, 1, ActRewardListPage::progressText(all(9), need(r)));
      break;
    }
    case C::TAB_LADDER: {
      Value flags = Value::array();
      for (int64_t i = 1; i <= count(rows); ++i) {
        // Same bit numbering as the ladder's rule, row i to bit i; claimed is tested before
        // reached, so a taken row cannot show as open.
        const bool got = bitAt(all(5), i);
        flags.push(L(got ? 1 : 0));
        line("连续充值" + std::to_string(need(rows.get(i))) + "天", rows.get(i), got ? 1 : all(3) >= need(rows.get(i)) ? 0 : 2, i,
             ActRewardListPage::progressText(all(3), need(rows.get(i))));
      }
      mix.set("rechargeDay", L(all(3)));
      mix.set("lqStateTab", flags);
      break;
    }
    case C::TAB_DIAL: {
      const Value dial = rows.get(int64_t{1});
      Value rest = Value::array(), flags = Value::array();
      for (int64_t i = 2; i <= count(rows); ++i) {
        rest.push(rows.get(i));
        // The flags line up with rest, not with rows: rest entry 1 is config row 2 and uses bit 1.
        flags.push(L(bitAt(all(15), i - 1) ? 1 : 0));
      }
      // Sorting may move rows, so the lines below take the claimed mark and the index from the row
      // itself and not from its place.
      ActManagerController::to_sort_data(rest, &flags);
      mix.set("moudleData", actMoudleData_);
      mix.set("zpData", dial);
      mix.set("lqStateTab", flags);
      mix.set("configData", rest);
      mix.set("usedNum", L(all(14)));
      mix.set("rechargeValue", L(all(9)));
      // With 40 recharged and 1 draw used the count is 0 - 1 = -1, shown as 0.
      const int64_t left = std::max<int64_t>(0, drawsLeft(all(9), all(14)));
      std::string last = "每充值" + std::to_string(C::LOTTERY_RECHARGE_ADD) + "元可转动一次";
      // Slots count from 1 into the wheel's prize_item; 0 means no result yet and keeps the
      // recharge hint.
      if (lastDial_ > 0 && dial.isTable())
        last = "上次转到第" + std::to_string(lastDial_) + "格：" + ConfigManager::getItemName(dial.get("prize_item").get(lastDial_));
      if (dial.isTable()) {
        Value r = Value::table({{"title", Value("幸运转盘  剩余" + std::to_string(left) + "次")},
                                {"items", Value(last)},
                                {"progress", Value("")},
                                {"state", L(left > 0 ? 0 : 2)},
                                {"index", L(1)},
                                {"label", Value("转 动")}});
        view.push(r);
      }
      for (int64_t i = 1; i <= count(rest); ++i) {
        const Value row = rest.get(i);
        const bool got = row.get("is_have_get").asInt(0) == 1;
        line("转动" + std::to_string(need(row)) + "次", row, got ? 1 : all(14) >= need(row) ? 0 : 2, row.get("module_type_id").asInt(),
             ActRewardListPage::progressText(all(14), need(row)));
      }
      break;
    }
    case C::TAB_OFFERING: {
      const Value r = single(rows);
      mix.set("configData", r);
      mix.set("donateTab", Value::table());
      mix.set("awardTab", Value::table());
      mix.set("haveNum", L(all(6)));
      mix.set("curNum", L(day(1)));
      mix.set("getDay", L(all(13)));
      mix.set("showStage", L(2));
      if (r.isTable()) {
        // Key 13 stores the day of the last claim, so the row opens again on the next day without
        // a reset.
        const bool today = all(13) == GameData::instance().getCurrentDay();
        line("神装献祭", r, today ? 1 : all(6) >= need(r) ? 0 : 2, 1, ActRewardListPage::progressText(all(6), need(r)));
      }
      break;
    }
    case C::TAB_LIVENESS: {
      Value today = Value::array(), valueTab = Value::table(), stateTab = Value::table();
      const int64_t v[] = {0, MainPlayData::instance().getModuleData(MT::MODULE_TYPE_DEPOSIT).get(4).asInt(0),
                           MainPlayData::instance().getModuleData(MT::MODULE_TYPE_LIVENESS).get(100).asInt(0), day(3)};
      static const char* kName[] = {"", "今日充值", "今日活跃", "今日寻宝"};
      // Merge day 0 would lead to row numbers below 1, so the loop does not start before day 1.
      for (int64_t k = 1; k <= 3 && m >= 1; ++k) {
        const Value row = rows.get(3 * m - 3 + k);
        if (!row.isTable()) continue;  // a day without rows shows none
        const int64_t id = row.get("module_type_id").asInt();
        today.push(row);
        // The value and state tables are keyed by the row's module_type_id, while the claim bit
        // and the line's index use the goal number k.
        valueTab.set(id, L(v[k]));
        stateTab.set(id, L(bitAt(day(2), k) ? 1 : 0));
        line(std::string(kName[k]) + std::to_string(need(row)), row, bitAt(day(2), k) ? 1 : v[k] >= need(row) ? 0 : 2, k,
             ActRewardListPage::progressText(v[k], need(row)));
      }
      mix.set("configData", today);
      mix.set("moudleData", actMoudleData_);
      mix.set("valueTab", valueTab);
      mix.set("getStateTab", stateTab);
      mix.set("titleText", Value("第" + core::Common::getChineseNum(static_cast<double>(m)).value_or("") + "天"));
      mix.set("notEnoughText", Value::array({Value("前往充值"), Value("活跃大厅"), Value("前往寻宝")}));
      break;
    }
    case C::TAB_RANK: {
      mix.set("showConfigData", rows.get(int64_t{1}).isTable() ? core::table::deepCopy(rows.get(int64_t{1})) : Value());
      mix.set("rechargeValue", L(all(7)));
      const Value rank = getRankData();
      mix.set("rankData", rank);
      // Walks all twenty rank numbers because getRankData leaves gaps. Names are escaped so that
      // their characters are not read as markup in the title.
      for (int64_t r = 1; r <= 20; ++r)
        if (const Value e = rank.get(r); e.isTable())
          view.push(Value::table({{"title", Value("第" + std::to_string(r) + "名 " + core::UIUtil::escapeMarkup(e.get("name").asString()))},
                                  {"items", Value("消费 " + e.get("num").toText())},
                                  {"state", L(2)},
                                  {"label", Value("")}}));
      break;
    }
    case C::TAB_VALUE: {
      Value packs = Value::array();
      // Eight packs a day: merge day 2 takes rows 9 to 16.
      for (int64_t i = 8 * m - 7; m >= 1 && i <= 8 * m; ++i)
        if (rows.get(i).isTable()) packs.push(rows.get(i));
      mix.set("configData", packs);
      mix.set("moudleData", Value::table({{4, L(day(101))}, {5, L(day(102))}}));
      for (int64_t i = 1; i <= count(packs); ++i) {
        // Packs 1 to 4 advance by key 101 and packs 5 to 8 by key 102. Pack 6 is k = 2 of its
        // group; with one pack done it is next and open, pack 5 is taken, and 7 and 8 wait.
        const int64_t done = day(i <= 4 ? 101 : 102), k = (i - 1) % 4 + 1;
        line(packs.get(i).get("condition_show").asString(), packs.get(i), k <= done ? 1 : k == done + 1 ? 0 : 2, i <= 4 ? 1 : 2,
             k == 4 ? "免费" : std::to_string(packs.get(i).get("condition_value1").asInt(0)) + "元宝", k == 4 ? "领 取" : "购 买");
      }
      break;
    }
    case C::TAB_HUNT_GIFT: {
      Value flags = Value::array();
      // The flags are made while the rows are still in table order and go into the sort together
      // with them.
      for (int64_t i = 1; i <= count(rows); ++i) flags.push(L(bitAt(day(5), i) ? 1 : 0));
      ActManagerController::to_sort_data(rows, &flags);
      mix.set("moudleData", flags);
      mix.set("configData", rows);
      mix.set("xb_times", L(day(3)));
      for (int64_t i = 1; i <= count(rows); ++i) {
        const Value row = rows.get(i);
        line("寻宝" + std::to_string(need(row)) + "次", row, row.get("is_have_get").asInt(0) == 1 ? 1 : day(3) >= need(row) ? 0 : 2,
             row.get("module_type_id").asInt(), ActRewardListPage::progressText(day(3), need(row)));
      }
      break;
    }
    case C::TAB_SHOWCASE:
      mix.set("effectId", L(40053 + 100000000));
      mix.set("posX", L(0));
      mix.set("posY", L(160));
      mix.set("bgPath", Value("ui/jpg/a_hfxb_bg_2.png"));
      mix.set("weapon", L(101401151));
      mix.set("cloth", Value("101402102|101402103"));
      // The showcase has nothing to claim, so its rows are listed in state 2.
      for (int64_t i = 1; i <= count(rows); ++i) line(rows.get(i).get("condition_show").asString(), rows.get(i), 2, i);
      break;
    case C::TAB_BOSS: {
      Value ids = Value::table();
      for (int64_t d = 1; d <= 7; ++d) ids.set(d, L(C::MERGE_SERVER_BOSS_ID(d)));
      mix.set("bossIdTab", ids);
      // kill_state is left out while the boss respawns, so a reader must expect it to be absent.
      if (auto s = getHaveBossCanKill()) mix.set("kill_state", L(*s));
      break;
    }
    default:
      for (int64_t i = 1; i <= count(rows); ++i) line(rows.get(i).get("condition_show").asString(), rows.get(i), 2, i);
      break;
  }
  // Set for every tab; the ring and boss pages add no lines and get an empty array.
  mix.set("rowsView", view);
  return mix;
}

}  // namespace game
