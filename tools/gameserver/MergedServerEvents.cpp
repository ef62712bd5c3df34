/*
 * Runs the merged-server events: claims, recharge progress and the evening bosses. A claim arrives
 * at the handler registered for its event, where claimSlot turns the module id into a running slot
 * of the current stage, and the slot selects the prize rows and the rule to apply. Progress and
 * claim marks are numbered keys in per-role module records, so the key numbers passed to the
 * helpers must agree with those onRecharge raises. The usual order is check, give, mark, send,
 * which leaves the record unmarked when the bag is full. The entry hook starts the daily keys
 * afresh before it sends the records.
 */
#include "tools/gameserver/MergedServerEvents.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/LockedContext.h"
#include "tools/gameserver/MergeStages.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
using AM = ActivityModules;

namespace {
// The threshold of a row is the first entry of its condition_value. A missing one reads as 0.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Stops at bit 62 so that the sign bit of the word stays untouched. The word 5 has bits 0 and 2
// set.
bool bitAt(int64_t word, int64_t bit) { return bit >= 0 && bit <= 62 && ((word >> bit) & 1) != 0; }
// Returns the new word and leaves storing it to the caller: word 5 with bit 1 becomes 7.
int64_t withBitAt(int64_t word, int64_t bit) { return bit >= 0 && bit <= 62 ? word | (int64_t{1} << bit) : word; }
int64_t count(const Value& v) { return v.isTable() ? static_cast<int64_t>(v.size()) : 0; }
// Some slots hold a list of rows and others one bare row. If the first entry is itself a table, it
// is the row; otherwise the value passed in is.
Value single(const Value& entry) { return entry.get(int64_t{1}).isTable() ? entry.get(int64_t{1}) : entry; }
// The wheel's slots in the order the server hands them out, and the tomb's boxes.
constexpr std::array<int64_t, 7> kWheelOrder{3, 6, 2, 5, 1, 7, 4};
}  // namespace

// Ids follow the merge day: the second merge's day 3 gives 5090013, the third merge's day 3 gives
// 5090023. Other merges and days outside 1 to 7 give 0, which bossTick reads as no boss.
int64_t MergedServerEvents::bossOf(int64_t n, int64_t d) {
  if (d < 1 || d > 7) return 0;
  return n == 2 ? 5090010 + d : n == 3 ? 5090020 + d : 0;
}

struct MergedServerEvents::Impl {
  GameServer& server;
  ActivityModules& modules;
  Bag& bag;
  Purse purse;
  Records& records;
  Value types, prizes, crystalBoard, dice;
  uint64_t seed = 0x9e3779b97f4a7c15ULL;  // the draws' generator (under the server's lock)

  Impl(GameServer& s, ActivityModules& m, Bag& b, ItemShop& shop, Records& r, const std::string& root)
      : server(s), modules(m), bag(b), purse(shop), records(r) {
    const std::string cfg = (root.empty() ? core::ScriptInit::resRoot() : root) + "/config/";
    types = tables::read(cfg + "ActivityTypeData.txt", "ActivityTypeData");
    prizes = tables::read(cfg + "SystemPrizeData.txt", "SystemPrizeData");
    crystalBoard = tables::read(cfg + "MJLPData.txt", "MJLPData");
    dice = tables::read(cfg + "TTFWData.txt", "TTFWData");
  }
  // A settings table's row for the merge count: the nearest count below that has one, else row 2.
  Value settings(const Value& table) {
    // With a merge count of 3 and rows 1 and 2 in the table, the walk down ends at row 2. If
    // nothing fits, an empty table comes back, so callers can go on reading fields and meet their
    // defaults.
    for (int64_t n = cal().mergeCount(); n >= 1; --n)
      if (table.get(n).isTable()) return table.get(n);
    return table.get(int64_t{2}).isTable() ? table.get(int64_t{2}) : Value::table();
  }

  ServerCalendar& cal() { return modules.calendar(); }
  int64_t draw(int64_t n) {
    // A linear congruential step modulo 2^64. The low bits of such a generator repeat quickly, so
    // the result is taken from the top 31 bits. It lies in 0 to n-1, and callers add 1 where they
    // need a 1-based slot.
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    return n <= 0 ? 0 : static_cast<int64_t>((seed >> 33) % static_cast<uint64_t>(n));
  }

  // --- the stage records ---
  Value stage(int64_t type) { return mergestages::stage(types, type, cal().mergeCount()); }
  int slotOf(int64_t type, int64_t moduleId) { return mergestages::slotOf(stage(type), moduleId); }
  Value rows(int64_t type, int slot) { return mergestages::rows(prizes, stage(type), slot); }
  bool running(int64_t type, int slot, int64_t nowMs) {
    return mergestages::running(stage(type), slot, cal().mergeDate(), nowMs);
  }
  // The slot a claim names, or 0 after a refusal (not running, no such tab).
  int claimSlot(AM::Claim& c, int64_t type) {
    // A return of 0 means the refusal has already been sent, so callers just return. A missing
    // stage is answered as not open, a stage without this module as a bad reward.
    const int slot = slotOf(type, c.moduleId);
    if (slot == 0) {
      AM::refuse(c, stage(type).isTable() ? AM::kMsgBadReward : AM::kMsgNotOpen);
      return 0;
    }
    if (!running(type, slot, c.ctx.nowMs)) {
      AM::refuse(c, AM::kMsgNotOpen);
      return 0;
    }
    return slot;
  }
  // Hands out a reference into the role's record, so an assignment through it changes the record
  // itself. The client learns of it at the next sendRecord.
  int64_t& key(AM::Claim& c, int64_t type, int64_t k) { return AM::record(c.ctx, type).ints[k]; }
  bool give(AM::Claim& c, const Value& items, const Value& nums) {
    // A result of givePrize that tests true is the failure, and it is answered here. Callers stop
    // on false without sending a second refusal.
    if (givePrize(c.ctx, bag, purse, items, nums)) {
      AM::refuse(c, AM::kMsgBagFull);
      return false;
    }
    return true;
  }
  bool give(AM::Claim& c, const Value& row) { return give(c, row.get("prize_item"), row.get("prize_num")); }
  bool giveOne(AM::Claim& c, const Value& row, int64_t at) {
    // Packs entry `at` of the row's parallel lists into lists of one, so a single prize takes the
    // same path as a whole row. A missing amount counts as 1.
    return give(c, Value::array({row.get("prize_item").get(at)}), Value::array({L(row.get("prize_num").get(at).asInt(1))}));
  }
  // Checks the purse and takes nothing. Buyers call pay, then give, then charge, so a full bag is
  // refused before any ingots leave the purse.
  bool pay(AM::Claim& c, int64_t price) {
    if (price <= 0) return true;
    if (purse.ingots(c.ctx.roleId) < price) {
      AM::refuse(c, AM::kMsgShort);
      return false;
    }
    return true;
  }
  // Takes the price that pay has checked. Free offers, with a price of 0, leave the purse alone.
  void charge(AM::Claim& c, int64_t price) {
    if (price > 0) purse.setIngots(c.ctx.world, c.ctx.roleId, purse.ingots(c.ctx.roleId) - price);
  }
  // The id of a row and its place in the list can differ, so both come back: the row and its
  // 1-based position, or nil and 0 when no row has the id.
  static std::pair<Value, int64_t> rowById(const Value& list, int64_t id) {
    for (int64_t i = 1; i <= count(list); ++i)
      if (list.get(i).get("module_type_id").asInt() == id) return {list.get(i), i};
    return {Value(), 0};
  }
  // A record's daily keys start again on another day (day stamp at `stampKey`).
  static void toToday(ModuleRecord& rec, int64_t stampKey, std::initializer_list<int64_t> daily, int64_t nowMs) {
    // Nothing happens while the stamp is today's. On another day the listed keys are erased and so
    // read as 0, while unlisted keys keep their values across days. It has to run before any of
    // the daily keys is read or raised.
    const int64_t today = ServerCalendar::dateOf(nowMs);
    if (rec.ints[stampKey] == today) return;
    for (int64_t k : daily) rec.ints.erase(k);
    rec.ints[stampKey] = today;
  }

  // A claim list row: value key, claim key, claimed bit of row id (bit id-1, or bit id).
  void claimList(AM::Claim& c, int64_t type, const Value& list, int64_t valueKey, int64_t claimKey, bool fromZero) {
    auto [row, pos] = rowById(list, c.index);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& bits = key(c, type, claimKey);
    // Records differ in where their bits begin: row id 5 is bit 4 when fromZero is set and bit 5
    // otherwise. Each record must keep to one way, or old claims would be read as other rows.
    const int64_t bit = fromZero ? c.index - 1 : c.index;
    if (bitAt(bits, bit)) return AM::refuse(c, AM::kMsgTaken);
    if (key(c, type, valueKey) < need(row)) return AM::refuse(c, AM::kMsgShort);
    // The bit is set after the prize is handed over, so a refusal for a full bag leaves the row
    // open to claim again.
    if (!give(c, row)) return;
    bits = withBitAt(bits, bit);
    AM::sendRecord(c.ctx, type);
  }
  // A daily gift at key 1 (day stamp at key 99).
  void dailyGift(AM::Claim& c, int64_t type, const Value& list) {
    ModuleRecord& rec = AM::record(c.ctx, type);
    // The day is rolled over before key 1 is read; otherwise yesterday's claim would still count
    // as taken. The row paid is the first one whatever index the claim carries.
    toToday(rec, 99, {1}, c.ctx.nowMs);
    const Value row = list.get(int64_t{1});
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    if (rec.ints[1] == 1) return AM::refuse(c, AM::kMsgTaken);
    if (!give(c, row)) return;
    rec.ints[1] = 1;
    AM::sendRecord(c.ctx, type);
  }
  // A discount line (index 1 or 2): the next of its six offers of the day.
  void discountLine(AM::Claim& c, int64_t type, const Value& list, int64_t key1, int64_t key2, int64_t firstDay) {
    const int64_t d = cal().mergeDay(c.ctx.nowMs) - firstDay;
    if (d < 0 || (c.index != 1 && c.index != 2)) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& bought = key(c, type, c.index == 1 ? key1 : key2);
    if (bought >= 6) return AM::refuse(c, AM::kMsgLimit);
    const Value row = list.get(12 * d + 6 * (c.index - 1) + bought + 1);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    const int64_t price = row.get("condition_value1").asInt(0);
    // pay stands first and give second, so the prize is handed over only to a role that can afford
    // it.
    if (!pay(c, price) || !give(c, row)) return;
    charge(c, price);
    bought += 1;
    AM::sendRecord(c.ctx, type);
  }
  // A puzzle light: an unlit piece, a light left; the server picks a prize not yet won.
  void puzzle(AM::Claim& c, int64_t type, const Value& list, int64_t remainKey, int64_t firstPiece, int64_t lastKey) {
    if (c.index < 1 || c.index > 7) return AM::refuse(c, AM::kMsgBadReward);
    ModuleRecord& rec = AM::record(c.ctx, type);
    // A piece key holds the row won there, and 0 means unlit. With firstPiece 101, piece 3 is key
    // 103.
    if (rec.ints[firstPiece + c.index - 1] != 0) return AM::refuse(c, AM::kMsgTaken);
    if (rec.ints[remainKey] <= 0) return AM::refuse(c, AM::kMsgShort);
    // Collects the rows that no piece has won yet, so a prize comes up once per puzzle. If rows 1,
    // 3 and 4 are won out of 7, open is {2, 5, 6, 7}, and a draw of 1 picks row 5.
    std::vector<int64_t> open;
    for (int64_t r = 1; r <= count(list); ++r) {
      bool won = false;
      for (int64_t p = 0; p < 7; ++p) won = won || rec.ints[firstPiece + p] == r;
      if (!won) open.push_back(r);
    }
    if (open.empty()) return AM::refuse(c, AM::kMsgLimit);
    const int64_t row = open[static_cast<size_t>(draw(static_cast<int64_t>(open.size())))];
    if (!give(c, list.get(row))) return;
    // The row goes both to the piece and to lastKey, which names the latest prize; then one light
    // is used up.
    rec.ints[firstPiece + c.index - 1] = row;
    rec.ints[lastKey] = row;
    rec.ints[remainKey] -= 1;
    AM::sendRecord(c.ctx, type);
  }

  // --- the third week ---
  // The third week's daily keys: recharged today, the multiple recharge's daily reward,
  // the value packs' purchases (key 99 the day they count for).
  static void thirdWeekToday(ModuleRecord& rec, int64_t nowMs) { toToday(rec, 99, {4, 8, 101, 102}, nowMs); }
  // The crystals of today's recharge tiers, each counted once (key 99 the day, 102 today's crystals).
  void settleCrystals(ModuleRecord& mj, int64_t todayYuan, int64_t nowMs) {
    // Works from the day's total and not from the single recharge, so it can run at entry, at a
    // claim and after a recharge without paying twice.
    toToday(mj, 99, {1, 2, 3, 4, 101, 102}, nowMs);
    const Value tiers = settings(crystalBoard).get("MoJingGet");
    int64_t earned = 0;
    for (int64_t i = 1; i <= 4 && tiers.isTable(); ++i) {
      const Value t = tiers.get(i);
      if (!t.isTable() || t.get("recharge").asInt() <= 0) continue;
      // With a tier of 100 yuan, a max of 5 and 3 crystals a step, 250 yuan makes 2 steps and
      // earns 6. Keys 1 to 4 keep the steps of the four tiers.
      const int64_t got = std::min(todayYuan / t.get("recharge").asInt(), t.get("max").asInt());
      mj.ints[i] = got;
      earned += got * t.get("get").asInt();
    }
    // Key 102 holds what today has already credited, so just the difference is added to the
    // balance in key 100: 6 credited and 9 earned adds 3. The max with 0 keeps a lower recount
    // from taking crystals back.
    mj.ints[100] += std::max<int64_t>(0, earned - mj.ints[102]);
    mj.ints[102] = std::max(earned, mj.ints[102]);
  }
  // The wheel's fourteen slots hold the prize ids moved round by `shift`; none taken.
  static void fillCrystalBoard(ModuleRecord& box, int64_t shift) {
    // Shift 0 lays out ids 1 to 14 in order; shift 1 puts id 2 in slot 1 and id 1 in slot 14.
    // Callers that refill pass the id now in slot 1 as the shift, so the board moves on by one
    // each time and comes round to id 1 after id 14.
    for (int64_t i = 1; i <= kCrystalSlots; ++i) box.ints[i] = ((i - 1 + shift) % kCrystalSlots) + 1;
    box.ints[100] = 0;
  }
  static int64_t todayYuan(FeatureContext& ctx) {
    ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
    // The total belongs to the day stamped beside it. With an older stamp the role has not
    // recharged today, and the answer is 0.
    return dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? dep.ints[Recharge::kTodayYuan] : 0;
  }
  // The crystal wheel: a draw of one (a free slot of the server's choice) or of every
  // free slot (ten at least; the ids go out before the records), or a reset of the board.
  void crystal(AM::Claim& c) {
    // The draw and reset modules don't go through claimSlot, so the wheel's opening is tested here
    // on slot 12 of the stage.
    if (!stage(kThirdWeekType).isTable() || !running(kThirdWeekType, 12, c.ctx.nowMs)) return AM::refuse(c, AM::kMsgNotOpen);
    const Value base = settings(crystalBoard), treasure = base.get("treasure");
    ModuleRecord& mj = AM::record(c.ctx, MT::MODULE_TYPE_SECOND_MERGE_MJ);
    ModuleRecord& box = AM::record(c.ctx, MT::MODULE_TYPE_SECOND_MERGE_MJ_TREASURE);
    // Today's crystals are credited before any cost is compared, so a role can spend what its
    // latest recharge earned.
    settleCrystals(mj, todayYuan(c.ctx), c.ctx.nowMs);
    // Prize ids begin at 1, so a 0 in slot 1 means that the board has never been laid out.
    if (box.ints[1] == 0) fillCrystalBoard(box, 0);
    std::vector<int64_t> free;
    // Key 100 is the mask of taken slots, with slot i at bit i - 1.
    for (int64_t i = 1; i <= kCrystalSlots; ++i)
      if (!bitAt(box.ints[100], i - 1)) free.push_back(i);
    if (c.moduleId == kCrystalDraw && (c.index == 1 || c.index == 2)) {
      const int64_t cost = base.get(c.index == 1 ? "getOneCost" : "getAllCost").asInt();
      if (free.empty()) return AM::refuse(c, AM::kMsgLimit);
      // The draw of all has one price however many slots are left, and it is refused once fewer
      // than kCrystalAllFree remain.
      if (c.index == 2 && static_cast<int64_t>(free.size()) < kCrystalAllFree) return AM::refuse(c, AM::kMsgLimit);
      if (cost <= 0 || mj.ints[100] < cost) return AM::refuse(c, AM::kMsgShort);
      std::vector<int64_t> taken;
      if (c.index == 1) taken.push_back(free[static_cast<size_t>(draw(static_cast<int64_t>(free.size())))]);
      else taken = free;
      Value items = Value::array(), nums = Value::array(), ids = Value::array();
      for (int64_t slot : taken) {
        const Value prize = treasure.get(box.ints[slot]);
        if (!prize.isTable()) continue;
        items.push(prize.get("item_type"));
        nums.push(L(prize.get("num").asInt(1)));
        ids.push(L(box.ints[slot]));
      }
      if (items.size() == 0) return AM::refuse(c, AM::kMsgBadReward);
      // All prizes go out in one call, before the crystals and the taken marks are written, so a
      // refusal leaves the balance and the board as they were.
      if (!give(c, items, nums)) return;
      mj.ints[100] -= cost;
      for (int64_t slot : taken) box.ints[100] = withBitAt(box.ints[100], slot - 1);
      // Every slot taken: the board starts over with its prizes moved round.
      if (box.ints[100] == (int64_t{1} << kCrystalSlots) - 1) fillCrystalBoard(box, box.ints[1]);
      // ids was filled before the board could be refilled, so it names the prizes really drawn
      // even when this draw emptied the board.
      if (taken.size() > 1) c.ctx.send("mj_treasure_reslut", {ids});
    } else if (c.moduleId == kCrystalReset && c.index == 1) {
      // Key 101 counts today's resets. It is among the daily keys settleCrystals clears, so the
      // limit starts again each day.
      if (mj.ints[101] >= base.get("resetMax").asInt()) return AM::refuse(c, AM::kMsgLimit);
      if (mj.ints[100] < base.get("resetCost").asInt()) return AM::refuse(c, AM::kMsgShort);
      mj.ints[100] -= base.get("resetCost").asInt();
      mj.ints[101] += 1;
      fillCrystalBoard(box, box.ints[1]);
    } else {
      return AM::refuse(c, AM::kMsgBadReward);
    }
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_SECOND_MERGE_MJ);
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_SECOND_MERGE_MJ_TREASURE);
  }
  // The rich-man board's throw: the server throws the die, moves the marker and grants
  // every cell passed (the final prize on the last cell, where the lap starts again
  // with the other plans); one throw per `once_req_rmb` yuan recharged.
  void richManThrow(AM::Claim& c) {
    if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    ModuleRecord& rec = AM::record(c.ctx, MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
    const Value base = settings(dice);
    const int64_t per = base.get("once_req_rmb").asInt(0);
    if (per <= 0) return AM::refuse(c, AM::kMsgBadReward);
    // Throws earned less throws used: 250 yuan at 100 a throw earns 2, and with 1 used there is 1
    // left.
    if (rec.ints[4] / per - rec.ints[5] <= 0) return AM::refuse(c, AM::kMsgShort);
    // A record whose plans were never set up plays with plan 1 of both kinds.
    const int64_t plan = rec.ints[2] == 0 ? 1 : rec.ints[2], finalPlan = rec.ints[3] == 0 ? 1 : rec.ints[3];
    // The marker is held below the last cell, so there is always at least one cell ahead to move
    // to.
    const int64_t from = std::clamp<int64_t>(rec.ints[1], 0, kRichManLastCell - 1);
    // The draw gives 0 to 5, hence the added 1 for a die of 1 to 6. From cell 4, a draw of 2 leads
    // to cell 7; a throw past the end stops at the last cell.
    const int64_t to = std::min(from + 1 + draw(6), kRichManLastCell);
    Value items = Value::array(), nums = Value::array();
    for (int64_t cell = from + 1; cell <= to; ++cell) {
      // An ordinary cell is resolved in two steps: the plan gives the cell a number, and that
      // number picks the award in normal_pool. The last cell reads final_pool directly by the
      // final plan.
      const Value award = cell == kRichManLastCell ? base.get("final_pool").get(finalPlan)
                                                   : base.get("normal_pool").get(base.get("plan_cfg").get(plan).get(cell).asInt());
      if (!award.isTable()) continue;
      items.push(award.get("item_type"));
      nums.push(L(award.get("item_num").asInt(1)));
    }
    // A throw over cells without awards has nothing to give, but it still moves the marker and
    // counts as used.
    if (items.size() > 0 && !give(c, items, nums)) return;
    rec.ints[5] += 1;
    if (to == kRichManLastCell) {
      rec.ints[1] = 0;
      // Swaps plan 1 for 2 and 2 for 1, so the next lap runs on the other plan; the final plan
      // does the same.
      rec.ints[2] = plan % 2 + 1;
      rec.ints[3] = finalPlan % 2 + 1;
    } else {
      rec.ints[1] = to;
    }
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
  }
  // A liveness gift: row 1 by the record's value, row 2 by today's liveness, row 3 by a recharge today.
  void livenessGift(AM::Claim& c, int64_t type, const Value& list, int64_t valueKey, int64_t claimKey, bool fromZero) {
    auto [row, pos] = rowById(list, c.index);
    if (!row.isTable() || c.index < 1 || c.index > 3) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& bits = key(c, type, claimKey);
    const int64_t bit = fromZero ? c.index - 1 : c.index;
    if (bitAt(bits, bit)) return AM::refuse(c, AM::kMsgTaken);
    // The index chooses where the progress comes from: this event's record, the liveness record,
    // or 1 when there was a recharge today.
    const int64_t v = c.index == 1 ? key(c, type, valueKey)
                      : c.index == 2 ? AM::value(c.ctx, MT::MODULE_TYPE_LIVENESS, 100)
                                     : (todayYuan(c.ctx) > 0 ? 1 : 0);
    // A progress of 0 is refused even for a row whose threshold is 0, so some activity is needed
    // in all three cases.
    if (v == 0 || v < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    bits = withBitAt(bits, bit);
    AM::sendRecord(c.ctx, type);
  }
  // The value packs of a merge day (8 rows, two groups of four bought in order, the
  // fourth free once the three before it are bought); the counts start again each day.
  void valuePacks(AM::Claim& c, int64_t type, const Value& list, int64_t key1, int64_t key2, int64_t firstDay) {
    ModuleRecord& rec = AM::record(c.ctx, type);
    // The third week's record shares one day stamp among several features. Resetting just the two
    // pack keys would stamp the day and leave keys 4 and 8 with yesterday's values, so the full
    // list is used for that record.
    if (type == MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT) thirdWeekToday(rec, c.ctx.nowMs);
    else toToday(rec, 99, {key1, key2}, c.ctx.nowMs);
    const int64_t d = cal().mergeDay(c.ctx.nowMs) - firstDay;
    if (d < 0 || (c.index != 1 && c.index != 2)) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& done = rec.ints[c.index == 1 ? key1 : key2];
    if (done >= 4) return AM::refuse(c, AM::kMsgLimit);
    // Eight rows a day, four to a group. With d = 1, group 2 and 2 done, the row is 8 + 4 + 2 + 1
    // = 15.
    const Value row = list.get(8 * d + 4 * (c.index - 1) + done + 1);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    // The fourth pack is free whatever its row says. Since done grows by one with each purchase,
    // it can't be reached before the three paid ones.
    const int64_t price = done == 3 ? 0 : row.get("condition_value1").asInt(0);
    if (!pay(c, price) || !give(c, row)) return;
    charge(c, price);
    done += 1;
    AM::sendRecord(c.ctx, type);
  }
  void thirdWeek(AM::Claim& c) {
    // The rich-man board's set-up: its reward plans.
    if (c.moduleId == 6 && c.index == 0) {
      if (!stage(kThirdWeekType).isTable()) return AM::refuse(c, AM::kMsgNotOpen);
      ModuleRecord& rec = AM::record(c.ctx, MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
      // Plans are drawn once; a second request is refused, so they can't be drawn again until they
      // suit.
      if (rec.ints[2] != 0) return AM::refuse(c, AM::kMsgTaken);
      // Each plan becomes 1 or 2, which also makes key 2 nonzero and so marks the set-up as done.
      rec.ints[2] = 1 + draw(2);
      rec.ints[3] = 1 + draw(2);
      return AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
    }
    const int slot = claimSlot(c, kThirdWeekType);
    if (slot == 0) return;
    const Value list = rows(kThirdWeekType, slot);
    const int64_t T = MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT;
    switch (slot) {
      case 1: {
        // The continuous-recharge gifts: rows 1-30 in key 6, 31-60 in key 7 of the opening's record.
        auto [row, pos] = rowById(list, c.index);
        if (!row.isTable() || c.index < 1 || c.index > 60) return AM::refuse(c, AM::kMsgBadReward);
        const int64_t S = MT::MODULE_TYPE_START_SERVER;
        // Two keys of 30 bits each: row 31 is key 7, bit 0, and row 60 is key 7, bit 29.
        int64_t& bits = key(c, S, c.index <= 30 ? 6 : 7);
        const int64_t bit = (c.index - 1) % 30;
        if (bitAt(bits, bit)) return AM::refuse(c, AM::kMsgTaken);
        // The recharge days are read from the deposit record, while the claim is marked in the
        // start-server record.
        if (AM::value(c.ctx, MT::MODULE_TYPE_DEPOSIT, Recharge::kDays) < need(row)) return AM::refuse(c, AM::kMsgShort);
        if (!give(c, row)) return;
        bits = withBitAt(bits, bit);
        return AM::sendRecord(c.ctx, S);
      }
      case 8: return livenessGift(c, T, list, 2, 1, false);
      case 10: return valuePacks(c, T, list, 101, 102, 15);
      case 13: return richManThrow(c);
      case 16: {
        // The multiple recharge: index 1 today's reward (after a recharge today), 2 the seven-day one.
        ModuleRecord& rec = AM::record(c.ctx, T);
        // Keys 4 and 8 are daily, so the day is rolled over before either is looked at.
        thirdWeekToday(rec, c.ctx.nowMs);
        // One row: its prizes for today's reward, its second prizes for the seven-day reward.
        const Value row = c.index == 1 || c.index == 2 ? single(list) : Value();
        if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
        // Key 8 is cleared each day by thirdWeekToday. Key 9 is not in that list, so the seven-day
        // reward is paid once.
        int64_t& got = rec.ints[c.index == 1 ? 8 : 9];
        if (got == 1) return AM::refuse(c, AM::kMsgTaken);
        // onRecharge sets key 4 on the day of a recharge and raises key 3 once for each day with
        // one.
        if (c.index == 1 ? rec.ints[4] != 1 : rec.ints[3] < 7) return AM::refuse(c, AM::kMsgShort);
        if (!give(c, row.get(c.index == 1 ? "prize_item" : "prize_item1"), row.get(c.index == 1 ? "prize_num" : "prize_num1"))) return;
        got = 1;
        return AM::sendRecord(c.ctx, T);
      }
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }
  // The crystal wheel's draws and resets (module ids 6 and 7) and the second merge's
  // second week (daily gift, recharge gifts, discount lines, hunt and limited gifts).
  void hfcz(AM::Claim& c) {
    // Tested ahead of claimSlot, because crystal does its own opening check on a fixed slot.
    if (c.moduleId == kCrystalDraw || c.moduleId == kCrystalReset) return crystal(c);
    const int slot = claimSlot(c, kThirdWeekType);
    if (slot == 0) return;
    const Value list = rows(kThirdWeekType, slot);
    const int64_t T = MT::MODULE_TYPE_SECOND_MERGE_EVENT;
    switch (slot) {
      case 3: return dailyGift(c, T, list);
      // Value key 3 is the yuan onRecharge adds up on merge days 8 to 14; key 2 holds the claim
      // bits.
      case 4: return claimList(c, T, list, 3, 2, true);
      case 5: return discountLine(c, T, list, 4, 5, 8);
      case 6: return claimList(c, T, list, 7, 6, true);
      case 7: return claimList(c, T, list, 9, 8, true);
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }
  // The third week's recharge-day gifts, dragon rewards and hunt gifts.
  void hefuTwhd(AM::Claim& c) {
    const int slot = claimSlot(c, kThirdWeekType);
    if (slot == 0) return;
    const Value list = rows(kThirdWeekType, slot);
    const int64_t T = MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT;
    switch (slot) {
      // Value key 3 is the count of recharge days that the seven-day reward in thirdWeek also
      // reads. Only the claim bits, in key 5, belong to this tab.
      case 9: return claimList(c, T, list, 3, 5, false);
      case 11: return claimList(c, T, list, 6, 7, false);
      case 26: return claimList(c, T, list, 1000, 1001, true);
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }
  // The luxury continuous recharge (the third week's tab 2 and the third merge's second
  // week's): row id once its recharge days are reached (bit id of key 2).
  void hhlc(AM::Claim& c) {
    // Two stages can carry this module. The third week's stage is tried first, and if it doesn't
    // hold the module the claim is judged by the third merge's second week, whose claimSlot then
    // sends any refusal.
    const int64_t type = slotOf(kThirdWeekType, c.moduleId) != 0 ? kThirdWeekType : kThirdMergeSecondType;
    const int slot = claimSlot(c, type);
    if (slot == 0) return;
    if (slot != 2) return AM::refuse(c, AM::kMsgBadReward);
    const Value list = rows(type, slot);
    auto [row, pos] = rowById(list, c.index);
    if (!row.isTable() || c.index < 1 || c.index > 30) return AM::refuse(c, AM::kMsgBadReward);
    // The stage decides which rows apply, but progress lives in one record for both: key 1 the
    // recharge days, key 2 the claims. Bits start at the id itself, so row 5 is bit 5.
    claimList(c, MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE, list, 1, 2, false);
  }
  void wheel(AM::Claim& c, const Value& list) {
    const int64_t T = MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK;
    ModuleRecord& rec = AM::record(c.ctx, T);
    // Key 21 holds the spins left. onRecharge adds one for every kWheelYuan accumulated, and a
    // spin takes one off below.
    if (rec.ints[21] <= 0) return AM::refuse(c, AM::kMsgShort);
    int64_t slot = 0;
    // Keys 11 to 17 mark the slots already hit. The first seven spins follow kWheelOrder, 3 then 6
    // then 2 and so on, and hit each slot once; after that the slot is drawn at random.
    for (int64_t s : kWheelOrder)
      if (slot == 0 && rec.ints[10 + s] == 0) slot = s;
    if (slot == 0) slot = kWheelOrder[static_cast<size_t>(draw(7))];
    const Value row = list.get(slot);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    if (!giveOne(c, row, 1)) return;
    rec.ints[10 + slot] = 1;
    // Key 20 names the slot just hit, so the record sent to the client carries the result of the
    // spin.
    rec.ints[20] = slot;
    rec.ints[21] -= 1;
    AM::sendRecord(c.ctx, T);
  }
  void hfhd1(AM::Claim& c) {
    const int slot = claimSlot(c, kThirdWeekType);
    if (slot == 0) return;
    const Value list = rows(kThirdWeekType, slot);
    const int64_t T = MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK;
    // One record serves all four tabs: keys 1 and 99 for the daily gift, 2 and 3 for the discount
    // lines, 4 and 5 for the claim list, and 11 to 22 for the wheel and its recharge count.
    switch (slot) {
      case 18: return dailyGift(c, T, list);
      case 19: return c.index == 1 ? wheel(c, list) : AM::refuse(c, AM::kMsgBadReward);
      case 20: return discountLine(c, T, list, 2, 3, 22);
      case 21: return claimList(c, T, list, 4, 5, true);
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }
  void hfhd2(AM::Claim& c) {
    const int slot = claimSlot(c, kThirdWeekType);
    if (slot == 0) return;
    const Value list = rows(kThirdWeekType, slot);
    const int64_t T = MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK;
    switch (slot) {
      case 22: return livenessGift(c, T, list, 1, 2, true);
      case 23: return puzzle(c, T, list, 100, 101, 110);
      // Key 100 counts the lights, 101 to 107 are the pieces and 110 is the latest prize. The
      // lights come from onRecharge, which keeps its running yuan in key 111.
      case 24: return valuePacks(c, T, list, 3, 4, 29);
      case 25: return claimList(c, T, list, 5, 6, true);
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }
  void hfhd3(AM::Claim& c) {
    const int slot = claimSlot(c, kThirdWeekType);
    if (slot == 0) return;
    const Value list = rows(kThirdWeekType, slot);
    const int64_t T = MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK;
    switch (slot) {
      case 27: return livenessGift(c, T, list, 1, 2, true);
      // The same puzzle on other keys: 21 for the lights, 11 to 17 for the pieces and 20 for the
      // latest prize. These must match the earn call for this record in onRecharge.
      case 28: return puzzle(c, T, list, 21, 11, 20);
      case 29: return valuePacks(c, T, list, 3, 4, 22);
      case 30: return claimList(c, T, list, 5, 6, true);
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }

  // --- the second merge and the third merge's first week ---
  void loginGift(AM::Claim& c, const Value& list) {
    const int64_t d = cal().mergeDay(c.ctx.nowMs);
    // The page claims today's gift as its one row; the server pays the merge day's.
    const Value row = list.get(d);
    // The index has to be 1, because the merge day alone picks the row and the client has no say
    // in which day is paid.
    if (!row.isTable() || c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& got = key(c, MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 6);
    if (got == 1) return AM::refuse(c, AM::kMsgTaken);
    if (!give(c, row)) return;
    got = 1;
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
  }
  void mergeGift(AM::Claim& c, const Value& list) {
    const Value row = single(list);
    int64_t& got = key(c, MT::MODULE_TYPE_MERGE_SRV_ALL, 2);
    if (got == 1) return AM::refuse(c, AM::kMsgTaken);
    if (key(c, MT::MODULE_TYPE_MERGE_SRV_ALL, 9) < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    got = 1;
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_ALL);
  }
  void secondMerge(AM::Claim& c) {
    const int slot = claimSlot(c, kSecondMergeType);
    if (slot == 0) return;
    const int64_t d = cal().mergeDay(c.ctx.nowMs);
    // Slot 4 stays open until merge day 10 and the other tabs until day 7, even if the stage table
    // would let them run longer.
    if (d < 1 || d > (slot == 4 ? 10 : 7)) return AM::refuse(c, AM::kMsgNotOpen);
    const Value list = rows(kSecondMergeType, slot);
    const int64_t ALL = MT::MODULE_TYPE_MERGE_SRV_ALL, DAY = MT::MODULE_TYPE_MERGE_SRV_PER_DAY;
    switch (slot) {
      case 1: return loginGift(c, list);
      case 3: return mergeGift(c, list);
      case 4: {
        // This list is read by position and not by module_type_id, and the same index serves as
        // the claim bit.
        const Value row = c.index >= 1 ? list.get(c.index) : Value();
        if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
        int64_t& bits = key(c, ALL, 5);
        if (bitAt(bits, c.index)) return AM::refuse(c, AM::kMsgTaken);
        if (key(c, ALL, 3) < need(row)) return AM::refuse(c, AM::kMsgShort);
        if (!give(c, row)) return;
        bits = withBitAt(bits, c.index);
        return AM::sendRecord(c.ctx, ALL);
      }
      case 5: return dial(c, list);
      case 7: {
        // Three rows a day: on day 2, index 3 is row 3 * 1 + 3 = 6.
        const Value row = c.index >= 1 && c.index <= 3 ? list.get(3 * (d - 1) + c.index) : Value();
        if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
        int64_t& bits = key(c, DAY, 2);
        if (bitAt(bits, c.index)) return AM::refuse(c, AM::kMsgTaken);
        // Each of the day's three gifts measures something else: key 4 of the deposit record, the
        // liveness, or key 3 of the per-day record.
        const int64_t v = c.index == 1 ? AM::value(c.ctx, MT::MODULE_TYPE_DEPOSIT, 4)
                          : c.index == 2 ? AM::value(c.ctx, MT::MODULE_TYPE_LIVENESS, 100)
                                         : key(c, DAY, 3);
        if (v < need(row)) return AM::refuse(c, AM::kMsgShort);
        if (!give(c, row)) return;
        bits = withBitAt(bits, c.index);
        return AM::sendRecord(c.ctx, DAY);
      }
      case 9: return valuePack(c, list, d);
      case 10: return huntGift(c, list);
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }
  // The day's super-value gifts: group 1 or 2 (the index) buys its next of four in order,
  // the fourth free once the three before it are bought (per-day keys 101 and 102).
  void valuePack(AM::Claim& c, const Value& list, int64_t d) {
    if (c.index != 1 && c.index != 2) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& done = key(c, MT::MODULE_TYPE_MERGE_SRV_PER_DAY, c.index == 1 ? 101 : 102);
    if (done >= 4) return AM::refuse(c, AM::kMsgLimit);
    // Days start at 1 here, hence d - 1. On day 2, group 1 with nothing bought begins at row 8 + 0
    // + 0 + 1 = 9.
    const Value row = list.get(8 * (d - 1) + 4 * (c.index - 1) + done + 1);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    const int64_t price = done == 3 ? 0 : row.get("condition_value1").asInt(0);
    if (!pay(c, price) || !give(c, row)) return;
    charge(c, price);
    done += 1;
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
  }
  void huntGift(AM::Claim& c, const Value& list) {
    auto [row, pos] = rowById(list, c.index);
    // Bit 62 is the highest that can be stored, so a row beyond it is refused before it could be
    // paid without a mark.
    if (!row.isTable() || c.index > 62) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& bits = key(c, MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 5);
    if (bitAt(bits, c.index)) return AM::refuse(c, AM::kMsgTaken);
    if (key(c, MT::MODULE_TYPE_MERGE_SRV_PER_DAY, 3) < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    bits = withBitAt(bits, c.index);
    AM::sendRecord(c.ctx, MT::MODULE_TYPE_MERGE_SRV_PER_DAY);
  }
  // The lucky dial: index 99 draws (the server's slot goes out first, the prize with it),
  // index 100 is the page's collect once its arrow stopped (the prize is already handed
  // over, so a collect lost with a hidden page loses nothing), and a milestone is
  // claimed by its row's module_type_id less one.
  static constexpr int64_t kDialDraw = 99, kDialCollect = 100;
  // The server-wide ingot pool beside the wheel (system record, key 1) grows by every spin.
  static constexpr int64_t kGoldPoolType = 5014, kPoolPerSpin = 50;
  void addToGoldPool(int64_t ingots) {
    ModuleRecord pool;
    // The new total is stored before it is pushed, so the push carries the sum with this spin in
    // it.
    pool.ints[1] = server.lockedSystemInt(kGoldPoolType, 1) + ingots;
    server.lockedSetSystemData(kGoldPoolType, std::move(pool));
    server.lockedPushSystemData(kGoldPoolType);
  }
  void dial(AM::Claim& c, const Value& list) {
    const int64_t ALL = MT::MODULE_TYPE_MERGE_SRV_ALL;
    const Value wheelRow = list.get(int64_t{1});
    if (c.index == kDialDraw) {
      const int64_t slots = count(wheelRow.get("prize_item"));
      if (slots == 0) return AM::refuse(c, AM::kMsgBadReward);
      // Spins earned less spins used: key 9 divided by kDialYuan gives the spins earned, and key
      // 14 counts those made.
      if (key(c, ALL, 9) / kDialYuan - key(c, ALL, 14) <= 0) return AM::refuse(c, AM::kMsgShort);
      const int64_t slot = 1 + draw(std::min<int64_t>(slots, 14));
      // The result message goes out before the prize is given, so room is checked first. Otherwise
      // the client's wheel could turn to a prize that is then refused.
      if (bag.freeGrids(c.ctx.roleId) <= 0) return AM::refuse(c, AM::kMsgBagFull);
      c.ctx.send("merge_lucky_dial_result", {L(slot)});
      if (!giveOne(c, wheelRow, slot)) return;
      key(c, ALL, 14) += 1;
      // Key 16 keeps the slot until the page collects. It is a mark for the page, and the prize
      // doesn't depend on it.
      key(c, ALL, 16) = slot;
      addToGoldPool(kPoolPerSpin);
      return AM::sendRecord(c.ctx, ALL);
    }
    if (c.index == kDialCollect) {
      if (key(c, ALL, 16) == 0) return AM::refuse(c, AM::kMsgTaken);
      key(c, ALL, 16) = 0;
      return AM::sendRecord(c.ctx, ALL);
    }
    // Milestone index 1 looks for id 2. The wheel's own row stands first in the list, so a
    // position below 2 is turned down and can't be claimed as a milestone.
    auto [row, pos] = rowById(list, c.index + 1);
    if (!row.isTable() || pos < 2) return AM::refuse(c, AM::kMsgBadReward);
    int64_t& bits = key(c, ALL, 15);
    // Bits follow the position and not the index: the row in second place is bit 1.
    if (bitAt(bits, pos - 1)) return AM::refuse(c, AM::kMsgTaken);
    if (key(c, ALL, 14) < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    bits = withBitAt(bits, pos - 1);
    AM::sendRecord(c.ctx, ALL);
  }

  // A consecutive-recharge group's day (index the group, text the day).
  void groupClaim(AM::Claim& c, int64_t type, const Value& list, int64_t groups) {
    // The day comes as text. strtoll gives 0 when the text doesn't start with a number, and the
    // range check then refuses it.
    const int64_t g = c.index, d = std::strtoll(c.text.c_str(), nullptr, 10);
    if (g < 1 || g > groups || d < 1 || d > 7) return AM::refuse(c, AM::kMsgBadReward);
    // Seven rows a group: group 2, day 3 is row 7 + 3 = 10.
    const Value row = list.get(7 * (g - 1) + d);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    ModuleRecord& rec = AM::record(c.ctx, type);
    // Key g counts the group's recharge days and key 10 + g holds its claim bits, with day 3 at
    // bit 2. Days may be claimed in any order up to the count reached.
    if (bitAt(rec.ints[10 + g], d - 1)) return AM::refuse(c, AM::kMsgTaken);
    if (rec.ints[g] < d) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    rec.ints[10 + g] = withBitAt(rec.ints[10 + g], d - 1);
    AM::sendRecord(c.ctx, type);
  }
  // The welfare boss's challenge: points from the recharges (one per 10 of each amount, up
  // to the day's cap), spent per challenge; the boss's rewards follow the fight.
  void welfareBoss(AM::Claim& c, int64_t type, const Value& list) {
    const Value r = single(list);
    // The cap and the cost fall back to 30 and 5 when the row leaves them out. A value of 0 in the
    // table is kept as 0, since the test is for nil.
    const int64_t cap = r.get("condition_value").get(int64_t{1}).isNil() ? 30 : need(r);
    const int64_t cost = r.get("condition_value1").isNil() ? 5 : r.get("condition_value1").asInt();
    ModuleRecord& rec = AM::record(c.ctx, type);
    // Just key 1, the points spent, is daily. The amounts in keys 2 and 3 are not reset by this
    // call.
    toToday(rec, 99, {1}, c.ctx.nowMs);
    // Each amount is divided on its own, so remainders are not joined: 120 and 45 give 12 + 4 = 16
    // points. With 10 spent, 6 are left, enough for one challenge at cost 5.
    const int64_t sum = std::min(cap, rec.ints[2] / 10 + rec.ints[3] / 10);
    if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    if (sum - rec.ints[1] < cost) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, r)) return;
    rec.ints[1] += cost;
    AM::sendRecord(c.ctx, type);
  }
  // The lucky pool: the server's ring and slot, the result first, then the winners' list and the record.
  void luckyPool(AM::Claim& c, const Value& list) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL;
    ModuleRecord& rec = AM::record(c.ctx, T);
    if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    if (rec.ints[1] - rec.ints[2] <= 0) return AM::refuse(c, AM::kMsgShort);
    const Value outer = list.get(int64_t{1}), inner = list.get(int64_t{2});
    // Key 3 rises by 10 with each outer spin and goes back to 0 after an inner one. If the outer
    // row asks for 100, ten outer spins open the inner ring for the eleventh. A threshold of 0
    // keeps the inner ring shut.
    const bool isInner = inner.isTable() && rec.ints[3] >= need(outer) && need(outer) > 0;
    const Value ring = isInner ? inner : outer;
    const int64_t slots = std::min<int64_t>(count(ring.get("prize_item")), isInner ? 8 : 20);
    if (slots == 0) return AM::refuse(c, AM::kMsgBadReward);
    // As with the dial, room is checked before the result is announced.
    if (bag.freeGrids(c.ctx.roleId) <= 0) return AM::refuse(c, AM::kMsgBagFull);
    const int64_t slot = 1 + draw(slots);
    c.ctx.send("three_lucky_pool_result", {L(slot), L(isInner ? 1 : 0)});
    if (!giveOne(c, ring, slot)) return;
    rec.ints[2] += 1;
    rec.ints[3] = isInner ? 0 : rec.ints[3] + 10;
    const Role* me = c.ctx.role;
    // The winners' list shows the role's name, or its id as text when the context has no role.
    records.add(c.ctx.world, {GameConsts::RECORD_TYPE::RECORD_TYPE_LUCKY_POOL, me ? me->name : std::to_string(c.ctx.roleId),
                              {ring.get("prize_item").get(slot).asInt(), ring.get("prize_num").get(slot).asInt(1)}});
    AM::sendRecord(c.ctx, T);
  }
  void thirdMerge(AM::Claim& c) {
    const int slot = claimSlot(c, kThirdMergeType);
    if (slot == 0) return;
    const int64_t d = cal().mergeDay(c.ctx.nowMs);
    if (d < 1 || d > 7) return AM::refuse(c, AM::kMsgNotOpen);
    const Value list = rows(kThirdMergeType, slot);
    switch (slot) {
      case 1: return loginGift(c, list);
      case 2: return mergeGift(c, list);
      case 4: return groupClaim(c, MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT, list, 3);
      case 5: return luckyPool(c, list);
      case 6: {
        const int64_t T = MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE;
        const Value row = single(list);
        if (c.index != 1 || !row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
        // Key 2 is the claimed mark. Key 10 holds the yuan recharged during the third merge's
        // first week, as added by onRecharge.
        if (key(c, T, 2) != 0) return AM::refuse(c, AM::kMsgTaken);
        if (key(c, T, 10) < need(row)) return AM::refuse(c, AM::kMsgShort);
        if (!give(c, row)) return;
        key(c, T, 2) = 1;
        return AM::sendRecord(c.ctx, T);
      }
      case 8: return welfareBoss(c, MT::MODULE_TYPE_MERGE_THREE_BOSS, list);
      case 9: {
        if (c.index < 1 || c.index > 4) return AM::refuse(c, AM::kMsgBadReward);
        const int64_t T = MT::MODULE_TYPE_MERGE_THREE_REBATE_GIFT;
        int64_t& bought = key(c, T, c.index);
        if (bought >= 6) return AM::refuse(c, AM::kMsgLimit);
        const Value row = list.get(24 * (d - 1) + 6 * (c.index - 1) + bought + 1);
        if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
        const int64_t price = row.get("condition_value1").asInt(0);
        if (!pay(c, price) || !give(c, row)) return;
        charge(c, price);
        bought += 1;
        return AM::sendRecord(c.ctx, T);
      }
      case 11: return huntGift(c, list);
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }

  // --- the third merge's second week ---
  // The merge weeks' gift event: the accumulated-recharge gifts (slot 5, a row id once
  // its total is reached) and the tomb (slot 7).
  void hfhd4(AM::Claim& c) {
    // The tabs keep separate records, so the claim list for slot 5 can use the low key 1 without
    // meeting the keys of the others.
    const int slot = claimSlot(c, kThirdMergeSecondType);
    if (slot == 0) return;
    if (slot == 4) return chargeGift(c, rows(kThirdMergeSecondType, slot));
    if (slot == 5)
      return claimList(c, MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL, rows(kThirdMergeSecondType, slot), 10, 1, true);
    if (slot == 7) return tomb(c, slot);
    AM::refuse(c, AM::kMsgBadReward);
  }
  // The tomb: 1 search (a closed box of the server's choice), 2 reset, 3 go down a floor.
  void tomb(AM::Claim& c, int slot) {
    const Value list = rows(kThirdMergeSecondType, slot);
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE;
    ModuleRecord& rec = AM::record(c.ctx, T);
    // A new record has no floor yet, so it starts on floor 1, the first row of the list.
    if (rec.ints[10] == 0) rec.ints[10] = 1;
    const int64_t floor = rec.ints[10];
    const Value row = list.get(floor);
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    const int64_t boxes = std::clamp<int64_t>(need(row), 0, 10);
    // Ten hunts make one shovel: 57 hunts give 5, and with 3 spent there are 2 left. Hunts are
    // never reduced; spending grows key 11 instead.
    const int64_t shovels = rec.ints[12] / 10 - rec.ints[11];
    std::vector<int64_t> closed;
    for (int64_t i = 1; i <= boxes; ++i)
      if (rec.ints[i] == 0) closed.push_back(i);
    switch (c.index) {
      case 1: {
        if (closed.empty()) return AM::refuse(c, AM::kMsgLimit);
        const int64_t cost = row.get("condition_value2").asInt(0);
        if (shovels < cost) return AM::refuse(c, AM::kMsgShort);
        const int64_t box = closed[static_cast<size_t>(draw(static_cast<int64_t>(closed.size())))];
        const int64_t prizes = std::max<int64_t>(count(row.get("prize_item")), 1);
        const int64_t at = 1 + draw(prizes);
        if (!giveOne(c, row, at)) return;
        // The box keeps the 1-based place of its prize, so any nonzero value also means that the
        // box is open.
        rec.ints[box] = at;
        rec.ints[11] += cost;
        return AM::sendRecord(c.ctx, T);
      }
      case 2: {
        // A reset has its own price, condition_value1, while a search costs condition_value2. Both
        // are paid in shovels.
        const int64_t cost = row.get("condition_value1").asInt(0);
        if (shovels < cost) return AM::refuse(c, AM::kMsgShort);
        for (int64_t i = 1; i <= 10; ++i) rec.ints.erase(i);
        // The loop above also erases key 10, the floor, so the floor is written after it.
        rec.ints[10] = 1;
        rec.ints[11] += cost;
        return AM::sendRecord(c.ctx, T);
      }
      case 3: {
        // Going down is free but asks that all boxes of this floor be open. The floor below must
        // also have a row.
        if (!closed.empty()) return AM::refuse(c, AM::kMsgShort);
        if (floor >= 5 || !list.get(floor + 1).isTable()) return AM::refuse(c, AM::kMsgLimit);
        for (int64_t i = 1; i <= 10; ++i) rec.ints.erase(i);
        rec.ints[10] = floor + 1;
        return AM::sendRecord(c.ctx, T);
      }
      default: return AM::refuse(c, AM::kMsgBadReward);
    }
  }
  // The second week's recharge gifts start each day afresh: today's yuan (key 10)
  // and the shares taken of each row (keys 1-9), with the day at key 99.
  static constexpr int64_t kGiftRows = 9;
  // Entry, recharges and claims all roll the day over through this one list. If they used
  // different lists, the first to run would stamp the day and leave the others' keys stale.
  static void chargeGiftToday(ModuleRecord& rec, int64_t nowMs) {
    toToday(rec, 99, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, nowMs);
  }
  // Row i pays one share for every `condition_value[1]` yuan recharged today, at most its limit.
  void chargeGift(AM::Claim& c, const Value& list) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT;
    // The row id doubles as the key of its share count. Key 10 is the day's yuan, so ids stop at
    // kGiftRows to keep clear of it.
    const Value row = c.index >= 1 && c.index <= kGiftRows ? rowById(list, c.index).first : Value();
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    chargeGiftToday(AM::record(c.ctx, T), c.ctx.nowMs);
    const int64_t needed = need(row), limit = row.get("condition_value1").asInt(0);
    // 350 yuan at 100 a share makes 3, cut to 2 by a limit of 2. A threshold of 0 gives no shares,
    // which also avoids a division by zero.
    const int64_t shares = needed > 0 ? std::min(key(c, T, 10) / needed, limit) : 0;
    int64_t& got = key(c, T, c.index);
    // The limit is tested first, so a role that has taken everything hears that and not that it
    // should recharge more.
    if (got >= limit) return AM::refuse(c, AM::kMsgLimit);
    if (got >= shares) return AM::refuse(c, AM::kMsgShort);
    if (!give(c, row)) return;
    got += 1;
    return AM::sendRecord(c.ctx, T);
  }
  // The second week's own event claims none of its tabs: each goes under its page's event.
  void thirdMergeSecond(AM::Claim& c) {
    // claimSlot is still called, so a closed tab is answered as not open and a running one as a
    // bad reward.
    if (claimSlot(c, kThirdMergeSecondType) == 0) return;
    AM::refuse(c, AM::kMsgBadReward);
  }
  void hfhd5(AM::Claim& c) {
    const int slot = claimSlot(c, kThirdMergeSecondType);
    if (slot == 0) return;
    const Value list = rows(kThirdMergeSecondType, slot);
    if (slot == 8) return welfareBoss(c, MT::MODULE_TYPE_MERGE_THREE_THIRD_WEEK_BOSS, list);
    if (slot == 9) return groupClaim(c, MT::MODULE_TYPE_MERGE_THREE_THIRD_CHARGE_GIFT, list, 4);
    AM::refuse(c, AM::kMsgBadReward);
  }

  // --- recharges ---
  // Earned units of `per` yuan: the accumulated key grows by yuan, the earned key by the new units.
  static void earn(ModuleRecord& rec, int64_t accKey, int64_t earnedKey, int64_t yuan, int64_t per) {
    const int64_t before = rec.ints[accKey];
    rec.ints[accKey] = before + yuan;
    // Counts whole units before and after, so remainders carry over: with 90 yuan so far and 30
    // more at 50 a unit, 120 / 50 - 90 / 50 = 2 - 1 = 1 new unit.
    rec.ints[earnedKey] += (before + yuan) / per - before / per;
  }
  // A group's recharge day counts once a day, when today's recharge reaches its amount.
  void groupDays(ModuleRecord& rec, const Value& list, int64_t groups, int64_t today, int64_t date) {
    for (int64_t g = 1; g <= groups; ++g) {
      const Value first = list.get(7 * (g - 1) + 1);
      // The first of a group's seven rows (1, 8, 15 and so on) gives the daily amount. Key 20 + g
      // remembers the date last counted, so further recharges on that day don't add a day.
      if (!first.isTable() || today < need(first) || rec.ints[20 + g] == date) continue;
      rec.ints[20 + g] = date;
      rec.ints[g] += 1;
    }
  }
  void onRecharge(Recharge& recharge, World& w, int64_t roleId, int64_t packageId, int64_t nowMs) {
    const int64_t yuan = recharge.price(packageId), n = cal().mergeCount(), d = cal().mergeDay(nowMs);
    // Packages without a price and times before the first merge day leave the records unchanged.
    if (yuan <= 0 || d < 1) return;
    const int64_t today = server.lockedModule(roleId, MT::MODULE_TYPE_DEPOSIT).ints[4], date = ServerCalendar::dateOf(nowMs);
    std::vector<int64_t> sent;
    // Fetching a record through rec also notes its type once, so the loop at the end sends
    // whatever was touched. A record fetched straight from the server is not sent.
    auto rec = [&](int64_t type) -> ModuleRecord& {
      if (std::find(sent.begin(), sent.end(), type) == sent.end()) sent.push_back(type);
      return server.lockedModule(roleId, type);
    };
    // The luxury continuous recharge counts each day with a recharge once.
    if (ModuleRecord& lux = rec(MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE); lux.ints[99] != date) {
      lux.ints[99] = date;
      lux.ints[1] += 1;
    }
    if ((n == 1 || n == 2) && d >= 15 && d <= 21) {
      // The third week: recharged today, the days with a recharge, the rich man's amount
      // (unless the week events' board, which shares its record, counts it already) and crystals.
      ModuleRecord& third = rec(MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT);
      // Rolled over before key 4 is set. The other way round, the reset would wipe the mark just
      // made.
      thirdWeekToday(third, nowMs);
      third.ints[4] = 1;
      // Key 98 is a stamp of its own, because key 99 may already be set to today by an entry or a
      // claim without a recharge, and the day would then be missed.
      if (third.ints[98] != date) {
        third.ints[98] = date;
        third.ints[3] += 1;
      }
      const int64_t od = cal().openDay(nowMs);
      if (od < 8 || od > 21) rec(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN).ints[4] += yuan;
      ModuleRecord& dep = server.lockedModule(roleId, MT::MODULE_TYPE_DEPOSIT);
      settleCrystals(rec(MT::MODULE_TYPE_SECOND_MERGE_MJ),
                     dep.ints[Recharge::kDate] == dayStamp(nowMs) ? dep.ints[Recharge::kTodayYuan] : 0, nowMs);
    }
    if ((n == 1 || n == 2) && d >= 8 && d <= 35) {
      if (d <= 14) rec(MT::MODULE_TYPE_SECOND_MERGE_EVENT).ints[3] += yuan;
      // Spins and lights are earned over the whole of days 8 to 35, ahead of the tabs that spend
      // them. Keys 22 and 21 are the running yuan and the units earned.
      earn(rec(MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK), 22, 21, yuan, kWheelYuan);
      if (n == 1) earn(rec(MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK), 22, 21, yuan, kLightYuan);
      if (n == 2) earn(rec(MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK), 111, 100, yuan, kLightYuan);
    }
    if (n == 3 && d <= 7) {
      ModuleRecord& groups = rec(MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT);
      groups.ints[100] += yuan;
      // Uses the rows of slot 4, the same list groupClaim pays from, so the daily amounts and the
      // rewards stay in step.
      groupDays(groups, rows(kThirdMergeType, 4), 3, today, date);
      earn(rec(MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL), 100, 1, yuan, kPoolYuan);
      rec(MT::MODULE_TYPE_MERGE_THREE_BOSS).ints[2] += yuan;
      rec(MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE).ints[10] += yuan;
    }
    if (n == 3 && d >= 8 && d <= 21) {
      ModuleRecord& groups = rec(MT::MODULE_TYPE_MERGE_THREE_THIRD_CHARGE_GIFT);
      groups.ints[100] += yuan;
      groupDays(groups, rows(kThirdMergeSecondType, 9), 4, today, date);
      rec(MT::MODULE_TYPE_MERGE_THREE_THIRD_WEEK_BOSS).ints[2] += yuan;
      if (d <= 14) {
        ModuleRecord& gifts = rec(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT);
        // Yesterday's total must go before today's yuan is added, or it would count towards
        // today's shares.
        chargeGiftToday(gifts, nowMs);
        gifts.ints[10] += yuan;
        rec(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL).ints[10] += yuan;
      }
    }
    // The records are updated even when the role isn't in the world. It then gets them at its next
    // entry from the hook set up in the constructor.
    if (w.playerByRole(roleId))
      for (int64_t type : sent) server.lockedSendModule(roleId, type);
  }

  // --- the merge bosses of the second and third merges ---
  int64_t bossShown = -1;
  void bossTick(World& w, int64_t nowMs) {
    const int64_t n = cal().mergeCount(), d = cal().mergeDay(nowMs), sec = ServerCalendar::secondsOfDay(nowMs);
    const int64_t boss = bossOf(n, d);
    // The boss stands from 21:30 up to but not including 22:00.
    const bool standing = boss != 0 && sec >= 21 * 3600 + 30 * 60 && sec < 22 * 3600;
    // The merge count and day form the key, 203 for the second merge's day 3, and -1 stands for no
    // boss. Another day's boss therefore never looks like the one already announced.
    const int64_t key = standing ? n * 100 + d : -1;
    // The tick acts when the key changes, so a standing boss is announced once and not at every
    // tick.
    if (key == bossShown) return;
    bossShown = key;
    if (!standing) return;
    for (auto& [id, p] : w.players())
      if (!p.scripted && p.send) p.send("battle_boss_flush", {Value::array({L(boss)}), Value::array({L(0)}), Value::array({L(0)})});
  }
};

MergedServerEvents::MergedServerEvents(GameServer& server, ActivityModules& modules, Bag& bag, ItemShop& shop,
                                       Records& records, const std::string& resRoot)
    : impl_(std::make_unique<Impl>(server, modules, bag, shop, records, resRoot)) {
  // The handlers capture this bare pointer, so none of them may run once impl_ is destroyed.
  Impl* i = impl_.get();
  modules.registerEvent(kThirdWeekEvent, registrations_.guard([i](AM::Claim& c) { i->thirdWeek(c); }));
  modules.registerEvent(kHefuTwhd, registrations_.guard([i](AM::Claim& c) { i->hefuTwhd(c); }));
  modules.registerEvent(kHfcz, registrations_.guard([i](AM::Claim& c) { i->hfcz(c); }));
  modules.registerEvent(kHhlc, registrations_.guard([i](AM::Claim& c) { i->hhlc(c); }));
  modules.registerEvent(kHfhd1, registrations_.guard([i](AM::Claim& c) { i->hfhd1(c); }));
  modules.registerEvent(kHfhd2, registrations_.guard([i](AM::Claim& c) { i->hfhd2(c); }));
  modules.registerEvent(kHfhd3, registrations_.guard([i](AM::Claim& c) { i->hfhd3(c); }));
  modules.registerEvent(kSecondMergeEvent, registrations_.guard([i](AM::Claim& c) { i->secondMerge(c); }));
  modules.registerEvent(kHfhdEvent, registrations_.guard([i](AM::Claim& c) { i->thirdMerge(c); }));
  modules.registerEvent(kHfhd4, registrations_.guard([i](AM::Claim& c) { i->hfhd4(c); }));
  modules.registerEvent(kHfhd5, registrations_.guard([i](AM::Claim& c) { i->hfhd5(c); }));
  modules.registerEvent(kThirdMergeSecondEvent, registrations_.guard([i](AM::Claim& c) { i->thirdMergeSecond(c); }));
  records.limit(GameConsts::RECORD_TYPE::RECORD_TYPE_LUCKY_POOL, kPoolKept);
  // tickWatchers belongs to the world, so it is extended inside withWorld.
  server.withWorld([this, i](World& w) { w.tickWatchers.push_back(registrations_.guard([i](World& world, int64_t nowMs) { i->bossTick(world, nowMs); })); });
  registrations_.addEnterHook(server, [i](FeatureContext& ctx) {
    // The third week's day: its daily keys, today's crystals and the wheel's board.
    const int64_t n = i->cal().mergeCount(), d = i->cal().mergeDay(ctx.nowMs);
    if ((n == 1 || n == 2) && d >= 15 && d <= 21) {
      Impl::thirdWeekToday(ctx.module(MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT), ctx.nowMs);
      i->settleCrystals(ctx.module(MT::MODULE_TYPE_SECOND_MERGE_MJ), Impl::todayYuan(ctx), ctx.nowMs);
      if (ModuleRecord& box = ctx.module(MT::MODULE_TYPE_SECOND_MERGE_MJ_TREASURE); box.ints[1] == 0) Impl::fillCrystalBoard(box, 0);
    }
    if (n == 3 && d >= 8 && d <= 14) Impl::chargeGiftToday(ctx.module(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT), ctx.nowMs);
    for (int64_t type :
         {MT::MODULE_TYPE_SECOND_MERGE_MJ, MT::MODULE_TYPE_SECOND_MERGE_MJ_TREASURE, MT::MODULE_TYPE_MERGE_CONTINUE_CHARGE})
      ctx.sendModule(type);
    for (int64_t type :
         {MT::MODULE_TYPE_SECOND_MERGE_EVENT, MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT, MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK,
          MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK, MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK,
          MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_GIFT, MT::MODULE_TYPE_MERGE_THREE_LUCKY_POOL, MT::MODULE_TYPE_MERGE_THREE_BOSS,
          MT::MODULE_TYPE_MERGE_THREE_REBATE_GIFT, MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE,
          MT::MODULE_TYPE_MERGE_THREE_THIRD_WEEK_BOSS, MT::MODULE_TYPE_MERGE_THREE_THIRD_CHARGE_GIFT,
          MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE, MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_GIFT,
          MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_CHARGE_TOTAL})
      ctx.sendModule(type);
    // The dice board's record goes only while the third week's family runs:
    // a record without plans has the client ask for their set-up.
    if ((n == 1 || n == 2) && d >= 8 && d <= 35) ctx.sendModule(MT::MODULE_TYPE_MERGE_THIRD_WEEK_RICH_MAN);
    i->bossShown = -1;  // a boss standing now is announced to the one who comes in
  });
}

// Defined here because unique_ptr needs the complete Impl to delete it, and Impl is complete only
// in this source file.
MergedServerEvents::~MergedServerEvents() = default;

void MergedServerEvents::watchRecharge(Recharge& recharge) {
  // recharge is captured by reference, so it has to live as long as the callback can be called.
  recharge.onCredit(registrations_.guard([i = impl_.get(), &recharge](World& w, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t) {
    i->onRecharge(recharge, w, roleId, packageId, nowMs);
  }));
}

void MergedServerEvents::installGmCommand(const std::shared_ptr<Gm>& gm) {
  // "@merge3 hunts <n>": the treasure hunts the tomb's shovels count.
  gm->addCommand("merge3", [i = impl_.get()](FeatureContext& ctx, const std::vector<std::string>& words) {
    // "@merge3 week <type> <key> <n>": a merge week's record key (the week records only).
    if (words.size() >= 5 && words[1] == "week") {
      const int64_t type = std::strtoll(words[2].c_str(), nullptr, 10), k = std::strtoll(words[3].c_str(), nullptr, 10);
      static const int64_t kWeeks[] = {MT::MODULE_TYPE_SECOND_MERGE_EVENT, MT::MODULE_TYPE_MERGE_THIRD_WEEK_EVENT,
                                       MT::MODULE_TYPE_SECOND_MERGE_FOUR_WEEK, MT::MODULE_TYPE_SECOND_MERGE_FINE_WEEK,
                                       MT::MODULE_TYPE_FIRST_MERGE_FOUR_WEEK};
      // Only the listed records and keys 1 to 1001 are accepted; the rest is ignored without an
      // answer.
      if (std::find(std::begin(kWeeks), std::end(kWeeks), type) == std::end(kWeeks) || k < 1 || k > 1001) return;
      // Text that isn't a number becomes 0 through strtoll, and negative numbers are raised to 0.
      i->server.lockedModule(ctx.roleId, type).ints[k] = std::max<int64_t>(0, std::strtoll(words[4].c_str(), nullptr, 10));
      ctx.sendModule(type);
      return;
    }
    if (words.size() < 3 || words[1] != "hunts") return;
    ModuleRecord& rec = i->server.lockedModule(ctx.roleId, MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE);
    // Sets the total and doesn't add to it: "@merge3 hunts 50" means 5 shovels less those already
    // spent.
    rec.ints[12] = std::max<int64_t>(0, std::strtoll(words[2].c_str(), nullptr, 10));
    ctx.sendModule(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_TREASURE);
  });
}

}  // namespace gameserver
