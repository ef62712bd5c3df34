/*
 * Fills the page data of single tabs by joining the config rows handed in with the player's module
 * records. build picks the tab's case, reads the records through two helpers that turn missing
 * data into empty tables or defaults, and sets named fields on the caller's value. offerRow and
 * boardRow choose config rows from the server day and the merge count. build and refreshesOn share
 * one flag, which limits the dice board's setup request to one per incoming record.
 */
#include "qvgame/SecondWeekAct/model/WeekPagesData.h"

#include <algorithm>
#include <string>
#include <vector>

#include "config/ActivityHallData.h"
#include "config/GameFacts.h"
#include "config/LuckyRechargeStages.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/utils/Utility.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/OpenServerAct/model/OpenServerRules.h"
#include "core/utils/TableUtil.h"

namespace game::WeekPagesData {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PC = ActManagerConsts;
constexpr int64_t kLadderRows = 6;

// Gives an empty table when no record has arrived, so the pages still build, with every key at its
// fallback.
Value moduleData(int64_t type) {
  Value v = MainPlayData::instance().getModuleData(type);
  return v.isTable() ? v : Value::table();
}
// The fallback stands in only for a missing key; a stored 0 comes back as 0.
int64_t key(const Value& rec, int64_t k, int64_t fallback = 0) {
  const Value v = rec.get(k);
  return v.isNil() ? fallback : v.asInt();
}
// The dice board's plans are set up by the server once; asked for once per record seen without them.
bool setupAsked = false;
}  // namespace

// Rows run by day, then ladder, then pack, twelve to a day. Day 17, ladder 2 with 3 packs bought
// gives 24 + 6 + 4 = row 34. Both clamps keep the result within 1 to 84: days outside 15 to 21 use
// the nearest one, and a ladder bought out stays on its sixth pack.
int64_t offerRow(int64_t serverDay, int64_t ladder, int64_t bought) {
  const int64_t day = std::clamp<int64_t>(serverDay - 15, 0, 6);
  return 2 * kLadderRows * day + (ladder - 1) * kLadderRows + std::clamp<int64_t>(bought + 1, 1, kLadderRows);
}

// Takes the row at or below the server's merge count, then row 2 if there is none, then an empty
// table, whose fields callers read as missing.
Value boardRow(const char* table) {
  if (Value row = core::TableUtil::rowAtOrBelow(ConfigManager::getConfig(table), ConfigManager::serverMergeCount()); row.isTable()) return row;
  const Value row = ConfigManager::getConfig(table, Value(int64_t{2}));
  return row.isTable() ? row : Value::table();
}

// True for the records that tabs 13, 15 and 16 read. It is more than a test: a dice board record
// also clears setupAsked, so the next build may ask for the setup again.
bool refreshesOn(int64_t type) {
  if (type == MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN) setupAsked = false;
  return type == MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN || type == PC::MODULE_TYPE_CRYSTAL_BOARD ||
         type == PC::MODULE_TYPE_CRYSTAL || type == MT::MODULE_TYPE_DEPOSIT || type == MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE;
}

// A tab without a case gets only the empty moudleData; rows is left unchanged, as cases that sort
// or edit work on copies.
void build(int tab, const Value& rows, Value& mix) {
  mix.set("moudleData", Value::table());
  switch (tab) {
    case 10: {
      // Two ladders of six packs; the bought counts are the third-week record's keys 101 and 102.
      const Value third = moduleData(MT::MODULE_TYPE_THIRD_WEEK_EVENT);
      Value offers = Value::array(), bought = Value::array(), most = Value::array();
      for (int64_t l = 1; l <= 2; ++l) {
        const int64_t b = key(third, 100 + l);
        const Value row = rows.get(offerRow(GameData::instance().getServerStartDay(), l, b));
        // Skipping here, before any push, keeps the three arrays aligned: entry i of each is about
        // the same ladder.
        if (!row.isTable()) continue;
        offers.push(row);
        bought.push(Value(b));
        most.push(Value(kLadderRows));
      }
      mix.set("configData", offers);
      mix.set("buyIndexTab", bought);
      mix.set("maxTab", most);
      mix.set("enoughEvent", Value(ActManagerConsts::TWHD_ACT_TYPE_MODULE_TYPE));
      break;
    }
    case 14: {
      // The day's four reward rows of the race.
      const int64_t day = GameData::instance().getServerStartDay();
      Value slice = Value::array();
      // Day 8 takes rows 1 to 4, day 9 rows 5 to 8. Before day 8 the loop doesn't run, and days
      // past the table's end find no rows, so the slice is empty.
      for (int64_t i = 4 * (day - 8) + 1; day >= 8 && i <= 4 * (day - 8) + 4; ++i)
        if (rows.get(i).isTable()) slice.push(rows.get(i));
      mix.set("configData", slice);
      break;
    }
    case 15: {
      const Value board = moduleData(PC::MODULE_TYPE_CRYSTAL_BOARD), crystal = moduleData(PC::MODULE_TYPE_CRYSTAL);
      const Value base = boardRow("MJLPData");
      Value ids = Value::array(), taken = Value::array();
      const int64_t bits = key(board, 100);
      for (int64_t i = 1; i <= 14; ++i) {
        ids.push(Value(key(board, i)));
        // Place i is bit i - 1: bits of 5 mark places 1 and 3 as taken.
        taken.push(Value(int64_t{(bits >> (i - 1)) & 1}));
      }
      mix.set("configData", rows);
      mix.set("baseData", base);
      mix.set("awardData", ids);
      mix.set("awardState", taken);
      mix.set("mjData", crystal);
      mix.set("mjNum", Value(key(crystal, 100)));
      mix.set("remain", Value(std::max<int64_t>(0, base.get("resetMax").asInt() - key(crystal, 101))));
      mix.set("callEvent", Value(PC::MJLP_EVENT));
      break;
    }
    case 8:
    case 9:
    case 11: {
      // The third week's ladders (days 15 to 21): the recharge days, the hunt points and the
      // bosses killed (keys 2, 5, 7), each row's claim as bit (its place) of keys 4, 6, 8.
      const Value third = moduleData(MT::MODULE_TYPE_THIRD_WEEK_EVENT);
      const int64_t valueKey = tab == 8 ? 2 : tab == 9 ? 5 : 7, bitsKey = tab == 8 ? 4 : tab == 9 ? 6 : 8;
      Value got = Value::table();
      std::vector<int> flags;
      for (size_t i = 1; i <= rows.size(); ++i) {
        // Here row i is bit i, not i - 1, so bit 0 is unused: a value of 6 means rows 1 and 2 are
        // claimed.
        const int f = static_cast<int>((key(third, bitsKey) >> i) & 1);
        flags.push_back(f);
        // Keyed by the row's own id, not its place, so the states still match after the sorting
        // below.
        got.set(rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt(), Value(int64_t{f}));
      }
      // The sort works on a copy, which keeps the config's order; that order is what ties a row to
      // its claim bit. flags is in the same unsorted order.
      Value sorted = core::table::deepCopy(rows);
      OpenServerRules::sortRows(sorted, flags);
      mix.set("configData", sorted);
      mix.set("valueTab", Value::table({{int64_t{1}, Value(key(third, valueKey))}}));
      mix.set("getStateTab", got);
      mix.set("enoughText", Value("立即领取"));
      // An unreached row leads where its value grows: recharging, the treasure hunt, the bosses.
      mix.set("notEnoughText", Value::array({Value(tab == 8 ? "前往充值" : tab == 9 ? "前往寻宝" : "前往击杀")}));
      mix.set("notEnoughLink", Value(tab == 8 ? "@use,3,1002,2" : tab == 9 ? "@use,3,10700,0" : "@use,3,2200,0"));
      if (tab == 8) mix.set("showNum", Value("累计充值天数:" + std::to_string(key(third, valueKey)) + "天"));
      mix.set("showType", Value(int64_t{2}));
      mix.set("titleText", Value(""));
      mix.set("enoughEvent", Value(ActManagerConsts::TWHD_ACT_TYPE_MODULE_TYPE));
      break;
    }
    case 13: {
      // The lucky continuous recharge: the track and tiers of the table, the
      // player's level, claimed level, points and claimed rewards (key 4, bit
      // i - 1 for reward i), today's recharge.
      const Value rec = moduleData(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
      // The stage of the server's merge count and day; the score track of the stage the record keeps (key 101).
      const Value cfg = ConfigManager::getConfig("XYLCData");
      GameData& g = GameData::instance();
      const int64_t stage = ConfigManager::luckyRechargeStage(cfg.get("stateInfo"), g.getServerMergetCnt(), g.getServerStartDay(),
                                                              g.getServerMergetDay());
      // A record without a stage falls back to the server's current one.
      const int64_t scoreStage = key(rec, 101) > 0 ? key(rec, 101) : stage;
      // Copied because the loop below overwrites reward fields, which must not reach the shared
      // config.
      const Value scores = core::table::deepCopy(ConfigManager::luckyRechargeOfStage(cfg, "scoreInfo", scoreStage));
      const int64_t job = MainPlayData::instance().job;
      Value track = Value::array(), got = Value::array();
      for (size_t i = 1; i <= scores.size(); ++i) {
        Value r = scores.get(static_cast<int64_t>(i));
        // The player's profession's variant of a reward stands in for it.
        if (const Value v = r.get(job); v.isTable()) {
          r.set("item_type", v.get("item_type"));
          r.set("item_num", v.get("item_num"));
        }
        track.push(r);
        got.push(Value(int64_t{(key(rec, 4) >> (i - 1)) & 1}));
      }
      mix.set("configData", rows);
      mix.set("scoreInfo", track);
      // The tiers go by the server's current stage, while the score track above keeps to the
      // record's, so the two may differ.
      mix.set("chargeCfg", ConfigManager::luckyRechargeOfStage(cfg, "chargeCfg", stage));
      mix.set("scoreState", Value(scoreStage));
      // Takes the last row's score as the maximum, which relies on the track being in ascending
      // order; an empty track gives 0.
      mix.set("maxScore", Value(track.size() > 0 ? track.get(static_cast<int64_t>(track.size())).get("score").asInt() : 0));
      mix.set("curLv", Value(std::max<int64_t>(1, key(rec, 1, 1))));
      mix.set("getLv", Value(key(rec, 2)));
      mix.set("curScore", Value(key(rec, 3)));
      mix.set("getTab", got);
      mix.set("chargeNum", Value(key(moduleData(MT::MODULE_TYPE_DEPOSIT), 4)));
      break;
    }
    case 16: {
      const Value rec = moduleData(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
      const Value base = boardRow("TTFWData");
      // At least 1, since it divides below and a missing price reads as 0.
      const int64_t per = std::max<int64_t>(1, base.get("once_req_rmb").asInt());
      mix.set("configData", rows);
      mix.set("baseData", base);
      mix.set("curIdx", Value(key(rec, 1)));
      mix.set("norId", Value(key(rec, 2, 1)));
      mix.set("bigId", Value(key(rec, 3, 1)));
      // Whole throws earned less those used: with 350 in key 4, a price of 100 and 2 used, 3 - 2
      // leaves 1.
      mix.set("remain", Value(std::max<int64_t>(0, key(rec, 4) / per - key(rec, 5))));
      mix.set("callEvent", Value(PC::TTFW_EVENT));
      if (key(rec, 2) == 0 && !setupAsked) {
        // Set before sending, so rebuilding the page while the answer is pending sends nothing
        // more.
        setupAsked = true;
        core::Network::instance().sendMsg("executeSpecialEvent",
                                          {Value(PC::TTFW_EVENT), Value(PC::TTFW_SETUP), Value(int64_t{0}), Value("")});
      }
      break;
    }
    default:
      break;
  }
}

}  // namespace game::WeekPagesData
