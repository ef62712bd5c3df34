#include "tools/gameserver/ActivityPages.h"

#include "config/LuckyRechargeStages.h"

#include <algorithm>
#include <vector>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/FreshServerEvents.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using AM = ActivityModules;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
constexpr int64_t kPackRows = 6;
int64_t at(const Value& row, const char* field, int64_t i) { return row.get(field).get(i).asInt(); }
bool bit(int64_t word, int64_t n) { return AM::bit(word, n); }
// The row of a module whose module_type_id is `id`.
Value rowById(const Value& rows, int64_t id) {
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i)
    if (rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt() == id) return rows.get(static_cast<int64_t>(i));
  return Value();
}
// The board table's row for the merges (the highest count not above the server's that has one, else row 2).
Value boardRow(const Value& table, int64_t merges) {
  for (int64_t n = merges; n >= 1; --n)
    if (table.get(n).isTable()) return table.get(n);
  return table.isTable() && table.get(int64_t{2}).isTable() ? table.get(int64_t{2}) : Value::table();
}
}  // namespace

ActivityPages::ActivityPages(GameServer& server, ActivityModules& modules, FreshServerEvents& fresh, Recharge& recharge,
                             Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), modules_(modules), recharge_(recharge), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  prizes_ = tables::read(cfg + "SystemPrizeData.txt", "SystemPrizeData");
  compass_ = tables::read(cfg + "MJLPData.txt", "MJLPData");
  dice_ = tables::read(cfg + "TTFWData.txt", "TTFWData");
  lucky_ = tables::read(cfg + "XYLCData.txt", "XYLCData");
  auto in = [this](void (ActivityPages::*f)(FeatureContext&, const core::NetMessage&)) {
    return [this, f](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId == 0) return ctx.failed(m.id, 1);
      (this->*f)(ctx, m);
    };
  };
  registrations_.addHandler(server, "take_continue_charge_scr_gift", in(&ActivityPages::onScoreGift));
  registrations_.addHandler(server, "take_continue_charge_rebate", in(&ActivityPages::onRebate));
  fresh.moreOpenServer = [this](FeatureContext& ctx, int64_t module, int64_t index) { return onOpenServer(ctx, module, index); };
  fresh.moreSecondWeek = [this](FeatureContext& ctx, int64_t module, int64_t index) { return onSecondWeek(ctx, module, index); };
  modules.registerEvent(kTwhdEvent, registrations_.guard([this](AM::Claim& c) { onTwhd(c); }));
  modules.registerEvent(kCompassEvent, registrations_.guard([this](AM::Claim& c) { onCompass(c); }));
  modules.registerEvent(kDiceEvent, registrations_.guard([this](AM::Claim& c) { onDice(c); }));
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this](World::Player& p, const World::Monster& m, int64_t nowMs) {
      if (p.roleId != 0) onKill(p.roleId, m.monsterType, nowMs);
    }));
  });
  shop.watchSpending(registrations_.guard([this](World& w, int64_t roleId, int64_t ingots) { onSpent(w, roleId, ingots); }));
  recharge.onCredit(registrations_.guard([this](World&, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t) { onCredit(roleId, packageId, nowMs); }));
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    // The race's values: level and combat power as the rankings count them.
    ModuleRecord& race = ctx.module(MT::MODULE_TYPE_DAILY_TARGET_RANK);
    if (const World::Player* p = ctx.world.playerByRole(ctx.roleId)) race.ints[1] = p->level;
    ctx.sendModule(MT::MODULE_TYPE_BOSS_TARGET);
    ctx.sendModule(MT::MODULE_TYPE_THIRD_WEEK_EVENT);
    ctx.sendModule(MT::MODULE_TYPE_PRIVILEGE);
    if (weekDay(ctx.nowMs) >= 1) {
      settleCrystals(ctx.roleId, ctx.nowMs);
      ModuleRecord& board = ctx.module(kBoardType);
      if (board.ints[1] == 0) fillBoard(board, 0);
      ctx.sendModule(kCrystalType);
      ctx.sendModule(kBoardType);
      // The dice board's record goes out with its plans set: a record without
      // them has the client ask for a set-up (the merged servers' family too).
      ModuleRecord& dice = ctx.module(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
      if (dice.ints[2] == 0) {
        dice.ints[2] = 1;
        dice.ints[3] = 1;
      }
      ctx.sendModule(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
    }
    if (luckyRuns(ctx.nowMs)) {
      // The lucky continuous recharge runs through the two weeks and, on a server merged
      // once or twice, through the merge weeks, from its first level.
      ModuleRecord& lucky = ctx.module(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
      lucky.ints[kLuckyOpen] = 1;
      if (lucky.ints[kLuckyLevel] == 0) lucky.ints[kLuckyLevel] = 1;
      ctx.sendModule(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
    }
  });
}

Value ActivityPages::rowsOf(int64_t module) const {
  const Value rows = prizes_.isTable() ? prizes_.get(module) : Value();
  return rows.isTable() ? rows : Value::array();
}

// Days 1 to 14 of the week events (server days 8 to 21), 0 outside.
int64_t ActivityPages::weekDay(int64_t nowMs) const {
  const int64_t d = modules_.calendar().openDay(nowMs) - 7;
  return d >= 1 && d <= 14 ? d : 0;
}

bool ActivityPages::luckyRuns(int64_t nowMs) const {
  const int64_t n = modules_.calendar().mergeCount();
  return weekDay(nowMs) != 0 || ((n == 1 || n == 2) && modules_.calendar().mergeDay(nowMs) >= 1);
}

bool ActivityPages::openServerDay(int64_t nowMs) const {
  const int64_t d = modules_.calendar().openDay(nowMs);
  return d >= 1 && d <= 7;
}

// Every ingot spent in the opening week counts into the spending ranking's
// record (key 0), which the spender is sent at once.
void ActivityPages::onSpent(World&, int64_t roleId, int64_t ingots) {
  if (ingots <= 0 || !openServerDay(server_.lockedClockMillis())) return;
  server_.lockedModule(roleId, MT::MODULE_TYPE_START_SERVER_ORDER).ints[0] += ingots;
  server_.lockedSendModule(roleId, MT::MODULE_TYPE_START_SERVER_ORDER);
}

int64_t ActivityPages::lockedSpent(int64_t roleId) const {
  const auto& ints = server_.lockedModule(roleId, MT::MODULE_TYPE_START_SERVER_ORDER).ints;
  const auto it = ints.find(0);
  return it == ints.end() ? 0 : it->second;
}

// A kill of a boss of the event marks the killer's goal, and the server's
// first kill of it; the server-wide record goes out before the player's.
void ActivityPages::onKill(int64_t roleId, int64_t monsterType, int64_t nowMs) {
  if (!openServerDay(nowMs)) return;
  const Value rows = rowsOf(kBossModule);
  for (size_t i = 1; i <= rows.size(); ++i) {
    const Value row = rows.get(static_cast<int64_t>(i));
    if (row.get("monster").asInt() != monsterType || monsterType == 0) continue;
    const int64_t goal = row.get("module_type_id").asInt();
    if (goal < 1 || goal > 20) continue;
    if (server_.lockedSystemInt(ST::SYSTEMDATA_TYPE_STARTSERVER_BOSS_FIRST_KILL, goal) == 0) {
      server_.lockedSetSystemInt(ST::SYSTEMDATA_TYPE_STARTSERVER_BOSS_FIRST_KILL, goal, 1);
      server_.lockedPushSystemData(ST::SYSTEMDATA_TYPE_STARTSERVER_BOSS_FIRST_KILL);
    }
    server_.lockedModule(roleId, MT::MODULE_TYPE_BOSS_TARGET).ints[goal] += 1;
    server_.lockedSendModule(roleId, MT::MODULE_TYPE_BOSS_TARGET);
  }
}

bool ActivityPages::onOpenServer(FeatureContext& ctx, int64_t module, int64_t index) {
  // Refused as the week's other claims are: the server's message.
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  if (module == 7 || module == 8) {
    // The boss's kill reward (after the player's kill) or its first-kill reward (after the server's first kill).
    const Value row = index >= 1 && index <= 20 ? rowById(rowsOf(kBossModule), index) : Value();
    if (!row.isTable()) return refuse(AM::kMsgBadReward), true;
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_BOSS_TARGET);
    const bool first = module == 8;
    if (first ? server_.lockedSystemInt(ST::SYSTEMDATA_TYPE_STARTSERVER_BOSS_FIRST_KILL, index) == 0 : rec.ints[index] <= 0)
      return refuse(first ? kMsgNoFirstKill : kMsgNotKilled), true;
    int64_t& claimed = rec.ints[first ? 101 : 100];
    if (bit(claimed, index)) return refuse(AM::kMsgTaken), true;
    if (givePrize(ctx, bag_, purse_, row.get(first ? "prize_item1" : "prize_item"), row.get(first ? "prize_num1" : "prize_num")))
      return refuse(AM::kMsgBagFull), true;
    claimed = AM::withBit(claimed, index);
    ctx.sendModule(MT::MODULE_TYPE_BOSS_TARGET);
    return true;
  }
  if (module == 5) {
    // The ladder of recharge days (deposit key 98, consecutive days with a recharge): bit id-1 of
    // key 6 (ids 1-30) or of key 7 (31-60).
    const Value row = index >= 1 && index <= 60 ? rowById(rowsOf(kLadderModule), index) : Value();
    if (!row.isTable()) return refuse(AM::kMsgBadReward), true;
    const int64_t days = ctx.module(MT::MODULE_TYPE_DEPOSIT).ints[Recharge::kDays];
    if (days < at(row, "condition_value", 1)) return refuse(AM::kMsgShort), true;
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_START_SERVER);
    int64_t& word = rec.ints[index <= 30 ? 6 : 7];
    const int64_t b = index <= 30 ? index : index - 30;
    if (bit(word, b)) return refuse(AM::kMsgTaken), true;
    if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(AM::kMsgBagFull), true;
    word = AM::withBit(word, b);
    ctx.sendModule(MT::MODULE_TYPE_START_SERVER);
    return true;
  }
  if (module == 13) {
    // The cumulative recharge: a row (its id) once the total recharge (cents) reaches it; bit id - 1 of key 21.
    const Value row = index >= 1 && index <= 32 ? rowById(rowsOf(kCumulativeModule), index) : Value();
    if (!row.isTable()) return refuse(AM::kMsgBadReward), true;
    if (ctx.module(MT::MODULE_TYPE_DEPOSIT).ints[Recharge::kTotal] < at(row, "condition_value", 1)) return refuse(AM::kMsgShort), true;
    int64_t& word = ctx.module(MT::MODULE_TYPE_START_SERVER).ints[kCumulativeClaims];
    if (bit(word, index)) return refuse(AM::kMsgTaken), true;
    if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(AM::kMsgBagFull), true;
    word = AM::withBit(word, index);
    ctx.sendModule(MT::MODULE_TYPE_START_SERVER);
    return true;
  }
  if (module == 12) {
    // The seven-day recharge: day `index` once the recharge days (key 98) reach it; bit d - 1 of key 20.
    const Value row = index >= 1 && index <= 7 ? rowById(rowsOf(kSevenDayModule), index) : Value();
    if (!row.isTable()) return refuse(AM::kMsgBadReward), true;
    if (ctx.module(MT::MODULE_TYPE_DEPOSIT).ints[Recharge::kDays] < index) return refuse(AM::kMsgShort), true;
    int64_t& word = ctx.module(MT::MODULE_TYPE_START_SERVER).ints[kSevenDayClaims];
    if (bit(word, index)) return refuse(AM::kMsgTaken), true;
    if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(AM::kMsgBagFull), true;
    word = AM::withBit(word, index);
    ctx.sendModule(MT::MODULE_TYPE_START_SERVER);
    return true;
  }
  return false;
}

// The second week runs on server days 8 to 14 (days 1 to 7 of the week events).
void ActivityPages::countHunts(FeatureContext& ctx, int64_t openings) {
  const int64_t d = weekDay(ctx.nowMs);
  if (openings <= 0 || d < 1 || d > 7) return;
  ctx.module(MT::MODULE_TYPE_NEXT_WEEK_EVENT).ints[1] += openings;
  ctx.sendModule(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
}

// The treasure-hunt gifts: a tier (its id) once the hunt count (key 1) reaches it; bit id - 1 of key 2.
bool ActivityPages::onSecondWeek(FeatureContext& ctx, int64_t module, int64_t index) {
  if (module != 2) return false;
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  const Value row = index >= 1 && index <= 32 ? rowById(rowsOf(kHuntModule), index) : Value();
  if (!row.isTable()) return refuse(AM::kMsgBadReward), true;
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
  if (rec.ints[1] < at(row, "condition_value", 1)) return refuse(AM::kMsgShort), true;
  if (bit(rec.ints[2], index)) return refuse(AM::kMsgTaken), true;
  if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(AM::kMsgBagFull), true;
  rec.ints[2] = AM::withBit(rec.ints[2], index);
  ctx.sendModule(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
  return true;
}

// The third week's sales (server days 15 to 21): module 10 the next pack of a
// ladder at its price, module 7 the daily gift; both counted per day.
void ActivityPages::onTwhd(AM::Claim& c) {
  const int64_t d = weekDay(c.ctx.nowMs);
  if (d < 8) return AM::refuse(c, AM::kMsgNotOpen);
  ModuleRecord& rec = c.ctx.module(MT::MODULE_TYPE_THIRD_WEEK_EVENT);
  const int64_t today = dayStamp(c.ctx.nowMs);
  if (rec.ints[0] != today) {
    rec.ints.erase(1);
    rec.ints.erase(101);
    rec.ints.erase(102);
    rec.ints[0] = today;
  }
  if (c.moduleId == 10) {
    if (c.index != 1 && c.index != 2) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& bought = rec.ints[100 + c.index];
    if (bought >= kPackRows) return AM::refuse(c, kMsgSoldOut);
    // Each of server days 15 to 21 sells its own twelve rows.
    const int64_t day = std::clamp<int64_t>(d - 8, 0, 6);
    const Value row = rowsOf(kPackModule).get(2 * kPackRows * day + (c.index - 1) * kPackRows + bought + 1);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    const int64_t price = row.get("condition_value1").asInt();
    if (purse_.ingots(c.ctx.roleId) < price) return AM::refuse(c, FreshServerEvents::kMsgNoIngots);
    if (givePrize(c.ctx, bag_, purse_, Value::array({row.get("prize_item").get(int64_t{1})}),
                  Value::array({row.get("prize_num").get(int64_t{1})})))
      return AM::refuse(c, AM::kMsgBagFull);
    purse_.setIngots(c.ctx.world, c.ctx.roleId, purse_.ingots(c.ctx.roleId) - price);
    ++bought;
  } else if (c.moduleId == 8 || c.moduleId == 9 || c.moduleId == 11) {
    // The week's ladders: the recharge days, hunt points or bosses (keys 2, 5, 7), a row
    // once each (bit of its place in keys 4, 6, 8).
    const int64_t module = c.moduleId == 8 ? 48 : c.moduleId == 9 ? 49 : 51;
    const int64_t valueKey = c.moduleId == 8 ? 2 : c.moduleId == 9 ? 5 : 7, bitsKey = c.moduleId == 8 ? 4 : c.moduleId == 9 ? 6 : 8;
    const Value rows = rowsOf(module);
    int64_t place = 0;
    for (size_t i = 1; i <= rows.size(); ++i)
      if (rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt() == c.index) place = static_cast<int64_t>(i);
    if (place == 0 || place > 30) return AM::refuse(c, AM::kMsgBadReward);
    const Value row = rows.get(place);
    if (rec.ints[valueKey] < at(row, "condition_value", 1)) return AM::refuse(c, AM::kMsgShort);
    if ((rec.ints[bitsKey] >> place) & 1) return AM::refuse(c, AM::kMsgTaken);
    if (givePrize(c.ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return AM::refuse(c, AM::kMsgBagFull);
    rec.ints[bitsKey] |= int64_t{1} << place;
  } else if (c.moduleId == 7) {
    const Value row = rowsOf(kGiftModule).get(d - 7);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    if (rec.ints[1] == 1) return AM::refuse(c, AM::kMsgTaken);
    if (givePrize(c.ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return AM::refuse(c, AM::kMsgBagFull);
    rec.ints[1] = 1;
  } else {
    return AM::refuse(c, AM::kMsgBadReward);
  }
  c.ctx.sendModule(MT::MODULE_TYPE_THIRD_WEEK_EVENT);
}

void ActivityPages::fillBoard(ModuleRecord& board, int64_t shift) {
  for (int64_t i = 1; i <= kSlots; ++i) board.ints[i] = ((i - 1 + shift) % kSlots) + 1;
  board.ints[100] = 0;
}

void ActivityPages::settleCrystals(int64_t roleId, int64_t nowMs) {
  ModuleRecord& rec = server_.lockedModule(roleId, kCrystalType);
  const int64_t today = dayStamp(nowMs);
  if (rec.ints[0] != today) {
    for (int64_t k : {1, 2, 3, 4, 101, 102}) rec.ints.erase(k);
    rec.ints[0] = today;
  }
  ModuleRecord& dep = server_.lockedModule(roleId, MT::MODULE_TYPE_DEPOSIT);
  const int64_t yuan = dep.ints[Recharge::kDate] == today ? dep.ints[Recharge::kTodayYuan] : 0;
  const Value tiers = boardRow(compass_, modules_.calendar().mergeCount()).get("MoJingGet");
  int64_t earned = 0;
  for (int64_t i = 1; i <= 4 && tiers.isTable(); ++i) {
    const Value t = tiers.get(i);
    if (!t.isTable() || t.get("recharge").asInt() <= 0) continue;
    const int64_t progress = std::min(yuan / t.get("recharge").asInt(), t.get("max").asInt());
    rec.ints[i] = progress;
    earned += progress * t.get("get").asInt();
  }
  rec.ints[100] += std::max<int64_t>(0, earned - rec.ints[102]);
  rec.ints[102] = std::max(earned, rec.ints[102]);
}

// Each recharge of the week events: crystals for today's tiers, and the amount that earns throws.
void ActivityPages::onCredit(int64_t roleId, int64_t packageId, int64_t nowMs) {
  if (weekDay(nowMs) == 0) return;
  settleCrystals(roleId, nowMs);
  server_.lockedSendModule(roleId, kCrystalType);
  server_.lockedModule(roleId, MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN).ints[4] += recharge_.price(packageId);
  server_.lockedSendModule(roleId, MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
  // The third week (days 15 to 21) counts its days with a recharge (key 2; key 9 the last such day).
  if (weekDay(nowMs) >= 8) {
    ModuleRecord& third = server_.lockedModule(roleId, MT::MODULE_TYPE_THIRD_WEEK_EVENT);
    if (third.ints[9] != dayStamp(nowMs)) {
      third.ints[9] = dayStamp(nowMs);
      ++third.ints[2];
      server_.lockedSendModule(roleId, MT::MODULE_TYPE_THIRD_WEEK_EVENT);
    }
  }
}

// The lucky continuous recharge's stage of the server's merge count and day;
// the score track's is the one the record keeps (key 101) when it keeps one.
int64_t ActivityPages::luckyStage(FeatureContext& ctx, bool scores) const {
  if (scores)
    if (const int64_t kept = ctx.module(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE).ints[kLuckyScoreStage]; kept > 0) return kept;
  const ServerCalendar& cal = modules_.calendar();
  return ConfigManager::luckyRechargeStage(lucky_.get("stateInfo"), cal.mergeCount(), cal.openDay(ctx.nowMs), cal.mergeDay(ctx.nowMs));
}

// A score reward of the track (its place from 1): once the points reach it, once.
void ActivityPages::onScoreGift(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  if (!luckyRuns(ctx.nowMs)) return refuse(AM::kMsgNotOpen);
  const int64_t pos = m.at(0).isNumber() ? m.at(0).asInt() : 0;
  const Value list = ConfigManager::luckyRechargeOfStage(lucky_, "scoreInfo", luckyStage(ctx, true));
  const Value row = pos >= 1 && pos <= 32 && list.isTable() ? list.get(pos) : Value();
  if (!row.isTable()) return refuse(AM::kMsgBadReward);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
  if (rec.ints[kLuckyPoints] < row.get("score").asInt()) return refuse(AM::kMsgShort);
  if (bit(rec.ints[kLuckyRewards], pos)) return refuse(AM::kMsgTaken);
  if (givePrize(ctx, bag_, purse_, Value::array({row.get("item_type")}), Value::array({Value(row.get("item_num").asInt(1))})))
    return refuse(AM::kMsgBagFull);
  rec.ints[kLuckyRewards] = AM::withBit(rec.ints[kLuckyRewards], pos);
  ctx.sendModule(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
}

// The current charge tier: today's recharge at its amount, once; its points are
// added and the next level opens (the last level stays claimed).
void ActivityPages::onRebate(FeatureContext& ctx, const core::NetMessage&) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  if (!luckyRuns(ctx.nowMs)) return refuse(AM::kMsgNotOpen);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
  const int64_t level = std::max<int64_t>(1, rec.ints[kLuckyLevel]);
  const Value tiers = ConfigManager::luckyRechargeOfStage(lucky_, "chargeCfg", luckyStage(ctx, false));
  const Value tier = tiers.isTable() ? tiers.get(level) : Value();
  if (!tier.isTable()) return refuse(AM::kMsgBadReward);
  if (rec.ints[kLuckyClaimed] >= level) return refuse(AM::kMsgTaken);
  ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  const int64_t today = dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? dep.ints[Recharge::kTodayYuan] : 0;
  if (today < tier.get("charge").asInt()) return refuse(AM::kMsgShort);
  Value items = Value::array(), counts = Value::array();
  const Value list = tier.get("items");
  for (size_t i = 1; list.isTable() && i <= list.size(); ++i) {
    items.push(list.get(static_cast<int64_t>(i)).get("item_type"));
    counts.push(Value(list.get(static_cast<int64_t>(i)).get("item_num").asInt(1)));
  }
  if (givePrize(ctx, bag_, purse_, items, counts)) return refuse(AM::kMsgBagFull);
  rec.ints[kLuckyPoints] += tier.get("award_scr").asInt();
  rec.ints[kLuckyClaimed] = level;
  if (tiers.get(level + 1).isTable()) rec.ints[kLuckyLevel] = level + 1;
  ctx.sendModule(MT::MODULE_TYPE_CONTINUE_CHARGE_REBATE);
}

// The compass: module 6 draws one (index 1) or all that are left (2, ten at
// least), module 7 resets the board; the server picks the slot and charges
// the crystals; the crystal record goes out before the board that shows the draw.
void ActivityPages::onCompass(AM::Claim& c) {
  if (weekDay(c.ctx.nowMs) == 0) return AM::refuse(c, AM::kMsgNotOpen);
  settleCrystals(c.ctx.roleId, c.ctx.nowMs);
  const Value base = boardRow(compass_, modules_.calendar().mergeCount());
  ModuleRecord& crystal = c.ctx.module(kCrystalType);
  ModuleRecord& board = c.ctx.module(kBoardType);
  if (board.ints[1] == 0) fillBoard(board, 0);
  std::vector<int64_t> free;
  for (int64_t i = 1; i <= kSlots; ++i)
    if (!bit(board.ints[100], i)) free.push_back(i);
  const Value treasure = base.get("treasure");
  auto prizeOf = [&](int64_t slot) { return treasure.get(board.ints[slot]); };
  if (c.moduleId == 6 && (c.index == 1 || c.index == 2)) {
    const int64_t cost = base.get(c.index == 1 ? "getOneCost" : "getAllCost").asInt();
    if (c.index == 2 && free.size() < 10) return AM::refuse(c, kMsgTooFewFree);
    if (free.empty()) return AM::refuse(c, AM::kMsgLimit);
    if (crystal.ints[100] < cost) return AM::refuse(c, kMsgNoCrystals);
    std::vector<int64_t> taken;
    if (c.index == 1)
      taken.push_back(free[static_cast<size_t>(c.ctx.world.roll(static_cast<int>(free.size())))]);
    else
      taken = free;
    Value items = Value::array(), counts = Value::array();
    for (int64_t slot : taken) {
      items.push(prizeOf(slot).get("item_type"));
      counts.push(Value(prizeOf(slot).get("num").asInt(1)));
    }
    if (givePrize(c.ctx, bag_, purse_, items, counts)) return AM::refuse(c, AM::kMsgBagFull);
    crystal.ints[100] -= cost;
    for (int64_t slot : taken) board.ints[100] = AM::withBit(board.ints[100], slot);
    // The last slot taken: the board starts over with the prizes moved round.
    if (board.ints[100] == (int64_t{1} << kSlots) - 1) fillBoard(board, board.ints[1]);
  } else if (c.moduleId == 7) {
    if (crystal.ints[101] >= base.get("resetMax").asInt()) return AM::refuse(c, kMsgNoTimes);
    if (crystal.ints[100] < base.get("resetCost").asInt()) return AM::refuse(c, kMsgNoCrystals);
    crystal.ints[100] -= base.get("resetCost").asInt();
    ++crystal.ints[101];
    fillBoard(board, board.ints[1]);
  } else {
    return AM::refuse(c, AM::kMsgBadReward);
  }
  c.ctx.sendModule(kCrystalType);
  c.ctx.sendModule(kBoardType);
}

// The dice board: module 6 sets the plans up once, the dice tab's module throws. The
// server throws the die (1 to 6), moves the marker, grants every cell passed
// (the final cell's prize at 35, where the lap ends on the start cell with
// the other plan) and sends the position.
void ActivityPages::onDice(AM::Claim& c) {
  if (weekDay(c.ctx.nowMs) == 0) return AM::refuse(c, AM::kMsgNotOpen);
  ModuleRecord& rec = c.ctx.module(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
  if (rec.ints[2] == 0) {
    rec.ints[2] = 1;
    rec.ints[3] = 1;
  }
  if (c.moduleId == kDiceSetup) return c.ctx.sendModule(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
  if (c.moduleId != kDiceThrow) return AM::refuse(c, AM::kMsgBadReward);
  const Value base = boardRow(dice_, modules_.calendar().mergeCount());
  const int64_t per = std::max<int64_t>(1, base.get("once_req_rmb").asInt());
  if (rec.ints[4] / per - rec.ints[5] <= 0) return AM::refuse(c, kMsgNoTimes);
  const int64_t points = 1 + c.ctx.world.roll(6);
  const int64_t from = std::clamp<int64_t>(rec.ints[1], 0, kLastCell - 1);
  const int64_t to = std::min(from + points, kLastCell);
  const Value plan = base.get("plan_cfg").get(rec.ints[2]);
  Value items = Value::array(), counts = Value::array();
  for (int64_t cell = from + 1; cell <= to; ++cell) {
    const Value award = cell == kLastCell ? base.get("final_pool").get(rec.ints[3]) : base.get("normal_pool").get(plan.get(cell).asInt());
    if (!award.isTable()) continue;
    items.push(award.get("item_type"));
    counts.push(Value(award.get("item_num").asInt(1)));
  }
  if (givePrize(c.ctx, bag_, purse_, items, counts)) return AM::refuse(c, AM::kMsgBagFull);
  ++rec.ints[5];
  if (to == kLastCell) {
    rec.ints[1] = 0;
    rec.ints[2] = rec.ints[2] % 2 + 1;
    rec.ints[3] = rec.ints[3] % 2 + 1;
  } else {
    rec.ints[1] = to;
  }
  c.ctx.sendModule(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
}

}  // namespace gameserver
