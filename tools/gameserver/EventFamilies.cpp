#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/Records.h"

#include <algorithm>
#include <vector>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/LockedContext.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
using AM = ActivityModules;

namespace {
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Bit n (from 1) of a word with bit 0 carrying no row.
bool bitNoOff(int64_t word, int64_t n) { return n >= 1 && n <= 31 && ((word >> n) & 1) != 0; }
int64_t withBitNoOff(int64_t word, int64_t n) { return n >= 1 && n <= 31 ? word | (int64_t{1} << n) : word; }
}  // namespace

struct EventFamilies::Impl {
  GameServer& server;
  ActivityModules& modules;
  Bag& bag;
  Purse purse;
  Records* wheelWinners = nullptr;
  Value types, prizes, targetKeys;
  RoleNumber rebirthsOf, vipOf;
  GoalProgress goalProgress;

  Impl(GameServer& s, ActivityModules& m, Bag& b, ItemShop& shop, const std::string& root)
      : server(s), modules(m), bag(b), purse(shop) {
    const std::string cfg = (root.empty() ? core::ScriptInit::resRoot() : root) + "/config/";
    types = tables::read(cfg + "ActivityTypeData.txt", "ActivityTypeData");
    prizes = tables::read(cfg + "SystemPrizeData.txt", "SystemPrizeData");
    targetKeys = tables::read(cfg + "TargetKeyData.txt", "TargetKeyData");
    sacrificeShows = tables::read(cfg + "SacrificeData.txt", "SacrificeData");
  }
  // What a submitted sacrificial item can give, by item and merge stage.
  Value sacrificeShows;
  uint64_t sacrificeSeed = 0x9e3779b97f4a7c15ULL;

  ServerCalendar& cal() { return modules.calendar(); }

  // The stage record in force for the merge count, or nil.
  Value stage(int64_t type) {
    const Value entry = types.get(type);
    if (!entry.isTable()) return Value();
    const int64_t merges = cal().mergeCount();
    if (!entry.get(int64_t{1}).isTable())
      return entry.get("mix_merge_time").asInt() <= merges && merges <= entry.get("max_merge_time").asInt() ? entry : Value();
    for (int64_t i = static_cast<int64_t>(entry.size()); i >= 1; --i) {
      const Value v = entry.get(i);
      if (v.get("mix_merge_time").asInt() <= merges && merges <= v.get("max_merge_time").asInt()) return v;
    }
    return Value();
  }
  // The slot of a module id in the record in force (0: none).
  int slotOf(int64_t type, int64_t moduleId) {
    const Value s = stage(type);
    const Value ids = s.get("module_id");
    for (int64_t i = 1; moduleId != 0 && ids.isTable() && i <= static_cast<int64_t>(ids.size()); ++i)
      if (ids.get(i).asInt() == moduleId) return static_cast<int>(i);
    return 0;
  }
  Value rows(int64_t type, int slot) { return prizes.get(stage(type).get("module_type").get(int64_t{slot}).asInt()); }
  // Whether a slot runs now by the record's timing.
  bool running(int64_t type, int slot, int64_t nowMs) {
    const Value s = stage(type);
    const int64_t tt = s.get("time_type").asInt(0);
    if (tt != 1 && tt != 2 && tt != 3) return s.isTable();
    const int64_t date = tt == 1 ? cal().openDate() : tt == 2 ? cal().mergeDate() : cal().crossDate();
    const int64_t base = ServerCalendar::midnightOf(date);
    if (base == 0) return false;
    const int64_t start = base + s.get("begin_time").get(int64_t{slot}).asInt(0) * 1000;
    const int64_t end = start + s.get("activity_time").get(int64_t{slot}).asInt(0) * 1000;
    return nowMs >= start && nowMs < end;
  }
  // The row of a list whose module_type_id is `id`, with its position.
  static std::pair<Value, int64_t> rowById(const Value& list, int64_t id) {
    for (int64_t i = 1; list.isTable() && i <= static_cast<int64_t>(list.size()); ++i)
      if (list.get(i).get("module_type_id").asInt() == id) return {list.get(i), i};
    return {Value(), 0};
  }
  // Pays a prize row; false (refused with the bag's text) when it does not fit.
  bool give(AM::Claim& c, const Value& row) {
    if (givePrize(c.ctx, bag, purse, row.get("prize_item"), row.get("prize_num"))) {
      AM::refuse(c, AM::kMsgBagFull);
      return false;
    }
    return true;
  }
  int64_t& key(AM::Claim& c, int64_t type, int64_t k) { return AM::record(c.ctx, type).ints[k]; }
  // A daily record (key 0 its day, as the client reads it) brought to today: another day's values go.
  static void bringToToday(ModuleRecord& rec, int64_t nowMs) {
    const int64_t date = ServerCalendar::dateOf(nowMs);
    if (rec.ints[0] != date) rec.ints = {{0, date}};
  }

  // --- the treasure-hunt stages and the luxury gifts (today's and the daily goal) ---
  static int stageOfDay(int64_t d) { return d >= 1 && d <= 7 ? 1 : d >= 9 && d <= 11 ? 2 : d >= 14 && d <= 16 ? 3 : 0; }
  static int stageBase(int s) { return s == 1 ? 0 : s == 2 ? 20 : 35; }
  // The treasure-hunt record counts for one stage (key 0): another stage's counts and claims go.
  static void toStage(ModuleRecord& hunt, int64_t stage) {
    auto it = hunt.ints.find(0);
    if (it != hunt.ints.end() && it->second != stage) hunt.ints.clear();
    hunt.ints[0] = stage;
  }

  void treasureGift(AM::Claim& c, int64_t type, int slot) {
    const int s = stageOfDay(cal().openDay(c.ctx.nowMs));
    if (s == 0 || !running(type, slot, c.ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    // The page claims a row by its place in the stage's block.
    const int first = s == 1 ? 1 : 20 + 15 * (s - 2) + 1, count = s == 1 ? 20 : 15;
    if (c.index < 1 || c.index > count) return AM::refuse(c, AM::kMsgBadReward);
    auto [row, pos] = rowById(rows(type, slot), stageBase(s) + c.index);
    if (!row.isTable() || pos < first || pos >= first + count) return AM::refuse(c, AM::kMsgBadReward);
    const int64_t flag = c.index;
    toStage(AM::record(c.ctx, MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES), s);
    int64_t& claimed = key(c, MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 2);
    if (AM::bit(claimed, flag)) return AM::refuse(c, AM::kMsgTaken);
    if (key(c, MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, 1) < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    claimed = AM::withBit(claimed, flag);
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES);
  }

  // The daily goal's hunt stages (rows 1 to 3 previews, stage k row k + 3),
  // claimed strictly in order: the page asks for "the next one" (index 1),
  // the server decides which that is from its own count.
  static constexpr int64_t kStageHunts = 3, kStagesClaimed = 2;
  // The stage counts are the day's (key 0 the day, as the client reads it):
  // another day's hunts and claims go; the record's other keys stay.
  static ModuleRecord& stageRecordOfToday(ModuleRecord& rec, int64_t nowMs) {
    const int64_t date = ServerCalendar::dateOf(nowMs);
    if (rec.ints[0] != date) {
      rec.ints.erase(kStageHunts);
      rec.ints.erase(kStagesClaimed);
      rec.ints[0] = date;
    }
    return rec;
  }
  void huntStage(AM::Claim& c) {
    if (!running(kMrmbType, 4, c.ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    const Value list = rows(kMrmbType, 4);
    const int64_t n = list.isTable() ? static_cast<int64_t>(list.size()) : 0;
    ModuleRecord& rec = stageRecordOfToday(AM::record(c.ctx, MT::MODULE_TYPE_DAILY_TARGET_RANK), c.ctx.nowMs);
    int64_t& claimed = rec.ints[kStagesClaimed];
    if (claimed < 0) claimed = 0;
    if (claimed >= n - 3) return AM::refuse(c, n > 3 ? AM::kMsgTaken : AM::kMsgBadReward);
    const Value row = list.get(claimed + 4);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    if (rec.ints[kStageHunts] < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    claimed += 1;
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_DAILY_TARGET_RANK);
  }

  void luxuryGift(AM::Claim& c, int64_t type, int slot) {
    const int64_t d = cal().openDay(c.ctx.nowMs);
    if (!running(type, slot, c.ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    auto [row, pos] = rowById(rows(type, slot), c.index);
    const int64_t p = pos - 8 * (d - 1);
    if (!row.isTable() || p < 1 || p > 8) return AM::refuse(c, AM::kMsgBadReward);
    ModuleRecord& rec = AM::record(c.ctx, MT::MODULE_TYPE_START_SERVER_LUXURY_GIFT);
    bringToToday(rec, c.ctx.nowMs);
    if (AM::bit(rec.ints[3], p)) return AM::refuse(c, AM::kMsgTaken);
    const int64_t group = p <= 4 ? 1 : 2;
    const int64_t price = row.get("condition_value1").asInt(0);
    if (c.index % 4 == 0) {
      if (rec.ints[group] < 3) return AM::refuse(c, AM::kMsgShort);
    } else if (purse.ingots(c.ctx.roleId) < price) {
      return AM::refuse(c, AM::kMsgShort);
    }
    if (!give(c, row)) return;
    if (price > 0 && c.index % 4 != 0) purse.setIngots(c.ctx.world, c.ctx.roleId, purse.ingots(c.ctx.roleId) - price);
    rec.ints[3] = AM::withBit(rec.ints[3], p);
    rec.ints[group] += 1;
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_START_SERVER_LUXURY_GIFT);
  }

  void wheel(AM::Claim& c) {
    if (cal().openDay(c.ctx.nowMs) > 7 || !running(kJrmbType, 4, c.ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    ModuleRecord& rec = AM::record(c.ctx, MT::MODULE_TYPE_LUXURY_PLATE);
    if (rec.ints[10] / 300 + rec.ints[12] - rec.ints[11] <= 0) return AM::refuse(c, AM::kMsgShort);
    const Value wheelRow = rows(kJrmbType, 4).get(int64_t{1});
    const Value items = wheelRow.get("prize_item"), nums = wheelRow.get("prize_num");
    const int64_t n = items.isTable() ? static_cast<int64_t>(items.size()) : 0;
    if (n == 0) return AM::refuse(c, AM::kMsgBadReward);
    const int64_t slot = rec.ints[11] % n + 1;  // the wheel stops in turn on each of its slots
    const Value prize = Value::table({{"prize_item", Value::array({items.get(slot)})}, {"prize_num", Value::array({nums.get(slot)})}});
    if (!give(c, prize)) return;
    rec.ints[11] += 1;
    rec.ints[slot] += 1;  // the slot won (the page spins to the slot whose key changed)
    if (wheelWinners) {
      const World::Player* me = c.ctx.world.playerByRole(c.ctx.roleId);
      wheelWinners->add(c.ctx.world, {GameConsts::RECORD_TYPE::RECORD_TYPE_LUXURY_PLATE,
                                      me && !me->name.empty() ? me->name : std::to_string(c.ctx.roleId),
                                      {items.get(slot).asInt(), nums.get(slot).asInt(1)}});
    }
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_LUXURY_PLATE);
  }

  void jrmb(AM::Claim& c) {
    const int slot = slotOf(kJrmbType, c.moduleId);
    if (slot == 3) return treasureGift(c, kJrmbType, 3);
    if (slot == 5) {
      if (cal().openDay(c.ctx.nowMs) > 7) return AM::refuse(c, AM::kMsgNotOpen);
      return luxuryGift(c, kJrmbType, 5);
    }
    if (slot == 4) return wheel(c);
    AM::refuse(c, AM::kMsgBadReward);
  }

  void mrmb(AM::Claim& c) {
    const int64_t d = cal().openDay(c.ctx.nowMs);
    if (d < 8 || d > 16) return AM::refuse(c, AM::kMsgNotOpen);
    const int slot = slotOf(kMrmbType, c.moduleId);
    if (slot == 5) return treasureGift(c, kMrmbType, 5);
    if (slot == 4) return huntStage(c);
    if (slot == 1) return luxuryGift(c, kMrmbType, 1);
    AM::refuse(c, AM::kMsgBadReward);
  }

  // --- today's goals (prize module 65: per server day 1-16 three VIP tiers of nine rows) ---
  static constexpr int64_t kGoalModule = 65;
  static constexpr int64_t kClaimedKey = 99, kVipKey = 100;
  // Today's nine rows as the client lists them: the existing rows of the day, then the tier's.
  Value goalRows(FeatureContext& ctx) {
    const int64_t d = cal().openDay(ctx.nowMs);
    Value out = Value::array();
    if (d < 1 || d > 16) return out;
    const Value all = prizes.get(kGoalModule);
    std::vector<Value> day;
    for (int64_t i = (d - 1) * 27 + 1; all.isTable() && i <= d * 27; ++i)
      if (const Value r = all.get(i); r.isTable()) day.push_back(r);
    auto it = AM::record(ctx, MT::MODULE_TYPE_XXX_DALIY_TARGET).ints.find(kVipKey);
    const int64_t vip = it == AM::record(ctx, MT::MODULE_TYPE_XXX_DALIY_TARGET).ints.end() ? 1 : it->second;
    const int64_t tier = vip <= 8 ? 1 : vip < 10 ? 2 : 3;
    for (int64_t i = (tier - 1) * 9; i < tier * 9 && i < static_cast<int64_t>(day.size()); ++i) out.push(day[static_cast<size_t>(i)]);
    return out;
  }
  int64_t occupied(int64_t roleId, int64_t package, int64_t from, int64_t to, const std::function<int64_t(int64_t type)>& weight) {
    int64_t n = 0;
    for (const auto& [grid, item] : bag.package(roleId, package))
      if (grid >= from && grid <= to && item.type != 0) n += weight(item.type);
    return n;
  }
  // The progress the server counts for a goal (none: the server cannot tell).
  std::optional<int64_t> goalProgressOf(FeatureContext& ctx, int64_t type, int64_t param) {
    if (type >= 1 && type <= 14) {
      const Value k = targetKeys.get(type);
      if (!k.isTable()) return std::nullopt;
      return AM::value(ctx, k.get("module_id").asInt(), k.get("module_key").asInt());
    }
    const auto one = [](int64_t) { return int64_t{1}; };
    switch (type) {
      case 15: return rebirthsOf ? std::optional<int64_t>(rebirthsOf(ctx.roleId)) : std::nullopt;
      case 16: return occupied(ctx.roleId, GameConsts::PACKAGE_TYPE::PACKEGE_TYPE_lEGEND_EQUIP, 1, 10, one);
      case 20: return occupied(ctx.roleId, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_AMULET_STONE_EQUIP, 1, 60, one);
      case 25:
        return occupied(ctx.roleId, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_AMULET_STONE_EQUIP, 1, 60,
                        [](int64_t t) { return t % 100; });
      case 27: return AM::value(ctx, MT::MODULE_TYPE_MONSTER_TOWER, 1);
      case 28: return AM::value(ctx, MT::MODULE_TYPE_SKY_GOD_TOWER, 0);
      case 30:
        return occupied(ctx.roleId, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_SOUL_EQUIP, 1, 8, [param](int64_t t) {
          const int64_t q = t % 10;
          return int64_t{q >= 1 && q <= 5 && q >= param ? 1 : 0};
        });
      default: break;
    }
    return goalProgress ? goalProgress(ctx.roleId, type, param) : std::nullopt;
  }
  bool goalsOpen(FeatureContext& ctx) {
    const int64_t d = cal().openDay(ctx.nowMs);
    return d >= 1 && d <= 16 && running(kJrmbType, 2, ctx.nowMs);
  }
  void takeGoal(FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t pos = m.at(0).isNumber() ? m.at(0).asInt() : 0;
    AM::Claim c{ctx, m, 0, 0, pos, ""};
    if (ctx.roleId == 0) return AM::refuse(c, AM::kMsgNotRole);
    if (!goalsOpen(ctx)) return AM::refuse(c, AM::kMsgNotOpen);
    const Value rows = goalRows(ctx);
    if (pos < 1 || pos > 8 || pos > static_cast<int64_t>(rows.size())) return AM::refuse(c, AM::kMsgBadReward);
    const Value row = rows.get(pos);
    toGoalDay(ctx);
    int64_t& claimed = key(c, MT::MODULE_TYPE_XXX_DALIY_TARGET, kClaimedKey);
    if (AM::bit(claimed, pos)) return AM::refuse(c, AM::kMsgTaken);
    const auto progress = goalProgressOf(ctx, row.get("condition_value1").asInt(0), row.get("condition_value2").asInt(0));
    if (!progress || *progress < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    claimed = AM::withBit(claimed, pos);
    AM::sendRecord(ctx, MT::MODULE_TYPE_XXX_DALIY_TARGET);
  }
  void takeAllGoals(FeatureContext& ctx, const core::NetMessage& m) {
    AM::Claim c{ctx, m, 0, 0, 9, ""};
    if (ctx.roleId == 0) return AM::refuse(c, AM::kMsgNotRole);
    if (!goalsOpen(ctx)) return AM::refuse(c, AM::kMsgNotOpen);
    const Value rows = goalRows(ctx);
    if (rows.size() < 9) return AM::refuse(c, AM::kMsgBadReward);
    toGoalDay(ctx);
    int64_t& claimed = key(c, MT::MODULE_TYPE_XXX_DALIY_TARGET, kClaimedKey);
    if (AM::bit(claimed, 9)) return AM::refuse(c, AM::kMsgTaken);
    int64_t done = 0;
    for (int64_t i = 1; i <= 8; ++i) done += AM::bit(claimed, i) ? 1 : 0;
    const Value row = rows.get(int64_t{9});
    if (done < 8 || done < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    claimed = AM::withBit(claimed, 9);
    AM::sendRecord(ctx, MT::MODULE_TYPE_XXX_DALIY_TARGET);
  }
  // The claimed flags are the day's (key 0 their day): another day's go, the recorded VIP level stays.
  void toGoalDay(FeatureContext& ctx) {
    ModuleRecord& goals = AM::record(ctx, MT::MODULE_TYPE_XXX_DALIY_TARGET);
    const int64_t date = ServerCalendar::dateOf(ctx.nowMs);
    if (goals.ints[0] == date) return;
    goals.ints.erase(kClaimedKey);
    goals.ints[0] = date;
  }
  // The day's tier follows the VIP level the server recorded for the day.
  void recordVip(ModuleRecord& goals, int64_t roleId) {
    if (vipOf) goals.ints[kVipKey] = vipOf(roleId);
  }

  // --- the first merge ---
  void hefu(AM::Claim& c) {
    const int64_t d = cal().mergeDay(c.ctx.nowMs);
    const int slot = slotOf(kHefuType, c.moduleId);
    if (slot == 0) return AM::refuse(c, cal().mergeCount() == 0 ? AM::kMsgNotOpen : AM::kMsgBadReward);
    if (d < 1 || d > (slot == 4 ? 10 : 7) || !running(kHefuType, slot, c.ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    const Value list = rows(kHefuType, slot);
    bringToToday(AM::record(c.ctx, MT::MODULE_TYPE_MERGE_SRV_PER_DAY), c.ctx.nowMs);  // key 0: the record's day
    auto all = [&](int64_t k) -> int64_t& { return key(c, MT::MODULE_TYPE_MERGE_SRV_ALL, k); };
    auto day = [&](int64_t k) -> int64_t& { return key(c, MT::MODULE_TYPE_MERGE_SRV_PER_DAY, k); };
    switch (slot) {
      case 1: {
        // The page claims today's gift as its one row; the server pays the merge day's.
        const Value row = list.get(d);
        if (!row.isTable() || c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
        if (day(6) == 1) return AM::refuse(c, AM::kMsgTaken);
        if (!give(c, row)) return;
        day(6) = 1;
        return AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
      }
      case 3: {
        const Value row = list.get(int64_t{1}).isTable() ? list.get(int64_t{1}) : list;
        if (all(2) == 1) return AM::refuse(c, AM::kMsgTaken);
        if (all(9) < need(row)) return AM::refuse(c, AM::kMsgShort);
        if (!give(c, row)) return;
        all(2) = 1;
        return AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_ALL);
      }
      case 4: case 5: {
        // Continuous rebate by row position; cumulative by module_type_id mod 6 (0 as 6).
        int64_t pos = 0;
        for (int64_t i = 1; i <= static_cast<int64_t>(list.size()); ++i) {
          const int64_t id = list.get(i).get("module_type_id").asInt();
          if (slot == 4 ? i == c.index : (id % 6 == 0 ? 6 : id % 6) == c.index) pos = i;
        }
        if (pos == 0) return AM::refuse(c, AM::kMsgBadReward);
        int64_t& bits = all(slot == 4 ? 5 : 10);
        if (bitNoOff(bits, pos)) return AM::refuse(c, AM::kMsgTaken);
        if (all(slot == 4 ? 3 : 9) < need(list.get(pos))) return AM::refuse(c, AM::kMsgShort);
        if (!give(c, list.get(pos))) return;
        bits = withBitNoOff(bits, pos);
        return AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_ALL);
      }
      case 7: {
        if (c.index < 1 || c.index > 3) return AM::refuse(c, AM::kMsgBadReward);
        const Value row = list.get(3 * (d - 1) + c.index);
        if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
        if (bitNoOff(day(2), c.index)) return AM::refuse(c, AM::kMsgTaken);
        const int64_t value = c.index == 1 ? AM::value(c.ctx, MT::MODULE_TYPE_DEPOSIT, 4)
                              : c.index == 2 ? AM::value(c.ctx, MT::MODULE_TYPE_LIVENESS, 100)
                                             : day(3);
        if (value < need(row)) return AM::refuse(c, AM::kMsgShort);
        if (!give(c, row)) return;
        day(2) = withBitNoOff(day(2), c.index);
        return AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
      }
      case 6: return sacrifice(c, list.get(int64_t{1}).isTable() ? list.get(int64_t{1}) : list);
      case 9: return valuePack(c, list, d);
      case 10: return giftPack(c, list);
      default: return AM::refuse(c, AM::kMsgBadReward);  // the ring offers are bought with a recharge
    }
  }

  // The sacrifice: index 1 claims the mystery gift once a day when the points
  // suffice; any other index submits one sacrificial item of that type from the
  // bag, a limited number of times a day (the row's condition_show).
  void sacrifice(AM::Claim& c, const Value& row) {
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    auto all = [&](int64_t k) -> int64_t& { return key(c, MT::MODULE_TYPE_MERGE_SRV_ALL, k); };
    const int64_t today = ServerCalendar::dateOf(c.ctx.nowMs);
    if (c.index == 1) {
      if (all(13) == today) return AM::refuse(c, AM::kMsgTaken);
      if (all(6) < need(row)) return AM::refuse(c, AM::kMsgShort);
      if (!give(c, row)) return;
      all(13) = today;
      return AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_ALL);
    }
    const Value items = row.get("prize_item1");
    bool listed = false;
    for (int64_t i = 1; items.isTable() && i <= static_cast<int64_t>(items.size()); ++i)
      listed = listed || (c.index != 0 && items.get(i).asInt() == c.index);
    if (!listed) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& submitted = key(c, MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 1);
    const int64_t limit = std::strtoll(row.get("condition_show").asString().c_str(), nullptr, 10);
    if (submitted >= limit) return AM::refuse(c, AM::kMsgLimit);
    // A submission grants one of the items the sacrifice table shows for it (the first merge's stage).
    const Value shows = sacrificeShows.get(c.index).get(int64_t{1}).get("show_item");
    const int64_t shown = shows.isTable() ? static_cast<int64_t>(shows.size()) : 0;
    if (bag.countOf(c.ctx.roleId, c.index) <= 0) return AM::refuse(c, AM::kMsgShort);
    if (shown > 0 && bag.freeGrids(c.ctx.roleId) <= 0) return AM::refuse(c, AM::kMsgBagFull);
    if (!bag.takeByType(c.ctx, c.index, 1)) return AM::refuse(c, AM::kMsgShort);
    if (shown > 0) {
      sacrificeSeed = sacrificeSeed * 6364136223846793005ULL + 1442695040888963407ULL;
      const int64_t at = 1 + static_cast<int64_t>((sacrificeSeed >> 33) % static_cast<uint64_t>(shown));
      givePrize(c.ctx, bag, purse, Value::array({shows.get(at)}), Value::array({L(1)}));
    }
    submitted += 1;
    all(6) += EventFamilies::kSacrificePoints;
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_ALL);
  }

  // The gift packs: pack i (row i) once, for its price in ingots (condition_value[1])
  // from the VIP level its row asks (condition_value1); claimed bit i of key 8.
  void giftPack(AM::Claim& c, const Value& list) {
    const Value row = c.index >= 1 && c.index <= 31 ? list.get(c.index) : Value();
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& bought = key(c, MT::MODULE_TYPE_MERGE_SRV_ALL, 8);
    if (bitNoOff(bought, c.index)) return AM::refuse(c, AM::kMsgTaken);
    const int64_t price = need(row);
    if ((vipOf ? vipOf(c.ctx.roleId) : 0) < row.get("condition_value1").asInt(0) || purse.ingots(c.ctx.roleId) < price)
      return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    purse.setIngots(c.ctx.world, c.ctx.roleId, purse.ingots(c.ctx.roleId) - price);
    bought = withBitNoOff(bought, c.index);
    addConsumption(c.ctx.roleId, price);
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_ALL);
  }

  // The day's value packs: rows 8(d-1)+1 to 8d in two groups of four, each group
  // bought in order (per-day keys 101 and 102 count them), the fourth free once
  // the first three are bought; the price in ingots is condition_value1.
  void valuePack(AM::Claim& c, const Value& list, int64_t d) {
    int64_t pos = 0;
    for (int64_t i = 8 * (d - 1) + 1; d >= 1 && i <= 8 * d; ++i)
      if (list.get(i).isTable() && list.get(i).get("module_type_id").asInt() == c.index) pos = i - 8 * (d - 1);
    if (pos == 0) return AM::refuse(c, AM::kMsgBadReward);
    const Value row = list.get(8 * (d - 1) + pos);
    int64_t& done = key(c, MT::MODULE_TYPE_MERGE_SRV_PER_DAY, pos <= 4 ? 101 : 102);
    const int64_t k = (pos - 1) % 4 + 1;
    if (k <= done) return AM::refuse(c, AM::kMsgTaken);
    const int64_t price = k == 4 ? 0 : row.get("condition_value1").asInt(0);
    if (k != done + 1 || purse.ingots(c.ctx.roleId) < price) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    if (price > 0) purse.setIngots(c.ctx.world, c.ctx.roleId, purse.ingots(c.ctx.roleId) - price);
    done += 1;
    addConsumption(c.ctx.roleId, price);
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
    if (price > 0) AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_ALL);
  }

  // --- the merge week's consumption ranking (system record 5008) ---
  // Ranks 1-20 hold role ids; under a role id its amount and its name.
  ModuleRecord lastRank;  // the ranking as last pushed
  // The ranking for one who comes into the world.
  void sendRank(FeatureContext& ctx) {
    if (lastRank.ints.empty()) return;
    Value keys = Value::array(), vals = Value::array(), skeys = Value::array(), svals = Value::array();
    for (const auto& [k, v] : lastRank.ints) keys.push(L(k)), vals.push(L(v));
    for (const auto& [k, v] : lastRank.strs) skeys.push(L(k)), svals.push(Value(v));
    ctx.send("systemdata_info",
             {L(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME), keys, vals, skeys, svals});
  }
  void addConsumption(int64_t roleId, int64_t ingots) {
    if (ingots <= 0) return;
    server.lockedModule(roleId, MT::MODULE_TYPE_MERGE_SRV_ALL).ints[7] += ingots;
    rankConsumption();
  }
  void rankConsumption() {
    std::vector<std::pair<int64_t, const Role*>> spent;
    const std::vector<Role> roles = server.lockedAllRoles();
    for (const Role& r : roles) {
      auto& ints = server.lockedModule(r.id, MT::MODULE_TYPE_MERGE_SRV_ALL).ints;
      auto it = ints.find(7);
      if (it != ints.end() && it->second > 0) spent.emplace_back(it->second, &r);
    }
    std::stable_sort(spent.begin(), spent.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    ModuleRecord rank;
    for (size_t i = 0; i < spent.size() && i < 20; ++i) {
      const Role& r = *spent[i].second;
      rank.ints[static_cast<int64_t>(i) + 1] = r.id;
      rank.ints[r.id] = spent[i].first;
      rank.strs[r.id] = r.name;
    }
    lastRank = rank;
    server.lockedSetSystemData(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME, std::move(rank));
    server.lockedPushSystemData(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_FESTIVE_RANK_MERGE_CONSUME);
  }

  // --- the first merge's recharges ---
  void onRecharge(Recharge& recharge, World& w, int64_t roleId, int64_t packageId, int64_t nowMs) {
    const int64_t d = cal().mergeDay(nowMs);
    if (cal().mergeCount() < 1 || d < 1 || d > 10) return;
    int connection = 0;
    for (const auto& [conn, p] : w.players())
      if (p.roleId == roleId) connection = conn;
    FeatureContext ctx = lockedContext(server, w, connection, roleId, nowMs);
    ModuleRecord& whole = server.lockedModule(roleId, MT::MODULE_TYPE_MERGE_SRV_ALL);
    const int64_t yuan = recharge.price(packageId);
    whole.ints[9] += yuan;
    // The day's first recharge adds a recharge day.
    if (server.lockedModule(roleId, MT::MODULE_TYPE_DEPOSIT).ints[4] == yuan) whole.ints[3] += 1;
    const int64_t offer = packageId == 71 ? 1 : packageId == 72 ? 2 : 0;
    if (offer != 0 && d <= 7 && running(kHefuType, 2, nowMs) && whole.ints[10 + offer] != 1) {
      const Value row = rows(kHefuType, 2).get(offer);
      if (row.isTable() && !givePrize(ctx, bag, purse, row.get("prize_item"), row.get("prize_num"))) whole.ints[10 + offer] = 1;
    }
    server.lockedSendModule(roleId, MT::MODULE_TYPE_MERGE_SRV_ALL);
  }

  // The day's merge boss stands from 21:30 to 22:00; every player in the world hears it.
  int64_t bossShown = -1;  // the merge day whose boss was announced (under the server's lock)
  void bossTick(World& w, int64_t nowMs) {
    const int64_t d = cal().mergeDay(nowMs), sec = ServerCalendar::secondsOfDay(nowMs);
    const int64_t boss = mergeBossOf(d);
    // The first merge's bosses; later merges have their own.
    const bool standing = boss != 0 && cal().mergeCount() == 1 && sec >= kBossStart && sec < kBossEnd;
    const int64_t key = standing ? d : -1;
    if (key == bossShown) return;
    bossShown = key;
    if (!standing) return;
    for (auto& [id, p] : w.players())
      if (!p.scripted && p.send)
        p.send("battle_boss_flush", {Value::array({L(boss)}), Value::array({L(0)}), Value::array({L(0)})});
  }

  // --- the cross-server event ---
  void cross(AM::Claim& c) {
    const int slot = slotOf(kCrossType, c.moduleId);
    if (slot == 0) return AM::refuse(c, AM::kMsgBadReward);
    if (!running(kCrossType, slot, c.ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    if (slot != 3 && slot != 6) return AM::refuse(c, AM::kMsgBadReward);
    ModuleRecord& two = AM::record(c.ctx, MT::MODULE_TYPE_CROSS_EVENT_2);
    if (two.ints[0] != ServerCalendar::dateOf(c.ctx.nowMs)) {  // the day's claims start again
      two.ints.erase(4);
      two.ints.erase(6);
      two.ints[0] = ServerCalendar::dateOf(c.ctx.nowMs);
    }
    if (slot == 6) {
      // The daily recharge's draws: one per 1000 cents recharged today, at most ten a day.
      const int64_t today = AM::value(c.ctx, MT::MODULE_TYPE_DEPOSIT, 2);
      int64_t& used = two.ints[6];
      if (std::min<int64_t>(today / 1000, 10) - used <= 0) return AM::refuse(c, used >= 10 ? AM::kMsgLimit : AM::kMsgShort);
      const Value row = rows(kCrossType, 6).get(used + 1);
      if (!row.isTable() || !give(c, row)) return;
      used += 1;
      return AM::sendRecord(c.ctx, MT::MODULE_TYPE_CROSS_EVENT_2);
    }
    // The login gift: the day's one row, claimed as row 1.
    if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& taken = two.ints[4];
    if (taken == 1) return AM::refuse(c, AM::kMsgTaken);
    const Value row = rows(kCrossType, 3).get(int64_t{1});
    if (!row.isTable() || !give(c, row)) return;
    taken = 1;
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_CROSS_EVENT_2);
  }

  // The wheel's draws: kind 1 one draw, any other kind ten; each draw its own record
  // (entry 2 the draws used, entry 5 the tile it drew), so the page sees every result.
  void crossDraw(FeatureContext& ctx, const core::NetMessage& m) {
    AM::Claim c{ctx, m, kCrossEvent, 0, 1, ""};
    if (ctx.roleId == 0) return AM::refuse(c, AM::kMsgNotRole);
    if (!running(kCrossType, 2, ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    const int64_t draws = m.at(0).isNumber() && m.at(0).asInt() == 1 ? 1 : 10;
    ModuleRecord& rec = AM::record(ctx, MT::MODULE_TYPE_CROSS_EVENT_2);
    if (rec.ints[1] / 2000 - rec.ints[2] < draws) return AM::refuse(c, AM::kMsgShort);
    const Value wheelRow = rows(kCrossType, 2).get(int64_t{1});
    const Value items = wheelRow.get("prize_item"), nums = wheelRow.get("prize_num");
    const int64_t n = items.isTable() ? std::min<int64_t>(static_cast<int64_t>(items.size()), 18) : 0;
    if (n == 0) return AM::refuse(c, AM::kMsgBadReward);
    if (bag.freeGrids(ctx.roleId) < draws) return AM::refuse(c, AM::kMsgBagFull);
    for (int64_t k = 0; k < draws; ++k) {
      crossSeed = crossSeed * 6364136223846793005ULL + 1442695040888963407ULL;
      const int64_t pos = 1 + static_cast<int64_t>((crossSeed >> 33) % static_cast<uint64_t>(n));
      if (!give(c, Value::table({{"prize_item", Value::array({items.get(pos)})}, {"prize_num", Value::array({nums.get(pos)})}}))) return;
      rec.ints[2] += 1;
      rec.ints[5] = pos;
      AM::sendRecord(ctx, MT::MODULE_TYPE_CROSS_EVENT_2);
    }
  }
  uint64_t crossSeed = 0x853c49e6748fea9bULL;

  // The cross-server bosses of the boss gift (the slot's rows, condition_value[1] the boss).
  bool isGiftBoss(int64_t boss) {
    const Value list = rows(kCrossType, 5);
    for (int64_t i = 1; boss != 0 && list.isTable() && i <= static_cast<int64_t>(list.size()); ++i)
      if (need(list.get(i)) == boss) return true;
    return false;
  }
  // A kill of a gift boss while the event runs counts for the killer (ints: the boss's kills).
  void creditBossKill(int64_t roleId, int64_t boss, int64_t nowMs) {
    if (!isGiftBoss(boss) || !running(kCrossType, 5, nowMs)) return;
    server.lockedModule(roleId, MT::MODULE_TYPE_CROSS_EVENT_1).ints[boss] += 1;
    server.lockedSendModule(roleId, MT::MODULE_TYPE_CROSS_EVENT_1);
  }
  // take_cross_kill_boss_prize (boss): once per boss, after a kill; the claimer's name marks it taken.
  void takeBossGift(FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t boss = m.at(0).isNumber() ? m.at(0).asInt() : 0;
    AM::Claim c{ctx, m, kCrossEvent, 0, boss, ""};
    if (ctx.roleId == 0) return AM::refuse(c, AM::kMsgNotRole);
    if (!running(kCrossType, 5, ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    const Value list = rows(kCrossType, 5);
    Value row;
    for (int64_t i = 1; list.isTable() && i <= static_cast<int64_t>(list.size()); ++i)
      if (boss != 0 && need(list.get(i)) == boss) row = list.get(i);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    ModuleRecord& rec = AM::record(ctx, MT::MODULE_TYPE_CROSS_EVENT_1);
    if (rec.strs.count(boss)) return AM::refuse(c, AM::kMsgTaken);
    auto kills = rec.ints.find(boss);
    if (kills == rec.ints.end() || kills->second <= 0) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    const World::Player* me = ctx.world.playerByRole(ctx.roleId);
    rec.strs[boss] = me && !me->name.empty() ? me->name : std::to_string(ctx.roleId);
    AM::sendRecord(ctx, MT::MODULE_TYPE_CROSS_EVENT_1);
  }

  // --- the dragon boat ---
  void dragonBoat(AM::Claim& c) {
    const int64_t today = ServerCalendar::dateOf(c.ctx.nowMs);
    if (today < kDragonBegin || today >= kDragonEnd) return AM::refuse(c, AM::kMsgNotOpen);
    if (slotOf(kDragonBoatType, c.moduleId) != 1) return AM::refuse(c, AM::kMsgBadReward);
    auto [row, pos] = rowById(rows(kDragonBoatType, 1), c.index);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    ModuleRecord& flags = AM::record(c.ctx, MT::MODULE_TYPE_DUANWU_FESTIVAL);
    bringToToday(flags, c.ctx.nowMs);
    int64_t& taken = flags.ints[c.index];
    if (taken == 1) return AM::refuse(c, AM::kMsgTaken);
    if (AM::value(c.ctx, MT::MODULE_TYPE_LIVENESS, 100) < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    taken = 1;
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_DUANWU_FESTIVAL);
  }

  // The daily records start again at midnight (UTC+8).
  void dayChange(World& w, int64_t nowMs) {
    const int64_t huntStage = stageOfDay(cal().openDay(nowMs));
    for (const Role& r : server.lockedAllRoles()) {
      // The treasure-hunt gift counts and claims per stage: a new stage starts them again.
      toStage(server.lockedModule(r.id, MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES), huntStage);
      server.lockedModule(r.id, MT::MODULE_TYPE_MERGE_SRV_PER_DAY).ints.clear();
      server.lockedModule(r.id, MT::MODULE_TYPE_DUANWU_FESTIVAL).ints.clear();
      ModuleRecord& goals = server.lockedModule(r.id, MT::MODULE_TYPE_XXX_DALIY_TARGET);
      goals.ints.erase(kClaimedKey);
      goals.ints[0] = ServerCalendar::dateOf(nowMs);
      recordVip(goals, r.id);
      ModuleRecord& two = server.lockedModule(r.id, MT::MODULE_TYPE_CROSS_EVENT_2);
      two.ints.erase(4);
      two.ints.erase(6);
      if (w.playerByRole(r.id))
        for (int64_t type : {MT::MODULE_TYPE_MERGE_SRV_PER_DAY, MT::MODULE_TYPE_DUANWU_FESTIVAL, MT::MODULE_TYPE_CROSS_EVENT_2,
                             MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, MT::MODULE_TYPE_XXX_DALIY_TARGET})
          server.lockedSendModule(r.id, type);
    }
  }
};

EventFamilies::EventFamilies(GameServer& server, ActivityModules& modules, Bag& bag, ItemShop& shop,
                             const std::string& resRoot)
    : impl_(std::make_unique<Impl>(server, modules, bag, shop, resRoot)) {
  Impl* i = impl_.get();
  modules.registerEvent(kJrmbEvent, registrations_.guard([i](AM::Claim& c) { i->jrmb(c); }));
  modules.registerEvent(kMrmbEvent, registrations_.guard([i](AM::Claim& c) { i->mrmb(c); }));
  modules.registerEvent(kHefuEvent, registrations_.guard([i](AM::Claim& c) { i->hefu(c); }));
  modules.registerEvent(kCrossEvent, registrations_.guard([i](AM::Claim& c) { i->cross(c); }));
  modules.registerEvent(kDragonBoatEvent, registrations_.guard([i](AM::Claim& c) { i->dragonBoat(c); }));
  registrations_.addHandler(server, "cross_event_gambing", [i](FeatureContext& ctx, const core::NetMessage& m) { i->crossDraw(ctx, m); });
  registrations_.addHandler(server, "take_cross_kill_boss_prize",
                    [i](FeatureContext& ctx, const core::NetMessage& m) { i->takeBossGift(ctx, m); });
  server.withWorld([this, i](World& w) {
    w.killWatchers.push_back(registrations_.guard([i](World::Player& p, const World::Monster& m, int64_t nowMs) {
      if (p.roleId != 0) i->creditBossKill(p.roleId, m.monsterType, nowMs);
    }));
  });
  registrations_.addHandler(server, "take_MRMB_Gift", [i](FeatureContext& ctx, const core::NetMessage& m) { i->takeGoal(ctx, m); });
  registrations_.addHandler(server, "take_MRMB_AllGift", [i](FeatureContext& ctx, const core::NetMessage& m) { i->takeAllGoals(ctx, m); });
  modules.calendar().onDayChange(registrations_.guard([i](World& w, int64_t nowMs) { i->dayChange(w, nowMs); }));
  server.withWorld([this, i](World& w) { w.tickWatchers.push_back(registrations_.guard([i](World& world, int64_t nowMs) { i->bossTick(world, nowMs); })); });
  // The families' records come with the world.
  registrations_.addEnterHook(server, [i](FeatureContext& ctx) {
    // The day's goals keep the VIP level recorded when the day began; a first entry records it.
    ModuleRecord& goals = ctx.module(MT::MODULE_TYPE_XXX_DALIY_TARGET);
    if (!goals.ints.count(Impl::kVipKey)) i->recordVip(goals, ctx.roleId);
    ctx.sendModule(MT::MODULE_TYPE_XXX_DALIY_TARGET);
    for (int64_t type : {MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES, MT::MODULE_TYPE_LUXURY_PLATE,
                         MT::MODULE_TYPE_START_SERVER_LUXURY_GIFT, MT::MODULE_TYPE_DAILY_TARGET_RANK,
                         MT::MODULE_TYPE_MERGE_SRV_ALL, MT::MODULE_TYPE_MERGE_SRV_PER_DAY, MT::MODULE_TYPE_CROSS_EVENT_1,
                         MT::MODULE_TYPE_CROSS_EVENT_2, MT::MODULE_TYPE_DUANWU_FESTIVAL, MT::MODULE_TYPE_LIVENESS})
      ctx.sendModule(type);
    i->sendRank(ctx);
    // A merge boss standing now is announced to the one who comes in.
    i->bossShown = -1;
  });
}

EventFamilies::~EventFamilies() = default;

void EventFamilies::setRebirthsOf(RoleNumber f) { impl_->rebirthsOf = std::move(f); }
void EventFamilies::setVipOf(RoleNumber f) { impl_->vipOf = std::move(f); }
void EventFamilies::setGoalProgress(GoalProgress f) { impl_->goalProgress = std::move(f); }

void EventFamilies::watchRecharge(Recharge& recharge) {
  recharge.onCredit(registrations_.guard([i = impl_.get(), &recharge](World& w, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t) {
    i->onRecharge(recharge, w, roleId, packageId, nowMs);
  }));
}

void EventFamilies::keepWheelWinners(Records& records) { impl_->wheelWinners = &records; }

void EventFamilies::installGmCommand(const std::shared_ptr<Gm>& gm) {
  gm->addCommand("jrmb", [](FeatureContext& ctx, const std::vector<std::string>& words) {
    if (words.size() < 3 || words[1] != "hunts") return;
    const int64_t n = std::strtoll(words[2].c_str(), nullptr, 10);
    if (n < 0) return;
    ctx.module(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES).ints[1] = n;  // (key 0 the stage they count for, set by the claims and the days)
    ctx.module(MT::MODULE_TYPE_LUXURY_PLATE).ints[10] = n;
    // The daily goal's hunt stages count the same hunts.
    Impl::stageRecordOfToday(ctx.module(MT::MODULE_TYPE_DAILY_TARGET_RANK), ctx.nowMs).ints[Impl::kStageHunts] = n;
    ctx.sendModule(MT::MODULE_TYPE_CHAO_ZHI_XUN_BAO_TIMES);
    ctx.sendModule(MT::MODULE_TYPE_DAILY_TARGET_RANK);
    ctx.sendModule(MT::MODULE_TYPE_LUXURY_PLATE);
  });
  // "@kfhd kill <boss>": a kill of a cross-server boss for the boss gift.
  gm->addCommand("kfhd", [i = impl_.get()](FeatureContext& ctx, const std::vector<std::string>& words) {
    if (words.size() < 3 || words[1] != "kill") return;
    i->creditBossKill(ctx.roleId, std::strtoll(words[2].c_str(), nullptr, 10), ctx.nowMs);
  });
  gm->addCommand("merge", [i = impl_.get()](FeatureContext& ctx, const std::vector<std::string>& words) {
    if (words.size() >= 3 && words[1] == "consume") {
      const int64_t ingots = std::strtoll(words[2].c_str(), nullptr, 10);
      i->addConsumption(ctx.roleId, ingots);
      ctx.sendModule(MT::MODULE_TYPE_MERGE_SRV_ALL);
      return;
    }
    if (words.size() < 3 || words[1] != "deposit") return;
    const int64_t yuan = std::strtoll(words[2].c_str(), nullptr, 10);
    if (yuan < 0) return;
    ctx.module(MT::MODULE_TYPE_MERGE_SRV_ALL).ints[9] = yuan;
    ctx.sendModule(MT::MODULE_TYPE_MERGE_SRV_ALL);
  });
}

}  // namespace gameserver
