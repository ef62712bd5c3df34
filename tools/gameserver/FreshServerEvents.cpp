/*
 * Runs the claims and sales of a server's first two weeks, the closed beta tabs, the daily
 * recharge tiers, the blessing and the surprise offers. Messages and activity-module events reach
 * one handler per event, which checks the server day, finds a row in the prize tables and compares
 * its condition with the player's records, purse or a value supplied by a hook. Nearly all
 * handlers keep one order: refuse, then givePrize, then take the price, mark the claim and send
 * the module record. Claims are kept as bits or counters in those records, while server-wide
 * stocks live in system records. Entering the game starts the timed offers and pays a due refund.
 */
#include "tools/gameserver/FreshServerEvents.h"

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

#include <algorithm>

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
// The prize module of the open-server growth race.
namespace ConfigTypes {
constexpr int64_t kGrowthRaceModule = 18;
}
}  // namespace

FreshServerEvents::FreshServerEvents(GameServer& server, ActivityModules& modules, Bag& bag, ItemShop& shop,
                                     const std::string& resRoot)
    : server_(server), modules_(modules), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  periods_ = tables::read(cfg + "ActivityDailyChargeData.txt", "ActivityDailyChargeData");
  tiers_ = tables::read(cfg + "DailyChargePrizeData.txt", "DailyChargePrizeData");
  godGift_ = tables::read(cfg + "GodGiftData.txt", "GodGiftData");
  prizes_ = tables::read(cfg + "SystemPrizeData.txt", "SystemPrizeData");
  surprise_ = tables::read(cfg + "JingxihuikuiData.txt", "JingxihuikuiData");
  // Wraps a member function as a message handler and turns away a connection without a role, so
  // the handlers below can use ctx.roleId without testing it.
  auto in = [this](void (FreshServerEvents::*f)(FeatureContext&, const core::NetMessage&)) {
    return [this, f](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId == 0) return ctx.failed(m.id, 1);
      (this->*f)(ctx, m);
    };
  };
  registrations_.addHandler(server, "take_daily_charge", in(&FreshServerEvents::onTakeDailyCharge));
  registrations_.addHandler(server, "take_tscf_prize", in(&FreshServerEvents::onTakeBlessing));
  registrations_.addHandler(server, "take_server_start_compition_prize", in(&FreshServerEvents::onGrowthClaim));
  registrations_.addHandler(server, "take_nextweek_compition_prize", in(&FreshServerEvents::onWeekGrowthClaim));
  // These callbacks are held by the activity modules, so each goes through registrations_.guard
  // before it captures this object. Keep that wrapper on a newly added event.
  modules.registerEvent(kBetaEvent, registrations_.guard([this](ActivityModules::Claim& c) { onBetaClaim(c.ctx, c.moduleId, c.index); }));
  modules.registerEvent(kSecondWeekEvent, registrations_.guard([this](ActivityModules::Claim& c) { onSecondWeek(c.ctx, c.moduleId, c.index); }));
  modules.registerEvent(kOpenServerEvent, registrations_.guard([this](ActivityModules::Claim& c) { onOpenServer(c.ctx, c.moduleId, c.index); }));
  modules.registerEvent(kRaceEvent, registrations_.guard([this](ActivityModules::Claim& c) { onRace(c.ctx, c.moduleId, c.index); }));
  // Both surprise events share one handler, told apart by the record type. The claim's moduleId is
  // passed as the action, 1 to claim or 2 to change the offer, and its index is not used.
  modules.registerEvent(kSurpriseEvent, registrations_.guard([this](ActivityModules::Claim& c) {
    onSurprise(c.ctx, MT::MODULE_TYPE_SURPRISE_FEEDBACK, c.moduleId);
  }));
  modules.registerEvent(kMergeSurpriseEvent, registrations_.guard([this](ActivityModules::Claim& c) {
    onSurprise(c.ctx, MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK, c.moduleId);
  }));
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
}

namespace {
// Entry 1 of a prize row's condition list: its goal or its price.
int64_t firstCondition(const Value& r) { return r.get("condition_value").get(int64_t{1}).asInt(); }
}  // namespace

Value FreshServerEvents::prizeRows(int64_t module) const {
  // A missing table or module becomes an empty array, so callers can loop over the size and get()
  // without a test. They then end at their own check that a row was found.
  const Value rows = prizes_.isTable() ? prizes_.get(module) : Value();
  return rows.isTable() ? rows : Value::array();
}

int64_t FreshServerEvents::racePacksClaimed(int tab, int64_t threshold) const {
  // Tab 7 has its own system record and every other tab number reads the second one. The count is
  // stored under the row's threshold, so two rows of a tab with equal thresholds would share a
  // stock.
  return server_.lockedSystemInt(tab == 7 ? ST::SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL : ST::SYSTEMDATA_TYPE_BETA_TES_SPIRITSTONE_CTL,
                                 threshold);
}

// The closed beta's claims: module n is tab n's prize module; the index is the
// row (tab 4: the pack of the day, tab 1 and 2: 1).
void FreshServerEvents::onBetaClaim(FeatureContext& ctx, int64_t module, int64_t index) {
  // Indexed by tab number; a 0 marks a tab without a record of its own, which is refused before
  // any table is read. The range test must come first, as it guards the array access.
  static const int64_t types[] = {0, MT::MODULE_TYPE_BETA_TEST_1, MT::MODULE_TYPE_BETA_TEST_2, 0, MT::MODULE_TYPE_BETA_TEST_3,
                                  MT::MODULE_TYPE_BETA_TEST_4, MT::MODULE_TYPE_BETA_TEST_5, MT::MODULE_TYPE_BETA_TEST_6,
                                  MT::MODULE_TYPE_BETA_TEST_7, 0};
  if (module < 1 || module > 9 || types[module] == 0) return refuse(ctx, kMsgNotReached);
  const Value rows = prizeRows(module);
  const int64_t type = types[module];
  ModuleRecord& rec = ctx.module(type);
  const int64_t today = dayStamp(ctx.nowMs);
  const bool daily = module == 1 || module == 4 || module == 5;
  // These three tabs start afresh each day. Clearing the whole map drops the claim marks and also
  // the counter under key 100 that tab 5 compares with its goals, so yesterday's count cannot
  // reach today's row. The other tabs keep their marks, which makes their claims once for good.
  if (daily && rec.ints[0] != today) {
    rec.ints.clear();
    rec.ints[0] = today;
  }
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  const int64_t level = p ? p->level : (ctx.role ? ctx.role->level : 0);
  Value row;
  int64_t key = index;
  auto threshold = [](const Value& r) { return r.get("condition_value").get(int64_t{1}).asInt(); };
  if (module == 1) {
    // The row of the player's login days; today's reward once.
    const int64_t days = ctx.module(MT::MODULE_TYPE_LOGIN_DAYS).ints[1];
    for (size_t i = 1; i <= rows.size(); ++i) {
      const Value r = rows.get(static_cast<int64_t>(i));
      // A row covers the login days from its first condition to its second; without a second it is
      // open upwards. The loop does not stop at a match, so where ranges overlap the last row
      // wins.
      const Value hi = r.get("condition_value").get(int64_t{2});
      if (days >= threshold(r) && days <= (hi.isNil() ? 9999999 : hi.asInt())) row = r;
    }
    if (!row.isTable()) return refuse(ctx, kMsgNotReached);
    key = 1;
  } else if (module == 2) {
    row = rows.get(1);
    if (!row.isTable() || rec.ints[1] < threshold(row)) return refuse(ctx, kMsgNotReached);
    key = 2;
  } else if (module == 4) {
    // The day's packs: the day itself in the first week, then the day mod 7 (0 giving 1).
    const int64_t day = serverDay(ctx.nowMs);
    // Day 3 is stage 3, day 9 is stage 2 and day 14 is stage 1 again. A stage has four packs in a
    // row, so stage 3 with index 2 reads row (3 - 1) * 4 + 2 = 10.
    const int64_t stage = day <= 7 ? std::max<int64_t>(1, day) : day % 7 == 0 ? 1 : day % 7;
    if (index < 1 || index > 4) return refuse(ctx, kMsgNotReached);
    row = rows.get((stage - 1) * 4 + index);
  } else {
    row = index >= 1 ? rows.get(index) : Value();
    if (!row.isTable()) return refuse(ctx, kMsgNotReached);
    const int64_t t = threshold(row);
    // Without the powerOf hook a player's power counts as 0, so a tab 7 row with a positive goal
    // is refused instead of being given unchecked.
    const bool reached = module == 5   ? rec.ints[100] >= t
                         : module == 6 ? level >= t
                         : module == 7 ? (powerOf ? powerOf(ctx.roleId) : 0) >= t
                                       : false;  // the stove levels are not kept here
    if (!reached) return refuse(ctx, kMsgNotReached);
  }
  if (!row.isTable()) return refuse(ctx, kMsgNotReached);
  if (rec.ints.count(key) && rec.ints[key] == 1) return refuse(ctx, kMsgTaken);
  if (module == 7 || module == 8) {
    const int64_t t = threshold(row);
    // The row's condition_value1 is the number of packs for the whole server. The count is raised
    // further down, after the prize has been given, so a claim refused for a full bag uses up no
    // pack.
    if (racePacksClaimed(static_cast<int>(module), t) >= row.get("condition_value1").asInt()) return refuse(ctx, kMsgSoldOut);
  }
  // This price is compared with ingots() alone, whereas pay() also accepts bound ingots. It is
  // taken after givePrize, and the balance is read again there, so a prize that changed it is not
  // overwritten.
  if (module == 4 && purse_.ingots(ctx.roleId) < threshold(row)) return refuse(ctx, kMsgNoIngots);
  if (module == 2) {
    // Diamonds for each point of yesterday's liveness.
    purse_.setBoundIngots(ctx.world, ctx.roleId, purse_.boundIngots(ctx.roleId) + rec.ints[1] * row.get("prize_num").get(int64_t{1}).asInt());
  } else if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) {
    return refuse(ctx, kMsgBagFull);
  }
  if (module == 4) purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - threshold(row));
  rec.ints[key] = 1;
  if (module == 7 || module == 8) {
    const int64_t t = threshold(row);
    const int64_t sys = module == 7 ? ST::SYSTEMDATA_TYPE_BETA_TEST_BAT_CTL : ST::SYSTEMDATA_TYPE_BETA_TES_SPIRITSTONE_CTL;
    server_.lockedSetSystemInt(sys, t, racePacksClaimed(static_cast<int>(module), t) + 1);
  }
  ctx.sendModule(type);
}

// The open-server week (server days 1 to 7): module 3 sells the next value
// gift of a group (index 1 or 2), modules 9 and 10 pay a level or power race row.
void FreshServerEvents::onOpenServer(FeatureContext& ctx, int64_t module, int64_t index) {
  const int64_t day = serverDay(ctx.nowMs);
  if (day < 1 || day > 7) return refuse(ctx, kMsgEnded);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_START_SERVER);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  if (module == 3) {
    if (index != 1 && index != 2) return refuse(ctx, kMsgNotReached);
    // Each day has eight rows, four per group. Day 3 with index 2 starts at offset 8 * 2 + 4 = 20,
    // and sellGroupOffer adds the number already bought plus 1, giving rows 21 to 24. The bought
    // counter is passed by reference and raised there.
    if (!sellGroupOffer(ctx, prizeRows(68), 8 * (day - 1) + 4 * (index - 1), rec.ints[index == 1 ? kValueGroup1 : kValueGroup2]))
      return;
  } else if (module == 9 || module == 10) {
    const Value row = prizeRows(module == 9 ? 23 : 24).get(index);
    // The limit of 62 keeps the shift below the sign bit of the 64-bit claim mask.
    if (index < 1 || index > 62 || !row.isTable()) return refuse(ctx, kMsgNotReached);
    // The level race counts the level, or the rebirths as thousands of levels.
    const int64_t need = row.get("condition_value").get(int64_t{1}).asInt();
    const int64_t level = p ? p->level : 0, rebirths = rebirthsOf ? rebirthsOf(ctx.roleId) : 0;
    // With a goal of 2000, a player of level 350 with 2 rebirths passes, since 2 * 1000 reaches
    // it. A missing hook counts as 0 rebirths or 0 power.
    const bool reached = module == 9 ? (level >= need || rebirths * 1000 >= need) : (powerOf ? powerOf(ctx.roleId) : 0) >= need;
    if (!reached) return refuse(ctx, kMsgNotReached);
    // One integer holds the claims of the whole race: row 5 is bit 4, value 16. The bit is set
    // only once givePrize has succeeded, so after a full bag the player can try again.
    int64_t& bits = rec.ints[module == 9 ? kLevelRace : kPowerRace];
    if ((bits >> (index - 1)) & 1) return refuse(ctx, kMsgTaken);
    if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull);
    bits |= int64_t{1} << (index - 1);
  } else if (module == 2) {
    // The gift packs: pack `index` once, bit index - 1 of key 2.
    if (!buyPack(ctx, prizeRows(21), rec.ints[kGiftPacks], index)) return;
  } else if (module == 6) {
    // The big gift: once, after the whole recharge (yuan) reaches its threshold; key 8.
    const Value row = prizeRows(22).get(1);
    if (!row.isTable() || index != row.get("module_type_id").asInt()) return refuse(ctx, kMsgNotReached);
    // This goal is compared with the total in yuan, while module 15 below compares with kTotal,
    // which counts cents. The goals in the two prize tables are therefore in different units.
    if (ctx.module(MT::MODULE_TYPE_DEPOSIT).ints[Recharge::kTotalYuan] < firstCondition(row)) return refuse(ctx, kMsgNotReached);
    if (rec.ints[kBigGift] != 0) return refuse(ctx, kMsgTaken);
    if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull);
    rec.ints[kBigGift] = 1;
  } else if (module == 15) {
    // The best gifts: gift `index` once (bit index - 1 of key 23), after the whole recharge (cents) reaches it.
    Value row;
    const Value rows = prizeRows(16);
    for (size_t i = 1; i <= rows.size(); ++i)
      if (rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt() == index) row = rows.get(static_cast<int64_t>(i));
    if (index < 1 || index > 62 || !row.isTable()) return refuse(ctx, kMsgNotReached);
    if (ctx.module(MT::MODULE_TYPE_DEPOSIT).ints[Recharge::kTotal] < firstCondition(row)) return refuse(ctx, kMsgNotReached);
    int64_t& bits = rec.ints[kBestGifts];
    if ((bits >> (index - 1)) & 1) return refuse(ctx, kMsgTaken);
    if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull);
    bits |= int64_t{1} << (index - 1);
  } else {
    // Other modules go to the moreOpenServer hook when one is set. A true result means it took the
    // claim and its own reply, so nothing is sent here.
    if (moreOpenServer && moreOpenServer(ctx, module, index)) return;
    // The growth race is claimed by its own message.
    return refuse(ctx, kMsgNotReached);
  }
  ctx.sendModule(MT::MODULE_TYPE_START_SERVER);
}

// The race: page 1 the level, page 2 the combat power,
// pages 3-9 the value a feature tells; each row once per player, while the server has its packs.
// Page 10: the next pack of a group of today's ten (rows 1-5 group 1, 6-10 group 2), five a day each.
void FreshServerEvents::onRace(FeatureContext& ctx, int64_t page, int64_t index) {
  const int64_t day = serverDay(ctx.nowMs);
  if (day < 1 || day > 7) return refuse(ctx, kMsgEnded);
  if (page < 1 || page > 10) return refuse(ctx, kMsgNotReached);
  // A race claim also refreshes the day's first place, before the claim itself is judged. Even a
  // refused claim can thus change the ranking.
  noteRanking(ctx);
  const Value rows = prizeRows(kRacePrizeModuleBase + page);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_START_COMPETITION);
  if (page == 10) {
    if (index != 1 && index != 2) return refuse(ctx, kMsgNotReached);
    int64_t& bought = rec.ints[index == 1 ? kRaceGiftBought1 : kRaceGiftBought2];
    // The two counters belong to the day under key 0 and go back to 0 at the first purchase
    // attempt of another day. Without this, packs bought yesterday would shift today's row and
    // count towards today's five.
    if (rec.ints[0] != dayStamp(ctx.nowMs)) {
      rec.ints[kRaceGiftBought1] = rec.ints[kRaceGiftBought2] = 0;
      rec.ints[0] = dayStamp(ctx.nowMs);
    }
    if (bought >= 5) return refuse(ctx, kMsgSoldOut);
    // Each day has ten rows. On day 2, group 2 with 3 packs bought reads 10 + 6 + 3 = 19, the
    // fourth pack of that group.
    const Value row = rows.get((day - 1) * 10 + (index == 1 ? 1 : 6) + bought);
    if (!row.isTable()) return refuse(ctx, kMsgEnded);
    const int64_t price = row.get("condition_value").get(int64_t{1}).asInt();
    if (purse_.boundIngots(ctx.roleId) + purse_.ingots(ctx.roleId) < price) return refuse(ctx, kMsgNoIngots);
    // Only the first item of the row is handed over, wrapped in one-element arrays because
    // givePrize takes lists. The purse was tested just above and is charged after this succeeds.
    if (givePrize(ctx, bag_, purse_, Value::array({row.get("prize_item").get(int64_t{1})}),
                  Value::array({row.get("prize_num").get(int64_t{1})})))
      return refuse(ctx, kMsgBagFull);
    pay(ctx, price);
    ++bought;
    return ctx.sendModule(MT::MODULE_TYPE_START_COMPETITION);
  }
  if (index < 1 || index > 62) return refuse(ctx, kMsgNotReached);
  Value row;
  // The index is matched with module_type_id, not with the row's position, so reordering the table
  // does not change which claim bit a row uses.
  for (size_t i = 1; i <= rows.size() && !row.isTable(); ++i)
    if (rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt() == index) row = rows.get(static_cast<int64_t>(i));
  if (!row.isTable()) return refuse(ctx, kMsgNotReached);
  int64_t& bits = rec.ints[page];
  if ((bits >> (index - 1)) & 1) return refuse(ctx, kMsgTaken);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  int64_t have = 0;
  if (page == 1) {
    have = p ? p->level : (ctx.role ? ctx.role->level : 0);
  } else if (page == 2) {
    have = powerOf ? powerOf(ctx.roleId) : 0;
  } else if (raceValueOf) {
    // Pages 3 to 9 ask the hook for their value. A hook that is not set, or has no answer, leaves
    // 0, and a row with a positive goal is refused.
    have = raceValueOf(ctx.roleId, static_cast<int>(page)).value_or(0);
  }
  const int64_t need = row.get("condition_value").get(int64_t{1}).asInt();
  if (have < need) return refuse(ctx, kMsgNotReached);
  // Each page has its own system record, keyed by the row index, that counts packs claimed by all
  // players. The player's bit stops a second claim, and this count stops the claim once the
  // server's packs are gone.
  const int64_t record = kRacePacksRecordBase + page;
  const int64_t claimed = server_.lockedSystemInt(record, index);
  if (claimed >= row.get("condition_value1").asInt()) return refuse(ctx, kMsgSoldOut);
  if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull);
  bits |= int64_t{1} << (index - 1);
  server_.lockedSetSystemInt(record, index, claimed + 1);
  ctx.sendModule(MT::MODULE_TYPE_START_COMPETITION);
}

void FreshServerEvents::noteRanking(FeatureContext& ctx) {
  const int64_t day = serverDay(ctx.nowMs);
  // Day 1 is ranked by page 3 and day 7 by page 9, so from day 8 on the page passes 9 and the
  // ranking stands still.
  const int64_t page = day + 2;
  if (day < 1 || page > 9 || (!raceValueOf && !rankValueOf) || !ctx.role) return;
  // The ranking value comes from rankValueOf first and falls back on the race value when that hook
  // is unset or has no answer.
  std::optional<int64_t> ranked = rankValueOf ? rankValueOf(ctx.roleId, static_cast<int>(page)) : std::nullopt;
  if (!ranked && raceValueOf) ranked = raceValueOf(ctx.roleId, static_cast<int>(page));
  const int64_t value = ranked.value_or(0);
  const int64_t entry = prizeRows(kRacePrizeModuleBase + page).get(1).get("condition_value2").asInt();
  // The first row's condition_value2 is the least value that may take first place. A value of 0 is
  // turned away even where the table sets no minimum.
  if (value <= 0 || value < entry) return;
  FirstPlace& best = firstPlaces_[static_cast<size_t>(day)];
  // An unchanged leader returns early, so entering again does not push the record anew. Another
  // role must beat the value outright: against a leader at 500, a second 500 changes nothing and
  // 501 takes the place.
  if (best.roleId == ctx.roleId && best.value == value) return;
  if (best.roleId != 0 && best.roleId != ctx.roleId && best.value >= value) return;
  best = {ctx.roleId, value, ctx.role->name};
  // The record is rebuilt from firstPlaces_ with the days that have a leader: the day gives the
  // role id, and the role id gives the name. It is stored before it is pushed, so the push sends
  // the new state.
  ModuleRecord rec;
  for (size_t d = 1; d < firstPlaces_.size(); ++d) {
    if (firstPlaces_[d].roleId == 0) continue;
    rec.ints[static_cast<int64_t>(d)] = firstPlaces_[d].roleId;
    rec.strs[firstPlaces_[d].roleId] = firstPlaces_[d].name;
  }
  server_.lockedSetSystemData(kRaceRankRecord, rec);
  server_.lockedPushSystemData(kRaceRankRecord);
}

void FreshServerEvents::setWeekGrowth(int64_t roleId, int track, int64_t value) {
  if (track < 1 || track > kTracks) return;
  // growthMu_ guards both growth maps, weekGrowth_ and growth_, for their setters and readers.
  std::lock_guard<std::mutex> lock(growthMu_);
  auto it = weekGrowth_.find(roleId);
  if (it == weekGrowth_.end()) {
    // The cap limits new roles only; a role already in the map can still be updated. A negative
    // value is stored as 0.
    if (weekGrowth_.size() >= kMaxGrowthRoles) return;
    it = weekGrowth_.emplace(roleId, std::array<int64_t, kTracks + 1>{}).first;
  }
  it->second[static_cast<size_t>(track)] = std::max<int64_t>(0, value);
}

int64_t FreshServerEvents::weekGrowth(int64_t roleId, int track) const {
  if (track < 1 || track > kTracks) return 0;
  // The hook is asked before the lock is taken, so it may itself call a growth setter without a
  // deadlock. Its answer wins over the stored value, and an empty answer falls back to the map.
  if (weekGrowthOf)
    if (std::optional<int64_t> v = weekGrowthOf(roleId, track)) return *v;
  std::lock_guard<std::mutex> lock(growthMu_);
  auto it = weekGrowth_.find(roleId);
  return it == weekGrowth_.end() ? 0 : it->second[static_cast<size_t>(track)];
}

// A growth-feedback row (track, row of the track) in the second week: its track open, the
// player's value of the track at its goal, each row once (bit row - 1 of key 7 + track).
void FreshServerEvents::onWeekGrowthClaim(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t track = m.at(0).isNumber() ? m.at(0).asInt() : 0;
  const int64_t pos = m.at(1).isNumber() ? m.at(1).asInt() : 0;
  const int64_t day = serverDay(ctx.nowMs);
  if (day < 8 || day > 14) return refuse(ctx, kMsgEnded);
  if (track < 1 || track > kTracks || pos < 1 || pos > 7) return refuse(ctx, kMsgNotReached);
  // The table of opening days is indexed by track and holds server days, so it is compared with
  // the day as it stands, 8 to 14. The track's range must be tested first, as above.
  if (day < kWeekTrackOpenDay[track]) return refuse(ctx, kMsgNotReached);
  const Value rows = prizeRows(kWeekGrowthModule);
  Value row;
  for (size_t i = 1; i <= rows.size() && !row.isTable(); ++i) {
    const Value r = rows.get(static_cast<int64_t>(i));
    // condition_value1 holds the track and condition_value2 the row within the track; the goal
    // itself is the first entry of condition_value.
    if (r.get("condition_value1").asInt() == track && r.get("condition_value2").asInt() == pos) row = r;
  }
  if (!row.isTable()) return refuse(ctx, kMsgNotReached);
  if (weekGrowth(ctx.roleId, static_cast<int>(track)) < firstCondition(row)) return refuse(ctx, kMsgNotReached);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
  // Track 2, row 3 is bit 2 of key 9. The key base here is 7, while the first week's growth race
  // uses 10 in a different module record, so the two must not be merged.
  int64_t& bits = rec.ints[7 + track];
  if ((bits >> (pos - 1)) & 1) return refuse(ctx, kMsgTaken);
  if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull);
  bits |= int64_t{1} << (pos - 1);
  ctx.sendModule(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
}

void FreshServerEvents::setGrowth(int64_t roleId, int track, int64_t value) {
  if (track < 1 || track > kTracks) return;
  std::lock_guard<std::mutex> lock(growthMu_);
  auto it = growth_.find(roleId);
  if (it == growth_.end()) {
    if (growth_.size() >= kMaxGrowthRoles) return;
    it = growth_.emplace(roleId, std::array<int64_t, kTracks + 1>{}).first;
  }
  it->second[static_cast<size_t>(track)] = std::max<int64_t>(0, value);
}

int64_t FreshServerEvents::growth(int64_t roleId, int track) const {
  if (track < 1 || track > kTracks) return 0;
  // As with the second week's values, the hook's answer comes first and is fetched without holding
  // the lock.
  if (growthOf)
    if (std::optional<int64_t> v = growthOf(roleId, track)) return *v;
  std::lock_guard<std::mutex> lock(growthMu_);
  auto it = growth_.find(roleId);
  return it == growth_.end() ? 0 : it->second[static_cast<size_t>(track)];
}

// A growth race row (track, row of the track) during the open-server week: its
// track open, the player's value of the track at its goal, each row once.
void FreshServerEvents::onGrowthClaim(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t track = m.at(0).isNumber() ? m.at(0).asInt() : 0;
  const int64_t pos = m.at(1).isNumber() ? m.at(1).asInt() : 0;
  const int64_t day = serverDay(ctx.nowMs);
  if (day < 1 || day > 7) return refuse(ctx, kMsgEnded);
  if (track < 1 || track > kTracks || pos < 1 || pos > 7) return refuse(ctx, kMsgNotReached);
  // A track that opens later in the week is refused until its day, even if the player's value
  // already meets the goal.
  if (day < kTrackOpenDay[track]) return refuse(ctx, kMsgNotReached);
  const int64_t module = ConfigTypes::kGrowthRaceModule;
  const Value rows = prizeRows(module);
  Value row;
  for (size_t i = 1; i <= rows.size() && !row.isTable(); ++i) {
    const Value r = rows.get(static_cast<int64_t>(i));
    if (r.get("condition_value1").asInt() == track && r.get("condition_value2").asInt() == pos) row = r;
  }
  if (!row.isTable()) return refuse(ctx, kMsgNotReached);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_START_SERVER);
  // Seven rows fit in one integer per track, kept under 10 plus the track: track 1 uses key 11,
  // and its row 7 is bit 6.
  int64_t& bits = rec.ints[10 + track];
  if ((bits >> (pos - 1)) & 1) return refuse(ctx, kMsgTaken);
  if (growth(ctx.roleId, static_cast<int>(track)) < row.get("condition_value").get(int64_t{1}).asInt())
    return refuse(ctx, kMsgNotReached);
  if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull);
  bits |= int64_t{1} << (pos - 1);
  ctx.sendModule(MT::MODULE_TYPE_START_SERVER);
}

bool FreshServerEvents::pay(FeatureContext& ctx, int64_t price) {
  const int64_t bound = purse_.boundIngots(ctx.roleId), ingots = purse_.ingots(ctx.roleId);
  if (price < 0 || bound + ingots < price) return false;
  // Bound ingots go first: with 30 bound, 100 ingots and a price of 50, all 30 bound and 20 ingots
  // are taken. The sum is tested before either balance is touched, so a false result leaves the
  // purse as it was.
  const int64_t fromBound = std::min(bound, price);
  if (fromBound) purse_.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
  if (price > fromBound) purse_.setIngots(ctx.world, ctx.roleId, ingots - (price - fromBound));
  return true;
}

// Sells a one-time pack and leaves the sending of the record to the caller. On false the player
// has already been sent the reason, so the caller must not refuse again.
bool FreshServerEvents::buyPack(FeatureContext& ctx, const Value& rows, int64_t& bits, int64_t index) {
  if (index < 1 || index > 62) return refuse(ctx, kMsgNotReached), false;
  Value row;
  for (size_t i = 1; i <= rows.size() && !row.isTable(); ++i)
    if (rows.get(static_cast<int64_t>(i)).get("module_type_id").asInt() == index) row = rows.get(static_cast<int64_t>(i));
  if (!row.isTable()) return refuse(ctx, kMsgNotReached), false;
  if ((bits >> (index - 1)) & 1) return refuse(ctx, kMsgTaken), false;
  // In these rows condition_value1 is the VIP level needed and the first condition is the price.
  // Without the vipOf hook the player counts as VIP 0.
  if ((vipOf ? vipOf(ctx.roleId) : 0) < row.get("condition_value1").asInt()) return refuse(ctx, kMsgNotReached), false;
  const int64_t price = firstCondition(row);
  if (purse_.boundIngots(ctx.roleId) + purse_.ingots(ctx.roleId) < price) return refuse(ctx, kMsgNoIngots), false;
  // The price was checked above, so pay() follows only a prize that was really given, and the bit
  // is set last.
  if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull), false;
  pay(ctx, price);
  bits |= int64_t{1} << (index - 1);
  return true;
}

bool FreshServerEvents::sellGroupOffer(FeatureContext& ctx, const Value& rows, int64_t group, int64_t& bought) {
  // The counter is both the limit and the position in the group: with 2 bought and an offset of
  // 20, the next offer is row 23. Offers can therefore only be bought in table order.
  if (bought >= 4) return refuse(ctx, kMsgTaken), false;
  const Value row = rows.get(group + bought + 1);
  if (!row.isTable()) return refuse(ctx, kMsgEnded), false;
  // Here the columns are the other way round from buyPack: the first condition is the VIP level
  // and condition_value1 is the price.
  if ((vipOf ? vipOf(ctx.roleId) : 0) < row.get("condition_value").get(int64_t{1}).asInt())
    return refuse(ctx, kMsgNotReached), false;
  const int64_t price = row.get("condition_value1").asInt();
  const int64_t bound = purse_.boundIngots(ctx.roleId), ingots = purse_.ingots(ctx.roleId);
  if (bound + ingots < price) return refuse(ctx, kMsgNoIngots), false;
  if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull), false;
  const int64_t fromBound = std::min(bound, price);
  if (fromBound) purse_.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
  if (price > fromBound) purse_.setIngots(ctx.world, ctx.roleId, ingots - (price - fromBound));
  ++bought;
  return true;
}

// The second week (server days 8 to 14): module 5 sells the next super-value
// gift of a group (index 1 or 2) of the day's eight.
void FreshServerEvents::onSecondWeek(FeatureContext& ctx, int64_t module, int64_t index) {
  // Shifts the server day so that days 8 to 14 count as 1 to 7 for the row offsets below.
  const int64_t day = serverDay(ctx.nowMs) - 7;
  if (day < 1 || day > 7) return refuse(ctx, kMsgEnded);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
  // The daily goals: goal `index` (1 kills, 2 liveness, 3 today's recharge in yuan) of the day's
  // three rows, each once a day (bit index - 1 of key 101; key 102 the day they count for).
  if (module == 6) {
    if (index < 1 || index > 3) return refuse(ctx, kMsgNotReached);
    // Three rows per day, so goal 2 on day 4 of this week is row 3 * 3 + 2 = 11.
    const Value row = prizeRows(kDailyGoalModule).get(3 * (day - 1) + index);
    if (!row.isTable()) return refuse(ctx, kMsgEnded);
    // Kills and claim bits belong to one day and are cleared together when the stored day differs.
    // Clearing only the claims would let yesterday's kills pay today's goal.
    if (rec.ints[kDailyGoalDay] != dayStamp(ctx.nowMs)) {
      rec.ints[kDailyGoalDay] = dayStamp(ctx.nowMs);
      rec.ints[kDailyGoalKills] = 0;
      rec.ints[kDailyGoalClaims] = 0;
    }
    ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
    // The deposit record may still hold an earlier day's recharge, so its figure counts only when
    // its date is today and is 0 otherwise.
    const int64_t todayYuan = dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? dep.ints[Recharge::kTodayYuan] : 0;
    const int64_t value = index == 1 ? rec.ints[kDailyGoalKills]
                          : index == 2 ? ctx.module(MT::MODULE_TYPE_LIVENESS).ints[100]
                                       : todayYuan;
    if (value < firstCondition(row)) return refuse(ctx, kMsgNotReached);
    int64_t& claims = rec.ints[kDailyGoalClaims];
    if ((claims >> (index - 1)) & 1) return refuse(ctx, kMsgTaken);
    if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull);
    claims |= int64_t{1} << (index - 1);
    ctx.sendModule(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
    return;
  }
  // The group purchase: pack `index` once, bit index - 1 of key 3.
  if (module == 3) {
    // A failed purchase has already sent its refusal, so the record goes out only after a sale.
    if (buyPack(ctx, prizeRows(43), rec.ints[3], index)) ctx.sendModule(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
    return;
  }
  // The hook is passed over for module 5, which is handled below, and sees only modules other than
  // 3, 5 and 6. Returning true means it has dealt with the claim and its answer.
  if (module != 5 && moreSecondWeek && moreSecondWeek(ctx, module, index)) return;
  if (module != 5 || (index != 1 && index != 2)) return refuse(ctx, kMsgNotReached);
  // Keys 4 and 5 count the gifts bought from groups 1 and 2. Day 2 with index 1 starts at offset
  // 8, so its four gifts are rows 9 to 12.
  if (!sellGroupOffer(ctx, prizeRows(45), 8 * (day - 1) + 4 * (index - 1), rec.ints[index == 1 ? 4 : 5])) return;
  ctx.sendModule(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
}

// The surprise feedback: 1 claims the offer once today's recharge reaches it, 2 asks for another.
void FreshServerEvents::onSurprise(FeatureContext& ctx, int64_t type, int64_t action) {
  ModuleRecord& rec = ctx.module(type);
  // The merge event's stages sit ten places further on in the same table: its stage 1 is read from
  // entry 11.
  const int64_t base = type == MT::MODULE_TYPE_MERGE_SURPRISE_FEEDBACK ? 10 : 0;
  auto rowOf = [&](int64_t stage, int64_t sub) {
    const Value g = surprise_.isTable() ? surprise_.get(stage + base) : Value();
    return g.isTable() ? g.get(sub) : Value();
  };
  // Key 1 holds the stage, key 2 the offer within it and key 3 the claimed mark. Stage 0 means
  // that the feedback has not started for this player, which is answered as ended.
  const int64_t stage = rec.ints[1], sub = rec.ints[2];
  const Value row = rowOf(stage, sub);
  if (stage == 0 || !row.isTable()) return refuse(ctx, kMsgEnded);
  if (action == 1) {
    if (rec.ints[3] != 0) return refuse(ctx, kMsgTaken);
    ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
    const int64_t todayYuan = dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? dep.ints[Recharge::kTodayYuan] : 0;
    if (todayYuan < row.get("req_rmb").asInt()) return refuse(ctx, kMsgNotReached);
    if (givePrize(ctx, bag_, purse_, Value::array({row.get("itemtype")}), Value::array({row.get("num")})))
      return refuse(ctx, kMsgBagFull);
    rec.ints[3] = 1;
  } else if (action == 2) {
    // Once the prize is taken the offer is fixed. Before that, with three offers in a stage, the
    // choice goes 1, 2, 3 and then back to 1.
    if (rec.ints[3] != 0) return refuse(ctx, kMsgTaken);
    // The next offer of the stage, round again after its last.
    rec.ints[2] = rowOf(stage, sub + 1).isTable() ? sub + 1 : 1;
  } else {
    return refuse(ctx, kMsgNotReached);
  }
  ctx.sendModule(type);
}

void FreshServerEvents::refuse(FeatureContext& ctx, int64_t msg) const {
  ctx.send("system_msg", {Value(msg), Value::array()});
}

int64_t FreshServerEvents::serverDay(int64_t nowMs) const { return modules_.calendar().openDay(nowMs); }

Value FreshServerEvents::tiersOf(int64_t day, int64_t mergeDay, int64_t mergeCount) const {
  // On a merged server the days since the merge decide the period, otherwise the days since
  // opening.
  const int64_t counted = mergeDay > 0 ? mergeDay : day;
  Value group;
  int64_t rows = 0;
  if (auto t = periods_.asTable())
    for (const core::Key& k : t->sortedKeys()) {
      const Value row = t->get(k);
      // The count is raised before the skip below, so it covers the whole table even after a
      // match. It is needed for the fallback group, and leaving the loop early would make that
      // wrong.
      ++rows;
      // Keys are visited in sorted order and the first fitting period wins. A period must fit both
      // the number of merges and the day, with both ends included.
      if (!group.isNil() || !row.isTable()) continue;
      const Value days = row.get("condition_value");
      if (row.get("min_merge_times").asInt() <= mergeCount && mergeCount <= row.get("max_merge_times").asInt() &&
          days.get(1).asInt() <= counted && counted <= days.get(2).asInt())
        group = row.get("module_type");
    }
  // When no period fits, the number of period rows serves as the group: with 5 rows, group 5. A
  // group without tiers gives an empty list, which makes every tier claim fail its range test.
  const Value list = tiers_.isTable() ? tiers_.get(group.isNil() ? Value(rows).asInt() : group.asInt()) : Value();
  return list.isTable() ? list : Value::array();
}

// The blessing starts at the player's first entry on server day 1 or 2.
void FreshServerEvents::onEnter(FeatureContext& ctx) {
  ModuleRecord& blessing = ctx.module(MT::MODULE_TYPE_SKY_BLESSING);
  const int64_t day = serverDay(ctx.nowMs);
  // The start is stored in seconds and set once, so later entries do not extend the time. A player
  // who first enters on day 3 or later keeps 0, which onTakeBlessing treats as ended.
  if (blessing.ints[kBlessingStart] == 0 && (day == 1 || day == 2)) blessing.ints[kBlessingStart] = ctx.nowMs / 1000;
  ctx.sendModule(MT::MODULE_TYPE_SKY_BLESSING);
  ctx.sendModule(MT::MODULE_TYPE_START_SERVER);
  ctx.sendModule(MT::MODULE_TYPE_NEXT_WEEK_EVENT);
  ctx.sendModule(MT::MODULE_TYPE_START_COMPETITION);
  noteRanking(ctx);
  refundBuyAll(ctx);
  // The surprise feedback offers itself from the second week on.
  ModuleRecord& surprise = ctx.module(MT::MODULE_TYPE_SURPRISE_FEEDBACK);
  // Stage 0 marks a player without an offer yet. Later entries leave the stage and the chosen
  // offer alone, so a changed offer survives a new login.
  if (surprise.ints[1] == 0 && day >= 8) {
    surprise.ints[0] = dayStamp(ctx.nowMs);
    surprise.ints[1] = 1;
    surprise.ints[2] = 1;
  }
  ctx.sendModule(MT::MODULE_TYPE_SURPRISE_FEEDBACK);
  // The closed beta's records.
  for (int64_t t = MT::MODULE_TYPE_BETA_TEST_1; t <= MT::MODULE_TYPE_BETA_TEST_7; ++t) ctx.sendModule(t);
}

void FreshServerEvents::onTakeDailyCharge(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t tier = m.at(0).isNumber() ? m.at(0).asInt() : 0;
  ServerCalendar& cal = modules_.calendar();
  const Value tiers = tiersOf(serverDay(ctx.nowMs), cal.mergeDay(ctx.nowMs), cal.mergeCount());
  // The list must be worked out before the tier can be tested, because its length depends on the
  // server's day and merges.
  if (tier < 1 || tier > static_cast<int64_t>(tiers.size())) return refuse(ctx, kMsgNotReached);
  const Value row = tiers.get(tier);
  ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  // Today's figures only: a record of another day holds no recharge of today.
  const bool today = dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs);
  // The recharge needed is in yuan and must have been made today, so yesterday's amount does not
  // unlock a tier.
  if (!today || dep.ints[Recharge::kTodayYuan] < row.get("condition_value1").asInt()) return refuse(ctx, kMsgNotReached);
  // Claim marks share the deposit record with the recharge figures, under 100 plus the tier: tier
  // 3 is key 103.
  if (dep.ints.count(100 + tier) && dep.ints[100 + tier] != 0) return refuse(ctx, kMsgTaken);
  if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(ctx, kMsgBagFull);
  dep.ints[100 + tier] = 1;
  ctx.sendModule(MT::MODULE_TYPE_DEPOSIT);
}

void FreshServerEvents::onTakeBlessing(FeatureContext& ctx, const core::NetMessage&) {
  ModuleRecord& blessing = ctx.module(MT::MODULE_TYPE_SKY_BLESSING);
  const int64_t start = blessing.ints[kBlessingStart];
  const int64_t day = serverDay(ctx.nowMs);
  // Both limits apply: the time since the player's own start must not have run out, and the server
  // must still be on day 1 or 2. Reaching day 3 ends the blessing even if time is left.
  if (start == 0 || ctx.nowMs / 1000 >= start + kBlessingSeconds || (day != 1 && day != 2)) return refuse(ctx, kMsgEnded);
  if (blessing.ints[kBlessingTaken] != 0) return refuse(ctx, kMsgTaken);
  ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  if (dep.ints[Recharge::kDate] != dayStamp(ctx.nowMs) || dep.ints[Recharge::kToday] <= 0)
    return refuse(ctx, kMsgNoRechargeToday);
  // Day 2 gives the second gift to a player who recharged before today.
  const int64_t before = dep.ints[Recharge::kTotal] - dep.ints[Recharge::kToday];
  const int64_t stage = day == 2 && before > 0 ? 2 : 1;
  const Value gift = godGift_.isTable() ? godGift_.get(stage) : Value();
  if (!gift.isTable()) return refuse(ctx, kMsgEnded);
  if (givePrize(ctx, bag_, purse_, gift.get("item"), gift.get("item_num"))) return refuse(ctx, kMsgBagFull);
  // One mark covers both gifts, so a player who took the first on day 1 cannot come back for the
  // second.
  blessing.ints[kBlessingTaken] = 1;
  ctx.sendModule(MT::MODULE_TYPE_SKY_BLESSING);
}

void FreshServerEvents::boughtAll(FeatureContext& ctx) {
  ModuleRecord& priv = ctx.module(MT::MODULE_TYPE_PRIVILEGE);
  // The time is set at the first call only, so calling this again neither restarts the wait nor
  // reopens a refund already paid.
  if (priv.ints[kBuyAllAt] == 0) {
    priv.ints[kBuyAllAt] = ctx.nowMs / 1000;
    priv.ints[kBuyAllRefunded] = 0;
  }
  ctx.sendModule(MT::MODULE_TYPE_PRIVILEGE);
}

// Three days after the buy-all its price comes back, once.
void FreshServerEvents::refundBuyAll(FeatureContext& ctx) {
  ModuleRecord& priv = ctx.module(MT::MODULE_TYPE_PRIVILEGE);
  const int64_t at = priv.ints[kBuyAllAt];
  // This is tested when a player enters, so the refund arrives at the first entry after the wait,
  // however late. An unset time means that nothing was bought.
  if (at == 0 || priv.ints[kBuyAllRefunded] != 0 || ctx.nowMs / 1000 < at + kBuyAllRefundSeconds) return;
  priv.ints[kBuyAllRefunded] = 1;
  purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) + 18888);
  ctx.sendModule(MT::MODULE_TYPE_PRIVILEGE);
}

}  // namespace gameserver
