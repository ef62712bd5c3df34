/*
 * Runs the second-week event from the player's records. onModuleInfoChange is the main entry: it
 * updates the open flags of the three continuous-recharge tabs, refreshes pages and judges badges
 * again. judge_is_can_get_client writes red_, and check_red_dot, asked by the registered badge
 * checks, reads it. buildTab makes a page from config rows and records, and updateTheMoudelData
 * passes it to the activity engine. The open flags decide both tabShown and checkSecondWeekAct, so
 * they go through setFlag, which lets the HUD look again when one changes.
 */
#include "qvgame/SecondWeekAct/SecondWeekActController.h"

#include "qvgame/ThirdWeekAct/ThirdWeekActController.h"

#include "qvgame/SecondWeekAct/model/WeekPagesData.h"

#include "config/ActivityHallData.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "core/utils/Utility.h"
#include "core/uiutil/AwardFormats.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/OpenServerAct/model/OpenServerRules.h"
#include "qvgame/SecondWeekAct/constData/SecondWeekActConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/mvc/Globals.h"

namespace game {

CLIENT_REGISTER_MODULE(ModuleId::SecondWeekAct, {.dic = "SecondWeekAct", .ctrl = "SecondWeekActController"});
CLIENT_REGISTER_CONTROLLER("qvgame.SecondWeekAct.SecondWeekActController", SecondWeekActController);

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace C = SecondWeekActConst;
namespace R = OpenServerRules;
SecondWeekActController* self() { return SecondWeekActController::instance(); }
// The controller is tested first because the check looks it up by name at call time and may find
// none.
CLIENT_RED_DOT_CHECK("checkJXFKIsCanLQ", [] {
  return self() && TransportUtil::instance().is_open_sys(Value(int64_t{11300})) && self()->checkJXFKIsCanLQ();
});
// The number becomes part of the check's name: SECOND_WEEK_TAB(3) registers check_second_week_3,
// which asks check_red_dot(3). The uses below leave out tab 10 and the tabs above 13.
#define SECOND_WEEK_TAB(n)                                                                                    \
  CLIENT_RED_DOT_CHECK("check_second_week_" #n, [] {                                                         \
    return self() && TransportUtil::instance().is_open_sys(Value(int64_t{10500})) && self()->check_red_dot(n); \
  })
SECOND_WEEK_TAB(1);
SECOND_WEEK_TAB(2);
SECOND_WEEK_TAB(3);
SECOND_WEEK_TAB(4);
SECOND_WEEK_TAB(5);
SECOND_WEEK_TAB(6);
SECOND_WEEK_TAB(7);
SECOND_WEEK_TAB(8);
SECOND_WEEK_TAB(9);
SECOND_WEEK_TAB(11);
SECOND_WEEK_TAB(12);
SECOND_WEEK_TAB(13);

// A record that is no table reads as an empty one, so callers can take keys from it without a
// check.
Value moduleData(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? v : Value::table();
}
int64_t serverDay() { return GameData::instance().getServerStartDay(); }
int64_t mergeDay() { return GameData::instance().getServerMergetDay(); }
Value stageRecord() { return ActManagerController::stageRecord(C::SECOND_WEEK_ACT_TYPE).first; }
// The tab number is the slot in the stage's module_type list. The rows are deep-copied because
// buildTab sorts them, and the shared config must keep its order; a tab without a module gives an
// empty list.
Value rowsOfTab(int tab) {
  const int64_t type = stageRecord().get("module_type").get(int64_t{tab}).asInt();
  const Value rows = type > 0 ? ConfigManager::getActConfig(type) : Value();
  return rows.isTable() ? core::table::deepCopy(rows) : Value::array();
}
Value flagList(const std::vector<int>& flags) {
  Value out = Value::array();
  for (int f : flags) out.push(Value(int64_t{f}));
  return out;
}
}  // namespace

SecondWeekActController* SecondWeekActController::instance() {
  return Globals::instance().as<SecondWeekActController>("SecondWeekActController");
}

void SecondWeekActController::ctor(int) {}

void SecondWeekActController::init() {
  BaseController::init();
  auto& reg = ActManagerConsts::ACT_REGESTER_TAB()[C::SECOND_WEEK_ACT_TYPE];
  // The registration lives in a shared table outside this controller, so a repeated init would
  // otherwise append the tabs a second time.
  reg.tabs.clear();
  for (const auto& [title, page] : C::ACT_SECOND_WEEK_TYPE())
    reg.tabs.push_back(Value::table({{"tilte", title}, {"uiName", page}}));
  reg.family = "SecondWeekActController";
  reg.claimEvent = C::MOUDLE_TYPE_ID;
  reg.openCheck = ActManagerConsts::OPEN_CHECK;
}

// The flags are reset directly and not through setFlag, so clearing the state does not make the
// HUD check its menus.
void SecondWeekActController::dtor() {
  is_open_ = is_hhlc_open_ = is_xylc_open_ = jxhk_ = false;
  clicked1_ = clicked3_ = false;
  red_.clear();
}

void SecondWeekActController::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, &SecondWeekActController::onModuleInfoChange);
  addGlobalEventHandler(core::Event::IsOtherDayChange, &SecondWeekActController::onOtherDay);
}

// Calls the HUD only on a real change, since the records behind these flags can arrive often
// without altering them.
void SecondWeekActController::setFlag(bool& flag, bool value) {
  if (flag == value) return;
  flag = value;
  if (HudController* hud = HudController::instance()) hud->checkOpen();
}

// Open until bit 11 of key 7 is set, from server day 8 on, and not past merge day 7; merge day 0
// passes the last test too.
void SecondWeekActController::updateLCHLOpenState() {
  const Value ss = moduleData(MT::MODULE_TYPE_START_SERVER);
  setFlag(is_open_, !R::bitSet(ss.get(int64_t{7}).asInt(), 11) && serverDay() > 7 && mergeDay() <= 7);
}

// Bit 30 of key 2 is the last of the thirty claim flags that buildTab reads for tab 12, so the tab
// closes once that prize is taken. Otherwise it runs on merge days 1 to 7.
void SecondWeekActController::updateHHLCOpenState() {
  const Value rec = moduleData(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE);
  const int64_t md = mergeDay();
  setFlag(is_hhlc_open_, !R::bitSet(rec.get(int64_t{2}).asInt(), 30) && md >= 1 && md <= 7);
}

// Needs a positive key 0 in its record besides the same day limits as the first tab.
void SecondWeekActController::updateXYLCOpenState() {
  const Value rec = moduleData(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
  setFlag(is_xylc_open_, rec.get(int64_t{0}).asInt() > 0 && serverDay() > 7 && mergeDay() <= 7);
}

// A merge count above 2 closes the event whatever the flags say. Otherwise one open recharge tab
// keeps it alive outside server days 8 to 21.
bool SecondWeekActController::checkSecondWeekAct() const {
  if (GameData::instance().getServerMergetCnt() > 2) return false;
  // The two weeks themselves count, not only the continuous-recharge tabs.
  const int64_t d = serverDay();
  return is_open_ || is_hhlc_open_ || is_xylc_open_ || (d >= 8 && d <= 21);
}

// Merge days 8 to 35 use the merge record and other days the ordinary one. Readers go through this
// choice so that the window and its badge look at the same record.
int64_t SecondWeekActController::getViewModuleType() const {
  const int64_t md = mergeDay();
  return md >= 8 && md <= 35 ? MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK : MT::MODULE_TYPE_SURPRISE_FEEDBACK;
}

// Open while key 1 names a stage and key 3 is still 0.
bool SecondWeekActController::checkJXFKIsOpen() const {
  const Value rec = moduleData(getViewModuleType());
  return rec.get(int64_t{1}).asInt() != 0 && rec.get(int64_t{3}).asInt() == 0;
}

// Looks up the stage group first and then the row inside it; an unknown stage gives an empty
// value, which the caller tests with isTable.
Value SecondWeekActController::jxfkRow(int64_t stage, int64_t sub) {
  const Value group = ConfigManager::getConfig("JingxihuikuiData", Value(stage));
  return group.isTable() ? group.get(sub) : Value();
}

// Works out whether the surprise feedback can be claimed. Each early return leaves jxhk_ as it
// was, so an incomplete record or missing config row does not change the last answer.
void SecondWeekActController::updateJXFKIsCanLQ() {
  const int64_t type = getViewModuleType();
  const Value rec = moduleData(type);
  if (rec.get(int64_t{1}).isNil() || rec.get(int64_t{2}).isNil()) return;
  // The merge stages sit ten higher in the same config: stage 2 of the merge record reads group
  // 12.
  const int64_t stage = rec.get(int64_t{1}).asInt() + (type == MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK ? 10 : 0);
  const Value row = jxfkRow(stage, rec.get(int64_t{2}).asInt());
  if (!row.isTable()) return;
  // Compares today's recharge, key 4 of the deposit record, with the row's req_rmb, as long as key
  // 3 is not 1.
  jxhk_ = rec.get(int64_t{3}).asInt() != 1 &&
          moduleData(MT::MODULE_TYPE_DEPOSIT).get(int64_t{4}).asInt() >= row.get("req_rmb").asInt();
}

// The branches are separate ifs because one record can matter to several: a deposit change updates
// the feedback flag, tab 13, the selected page and the mapped badges. Badges come last, since the
// rule of tab 13 reads is_xylc_open_, which a branch above may have just changed.
void SecondWeekActController::onModuleInfoChange(const Value& e) {
  const int64_t t = e.get("type").asInt();
  if (t == MT::MODULE_TYPE_NEXT_WEEK_EVENT || t == MT::MODULE_TYPE_THIRD_WEEK_EVENT || t == MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE) {
    updateHHLCOpenState();
    updateTheMoudelData(std::nullopt);
  }
  if (t == MT::MODULE_TYPE_START_SERVER) {
    updateTheMoudelData(std::nullopt);
    updateLCHLOpenState();
  }
  if (t == MT::MODULE_TYPE_DEPOSIT) {
    updateJXFKIsCanLQ();
    updateTheMoudelData(13);
  }
  if (WeekPagesData::refreshesOn(t)) {
    const int tab = ActManagerController::instance() ? ActManagerController::instance()->getCurSelectIndex(C::SECOND_WEEK_ACT_TYPE) : 0;
    // On the records named by WeekPagesData the selected page is rebuilt if it is tab 13 or
    // higher; a deposit change rebuilds it whatever the tab. Without an engine the tab reads as 0.
    if (tab >= 13 || t == MT::MODULE_TYPE_DEPOSIT) updateTheMoudelData(std::nullopt);
  }
  if (t == MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE) {
    updateXYLCOpenState();
    updateTheMoudelData(13);
  }
  if (t == MT::MODULE_TYPE_SURPRISE_FEEDBACK || t == MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK) {
    updateJXFKIsCanLQ();
    if (HudController* hud = HudController::instance()) hud->checkOpen();
    // Once the feedback is claimed or its stage is gone, a window still open would show an offer
    // that has ended, so it is closed.
    if (!checkJXFKIsOpen() && core::UI::instance().isOpened("ActTypeJXFK")) core::UI::instance().close("ActTypeJXFK");
  }
  // A record type without an entry in the map touches no badge.
  auto it = C::MOUDLE_TYPE_TO_INDEX().find(static_cast<int>(t));
  if (it != C::MOUDLE_TYPE_TO_INDEX().end())
    for (int tab : it->second) judge_is_can_get_client(tab);
}

// The feedback window is tied to the day's values, so a new day closes it. The menu entry goes
// only when no part of the event is running.
void SecondWeekActController::onOtherDay(const Value&) {
  if (core::UI::instance().isOpened("ActTypeJXFK")) core::UI::instance().close("ActTypeJXFK");
  if (!checkSecondWeekAct())
    if (HudController* hud = HudController::instance()) hud->removeMenu(1, HudDefine::MOUDLE_CZHD);
}

// The three recharge tabs follow their own flags and the rest follow the server day. On day 15
// tabs 7 to 11 take over from tabs 2 to 6, while tab 14 stays until day 16 and tabs 15 to 17 until
// day 21.
bool SecondWeekActController::tabShown(int tab) const {
  const int64_t d = serverDay();
  if (tab == 1) return is_open_;
  if (tab == 12) return is_hhlc_open_;
  if (tab == 13) return is_xylc_open_;
  if (tab >= 7 && tab <= 11) return d >= 15 && d <= 21;
  if (tab == 14) return d >= 8 && d <= 16;
  if (tab >= 15 && tab <= 17) return d >= 8 && d <= 21;
  return d >= 8 && d <= 14;
}

// Asks the engine for the tab's opening time; without an engine the tab counts as closed.
bool SecondWeekActController::tabInWindow(int tab) const {
  ActManagerController* engine = ActManagerController::instance();
  return engine && engine->getActOpenTime(C::SECOND_WEEK_ACT_TYPE, tab).first;
}

// Stores in red_ whether the tab has something to claim. Tabs 1, 12 and 13 skip the window test
// because they run by their own flags. Tabs 1 to 5 go through scan and store at the end; the
// others write red_ inside the default branch and return.
void SecondWeekActController::judge_is_can_get_client(int tab) {
  if (tab != 1 && tab != 12 && tab != 13 && !tabInWindow(tab)) return;
  const Value rows = rowsOfTab(tab);
  const Value next = moduleData(MT::MODULE_TYPE_NEXT_WEEK_EVENT), third = moduleData(MT::MODULE_TYPE_THIRD_WEEK_EVENT);
  const Value dep = moduleData(MT::MODULE_TYPE_DEPOSIT);
  auto id = [](const Value& r) { return r.get("module_type_id").asInt(); };
  // kept tells that at least one row passed the first test. Without one, the stored flag of tabs 1
  // to 5 stays as it was.
  bool kept = false, red = false;
  // Config lists count from 1. keep asks whether a row is reached and claimable whether it is
  // still untaken; the second runs only after the first has passed.
  auto scan = [&](auto&& keep, auto&& claimable) {
    for (size_t i = 1; i <= rows.size(); ++i) {
      const Value r = rows.get(static_cast<int64_t>(i));
      if (!r.isTable() || !keep(r, i)) continue;
      kept = true;
      if (claimable(r, i)) red = true;
    }
  };
  switch (tab) {
    case 1: {
      // The flags are indexed by row id less one. Ids outside 1 to 60 are filtered out before the
      // index is used and count as unclaimed.
      const std::vector<int> flags = R::rechargeRunFlags(moduleData(MT::MODULE_TYPE_START_SERVER));
      scan([&](const Value& r, size_t) { return R::threshold(r) <= dep.get(R::kRechargeDayCount).asInt(); },
           [&](const Value& r, size_t) { return id(r) < 1 || id(r) > 60 || flags[static_cast<size_t>(id(r) - 1)] != 1; });
      break;
    }
    case 2:
      // Row id 1 uses bit 0 of key 2 here, unlike tab 12, where the id is the bit number itself.
      scan([&](const Value& r, size_t) { return R::threshold(r) <= next.get(int64_t{1}).asInt(); },
           [&](const Value& r, size_t) { return !R::bitSet(next.get(int64_t{2}).asInt(), id(r) - 1); });
      break;
    // Rows are measured against the gold now held. Opening the tab sets clicked3_, which silences
    // this badge until dtor clears it.
    case 3:
      // The gifts bought are the bits of key 3.
      scan([&](const Value& r, size_t) { return R::threshold(r) <= static_cast<int64_t>(MainPlayData::instance().getGold()); },
           [&](const Value& r, size_t) { return !R::bitSet(next.get(int64_t{3}).asInt(), id(r) - 1) && !clicked3_; });
      break;
    case 4:
      scan(
          [&](const Value& r, size_t) {
            // condition_value1 is the growth track. Its range is tested first because it indexes
            // both stat and CZHK_OPEN_LOCK; a track not yet open by server day is passed over.
            const int64_t c = r.get("condition_value1").asInt();
            static const int64_t stat[8] = {0, 16, 17, 50, 51, 53, 52, 58};
            return c >= 1 && c <= 7 && serverDay() >= C::CZHK_OPEN_LOCK[static_cast<size_t>(c)] &&
                   ActManagerController::getMyData(stat[c]) >= R::threshold(r);
          },
          [&](const Value& r, size_t) {
            // Each track has its own claim word: track 1 in key 8, track 7 in key 14. growthFlag
            // turns the row id into the place inside that word.
            return !R::bitSet(next.get(7 + r.get("condition_value1").asInt()).asInt(), R::growthFlag(id(r)) - 1);
          });
      break;
    case 5:
      // The rows only have to exist; the badge itself depends on key 4 or key 5 being 3.
      scan([](const Value&, size_t) { return true; },
           [&](const Value&, size_t) { return next.get(int64_t{4}).asInt() == 3 || next.get(int64_t{5}).asInt() == 3; });
      break;
    default: {
      // Reset first, as the branches below mostly just switch the flag on.
      red_[tab] = false;
      if (tab == 6) {
        // Server day 8 is day 1 of the event. Outside days 1 to 14 the break leads past the final
        // store, because kept is false, and the flag stays cleared.
        const int64_t d = serverDay() - 7;
        if (d < 1 || d > 14) break;
        const int64_t values[4] = {0, next.get(int64_t{100}).asInt(), moduleData(MT::MODULE_TYPE_LIVENESS).get(int64_t{100}).asInt(),
                                   dep.get(int64_t{4}).asInt()};
        for (int64_t k = 1; k <= 3; ++k) {
          // Three rows a day in the order of values: server day 9 gives d = 2 and rows 4 to 6,
          // with claim bits 0 to 2 of key 101.
          const Value r = rows.get(3 * d - 3 + k);
          if (r.isTable() && values[k] >= R::threshold(r) && !R::bitSet(next.get(int64_t{101}).asInt(), k - 1)) red_[tab] = true;
        }
      } else if (tab == 7) {
        // The daily gift has no threshold, so it is lit until key 1 becomes 1.
        red_[tab] = third.get(int64_t{1}).asInt() != 1;
      } else if (tab == 8 || tab == 9 || tab == 11) {
        // The three tabs differ only in their keys for progress and claims: 2 and 4 for tab 8, 5
        // and 6 for tab 9, 7 and 8 for tab 11. Their claim bit is the row's place, counted from 1.
        const int64_t have = third.get(tab == 8 ? 2 : tab == 9 ? 5 : 7).asInt();
        const int64_t bits = third.get(tab == 8 ? 4 : tab == 9 ? 6 : 8).asInt();
        for (size_t i = 1; i <= rows.size(); ++i)
          if (have >= R::threshold(rows.get(static_cast<int64_t>(i))) && !R::bitSet(bits, static_cast<int64_t>(i))) red_[tab] = true;
      } else if (tab == 13) {
        // The lucky continuous recharge: while it runs, a score prize or today's tier waiting.
        red_[tab] = is_xylc_open_ && ThirdWeekActController::luckyRechargeRed();
      } else if (tab == 12) {
        const Value lux = moduleData(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE);
        for (size_t i = 1; i <= rows.size(); ++i) {
          const Value r = rows.get(static_cast<int64_t>(i));
          // Key 1 holds the day count, and the claim bit is the row id itself, matching the bit
          // range 1 to 30 used by buildTab.
          if (lux.get(int64_t{1}).asInt() >= R::threshold(r) && !R::bitSet(lux.get(int64_t{2}).asInt(), id(r))) red_[tab] = true;
        }
      }
      return;
    }
  }
  if (kept) red_[tab] = red;
}

// Reads the stored flag without judging it again. The window test comes first, so a flag left lit
// by a tab that has since closed is not shown.
bool SecondWeekActController::check_red_dot(int tab) {
  if (tab != 1 && tab != 12 && tab != 13 && !tabInWindow(tab)) return false;
  auto it = red_.find(tab);
  return it != red_.end() && it->second;
}

// The click marks are set before judging, since the rule of tab 3 reads clicked3_ and its badge
// should go out at once.
void SecondWeekActController::setTheItemIsClicked(int tab) {
  if (tab == 1) clicked1_ = true;
  if (tab == 3) clicked3_ = true;
  judge_is_can_get_client(tab);
}

// Makes the page data for tabs 1 to 17 and an empty value for other numbers, which
// updateTheMoudelData takes as nothing to send. It changes no controller state; d is the day of
// the event, 1 on server day 8.
Value SecondWeekActController::buildTab(int tab) const {
  if (tab < 1 || tab > 17) return Value();
  Value rows = rowsOfTab(tab);
  const Value next = moduleData(MT::MODULE_TYPE_NEXT_WEEK_EVENT), third = moduleData(MT::MODULE_TYPE_THIRD_WEEK_EVENT);
  Value mix = Value::table();
  const int64_t d = serverDay() - 7;
  switch (tab) {
    case 1: {
      const std::vector<int> flags = R::rechargeRunFlags(moduleData(MT::MODULE_TYPE_START_SERVER));
      // Taken before the sort, while row 1 is still the first row of the table, and copied so that
      // the later list does not share it.
      mix.set("showConfigData", core::table::deepCopy(rows.get(1)));
      R::sortRows(rows, flags);
      mix.set("configData", rows);
      // flags is const and keeps the order it had before the sort, so its places do not follow the
      // sorted rows.
      mix.set("moudleData", flagList(flags));
      mix.set("haveValue", Value(R::intOf(moduleData(MT::MODULE_TYPE_DEPOSIT), R::kRechargeDayCount)));
      break;
    }
    case 2: {
      const std::vector<int> flags = R::flagsOf(next.get(int64_t{2}).asInt(), rows.size());
      R::sortRows(rows, flags);
      mix.set("configData", rows);
      mix.set("moudleData", flagList(flags));
      mix.set("xb_times", next.get(int64_t{1}));
      break;
    }
    case 3:
      mix.set("configData", rows);
      // These rows are not sorted, so flag n belongs to row n.
      mix.set("moudleData", flagList(R::flagsOf(next.get(int64_t{3}).asInt(), rows.size())));
      // The group purchase's own pictures and the showcase of gifts 1, 3 and 5 (a picture path, or a show id).
      {
        auto pos = [](int64_t x, int64_t y) { return Value::array({Value(x), Value(y)}); };
        Value effects = Value::table(), scales = Value::table(), places = Value::table();
        effects.set(int64_t{1}, Value("ui/shengwu/a_sw_1_6.png"));
        scales.set(int64_t{1}, Value(1.0));
        places.set(int64_t{1}, pos(70, 280));
        effects.set(int64_t{3}, Value("ui/gz_name/guanyin_1.png"));
        scales.set(int64_t{3}, Value(0.6));
        places.set(int64_t{3}, pos(250, 320));
        effects.set(int64_t{5}, Value(int64_t{1402012}));
        scales.set(int64_t{5}, Value(0.8));
        places.set(int64_t{5}, pos(0, 100));
        mix.set("exParam", Value::table({{"picFormat", Value("a_czlb_%s.png")},
                                         {"nameFormat", Value("a_czlb_name_%s.png")},
                                         {"nameFormat2", Value("a_cztg_name_%s.png")},
                                         {"effectTab", effects},
                                         {"scaleTab", scales},
                                         {"posTab", places}}));
      }
      break;
    case 4: {
      // The growth feedback: the week's own track names, opening days and statistics.
      Value names = Value::array(), locks = Value::array(), stats = Value::array();
      // Entry 0 is a filler so that the index is the track number. The list has to equal the one
      // in judge_is_can_get_client, or the page would show another statistic than the badge tests.
      static constexpr int64_t kStats[8] = {0, 16, 17, 50, 51, 53, 52, 58};
      for (size_t t = 1; t <= 7; ++t) {
        names.push(Value(C::RANK_ITEM_NAME[t]));
        locks.push(Value(C::CZHK_OPEN_LOCK[t]));
        stats.push(Value(kStats[t]));
      }
      mix.set("configData", rows);
      mix.set("moudleData", next);
      mix.set("exParam", Value::table({{"rankTitle", names}, {"lockTab", locks}, {"getTypeTab", stats}}));
      break;
    }
    case 5:
      // Eight rows a day: d = 2 takes rows 9 to 16.
      mix.set("configData", R::rowRange(rows, 8 * d - 7, 8 * d));
      mix.set("moudleData", next);
      break;
    case 6: {
      // A day the table has no rows for hands an empty list.
      const Value day = R::rowRange(rows, 3 * d - 2, 3 * d);
      mix.set("configData", day);
      mix.set("moudleData", next);
      // The day's three goals (goal k = row id mod 3, 0 read as 3): kills, liveness, today's recharge.
      const int64_t values[4] = {0, next.get(int64_t{100}).asInt(), moduleData(MT::MODULE_TYPE_LIVENESS).get(int64_t{100}).asInt(),
                                 moduleData(MT::MODULE_TYPE_DEPOSIT).get(int64_t{4}).asInt()};
      static const char* const kTexts[4] = {"", "前往击杀", "活动大厅", "前往充值"};
      static const char* const kLinks[4] = {"", "@use,3,2200,1", "@use,3,2100,1", "@use,3,1002,1"};
      Value valueTab = Value::table(), stateTab = Value::table(), texts = Value::array(), links = Value::array();
      for (size_t i = 1; i <= day.size(); ++i) {
        const int64_t rowId = day.get(static_cast<int64_t>(i)).get("module_type_id").asInt();
        // Row id 7 gives goal 1 and row id 9 gives goal 3. The badge rule picks goals by place
        // instead, so both agree as long as ids follow the table order from 1.
        const int64_t k = rowId % 3 == 0 ? 3 : rowId % 3;
        valueTab.set(rowId, Value(values[k]));
        stateTab.set(rowId, Value(int64_t{R::bitSet(next.get(int64_t{101}).asInt(), k - 1) ? 1 : 0}));
        // The unreached goal's text and link follow its goal, whatever its row id.
        texts.push(Value(kTexts[k]));
        links.push(Value(kLinks[k]));
      }
      mix.set("valueTab", valueTab);
      mix.set("getStateTab", stateTab);
      mix.set("notEnoughText", texts);
      mix.set("notEnoughLinks", links);
      mix.set("enoughIndexMod", Value(int64_t{3}));
      const auto numeral = core::AwardFormats::toChineseNumber(Value(d));
      // If no Chinese numeral can be made for the day, its digits are shown.
      mix.set("titleText", Value("第" + numeral.value_or(std::to_string(d)) + "天"));
      break;
    }
    case 7: {
      // One row a day from server day 15, which reads row 1; a day without a row gives an empty
      // table.
      const Value row = rows.get(serverDay() - 14);
      mix.set("configData", row.isTable() ? row : Value::table());
      mix.set("moudleData", third);
      // The daily gift is claimed under the third week's own event.
      mix.set("enoughEvent", Value(ActManagerConsts::TWHD_ACT_TYPE_MODULE_TYPE));
      break;
    }
    case 8:
    case 9:
    case 10:
    case 11:
    case 13:
    case 14:
    case 15:
    case 16:
      // These tabs are filled elsewhere: build receives the rows and writes the page's fields into
      // mix.
      WeekPagesData::build(tab, rows, mix);
      break;
    case 12: {
      // The luxury continuous recharge: 30 claim flags (entry n = bit n of key 2), its own day count
      // (key 1) and its own claim event.
      const Value lux = moduleData(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE);
      std::vector<int> byId(30, 0);
      // Bit n goes to entry n - 1, so bit 1 fills the first entry and bit 30 the last.
      for (int64_t n = 1; n <= 30; ++n) byId[static_cast<size_t>(n - 1)] = R::bitSet(R::intOf(lux, 2), n) ? 1 : 0;
      std::vector<int> byPlace;
      for (size_t i = 1; i <= rows.size(); ++i) {
        const int64_t id = rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt();
        // Sorting needs the flags by row place while the page gets them by id, hence the second
        // list. An id outside 1 to 30 counts as unclaimed and never indexes byId.
        byPlace.push_back(id >= 1 && id <= 30 ? byId[static_cast<size_t>(id - 1)] : 0);
      }
      mix.set("showConfigData", core::table::deepCopy(rows.get(1)));
      R::sortRows(rows, byPlace);
      mix.set("configData", rows);
      mix.set("moudleData", flagList(byId));
      mix.set("haveValue", Value(R::intOf(lux, 1)));
      mix.set("enoughEvent", Value(ActManagerConsts::HHLC_ACT_TYPE_MODULE_TYPE));
      break;
    }
    case 17: {
      // The treasure-hunt showcase: the first week of it on one picture, the second on another.
      mix.set("configData", rows.get(1).isTable() ? rows.get(1) : Value::table());
      mix.set("moudleData", Value::table());
      mix.set("bgPath", Value(d <= 7 ? "ui/jpg/a_ttxb_bg_1.png" : "ui/jpg/a_ttxb_bg_2.png"));
      break;
    }
    default:
      mix.set("configData", rows);
      mix.set("moudleData", tab == 4 ? next : Value::table());
      break;
  }
  return mix;
}

void SecondWeekActController::updateTheMoudelData(std::optional<int> tab) {
  ActManagerController* engine = ActManagerController::instance();
  // No tab and tab 0 both mean the selected one.
  int t = tab.value_or(0);
  if (t == 0) t = engine ? engine->getCurSelectIndex(C::SECOND_WEEK_ACT_TYPE) : 1;
  const Value mix = buildTab(t);
  // Only a built page is sent, so a number outside 1 to 17 leaves the view as it is.
  if (!mix.isNil() && engine) engine->updateTheChildView(C::SECOND_WEEK_ACT_TYPE, t, mix);
}

}  // namespace game
