/*
 * Turns the player's module records and the stage's config rows into two things for a tab: a badge
 * flag and the data table its page draws. Badges go from judge_is_can_get_client through rowsOf
 * and rule into a map that check_red_dot reads. Pages come from buildMix, which works from the
 * same rows and records. The two paths repeat several tests and defaults, so a change to a tab's
 * rule usually needs the same change in its page case. refreshModuleData has to run first for
 * either path to see new merge records, since some tabs read its copies while others read the live
 * data.
 */
#include "qvgame/ThirdMergeAct/model/ThirdMergeActModel.h"

#include <algorithm>

#include "config/ActivityHallData.h"
#include "config/ItemData.h"
#include "core/UIUtil.h"
#include "core/utils/Calendar.h"
#include "core/utils/Common.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/ThirdMergeAct/constData/ThirdMergeActConst.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace game {

using core::Value;
namespace C = ThirdMergeActConst;
namespace AC = ActManagerConsts;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;

namespace {
constexpr int kType = C::THIRD_MERGE_ACT_TYPE;
Value L(int64_t v) { return Value(v); }
// The amount a row asks for, or 0 when it has none. A test of total >= need then passes even for a
// total of 0; the egg rule guards against that with each > 0.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
int64_t count(const Value& v) { return v.isTable() ? static_cast<int64_t>(v.size()) : 0; }
// Bits count from 0. The range check keeps the shift defined and off the sign bit, so a position
// below 0 or above 62 reads as not set.
bool bitAt(int64_t word, int64_t bit) { return bit >= 0 && bit <= 62 && ((word >> bit) & 1) != 0; }
int64_t mergeDay() { return GameData::instance().getServerMergetDay(); }
Value values(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? core::table::deepCopy(v) : Value::table();
}
int64_t key(int64_t type, int64_t k) { return MainPlayData::instance().getModuleData(type).get(k).asInt(0); }
// Accepts a list of rows or one bare row: a list yields its first row, a bare row comes back
// unchanged.
Value single(const Value& entry) { return entry.get(int64_t{1}).isTable() ? entry.get(int64_t{1}) : entry; }
bool windowOpen(int tab) {
  ActManagerController* mgr = ActManagerController::instance();
  return mgr && mgr->getActOpenTime(kType, tab).first;
}
// Takes the date from server time and replaces only the time of day, so the result moves to the
// next date when the server's day does.
int64_t todayAt(int h, int m) {
  core::calendar::Fields f = core::calendar::localFields(GameData::instance().getCurServerTime());
  f.hour = h;
  f.min = m;
  f.sec = 0;
  return core::calendar::localEpoch(f);
}
std::string itemText(int64_t item, int64_t num) {
  return core::UIUtil::escapeMarkup(ConfigManager::getItemName(Value(item))) + " x" + std::to_string(std::max<int64_t>(num, 1));
}
}  // namespace

void ThirdMergeActModel::reset() {
  actConfigData_ = Value();
  ThirdMergeActTab_.clear();
  actMoudleData_ = Value::table();
  dayModuleData_ = Value::table();
  myXYJCRecords_.clear();
  allXYJCRecords_.clear();
}

// The login, merge gift, consumption and hunt gift tabs read these copies, so their badges and
// pages keep showing old values until this runs again. The other tabs read their records live
// through key or values.
void ThirdMergeActModel::refreshModuleData() {
  actMoudleData_ = values(MT::MODULE_TYPE_MERGE_SRV_ALL);
  dayModuleData_ = values(MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
}

// Drops the oldest entry before adding, so the list never passes POOL_RECORDS: the 21st result
// pushes out the first.
void ThirdMergeActModel::addMyRecord(const Value& result) {
  if (myXYJCRecords_.size() >= C::POOL_RECORDS) myXYJCRecords_.pop_front();
  myXYJCRecords_.push_back(result);
}

void ThirdMergeActModel::addServerRecord(const Value& record) {
  if (allXYJCRecords_.size() >= C::POOL_RECORDS) allXYJCRecords_.pop_front();
  allXYJCRecords_.push_back(record);
}

// The stage record is fetched once and kept until reset or resetTheActConfig clears it. A nil
// result means there is no stage record, while an empty array means the tab has no rows. The rows
// are a deep copy because buildMix sorts some of them, which must not reorder the shared config.
Value ThirdMergeActModel::rowsOf(int tab) {
  if (!actConfigData_.isTable()) actConfigData_ = ActManagerController::stageRecord(kType).first;
  if (!actConfigData_.isTable()) return Value();
  ActManagerController* mgr = ActManagerController::instance();
  const int64_t module = ActManagerController::slotField(actConfigData_, "module_type", mgr ? mgr->getRealIndexInConfig(kType, tab) : tab);
  Value rows = module > 0 ? core::table::deepCopy(ConfigManager::getActConfig(module)) : Value();
  return rows.isTable() ? rows : Value::array();
}

// States: 1 the boss can be fought, 2 it can't be any more, 3 not yet, 4 over for today. The
// window includes 21:30 and excludes 22:00, so the boss itself is asked about only between the
// two. A merge day outside 1 to 7 has no boss and gives 3; an answer other than 0, 1 or 2 gives no
// state.
std::optional<int> ThirdMergeActModel::bossState() {
  const int64_t boss = C::MERGE_SERVER_BOSS_ID(mergeDay());
  if (boss == 0) return 3;
  const double now = GameData::instance().getCurServerTime();
  if (now < todayAt(21, 30)) return 3;
  if (now >= todayAt(22, 0)) return 4;
  switch (bossController::getCanNotKillBossById(boss)) {
    case 0: return 1;
    case 1: return 2;
    case 2: return 3;
    default: return std::nullopt;
  }
}

// Each source is divided on its own, so remainders don't add up: 95 and 95 give 9 + 9 = 18, not
// 19. The cap limits the sum before the used score is taken off; with a cap of 30 and 5 used, 13
// is left. The score left never goes below 0.
std::pair<int64_t, int64_t> ThirdMergeActModel::welfareScore(int64_t cap, int64_t recharge, int64_t second, int64_t used) {
  const int64_t sum = std::min(cap, recharge / 10 + second / 10);
  return {sum, std::max<int64_t>(0, sum - used)};
}

// Field g holds the days group g has reached and field g + 10 its claimed bits, with day d at bit
// d - 1. Three days with bits 0b011 leave day 3 unclaimed and light the badge. Days are capped at
// 7, the size of a group.
bool ThirdMergeActModel::groupsRed(const Value& rec, int groups) {
  for (int64_t g = 1; g <= groups; ++g) {
    const int64_t days = std::min<int64_t>(rec.get(g).asInt(0), 7), bits = rec.get(g + 10).asInt(0);
    for (int64_t d = 1; d <= days; ++d)
      if (!bitAt(bits, d - 1)) return true;
  }
  return false;
}

// Gives no value for a tab without a badge rule, which the caller treats as leaving the flag
// alone, not as false.
std::optional<bool> ThirdMergeActModel::rule(int tab, const Value& rows) {
  auto all = [&](int64_t k) { return actMoudleData_.get(k).asInt(0); };
  auto day = [&](int64_t k) { return dayModuleData_.get(k).asInt(0); };
  switch (tab) {
    case C::TAB_LOGIN: return day(6) != 1;
    case C::TAB_MERGE_GIFT: return all(9) >= need(single(rows)) && all(2) != 1;
    case C::TAB_WHEEL: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE;
      // Lit while field 10 is ahead of field 11, or once field 10 reaches 7 with field 12 still 0.
      // With 7, 7 and 0 nothing remains, yet the second test keeps the badge on.
      return key(T, 10) - key(T, 11) > 0 || (key(T, 10) >= 7 && key(T, 12) == 0);
    }
    case C::TAB_GROUPS: return groupsRed(values(MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT), 3);
    case C::TAB_POOL: return key(MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, 1) - key(MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, 2) > 0;
    case C::TAB_REBATE: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE;
      return key(T, 10) >= need(single(rows)) && key(T, 2) == 0;
    }
    case C::TAB_EGGS: {
      const int64_t each = need(single(rows));
      return each > 0 && key(MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG, 100) >= each;
    }
    case C::TAB_BOSS: {
      const Value r = single(rows);
      const int64_t cap = r.get("condition_value").get(int64_t{1}).isNil() ? 30 : need(r);
      const int64_t cost = r.get("condition_value1").isNil() ? 5 : r.get("condition_value1").asInt();
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_BOSS;
      return welfareScore(cap, key(T, 2), key(T, 3), key(T, 1)).second >= cost;
    }
    case C::TAB_PACKS: {
      ActManagerController* mgr = ActManagerController::instance();
      // The manager can silence this badge even while packs are left; otherwise one pack bought
      // fewer than 6 times is enough to light it.
      if (!mgr || !mgr->getActViewShowRed(kType, tab)) return false;
      for (int64_t i = 1; i <= 4; ++i)
        if (key(MT::MODULE_TYPE_MERGE_THREE_REBATE_GIFT, i) < 6) return true;
      return false;
    }
    case C::TAB_HUNT_GIFT:
      for (int64_t i = 1; i <= count(rows); ++i) {
        const int64_t id = rows.get(i).get("module_type_id").asInt();
        // The claimed bit sits at the row's id itself, not at id - 1 as in the recharge groups, so
        // id 1 is tested at bit 1.
        if (need(rows.get(i)) <= day(3) && !(id <= count(rows) && bitAt(day(5), id))) return true;
      }
      return false;
    case C::TAB_MERGE_BOSS: return bossState() == 1;
    default: return std::nullopt;
  }
}

// A closed window clears the flag at once. With the window open but no rows to judge by, the
// previous flag stays; a bare row is let through by its numeric module_type_id.
void ThirdMergeActModel::judge_is_can_get_client(int tab) {
  if (!windowOpen(tab)) {
    ThirdMergeActTab_[tab] = false;
    return;
  }
  const Value rows = rowsOf(tab);
  if (!rows.isTable() || (count(rows) == 0 && !rows.get("module_type_id").isNumber())) return;
  if (auto on = rule(tab, rows)) ThirdMergeActTab_[tab] = *on && windowOpen(tab);
}

bool ThirdMergeActModel::check_red_dot(int tab) {
  if (!windowOpen(tab)) return false;
  // Time alone can start or end the boss's half hour, with no record change to trigger a new
  // judgement, so this tab is judged again on each query.
  if (tab == C::TAB_MERGE_BOSS) judge_is_can_get_client(tab);
  auto it = ThirdMergeActTab_.find(tab);
  return it != ThirdMergeActTab_.end() && it->second;
}

// Fills one table for the page: named fields that differ by tab, plus rowsView, the ready-made
// lines for a list page. It changes no member except that rowsOf may load the stage record.
Value ThirdMergeActModel::buildMix(int tab) {
  Value rows = rowsOf(tab);
  if (!rows.isTable()) rows = Value::array();
  auto all = [&](int64_t k) { return actMoudleData_.get(k).asInt(0); };
  auto day = [&](int64_t k) { return dayModuleData_.get(k).asInt(0); };
  const int64_t m = mergeDay();
  Value mix = Value::table(), view = Value::array();
  // A default that several cases below replace with a single row or a filtered list.
  mix.set("configData", rows);
  // The state is 0 for a reward that can be taken, 1 for one already taken and 2 for one not
  // reached or with nothing to take.
  auto line = [&](const std::string& title, const Value& row, int64_t state, int64_t index, const std::string& progress = "",
                  const std::string& label = "") {
    Value r = ActRewardListPage::row(title, row, state, index, progress);
    if (!label.empty()) r.set("label", Value(label));
    view.push(r);
  };
  switch (tab) {
    case C::TAB_LOGIN: {
      // The list is indexed by merge day, so only today's gift is shown; a day without a row
      // leaves the view empty.
      const Value row = rows.get(m);
      mix.set("configData", row);
      mix.set("moudleData", actMoudleData_);
      mix.set("lq_state", L(day(6)));
      if (row.isTable()) line("第" + core::Common::getChineseNum(static_cast<double>(m)).value_or("") + "天登录礼包", row, day(6) == 1 ? 1 : 0, m);
      break;
    }
    case C::TAB_MERGE_GIFT: {
      const Value r = single(rows);
      mix.set("configData", r);
      mix.set("moudleData", actMoudleData_);
      mix.set("rechargeValue", L(all(9)));
      mix.set("lqState", L(all(2)));
      mix.set("effectId", L(40059 + 100000000));
      mix.set("effectPosTab", Value::array({L(-5), L(160)}));
      if (r.isTable()) line("合服豪礼", r, all(2) == 1 ? 1 : all(9) >= need(r) ? 0 : 2, 1, ActRewardListPage::progressText(all(9), need(r)));
      break;
    }
    case C::TAB_WHEEL: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE;
      Value tabs = Value::array();
      for (int64_t i = 1; i <= 7; ++i) tabs.push(L(key(T, i)));
      mix.set("moudleData", values(T));
      mix.set("rechargeDay", L(key(T, 10)));
      mix.set("remain", L(key(T, 10) - key(T, 11)));
      mix.set("lq_state", L(key(T, 12)));
      mix.set("rechargeNum", L(key(T, 13)));
      mix.set("getTabs", tabs);
      // No line gets state 0 here, so a prize shows as won or not won and can't be claimed from
      // its row.
      for (int64_t i = 1; i <= count(rows); ++i) line(rows.get(i).get("condition_show").asString(), rows.get(i), key(T, i) != 0 ? 1 : 2, i);
      break;
    }
    case C::TAB_GROUPS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT;
      const Value rec = values(T);
      Value configs = Value::table(), getTabs = Value::table(), days = Value::table(), shows = Value::table();
      for (int64_t g = 1; g <= 3; ++g) {
        Value group = Value::array(), byPos = Value::array(), flags = Value::table();
        // Group g owns seven rows in a run: 1 to 7, 8 to 14, 15 to 21.
        for (int64_t i = 7 * (g - 1) + 1; i <= 7 * g; ++i) {
          const Value row = rows.get(i);
          if (!row.isTable()) continue;
          // Maps an id to its day within the group: 14 gives day 7 and bit 6, 15 gives day 1 and
          // bit 0. The bits are read from field g + 10, as in groupsRed.
          const int64_t id = row.get("module_type_id").asInt(), d = id % 7 == 0 ? 7 : id % 7;
          const int64_t got = bitAt(rec.get(g + 10).asInt(0), d - 1) ? 1 : 0;
          group.push(row);
          byPos.push(L(got));
          flags.set(id, L(got));
        }
        if (group.size() == 0) continue;
        // Taken before the sort below, so the summary comes from the group's first row in config
        // order and doesn't change as days are claimed.
        const Value first = group.get(int64_t{1});
        shows.set(g, Value::table({{"need", L(need(first))},
                                   {"item_type", L(first.get("prize_item1").get(int64_t{1}).asInt(0))},
                                   {"item_num", L(first.get("prize_num1").get(int64_t{1}).asInt(0))}}));
        // byPos matches the group by position and serves the sort; the flags table is keyed by id,
        // so it stays valid whatever order the rows end up in.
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
      mix.set("rechargeNum", L(rec.get(int64_t{100}).asInt(0)));
      break;
    }
    case C::TAB_POOL: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL;
      const int64_t remain = key(T, 1) - key(T, 2);
      Value mine = Value::array(), everyone = Value::array();
      for (const Value& r : myXYJCRecords_) mine.push(core::table::deepCopy(r));
      for (const Value& r : allXYJCRecords_) everyone.push(core::table::deepCopy(r));
      mix.set("remain", L(remain));
      mix.set("lucky", L(key(T, 3)));
      mix.set("rechargeNum", L(key(T, 100)));
      mix.set("needNum", L(need(rows.get(int64_t{1}))));
      mix.set("myXYJCRecords", mine);
      mix.set("allXYJCRecords", everyone);
      view.push(Value::table({{"title", Value("幸运奖池  剩余" + std::to_string(std::max<int64_t>(remain, 0)) + "次")},
                              {"items", Value("幸运值 " + std::to_string(key(T, 3)) + "/" + std::to_string(need(rows.get(int64_t{1}))))},
                              {"progress", Value("")},
                              {"state", L(remain > 0 ? 0 : 2)},
                              {"index", L(1)},
                              {"label", Value("抽 奖")}}));
      // Walks from the back because new records are appended there, which puts the latest draw on
      // top.
      for (auto it = myXYJCRecords_.rbegin(); it != myXYJCRecords_.rend(); ++it) {
        // A draw result holds only a slot number, so its prize has to be looked up: row 2 for an
        // inner draw, row 1 otherwise.
        const Value ring = rows.get((*it).get("is_inner").asInt(0) != 0 ? int64_t{2} : int64_t{1});
        const int64_t slot = (*it).get("result").asInt(0);
        view.push(Value::table({{"title", Value("我的记录：" + itemText(ring.get("prize_item").get(slot).asInt(0), ring.get("prize_num").get(slot).asInt(1)))},
                                {"state", L(2)}, {"label", Value("")}, {"kind", Value("mine")}}));
      }
      for (auto it = allXYJCRecords_.rbegin(); it != allXYJCRecords_.rend(); ++it) {
        const Value data = (*it).get("data");
        // The title carries font markup, so the player's name is escaped to keep characters in it
        // from being read as tags.
        view.push(Value::table({{"title", Value("<font color='#d6ba61'>" + core::UIUtil::escapeMarkup((*it).get("user_name").asString()) +
                                                "</font>获得" + itemText(data.get(int64_t{1}).asInt(0), data.get(int64_t{2}).asInt(1)))},
                                {"state", L(2)}, {"label", Value("")}, {"kind", Value("server")}}));
      }
      break;
    }
    case C::TAB_REBATE: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE;
      const Value r = single(rows);
      const Value rec = MainPlayData::instance().getModuleData(T);
      mix.set("configData", r);
      mix.set("curIdx", L(rec.get(int64_t{1}).isNil() ? 1 : rec.get(int64_t{1}).asInt()));
      mix.set("lq_state", L(key(T, 2)));
      mix.set("rechargeNum", L(key(T, 10)));
      mix.set("need", L(need(r)));
      mix.set("refresh", L(r.get("condition_value1").asInt(0)));
      mix.set("canGet", Value(key(T, 10) >= need(r)));
      mix.set("lang", L(241));
      if (r.isTable()) line("珍品回馈", r, key(T, 2) != 0 ? 1 : key(T, 10) >= need(r) ? 0 : 2, 1, ActRewardListPage::progressText(key(T, 10), need(r)));
      break;
    }
    case C::TAB_EGGS: {
      // The eggs (keys 21-28 the prize each gave, 31-38 their states), the luck (key 100) and
      // the tasks of XYZDData row 1 (keys 1-10 progress, 11-20 tiers claimed).
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG;
      const Value r = single(rows);
      Value idxs = Value::array(), states = Value::array();
      for (int64_t i = 1; i <= 8; ++i) {
        idxs.push(L(key(T, 20 + i)));
        states.push(L(key(T, 30 + i)));
      }
      const Value cfg = ConfigManager::getConfig("XYZDData", Value(int64_t{1}));
      const Value tiers = cfg.get("task_cfg"), descs = cfg.get("task_desc");
      Value tasks = Value::array(), flags = Value::array();
      for (int64_t i = 1; i <= 10 && tiers.get(i).isTable(); ++i) {
        const Value list = tiers.get(i);
        const int64_t maxStep = count(list), curPro = key(T, 10 + i), num = key(T, i);
        if (maxStep == 0) continue;
        // Shows the tier after the last one claimed and stays on the final tier once all are
        // claimed: with 3 tiers, 1 claimed shows tier 2 and 3 claimed still shows tier 3.
        const int64_t curStep = std::min(curPro + 1, maxStep);
        const Value task = list.get(curStep);
        // State 1 means the shown tier can be claimed and 2 that progress is short; 3 replaces 1
        // when no tier is left to claim.
        int64_t state = num >= task.get("req").asInt(0) ? 1 : 2;
        if (state == 1 && curPro >= maxStep) state = 3;
        tasks.push(Value::table({{"module_type_id", L(i)}, {"task", task}, {"descInfo", descs.get(i)}, {"num", L(num)},
                                 {"curStep", L(curStep)}, {"curPro", L(curPro)}, {"maxStep", L(maxStep)}, {"state", L(state)}}));
        flags.push(L(state));
      }
      ActManagerController::to_sort_data(tasks, &flags);
      mix.set("configData", r);
      mix.set("eachCost", L(need(r)));
      mix.set("lucky", L(key(T, 100)));
      mix.set("itemIdxs", idxs);
      mix.set("eggStates", states);
      mix.set("taskDatas", tasks);
      break;
    }
    case C::TAB_BOSS: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THREE_BOSS;
      const Value r = single(rows);
      // The fallbacks of 30 and 5 must match those in rule, or the badge and the page would
      // disagree about whether the boss can be afforded.
      const int64_t cap = r.get("condition_value").get(int64_t{1}).isNil() ? 30 : need(r);
      const int64_t cost = r.get("condition_value1").isNil() ? 5 : r.get("condition_value1").asInt();
      const auto [sum, cur] = welfareScore(cap, key(T, 2), key(T, 3), key(T, 1));
      mix.set("configData", r);
      mix.set("usedNum", L(key(T, 1)));
      mix.set("maxNum", L(cap));
      mix.set("costNum", L(cost));
      mix.set("sumScore", L(sum));
      mix.set("curScore", L(cur));
      mix.set("lang", L(243));
      mix.set("bossId", L(C::WELFARE_BOSS));
      break;
    }
    case C::TAB_PACKS: {
      Value shown = Value::array(), bought = Value::array(), max = Value::array();
      for (int64_t i = 1; i <= 4; ++i) {
        const int64_t b = key(MT::MODULE_TYPE_MERGE_THREE_REBATE_GIFT, i);
        // Rows are laid out by day, then pack, then purchase: 4 packs of 6 rows make 24 a day. On
        // day 2, pack 3 bought once gives 24 + 12 + 2 = 38. The min keeps a sold-out pack on its
        // sixth row instead of running into the next pack's.
        const Value row = m >= 1 ? rows.get(24 * (m - 1) + 6 * (i - 1) + std::min<int64_t>(b + 1, 6)) : Value();
        bought.push(L(b));
        max.push(L(6));
        if (!row.isTable()) continue;
        shown.push(row);
        Value r = ActRewardListPage::row("折扣礼包" + std::to_string(i), row, b >= 6 ? 1 : 0, i,
                                         std::to_string(row.get("condition_value1").asInt(0)) + "元宝");
        r.set("label", Value("购 买"));
        r.set("event", L(AC::HFHD_ACT_TYPE_MOUDEL_TYPE));
        view.push(r);
      }
      mix.set("configData", shown);
      mix.set("buyIndexTab", bought);
      mix.set("maxTab", max);
      break;
    }
    case C::TAB_CONSUME: {
      const Value rec = SystemData::instance().getSystemInfo(ST::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME);
      const Value ints = rec.get("IntValues"), strs = rec.get("StrValues");
      Value rank = Value::table();
      for (int64_t r = 1; r <= 20; ++r) {
        // One table serves two lookups: keys 1 to 20 give the id at that rank, and that id as a
        // key gives the amount spent. An empty rank is skipped, so rank can have gaps.
        const int64_t id = ints.get(r).asInt(0);
        if (id == 0) continue;
        rank.set(r, Value::table({{"order", L(r)}, {"id", L(id)},
                                  {"num", ints.get(id).isNil() ? Value("") : L(ints.get(id).asInt())},
                                  {"name", Value(strs.get(id).asString())}}));
        view.push(Value::table({{"title", Value("第" + std::to_string(r) + "名 " + core::UIUtil::escapeMarkup(strs.get(id).asString()))},
                                {"items", Value("消费 " + std::to_string(ints.get(id).asInt(0)))},
                                {"state", L(2)}, {"label", Value("")}}));
      }
      mix.set("rechargeValue", L(all(7)));
      mix.set("rankData", rank);
      break;
    }
    case C::TAB_HUNT_GIFT: {
      Value flags = Value::array();
      // Built in config order, before the sort, so position i still matches the claimed bit. After
      // it, the lines use module_type_id as their index because a row's position may have changed.
      for (int64_t i = 1; i <= count(rows); ++i) flags.push(L(bitAt(day(5), i) ? 1 : 0));
      ActManagerController::to_sort_data(rows, &flags);
      mix.set("configData", rows);
      mix.set("moudleData", flags);
      mix.set("xb_times", L(day(3)));
      for (int64_t i = 1; i <= count(rows); ++i) {
        const Value row = rows.get(i);
        line("寻宝" + std::to_string(need(row)) + "次", row, row.get("is_have_get").asInt(0) == 1 ? 1 : day(3) >= need(row) ? 0 : 2,
             row.get("module_type_id").asInt(), ActRewardListPage::progressText(day(3), need(row)));
      }
      break;
    }
    case C::TAB_HUNT:
      mix.set("bgPath", Value("ui/thirdMeg/hfxbBg.jpg"));
      for (int64_t i = 1; i <= count(rows); ++i) line(rows.get(i).get("condition_show").asString(), rows.get(i), 2, i);
      break;
    case C::TAB_MERGE_BOSS: {
      Value ids = Value::table();
      for (int64_t d = 1; d <= 7; ++d) ids.set(d, L(C::MERGE_SERVER_BOSS_ID(d)));
      mix.set("bossIdTab", ids);
      // Without a known state the field is left out, so the page can tell that case from states 1
      // to 4.
      if (auto s = bossState()) mix.set("kill_state", L(*s));
      break;
    }
    default:
      for (int64_t i = 1; i <= count(rows); ++i) line(rows.get(i).get("condition_show").asString(), rows.get(i), 2, i);
      break;
  }
  // Set for every tab; those that push no lines, such as the groups and the eggs, get an empty
  // array.
  mix.set("rowsView", view);
  return mix;
}

}  // namespace game
