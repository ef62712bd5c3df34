/*
 * Turns the activity configuration and the player's module data into two things: the badge of a
 * tab and the table of fields its page shows. rowsOf finds a tab's reward rows through a stage
 * record kept until reset; the rule functions and buildMix then compare those rows with progress
 * counters and claim bits. Badges take two paths: judge_is_can_get_client stores storedRule's
 * answer for check_red_dot to read later, while check_thrid_week_red_dot works out computedRule
 * afresh on each call. Tabs 3 to 7 read a copy of the second merge event's record, so
 * updateMoudleData has to run before they are judged or built.
 */
#include "qvgame/ThirdWeekAct/model/ThirdWeekActModel.h"

#include <algorithm>
#include <utility>

#include "config/ActivityHallData.h"
#include "config/ItemData.h"
#include "config/LuckyRechargeStages.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/view/ActRewardListPage.h"
#include "qvgame/ThirdWeekAct/constData/ThirdWeekActConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "core/utils/TableUtil.h"

namespace game {

using core::Value;
namespace C = ThirdWeekActConst;
namespace MT = GameConsts::MODULE_TYPE;

namespace {
constexpr int kType = C::THIRD_WEEK_ACT_TYPE;
Value L(int64_t v) { return Value(v); }
// Fetches the record anew on each call, and an absent key reads as 0, which the rules below take
// as no progress and nothing claimed.
int64_t key(int64_t type, int64_t k) { return MainPlayData::instance().getModuleData(type).get(k).asInt(0); }
// The target is the first element of condition_value. A row without one has target 0, which a
// counter of 0 already meets.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
int64_t mergeDay() { return GameData::instance().getServerMergetDay(); }
// Bits outside 0 to 62 read as not set, which keeps the shift defined and leaves out the sign bit.
// With word 5, bits 0 and 2 are set and bit 1 is not.
bool bitAt(int64_t word, int64_t bit) { return bit >= 0 && bit <= 62 && ((word >> bit) & 1) != 0; }
// A nil or scalar value counts as 0 entries, so the loops over rows simply do not run when
// configuration is absent.
int64_t count(const Value& v) { return v.isTable() ? static_cast<int64_t>(v.size()) : 0; }
// A settings table's row for the merge count: the nearest count below that has one, else row 2.
Value settingsRow(const char* table) {
  if (Value row = core::TableUtil::rowAtOrBelow(ConfigManager::getConfig(table), GameData::instance().getServerMergetCnt()); row.isTable()) return row;
  const Value row = ConfigManager::getConfig(table).get(int64_t{2});
  // The empty table lets callers read fields with their defaults: a cost of 0 then turns the
  // wheel's badge off and makes richManRemain return 0.
  return row.isTable() ? row : Value::table();
}
// A deep copy, so what is kept in the model or handed to a page is a snapshot apart from the live
// record. A record that is not a table becomes an empty one.
Value values(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? core::table::deepCopy(v) : Value::table();
}

// A claim list: its record, value key, claim key and whether row i is bit i-1 (or bit i).
struct ClaimList {
  int tab;
  int64_t record;  // 0: the copy of the second merge event's record
  int64_t valueKey, claimKey;
  bool fromZero;
  // When set, each row is measured against its own counter, chosen by the row's id, instead of one
  // counter for the whole list.
  bool liveness;
  const char* link;
  const char* text;
};
// Tabs 8, 9 and 11 count their claim bits from 1 and the other lists from 0. The liveness lists
// leave link and text empty because buildMix gives them links by row.
const ClaimList kLists[] = {
    {4, 0, 3, 2, true, false, "@use,3,1002,0", "前往充值"},
    {6, 0, 7, 6, true, false, "@use,3,1701,1", "前往寻宝"},
    {7, 0, 9, 8, true, false, "@use,3,1800,1", "前往刷新"},
    {8, MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 2, 1, false, true, "", ""},
    {9, MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 3, 5, false, false, "@use,3,1002,0", "前往充值"},
    {11, MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 6, 7, false, false, "@use,3,10700,0", "前往寻宝"},
    {21, MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, 4, 5, true, false, "@use,3,10700,0", "前往寻宝"},
    {22, MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK, 1, 2, true, true, "", ""},
    {25, MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK, 5, 6, true, false, "@use,3,10700,0", "前往寻宝"},
    {26, MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 1000, 1001, true, false, "@use,3,1701,0", "前往寻宝"},
    {27, MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK, 1, 2, true, true, "", ""},
    {30, MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK, 5, 6, true, false, "@use,3,10700,0", "前往寻宝"},
};
// Null for a tab that is not a claim list. The rules dereference the result unchecked for tabs 4,
// 6, 7, 8, 9 and 11, so those entries must stay in kLists.
const ClaimList* claimList(int tab) {
  for (const ClaimList& l : kLists)
    if (l.tab == tab) return &l;
  return nullptr;
}

// The discount lines and value packs: record, keys and first merge day.
struct DayShop {
  int tab;
  int64_t record;  // 0: the second merge event's copy
  // key1 and key2 hold the progress of the tab's two groups. firstDay must equal the tab's
  // mergeStart in the tab list, since the day's block of rows is counted from it.
  int64_t key1, key2, firstDay;
};
const DayShop kLines[] = {{5, 0, 4, 5, 8}, {20, MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, 2, 3, 22}};
const DayShop kPacks[] = {{10, MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, 101, 102, 15},
                          {24, MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK, 3, 4, 29},
                          {29, MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK, 3, 4, 22}};
template <size_t N>
const DayShop* shopOf(const DayShop (&list)[N], int tab) {
  for (const DayShop& s : list)
    if (s.tab == tab) return &s;
  return nullptr;
}

// The puzzles: record, pieces-left key, first piece key, last-lit key.
struct Puzzle {
  int tab;
  // Seven consecutive keys from firstPiece hold the pieces, for example 101 to 107 for tab 23.
  int64_t record, remainKey, firstPiece, lastKey;
};
const Puzzle kPuzzles[] = {{23, MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK, 100, 101, 110},
                           {28, MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK, 21, 11, 20}};
const Puzzle* puzzleOf(int tab) {
  for (const Puzzle& p : kPuzzles)
    if (p.tab == tab) return &p;
  return nullptr;
}

// The 60 claim entries of the continuous-recharge gifts and the 30 of the luxury ones.
Value lchlEntries() {
  Value out = Value::array();
  // Key 6 supplies entries 1 to 30 and key 7 entries 31 to 60, both from bit 0. Entry 31 is
  // therefore bit 0 of key 7.
  for (int k : {6, 7})
    for (int64_t b = 0; b < 30; ++b) out.push(L(bitAt(key(MT::MODULE_TYPE_START_SERVER, k), b) ? 1 : 0));
  return out;
}
Value hhlcEntries() {
  Value out = Value::array();
  // Here entry i is bit i, not bit i - 1 as in lchlEntries; bit 0 is not read.
  for (int64_t i = 1; i <= 30; ++i) out.push(L(bitAt(key(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 2), i) ? 1 : 0));
  return out;
}
}  // namespace

namespace {
// The lucky continuous recharge's stage (by the server's merge count and day) and the
// stage of its score track (key 101 of the record, else the same stage).
std::pair<int64_t, int64_t> xylcStages(const Value& rec) {
  GameData& g = GameData::instance();
  const int64_t stage = ConfigManager::luckyRechargeStage(ConfigManager::getConfig("XYLCData").get("stateInfo"), g.getServerMergetCnt(),
                                                          g.getServerStartDay(), g.getServerMergetDay());
  const int64_t kept = rec.get(int64_t{101}).asInt(0);
  // The two stages can differ: with key 101 at 2 and a current stage of 3 the result is {3, 2}, so
  // the charge tiers come from stage 3 while the score track stays on stage 2.
  return {stage, kept > 0 ? kept : stage};
}
}  // namespace

void ThirdWeekActModel::writeLuckyRecharge(Value& mix) {
  // The lucky continuous recharge: the score track and charge tiers of its table (each
  // reward in the player's profession's variant), the level, claimed level, points,
  // claimed rewards (key 4, bit i - 1 for reward i) and today's recharge.
  const Value rec = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
  const Value cfg = ConfigManager::getConfig("XYLCData");
  const auto [stage, scoreStage] = xylcStages(rec);
  // Copied deeply because the loop below writes item fields into the rows, which otherwise belong
  // to the configuration table.
  const Value scores = core::table::deepCopy(ConfigManager::luckyRechargeOfStage(cfg, "scoreInfo", scoreStage));
  const int64_t job = MainPlayData::instance().job, claimed = rec.get(int64_t{4}).asInt(0);
  Value track = Value::array(), got = Value::array();
  for (int64_t i = 1; i <= count(scores); ++i) {
    Value r = scores.get(i);
    // A row with no variant for the player's profession keeps the item it was configured with.
    if (const Value v = r.get(job); v.isTable()) {
      r.set("item_type", v.get("item_type"));
      r.set("item_num", v.get("item_num"));
    }
    track.push(r);
    got.push(L(bitAt(claimed, i - 1) ? 1 : 0));
  }
  mix.set("scoreInfo", track);
  mix.set("chargeCfg", ConfigManager::luckyRechargeOfStage(cfg, "chargeCfg", stage));
  mix.set("scoreState", L(scoreStage));
  // Takes the score of the last row as the maximum, so the score rows must be listed in ascending
  // order.
  mix.set("maxScore", L(count(track) > 0 ? track.get(count(track)).get("score").asInt() : 0));
  // Levels start at 1: an absent or zero level is raised to 1, so the tier lookup has a valid
  // first position.
  mix.set("curLv", L(std::max<int64_t>(1, rec.get(int64_t{1}).asInt(1))));
  mix.set("getLv", L(rec.get(int64_t{2}).asInt(0)));
  mix.set("curScore", L(rec.get(int64_t{3}).asInt(0)));
  mix.set("getTab", got);
  mix.set("chargeNum", L(key(MT::MODULE_TYPE_DEPOSIT, 4)));
}

bool ThirdWeekActModel::xylcRed() {
  const Value rec = MainPlayData::instance().getModuleData(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
  const Value cfg = ConfigManager::getConfig("XYLCData");
  const auto [stage, scoreStage] = xylcStages(rec);
  const Value scores = ConfigManager::luckyRechargeOfStage(cfg, "scoreInfo", scoreStage),
              tiers = ConfigManager::luckyRechargeOfStage(cfg, "chargeCfg", stage);
  const int64_t score = rec.get(int64_t{3}).asInt(0), taken = rec.get(int64_t{4}).asInt(0);
  // One reached reward whose bit is still clear is enough. With 50 points, rewards at 20 and 40
  // and only bit 0 set, the second reward lights the badge.
  for (int64_t i = 1; i <= count(scores); ++i)
    if (score >= scores.get(i).get("score").asInt(0) && !bitAt(taken, i - 1)) return true;
  const int64_t level = std::max<int64_t>(1, rec.get(int64_t{1}).asInt(1));
  const Value tier = tiers.get(level);
  // The tier counts as taken once the claimed level has caught up with the current level. At level
  // 3 with a charge of 100 and 120 recharged today, claimed level 2 gives true and 3 gives false.
  // A level without a tier gives false.
  return tier.isTable() && key(MT::MODULE_TYPE_DEPOSIT, 4) >= tier.get("charge").asInt(0) && rec.get(int64_t{2}).asInt(0) < level;
}

bool ThirdWeekActModel::windowOpen(int tab) {
  ActManagerController* mgr = ActManagerController::instance();
  // Without a manager the tab counts as closed.
  return mgr && mgr->getActOpenTime(kType, tab).first;
}

Value ThirdWeekActModel::rowsOf(int tab) {
  // Loaded on first use and then kept until reset. A load that yields no table is not held, so the
  // next call tries again.
  if (!actConfigData_.isTable()) actConfigData_ = ActManagerController::stageRecord(kType).first;
  if (!actConfigData_.isTable()) return Value::array();
  ActManagerController* mgr = ActManagerController::instance();
  const int slot = mgr ? mgr->getRealIndexInConfig(kType, tab) : tab;
  const int64_t module = ActManagerController::slotField(actConfigData_, "module_type", slot);
  // The rows are copied because buildMix sorts them in place. A slot without a module type yields
  // an empty array, so callers can loop without a check.
  Value rows = module > 0 ? core::table::deepCopy(ConfigManager::getActConfig(module)) : Value();
  return rows.isTable() ? rows : Value::array();
}

// Later changes to the live record do not reach tabs 3 to 7 until this is called again.
void ThirdWeekActModel::updateMoudleData() { secondMoudleData_ = values(MT::MODULE_TYPE_SECOND_MERGE_EVENT); }

// Forgets the stage record, the event copy and the stored badges together. Badges then read as off
// until the tabs are judged again.
void ThirdWeekActModel::reset() {
  actConfigData_ = Value();
  secondMoudleData_ = Value::table();
  ThirdWeekActTab_.clear();
}

std::pair<int64_t, int64_t> ThirdWeekActModel::discountRows(int64_t d, int64_t b1, int64_t b2) {
  // Moves to the row after the last one bought and stays on row 6 once all six are bought; a
  // negative count is treated as 0.
  auto step = [](int64_t b) { return b < 6 ? std::max<int64_t>(b, 0) + 1 : 6; };
  // Each day has 12 rows, six for the first line and six for the second. With d = 1, b1 = 2 and b2
  // = 6 the rows are 12 + 3 = 15 and 12 + 6 + 6 = 24.
  return {12 * d + step(b1), 12 * d + 6 + step(b2)};
}

int64_t ThirdWeekActModel::richManRemain(int64_t recharged, int64_t perThrow, int64_t used) {
  // Guards the division when the settings give no price per throw.
  if (perThrow <= 0) return 0;
  // Only whole multiples earn a throw: 1000 recharged at 300 each with 1 used leaves 3 - 1 = 2.
  // More used than earned gives 0, not a negative count.
  return std::max<int64_t>(0, recharged / perThrow - used);
}

// 3 means taken, 2 ready to claim and 1 not reached. The taken flag is tested first so that a
// claimed reward does not show as ready again; the badge looks for state 2.
int64_t ThirdWeekActModel::multiDailyState(int64_t key8, int64_t key4) { return key8 == 1 ? 3 : key4 == 1 ? 2 : 1; }
int64_t ThirdWeekActModel::multiSevenState(int64_t key9, int64_t key3) { return key9 == 1 ? 3 : key3 >= 7 ? 2 : 1; }

namespace {
// The value and claim state of each row of a claim list, by position.
struct ListState {
  // states goes by row position, for sorting and the badge, while getStateTab goes by row id and
  // so stays right after the rows are reordered.
  Value valueTab = Value::table(), getStateTab = Value::table(), states = Value::array();
};
ListState listState(const ClaimList& l, const Value& rows, const Value& second) {
  ListState s;
  auto rec = [&](int64_t k) { return l.record == 0 ? second.get(k).asInt(0) : key(l.record, k); };
  if (l.liveness) {
    // The three counters are keyed by the row ids 1 to 3: the list's own counter, the liveness
    // value, and whether anything was recharged today. The last is a 0 or 1 flag, not an amount,
    // so its target has to be 1.
    s.valueTab.set(1, L(rec(l.valueKey)));
    s.valueTab.set(2, L(key(MT::MODULE_TYPE_LIVENESS, 100)));
    s.valueTab.set(3, L(key(MT::MODULE_TYPE_DEPOSIT, 4) > 0 ? 1 : 0));
  } else {
    s.valueTab.set(1, L(rec(l.valueKey)));
  }
  const int64_t bits = rec(l.claimKey);
  for (int64_t i = 1; i <= count(rows); ++i) {
    // With a claim word of 4, only bit 2 is set: that marks row 3 when counting from zero and row
    // 2 otherwise.
    const int64_t got = bitAt(bits, l.fromZero ? i - 1 : i) ? 1 : 0;
    s.states.push(L(got));
    s.getStateTab.set(rows.get(i).get("module_type_id").asInt(), L(got));
  }
  return s;
}
int64_t rowValue(const ClaimList& l, const ListState& s, const Value& row) {
  return l.liveness ? s.valueTab.get(row.get("module_type_id").asInt()).asInt(0) : s.valueTab.get(int64_t{1}).asInt(0);
}
bool listRed(const ClaimList& l, const Value& rows, const Value& second) {
  const ListState s = listState(l, rows, second);
  for (int64_t i = 1; i <= count(rows); ++i) {
    const Value row = rows.get(i);
    const int64_t v = rowValue(l, s, row);
    // The extra test for liveness lists keeps a row with target 0, or with an id that has no
    // counter, from lighting the badge at value 0.
    if (s.states.get(i).asInt() == 0 && v >= need(row) && (!l.liveness || v != 0)) return true;
  }
  return false;
}
}  // namespace

// An empty result means the tab has no stored rule, which is different from false: the caller then
// leaves the stored flag as it was.
std::optional<bool> ThirdWeekActModel::storedRule(int tab, const Value& rows, bool xylcOpen) {
  const Value& second = secondMoudleData_;
  if (tab == 4 || tab == 6 || tab == 7) {
    // These take a row's claim bit by its id.
    const ClaimList& l = *claimList(tab);
    const int64_t value = second.get(l.valueKey).asInt(0), bits = second.get(l.claimKey).asInt(0);
    for (int64_t i = 1; i <= count(rows); ++i) {
      const Value row = rows.get(i);
      // Row id 3 is looked up at bit 2, wherever the row stands in the list.
      if (!bitAt(bits, row.get("module_type_id").asInt() - 1) && value >= need(row)) return true;
    }
    return false;
  }
  // Tabs 8, 9 and 11 are left to computedRule and fall through to the empty result here, as does
  // tab 10 below.
  if (const ClaimList* l = claimList(tab); l && tab != 8 && tab != 9 && tab != 11) return listRed(*l, rows, second);
  // The gift needs no progress, so the badge is on until the record says 1; an absent record also
  // counts as not taken.
  if (tab == 3) return second.get(int64_t{1}).asInt(0) != 1;
  if (tab == 18) return key(MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, 1) != 1;
  if (tab == 5 || tab == 20) return false;
  // A value of 3 means a group's three paid packs are bought and its free fourth one is waiting.
  // At 4 the group is finished and the badge goes off.
  if (const DayShop* p = shopOf(kPacks, tab); p && tab != 10)
    return key(p->record, p->key1) == 3 || key(p->record, p->key2) == 3;
  if (tab == 12) {
    const int64_t cost = settingsRow("MJLPData").get("getOneCost").asInt(0);
    // Without the cost check, missing settings would give a cost of 0 and light the badge for a
    // player who holds nothing.
    return cost > 0 && key(MT::MODULE_TYPE_SECOND_MERGE_MJ, 100) >= cost;
  }
  // The lucky continuous recharge: off while it does not run; else on while a score reward is
  // reached and not taken, or today's recharge reaches the current tier and it is not taken.
  if (tab == 17) return xylcOpen && xylcRed();
  if (tab == 19) return key(MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, 21) > 0;
  if (const Puzzle* p = puzzleOf(tab)) return key(p->record, p->remainKey) > 0;
  return std::nullopt;
}

// Rules that read the live records when asked and store nothing. A tab without a rule here ends up
// as no badge in check_thrid_week_red_dot.
std::optional<bool> ThirdWeekActModel::computedRule(int tab, const Value& rows) {
  switch (tab) {
    case 1: {
      // Entries are looked up by row id, not position, as buildMix does for the same tab.
      const Value e = lchlEntries();
      for (int64_t i = 1; i <= count(rows); ++i)
        if (e.get(rows.get(i).get("module_type_id").asInt()).asInt(0) != 1 &&
            key(MT::MODULE_TYPE_DEPOSIT, 98) >= need(rows.get(i)))
          return true;
      return false;
    }
    case 2: {
      const Value e = hhlcEntries();
      for (int64_t i = 1; i <= count(rows); ++i)
        if (need(rows.get(i)) <= key(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 1) &&
            e.get(rows.get(i).get("module_type_id").asInt()).asInt(0) != 1)
          return true;
      return false;
    }
    case 8: case 9: case 11: return listRed(*claimList(tab), rows, secondMoudleData_);
    case 10: {
      const DayShop& p = *shopOf(kPacks, tab);
      return key(p.record, p.key1) == 3 || key(p.record, p.key2) == 3;
    }
    case 13: {
      const Value base = settingsRow("TTFWData");
      // Uses the same formula as the page's remain field, so the badge and the number of throws
      // shown agree.
      return richManRemain(key(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN, 4), base.get("once_req_rmb").asInt(0),
                           key(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN, 5)) > 0;
    }
    case 16: {
      const int64_t T = MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT;
      return multiDailyState(key(T, 8), key(T, 4)) == 2 || multiSevenState(key(T, 9), key(T, 3)) == 2;
    }
    default: return std::nullopt;
  }
}

void ThirdWeekActModel::judge_is_can_get_client(int tab, bool xylcOpen) {
  // Tab 17 follows its own open flag, passed in as xylcOpen, and not the merge-day window. For the
  // others a closed window stores false, clearing an earlier badge.
  if (tab != 17 && !windowOpen(tab)) {
    ThirdWeekActTab_[tab] = false;
    return;
  }
  if (auto on = storedRule(tab, rowsOf(tab), xylcOpen)) ThirdWeekActTab_[tab] = *on;
}

bool ThirdWeekActModel::check_red_dot(int tab) const {
  // The window is tested again on reading, because a flag stored while the tab was open may
  // outlast the window. A tab not yet judged reads as off.
  if (tab != 17 && !windowOpen(tab)) return false;
  auto it = ThirdWeekActTab_.find(tab);
  return it != ThirdWeekActTab_.end() && it->second;
}

bool ThirdWeekActModel::check_thrid_week_red_dot(int tab) {
  // Tabs 1 and 2 are answered on any day; from tab 3 on, the merge day must be 15 to 21 and the
  // tab's own window open.
  if (tab >= 3) {
    const int64_t d = mergeDay();
    if (d < 15 || d > 21 || !windowOpen(tab)) return false;
  }
  return computedRule(tab, rowsOf(tab)).value_or(false);
}

Value ThirdWeekActModel::buildMix(int tab) {
  Value rows = rowsOf(tab);
  Value mix = Value::table(), view = Value::array();
  mix.set("configData", rows);
  mix.set("moudleData", Value::table());
  const int64_t claimId = C::claimIdOf(tab);
  const int64_t d = mergeDay();
  // Adds one display row carrying the tab's claim id. The states used below are 0 for ready to
  // claim or buy, 1 for done and 2 for not yet available.
  auto line = [&](const std::string& title, const Value& row, int64_t state, int64_t index, const std::string& progress,
                  const std::string& label = "") {
    Value r = ActRewardListPage::row(title, row, state, index, progress);
    r.set("event", L(claimId));
    if (!label.empty()) r.set("label", Value(label));
    view.push(r);
  };
  if (const ClaimList* l = claimList(tab)) {
    const ListState s = listState(*l, rows, secondMoudleData_);
    // After sorting, a row's position no longer matches s.states, so the loop below finds each
    // claim by row id. configData is set again to hold the sorted rows.
    ActManagerController::to_sort_data(rows, &s.states);
    mix.set("configData", rows);
    mix.set("valueTab", s.valueTab);
    mix.set("getStateTab", s.getStateTab);
    mix.set("showNum", Value(""));
    mix.set("notEnoughText", l->liveness ? Value::array() : Value::array({Value(l->text)}));
    // A row below its target leads where it is reached: one link for the list, or by row for the liveness gifts.
    if (l->liveness)
      mix.set("notEnoughLinks", Value::table({{1, Value("@use,3,2200,1")}, {2, Value("@use,3,2100,1")}, {3, Value("@use,3,1002,2")}}));
    else
      mix.set("notEnoughLink", Value(l->link));
    mix.set("enoughText", Value("领取奖励"));
    mix.set("enoughEvent", L(claimId));
    for (int64_t i = 1; i <= count(rows); ++i) {
      const Value row = rows.get(i);
      const int64_t id = row.get("module_type_id").asInt(), v = rowValue(*l, s, row);
      const bool got = s.getStateTab.get(id).asInt(0) == 1;
      // Uses the same reached test as listRed, including the nonzero condition for liveness rows,
      // so a row offers its claim under the conditions that light the badge.
      line(row.get("condition_show").asString(), row, got ? 1 : v >= need(row) && (!l->liveness || v != 0) ? 0 : 2, id,
           ActRewardListPage::progressText(v, need(row)));
    }
  } else if (tab == 3 || tab == 18) {
    const int64_t got = tab == 3 ? secondMoudleData_.get(int64_t{1}).asInt(0) : key(MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, 1);
    mix.set("moudleData", tab == 3 ? secondMoudleData_ : values(MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK));
    mix.set("lqState", L(got));
    mix.set("enoughEvent", L(claimId));
    // The free gift is row 1 alone; if the configuration lacks it the page gets no row.
    if (rows.get(int64_t{1}).isTable()) line("今日礼包", rows.get(int64_t{1}), got == 1 ? 1 : 0, 1, "", "免费领取");
  } else if (const DayShop* s = shopOf(kLines, tab)) {
    auto rec = [&](int64_t k) { return s->record == 0 ? secondMoudleData_.get(k).asInt(0) : key(s->record, k); };
    const int64_t b1 = rec(s->key1), b2 = rec(s->key2);
    const auto [r1, r2] = discountRows(d - s->firstDay, b1, b2);
    Value shown = Value::array();
    const int64_t bought[] = {b1, b2};
    const int64_t at[] = {r1, r2};
    for (int k = 0; k < 2; ++k) {
      // Before the first day the offset is negative and would point outside the table, so nothing
      // is shown. On day 9, tab 5 has offset 1 and picks from rows 13 to 18 and 19 to 24.
      const Value row = d >= s->firstDay ? rows.get(at[k]) : Value();
      if (!row.isTable()) continue;
      shown.push(row);
      const int64_t price = row.get("condition_value1").asInt(0);
      // The title names the tier on offer: 2 bought shows 3/6, and all six bought stays at 6/6
      // with the row marked done. The index k + 1 identifies the line even when the other line has
      // no row.
      line("折扣礼包" + std::to_string(k + 1) + " 第" + std::to_string(std::min<int64_t>(bought[k] + 1, 6)) + "/6档", row,
           bought[k] >= 6 ? 1 : 0, k + 1, std::to_string(price) + "元宝", "购 买");
    }
    mix.set("configData", shown);
    mix.set("buyIndexTab", Value::array({L(b1), L(b2)}));
    mix.set("maxTab", Value::array({L(6), L(6)}));
    mix.set("enoughEvent", L(claimId));
  } else if (const DayShop* p = shopOf(kPacks, tab)) {
    const int64_t off = d - p->firstDay;
    Value packs = Value::array();
    // Eight rows a day: on day 16, tab 10 has offset 1 and takes rows 9 to 16. A day before the
    // first stops the loop at once.
    for (int64_t i = 8 * off + 1; off >= 0 && i <= 8 * off + 8; ++i)
      if (rows.get(i).isTable()) packs.push(rows.get(i));
    const int64_t g1 = key(p->record, p->key1), g2 = key(p->record, p->key2);
    mix.set("configData", packs);
    mix.set("moudleData", Value::table({{4, L(g1)}, {5, L(g2)}}));
    mix.set("enoughEvent", L(claimId));
    for (int64_t i = 1; i <= count(packs); ++i) {
      // Rows 1 to 4 follow the first counter and 5 to 8 the second, and packs open strictly in
      // order. With g2 = 1, row 6 is k = 2 and can be bought, row 5 is done and rows 7 and 8 wait.
      // The row index sent is the group, 1 or 2, not the pack.
      const int64_t done = i <= 4 ? g1 : g2, k = (i - 1) % 4 + 1;
      line(packs.get(i).get("condition_show").asString(), packs.get(i), k <= done ? 1 : k == done + 1 ? 0 : 2, i <= 4 ? 1 : 2,
           k == 4 ? "免费" : std::to_string(packs.get(i).get("condition_value1").asInt(0)) + "元宝", k == 4 ? "领 取" : "购 买");
    }
  } else if (tab == 1 || tab == 2) {
    const Value e = tab == 1 ? lchlEntries() : hhlcEntries();
    const int64_t have = tab == 1 ? key(MT::MODULE_TYPE_DEPOSIT, 98) : key(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, 1);
    // Taken before the sort, so the showcase stays the first configured row whatever has been
    // claimed.
    mix.set("showConfigData", rows.get(int64_t{1}).isTable() ? core::table::deepCopy(rows.get(int64_t{1})) : Value());
    Value byPos = Value::array();
    // The entries are indexed by row id; this puts them in row order, which the sort needs.
    for (int64_t i = 1; i <= count(rows); ++i) byPos.push(L(e.get(rows.get(i).get("module_type_id").asInt()).asInt(0)));
    ActManagerController::to_sort_data(rows, &byPos);
    mix.set("configData", rows);
    mix.set("moudleData", e);
    if (tab == 2) mix.set("haveValue", L(have));
    mix.set("enoughEvent", L(claimId));
    for (int64_t i = 1; i <= count(rows); ++i) {
      const Value row = rows.get(i);
      const int64_t id = row.get("module_type_id").asInt();
      line("累计充值" + std::to_string(need(row)) + "天", row, e.get(id).asInt(0) == 1 ? 1 : have >= need(row) ? 0 : 2, id,
           ActRewardListPage::progressText(have, need(row)));
    }
  } else if (tab == 13) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN;
    const Value base = settingsRow("TTFWData");
    const Value rec = MainPlayData::instance().getModuleData(T);
    mix.set("baseData", base);
    mix.set("curIdx", L(rec.get(int64_t{1}).asInt(0)));
    // Only an absent key defaults to 1; a recorded 0 is passed on as 0.
    mix.set("norId", L(rec.get(int64_t{2}).isNil() ? 1 : rec.get(int64_t{2}).asInt()));
    mix.set("bigId", L(rec.get(int64_t{3}).isNil() ? 1 : rec.get(int64_t{3}).asInt()));
    mix.set("remain", L(richManRemain(key(T, 4), base.get("once_req_rmb").asInt(0), key(T, 5))));
    mix.set("callEvent", L(claimId));
  } else if (tab == 14 || tab == 15) {
    mix.set("bgPath", Value(tab == 14 ? "ui/jpg/a_ttxb_bg_1.png" : "ui/jpg/a_ttxb_bg_2.png"));
  } else if (tab == 16) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT;
    const int64_t to = multiDailyState(key(T, 8), key(T, 4)), super = multiSevenState(key(T, 9), key(T, 3));
    mix.set("toState", L(to));
    mix.set("superState", L(super));
    mix.set("rechargeDay", L(key(T, 3)));
  } else if (tab == 12) {
    const Value base = settingsRow("MJLPData");
    const Value award = values(MT::MODULE_TYPE_SECOND_MERGE_MJ_TREASURE), mj = values(MT::MODULE_TYPE_SECOND_MERGE_MJ);
    Value state = Value::array();
    // Award i is bit i - 1 of key 100, for the wheel's 14 awards.
    for (int64_t i = 1; i <= 14; ++i) state.push(L(bitAt(award.get(int64_t{100}).asInt(0), i - 1) ? 1 : 0));
    mix.set("baseData", base);
    mix.set("awardData", award);
    mix.set("mjData", mj);
    mix.set("awardState", state);
    mix.set("mjNum", L(mj.get(int64_t{100}).asInt(0)));
    // The resets left are the configured maximum less those used, and never below 0.
    mix.set("remain", L(std::max<int64_t>(0, base.get("resetMax").asInt(0) - mj.get(int64_t{101}).asInt(0))));
    mix.set("callEvent", L(claimId));
  } else if (tab == 17) {
    writeLuckyRecharge(mix);
  } else if (tab == 19) {
    const int64_t T = MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK;
    Value tabs = Value::array();
    for (int64_t i = 1; i <= 7; ++i) tabs.push(L(key(T, 10 + i)));
    mix.set("moudleData", values(T));
    mix.set("todayCharge", L(key(MT::MODULE_TYPE_DEPOSIT, 4)));
    mix.set("now_index", L(key(T, 20)));
    // The same key lights the tab's badge in storedRule, so a badge means at least one draw is
    // left.
    mix.set("leftCjCnt", L(key(T, 21)));
    mix.set("getTabs", tabs);
  } else if (const Puzzle* p = puzzleOf(tab)) {
    const Value rec = values(p->record);
    Value pieces = Value::array();
    for (int64_t i = 0; i < 7; ++i) pieces.push(L(rec.get(p->firstPiece + i).asInt(0)));
    mix.set("moudleData", rec);
    mix.set("remain", L(rec.get(p->remainKey).asInt(0)));
    mix.set("icon2", Value("ui/festival/f_bar_3.png"));
    // Left out when no piece has been recorded as lit, so the page can tell that apart from a
    // recorded index.
    if (!rec.get(p->lastKey).isNil()) mix.set("select_idx", L(rec.get(p->lastKey).asInt()));
    mix.set("getTabs", pieces);
    mix.set("claimId", L(claimId));
  } else {
    for (int64_t i = 1; i <= count(rows); ++i)
      line(rows.get(i).get("condition_show").asString(), rows.get(i), 2, rows.get(i).get("module_type_id").asInt(), "");
  }
  // Set for every tab; it stays empty for the wheels, the board, the puzzles and other pages that
  // draw from their own fields.
  mix.set("rowsView", view);
  return mix;
}

}  // namespace game
