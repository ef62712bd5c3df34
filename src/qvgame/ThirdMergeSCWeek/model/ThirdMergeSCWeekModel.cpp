/*
 * Turns the player's module records and the event's configuration rows into two results for a tab:
 * a stored badge flag and the table its page is drawn from. Records are read afresh on each use,
 * while the stage record is fetched at first need and kept until reset. Judging a tab stores its
 * flag and the later query only reads it back, so a changed record shows on the badge after a new
 * judging. Several tabs do the same sums for badge and page, and those must be changed together.
 * Rows, entries and tabs count from 1.
 */
#include "qvgame/ThirdMergeSCWeek/model/ThirdMergeSCWeekModel.h"

#include <algorithm>

#include "config/ActivityHallData.h"

#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/ThirdMergeSCWeek/constData/ThirdMergeSCWeekConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

using core::Value;
namespace C = ThirdMergeSCWeekConst;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
constexpr int kType = C::THIRD_MERGE_SECOND_TYPE;
Value L(int64_t v) { return Value(v); }
// The threshold of a row is the first element of its condition_value; a missing one reads as 0.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
int64_t count(const Value& v) { return v.isTable() ? static_cast<int64_t>(v.size()) : 0; }
// Bits outside 0 to 62 read as clear, which keeps the shift defined and leaves the sign bit out.
// An id of 0 passed as id - 1 therefore counts as unclaimed.
bool bitAt(int64_t word, int64_t bit) { return bit >= 0 && bit <= 62 && ((word >> bit) & 1) != 0; }
int64_t key(int64_t type, int64_t k) { return MainPlayData::instance().getModuleData(type).get(k).asInt(0); }
// Gives the caller its own copy, so a page that keeps or changes the table cannot touch the live
// record. A record that is not there yet becomes an empty table.
Value values(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? core::table::deepCopy(v) : Value::table();
}
// Accepts both shapes of configuration: a list of rows yields its first row, a lone row is
// returned as it is.
Value single(const Value& entry) { return entry.get(int64_t{1}).isTable() ? entry.get(int64_t{1}) : entry; }
bool windowOpen(int tab) {
  ActManagerController* mgr = ActManagerController::instance();
  return mgr && mgr->getActOpenTime(kType, tab).first;
}
// Joins two 30-bit words into one list of 60 claim marks: bits 0 to 29 of key 6 become entries 1
// to 30, those of key 7 entries 31 to 60. Bit 4 of key 7 is thus entry 35. Rows look their mark up
// by module_type_id.
Value lchlEntries() {
  Value out = Value::array();
  for (int k : {6, 7})
    for (int64_t b = 0; b < 30; ++b) out.push(L(bitAt(key(MT::MODULE_TYPE_START_SERVER, k), b) ? 1 : 0));
  return out;
}
// Here entry i is bit i itself, so bit 0 is skipped, unlike the zero-based words of the other
// tabs.
Value hhlcEntries() {
  Value out = Value::array();
  for (int64_t i = 1; i <= 30; ++i) out.push(L(bitAt(key(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 2), i) ? 1 : 0));
  return out;
}
// State of the current floor. While ok is false the floor has no configuration row, and everything
// but the floor number still has its default.
struct Tomb {
  int64_t floor = 1, slots = 0, resetCost = 0, searchCost = 0, lycnum = 0;
  Value open = Value::array();
  bool ok = false;
};
Tomb tomb(const Value& rows) {
  const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE;
  Tomb t;
  const Value rec = MainPlayData::instance().getModuleData(T);
  // A record without a floor means the first floor; a stored number is used unchanged to pick the
  // row.
  t.floor = rec.get(int64_t{10}).isNil() ? 1 : rec.get(int64_t{10}).asInt();
  const Value row = rows.get(t.floor);
  if (!row.isTable()) return t;
  t.ok = true;
  t.slots = std::clamp<int64_t>(need(row), 0, 10);
  t.resetCost = row.get("condition_value1").asInt(0);
  t.searchCost = row.get("condition_value2").asInt(0);
  for (int64_t i = 1; i <= t.slots; ++i) t.open.push(L(key(T, i)));
  // With 37 hunts in key 12 and 2 spent in key 11 this gives 37 / 10 - 2 = 1.
  t.lycnum = ThirdMergeSCWeekModel::shovels(key(T, 12), key(T, 11));
  return t;
}
}  // namespace

// Whole shares only: 250 recharged against a need of 100 with limit 5 gives 2, and 900 gives 5
// because the limit cuts off the 9.
int64_t ThirdMergeSCWeekModel::shares(int64_t recharge, int64_t needed, int64_t limit) {
  if (needed <= 0) return 0;  // a row without a need earns no share
  return std::min(recharge / needed, limit);
}

// Places a window of four stages, from two before s to one after it, and pushes it back inside 1
// to n at either end. With n = 10, s = 5 starts at 3 and shows 3 to 6, while s = 10 would start at
// 8 and is pulled back to 7. An s of 0 starts at 1 when n is 4 or more, and so does any list of up
// to four stages.
int64_t ThirdMergeSCWeekModel::treasuryStart(int64_t s, int64_t n) {
  int64_t start = std::max<int64_t>(1, s - 2);
  const int64_t end = std::max<int64_t>(4, s + 1);
  if (end >= n) start = std::max<int64_t>(1, n - 3);
  return start;
}

// Forgets the cached stage record as well as the flags, so the next rowsOf call fetches the stage
// again.
void ThirdMergeSCWeekModel::reset() {
  actConfigData_ = Value();
  ThirdMergeSCTabs_.clear();
}

// Nil means there is no stage record yet, and an empty array means the stage is known but the tab
// has no configuration table. judge_is_can_get_client leaves the flag alone in both cases.
Value ThirdMergeSCWeekModel::rowsOf(int tab) {
  if (!actConfigData_.isTable()) actConfigData_ = ActManagerController::stageRecord(kType).first;
  if (!actConfigData_.isTable()) return Value();
  ActManagerController* mgr = ActManagerController::instance();
  // The tab number is first translated to the slot's real place in the stage record; without a
  // manager it is used directly.
  const int64_t module = ActManagerController::slotField(actConfigData_, "module_type", mgr ? mgr->getRealIndexInConfig(kType, tab) : tab);
  // The copy matters because buildMix passes these rows to to_sort_data, and the shared
  // configuration must keep its order for the next reader.
  Value rows = module > 0 ? core::table::deepCopy(ConfigManager::getActConfig(module)) : Value();
  return rows.isTable() ? rows : Value::array();
}

// Decides whether something on the tab can be claimed or used now. An empty optional means it
// cannot be decided from the present data, and the caller then keeps the earlier flag instead of
// clearing it.
std::optional<bool> ThirdMergeSCWeekModel::rule(int tab, const Value& rows, const Flags& f) {
  const int64_t n = count(rows);
  switch (tab) {
    case C::TAB_LCHL: {
      if (!f.is_open) return false;
      const Value e = lchlEntries();
      // A row lights the badge when its own mark is not set and the day count in key 98 has
      // reached its need. With 5 days, an unclaimed 3-day row is enough.
      for (int64_t i = 1; i <= n; ++i)
        if (e.get(rows.get(i).get("module_type_id").asInt()).asInt(0) != 1 && key(MT::MODULE_TYPE_DEPOSIT, 98) >= need(rows.get(i)))
          return true;
      return false;
    }
    case C::TAB_HHLC: {
      if (!f.is_hhlc_open) return false;
      const Value e = hhlcEntries();
      for (int64_t i = 1; i <= n; ++i)
        if (need(rows.get(i)) <= key(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 1) && e.get(rows.get(i).get("module_type_id").asInt()).asInt(0) != 1)
          return true;
      return false;
    }
    case C::TAB_XYLC: return false;  // the lucky recharge's badge belongs to the main screen, which keeps none yet
    case C::TAB_GIFTS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT;
      // Key i holds the number of shares already taken from row i, found by position and not by
      // id. This works because rowsOf returns the rows in configuration order.
      for (int64_t i = 1; i <= n; ++i)
        if (shares(key(T, 10), need(rows.get(i)), rows.get(i).get("condition_value1").asInt(0)) > key(T, i)) return true;
      return false;
    }
    case C::TAB_TOTAL: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL;
      // Claim bits are zero-based while ids start at 1, so id 3 is bit 2.
      for (int64_t i = 1; i <= n; ++i)
        if (!bitAt(key(T, 1), rows.get(i).get("module_type_id").asInt() - 1) && key(T, 10) >= need(rows.get(i))) return true;
      return false;
    }
    case C::TAB_BAGS:
      // Key b is the kind of bag b, with 0 read as kind 1, and key 10 + b is zero while the bag
      // remains. Only a remaining bag of kind 5 lights the badge; the lower kinds do not.
      for (int64_t b = 1; b <= 10; ++b)
        if (key(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG, 10 + b) == 0 &&
            std::max<int64_t>(key(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG, b), 1) == 5)
          return true;
      return false;
    case C::TAB_TOMB: {
      const Tomb t = tomb(rows);
      // Without a row for the floor the cost is unknown, and comparing with the default 0 would
      // light the badge wrongly.
      if (!t.ok) return std::nullopt;
      return t.lycnum >= t.searchCost;
    }
    case C::TAB_BOSS: {
      const Value r = single(rows);
      // A row that leaves the values out falls back to a cap of 30 points and a cost of 5; the
      // page below uses the same defaults.
      const int64_t cap = r.get("condition_value").get(int64_t{1}).isNil() ? 30 : need(r);
      const int64_t cost = r.get("condition_value1").isNil() ? 5 : r.get("condition_value1").asInt();
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_WEEK_BOSS;
      // Each source is divided by 10 on its own before adding, so 19 and 19 give 1 + 1 = 2, not 3.
      // The cap applies to the points earned, before the used ones are taken off: 17 earned and 13
      // used leave 4, too few for a cost of 5.
      const int64_t sum = std::min(cap, key(T, 2) / 10 + key(T, 3) / 10);
      return std::max<int64_t>(0, sum - key(T, 1)) >= cost;
    }
    case C::TAB_GROUPS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_CHARGE_GIFT;
      // For group g, key g counts the days reached and bit d - 1 of key 10 + g marks day d as
      // claimed. With 3 days reached and claim word 3 (days 1 and 2), day 3 lights the badge. The
      // count is cut at 7, the days in a group.
      for (int64_t g = 1; g <= 4; ++g)
        for (int64_t d = 1; d <= std::min<int64_t>(key(T, g), 7); ++d)
          if (!bitAt(key(T, 10 + g), d - 1)) return true;
      return false;
    }
    case C::TAB_CARDS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD;
      int64_t allNum = 0, opened = 0;
      // Every row whose need is met grants one card; the badge stays on while more are granted
      // than keys 1 to 5 show as opened.
      for (int64_t i = 1; i <= n; ++i) allNum += need(rows.get(i)) <= key(T, 10) ? 1 : 0;
      for (int64_t c = 1; c <= 5; ++c) opened += key(T, c) > 0 ? 1 : 0;
      return allNum - opened > 0;
    }
    case C::TAB_TREASURY: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_TREASURE;
      // The first row describes the draw, and the stage rewards follow it, so stage i is row i + 1
      // and there are n - 1 stages.
      const Value drawRow = rows.get(int64_t{1});
      if (!drawRow.isTable()) return std::nullopt;
      const int64_t each = drawRow.get("condition_value1").isNil() ? 5000 : drawRow.get("condition_value1").asInt();
      // Draws left are whole multiples of the price less the draws made: 12000 at 5000 each with 1
      // made leaves 1. A price of 0 or less gives none and avoids the division.
      const int64_t has = each > 0 ? std::max<int64_t>(0, key(T, 1) / each - key(T, 2)) : 0;
      if (has > 0) return true;
      const int64_t stages = n - 1;
      int64_t s = 0;
      for (int64_t i = 1; i <= stages && s == 0; ++i)
        if (!bitAt(key(T, 4), i - 1)) s = i;
      const int64_t start = treasuryStart(s, stages);
      // Looks only at the window treasuryStart gives, the same one the page receives as
      // startIndex.
      for (int64_t i = start; i <= start + 3 && i <= stages; ++i)
        if (!bitAt(key(T, 4), i - 1) && key(T, 3) >= need(rows.get(i + 1))) return true;
      return false;
    }
    default: return std::nullopt;
  }
}

// Refreshes the stored flag of one tab. From tab 4 on, a closed window stores false at once; tabs
// 1 to 3 have no such gate and rely on the flags in their rule.
void ThirdMergeSCWeekModel::judge_is_can_get_client(int tab, const Flags& f) {
  if (tab > 3 && !windowOpen(tab)) {
    ThirdMergeSCTabs_[tab] = false;
    return;
  }
  const Value rows = rowsOf(tab);
  // A table of size 0 with a numeric module_type_id is a lone row and still goes on to the rule.
  // Anything else without rows keeps the earlier flag.
  if (!rows.isTable() || (count(rows) == 0 && !rows.get("module_type_id").isNumber())) return;
  if (auto on = rule(tab, rows, f)) ThirdMergeSCTabs_[tab] = *on && (tab <= 3 || windowOpen(tab));
}

// The window is asked again here because a flag stored as true can outlast it. A tab that was
// never judged has no badge.
bool ThirdMergeSCWeekModel::check_red_dot(int tab) const {
  if (tab > 3 && !windowOpen(tab)) return false;
  auto it = ThirdMergeSCTabs_.find(tab);
  return it != ThirdMergeSCTabs_.end() && it->second;
}

// Builds what the page of a tab receives. Each case starts from the common fields and adds or
// replaces its own; rowsView stays empty for the tabs that never call line.
Value ThirdMergeSCWeekModel::buildMix(int tab, const Flags& f) {
  (void)f;
  Value rows = rowsOf(tab);
  if (!rows.isTable()) rows = Value::array();
  Value mix = Value::table(), view = Value::array();
  mix.set("configData", rows);
  mix.set("moudleData", Value::table());
  // Adds one ready-made reward line. The state is 0 for claimable, 1 for claimed and 2 for not
  // reached, and an event of 0 leaves the field out.
  auto line = [&](const std::string& title, const Value& row, int64_t state, int64_t index, const std::string& progress = "",
                  int64_t event = 0) {
    Value r = ActRewardListPage::row(title, row, state, index, progress);
    if (event != 0) r.set("event", L(event));
    view.push(r);
  };
  switch (tab) {
    case C::TAB_LCHL: case C::TAB_HHLC: {
      const Value e = tab == C::TAB_LCHL ? lchlEntries() : hhlcEntries();
      const int64_t have = tab == C::TAB_LCHL ? key(MT::MODULE_TYPE_DEPOSIT, 98) : key(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 1);
      // Taken before the sort, so it is the first row of the configuration whatever has been
      // claimed.
      mix.set("showConfigData", rows.get(int64_t{1}).isTable() ? core::table::deepCopy(rows.get(int64_t{1})) : Value());
      // to_sort_data gets one mark per row in the present row order, so this list must be filled
      // before the rows move.
      Value byPos = Value::array();
      for (int64_t i = 1; i <= count(rows); ++i) byPos.push(L(e.get(rows.get(i).get("module_type_id").asInt()).asInt(0)));
      ActManagerController::to_sort_data(rows, &byPos);
      mix.set("configData", rows);
      mix.set("moudleData", e);
      if (tab == C::TAB_HHLC) mix.set("haveValue", L(have));
      // Runs on the sorted rows, which is why marks are found by id and no longer by position.
      for (int64_t i = 1; i <= count(rows); ++i) {
        const Value row = rows.get(i);
        const int64_t id = row.get("module_type_id").asInt();
        line("累计充值" + std::to_string(need(row)) + "天", row, e.get(id).asInt(0) == 1 ? 1 : have >= need(row) ? 0 : 2, id,
             ActRewardListPage::progressText(have, need(row)),
             tab == C::TAB_LCHL ? AC::OPENSERVER_EVENT : AC::HHLC_ACT_TYPE_MODULE_TYPE);
      }
      break;
    }
    case C::TAB_GIFTS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT;
      Value infos = Value::table(), states = Value::array();
      // The lines are built before the sort, since the taken count belongs to position i; after
      // sorting it would be paired with another row. numInfos is keyed by id, so it stays valid in
      // either order. Need 100, limit 3, recharge 250 and 1 taken give 2 shares, the text (1/3)
      // and state 0.
      for (int64_t i = 1; i <= count(rows); ++i) {
        const Value row = rows.get(i);
        const int64_t limit = row.get("condition_value1").asInt(0);
        const int64_t has = shares(key(T, 10), need(row), limit), got = key(T, i);
        infos.set(row.get("module_type_id").asInt(), Value::table({{"getNum", L(got)}, {"hasNum", L(has)}}));
        states.push(L(limit > 0 && got >= limit ? 1 : 0));
        line("充值" + std::to_string(need(row)) + "元 (" + std::to_string(got) + "/" + std::to_string(limit) + ")", row,
             limit > 0 && got >= limit ? 1 : has > got ? 0 : 2, i, ActRewardListPage::progressText(key(T, 10), need(row)));
      }
      ActManagerController::to_sort_data(rows, &states);
      mix.set("configData", rows);
      mix.set("rechargeNum", L(key(T, 10)));
      mix.set("numInfos", infos);
      break;
    }
    case C::TAB_TOTAL: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL;
      Value stateTab = Value::table(), byPos = Value::array();
      for (int64_t i = 1; i <= count(rows); ++i) {
        const int64_t id = rows.get(i).get("module_type_id").asInt(), got = bitAt(key(T, 1), id - 1) ? 1 : 0;
        stateTab.set(id, L(got));
        byPos.push(L(got));
      }
      ActManagerController::to_sort_data(rows, &byPos);
      mix.set("configData", rows);
      mix.set("getStateTab", stateTab);
      mix.set("rechargeNum", L(key(T, 10)));
      for (int64_t i = 1; i <= count(rows); ++i) {
        const Value row = rows.get(i);
        const int64_t id = row.get("module_type_id").asInt();
        line("累计充值" + std::to_string(need(row)) + "元", row, stateTab.get(id).asInt(0) ? 1 : key(T, 10) >= need(row) ? 0 : 2, id,
             ActRewardListPage::progressText(key(T, 10), need(row)));
      }
      break;
    }
    case C::TAB_BAGS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG;
      Value kinds = Value::array();
      int64_t fd[6] = {0, 0, 0, 0, 0, 0}, remain = 0;
      for (int64_t b = 1; b <= 10; ++b) {
        const int64_t kind = key(T, b) == 0 ? 1 : key(T, b);
        // The range test also guards the index into fd, whose element 0 is unused.
        if (key(T, 10 + b) != 0 || kind < 1 || kind > 5) continue;  // kinds outside 1-5 are not counted
        ++remain;
        ++fd[kind];
      }
      for (int k = 1; k <= 5; ++k) kinds.push(L(fd[k]));
      mix.set("fdNum", kinds);
      mix.set("remain", L(remain));
      break;
    }
    case C::TAB_TOMB: {
      const Tomb t = tomb(rows);
      mix.set("curFloor", L(t.floor));
      mix.set("openIdxs", t.open);
      mix.set("lycnum", L(t.lycnum));
      mix.set("resetCost", L(t.resetCost));
      mix.set("searchCost", L(t.searchCost));
      break;
    }
    case C::TAB_BOSS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_WEEK_BOSS;
      const Value r = single(rows);
      const int64_t cap = r.get("condition_value").get(int64_t{1}).isNil() ? 30 : need(r);
      const int64_t cost = r.get("condition_value1").isNil() ? 5 : r.get("condition_value1").asInt();
      // The same sum as in rule; if the two differ, badge and page disagree about the points.
      const int64_t sum = std::min(cap, key(T, 2) / 10 + key(T, 3) / 10);
      mix.set("configData", r);
      mix.set("usedNum", L(key(T, 1)));
      mix.set("maxNum", L(cap));
      mix.set("costNum", L(cost));
      mix.set("sumScore", L(sum));
      mix.set("curScore", L(std::max<int64_t>(0, sum - key(T, 1))));
      mix.set("lang", L(243));
      mix.set("bossId", L(C::WELFARE_BOSS));
      mix.set("curViewName", Value("ThirdMergeSCWeekView"));
      mix.set("tzEvent", L(AC::HFHD_ACT_TYPE_MODULE_TYPE5));
      break;
    }
    case C::TAB_GROUPS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_CHARGE_GIFT;
      const Value rec = values(T);
      Value configs = Value::table(), getTabs = Value::table(), days = Value::table(), shows = Value::table();
      for (int64_t g = 1; g <= 4; ++g) {
        Value group = Value::array(), byPos = Value::array(), flags = Value::table();
        for (int64_t i = 7 * (g - 1) + 1; i <= 7 * g; ++i) {
          const Value row = rows.get(i);
          if (!row.isTable()) continue;
          // The group follows from the row's position, but the day from its id: id 9 is day 2, and
          // id 14, with remainder 0, is day 7.
          const int64_t id = row.get("module_type_id").asInt(), d = id % 7 == 0 ? 7 : id % 7;
          const int64_t got = bitAt(rec.get(10 + g).asInt(0), d - 1) ? 1 : 0;
          group.push(row);
          byPos.push(L(got));
          flags.set(id, L(got));
        }
        if (group.size() == 0) continue;
        // Read before the group is sorted, so the displayed need and prize come from its first row
        // in the configuration.
        const Value first = group.get(int64_t{1});
        shows.set(g, Value::table({{"need", L(need(first))},
                                   {"item_type", L(first.get("prize_item1").get(int64_t{1}).asInt(0))},
                                   {"item_num", L(first.get("prize_num1").get(int64_t{1}).asInt(0))}}));
        ActManagerController::to_sort_data(group, &byPos);
        configs.set(g, group);
        getTabs.set(g, flags);
        days.set(g, L(rec.get(g).asInt(0)));
      }
      mix.set("configs", configs);
      mix.set("getTabs", getTabs);
      mix.set("rechargeDays", days);
      mix.set("showDatas", shows);
      mix.set("moudleData", rec);
      break;
    }
    case C::TAB_CARDS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD;
      Value opens = Value::array();
      int64_t allNum = 0, opened = 0;
      for (int64_t c = 1; c <= 5; ++c) {
        opens.push(L(key(T, c)));
        opened += key(T, c) > 0 ? 1 : 0;
      }
      for (int64_t i = 1; i <= count(rows); ++i) allNum += need(rows.get(i)) <= key(T, 10) ? 1 : 0;
      mix.set("rechargeNum", L(key(T, 10)));
      mix.set("openNums", opens);
      mix.set("allNum", L(allNum));
      mix.set("remain", L(std::max<int64_t>(0, allNum - opened)));
      break;
    }
    case C::TAB_TREASURY: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_TREASURE;
      const Value drawRow = rows.get(int64_t{1});
      if (!drawRow.isTable()) break;
      const int64_t each = drawRow.get("condition_value1").isNil() ? 5000 : drawRow.get("condition_value1").asInt();
      const int64_t stages = count(rows) - 1;
      Value state = Value::array();
      int64_t s = 0;
      // Runs through all stages without stopping at the first unclaimed one, as getState needs a
      // mark for each.
      for (int64_t i = 1; i <= stages; ++i) {
        const bool got = bitAt(key(T, 4), i - 1);
        state.push(L(got ? 1 : 0));
        if (!got && s == 0) s = i;
      }
      mix.set("rechargeNum", L(key(T, 1)));
      mix.set("lotteryNum", L(key(T, 3)));
      mix.set("eachNum", L(each));
      mix.set("costNum", L(need(drawRow)));
      mix.set("hasNum", L(each > 0 ? std::max<int64_t>(0, key(T, 1) / each - key(T, 2)) : 0));
      mix.set("getState", state);
      mix.set("startIndex", L(treasuryStart(s, stages)));
      break;
    }
    // Tab 3 comes here too: its rows are listed with their own text and state 2.
    default:
      for (int64_t i = 1; i <= count(rows); ++i) line(rows.get(i).get("condition_show").asString(), rows.get(i), 2, i);
      break;
  }
  mix.set("rowsView", view);
  return mix;
}

}  // namespace game
