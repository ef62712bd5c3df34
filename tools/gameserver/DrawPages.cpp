/*
 * Runs the claim pages of the later merge events. A claim arrives through one of four takers,
 * which decide whether it is theirs, check that the slot is running and pass it to the page's
 * method. That method judges it against the role's module record, pays, updates the record and
 * sends it. Recharges and world entry feed those same records with the totals that claims are
 * measured against. Wheel, eggs, bags, cards and vault give the prize before counting the draw, so
 * a full bag costs no draw.
 */
#include "tools/gameserver/DrawPages.h"

#include <algorithm>
#include <vector>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/EventFamilies.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/LockedContext.h"
#include "tools/gameserver/MergeStages.h"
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
constexpr int64_t kCrossType = 10006, kSecondMergeType = 10009, kThirdMergeType = 10010, kLaterWeeksType = 10011;
constexpr int64_t kSecondMergeEvent = 900000109, kHfhdEvent = 900000128, kHfhd4 = 900000116,
                  kHfhd5 = 900000117;
// The tabs' slots: the sacrifice (first and second merge), the third merge's wheel, rebate, eggs and rename,
// the later weeks' bags, cards and vault.
constexpr int kSacrificeSlot = 6, kWheelSlot = 3, kRebateSlot = 6, kEggSlot = 7, kBagSlot = 6, kCardSlot = 10, kVaultSlot = 11;
// The first condition value of a row, used as its price or threshold; a row without one needs 0.
int64_t need(const Value& row) { return row.get("condition_value").get(int64_t{1}).asInt(0); }
int64_t count(const Value& v) { return v.isTable() ? static_cast<int64_t>(v.size()) : 0; }
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// A slot may hold a list of rows or one bare row. If the first element is a table it is the row,
// otherwise the value itself is.
Value single(const Value& list) { return list.get(int64_t{1}).isTable() ? list.get(int64_t{1}) : list; }
// Bits 0 to 62 keep the shift defined and stay clear of the sign bit. Outside that range a bit
// reads as unset, and withBit leaves the word as it was.
bool bitAt(int64_t word, int64_t bit) { return bit >= 0 && bit <= 62 && ((word >> bit) & 1) != 0; }
int64_t withBit(int64_t word, int64_t bit) { return bit >= 0 && bit <= 62 ? word | (int64_t{1} << bit) : word; }
// Counts UTF-8 characters by skipping continuation bytes, so two Chinese characters and one Latin
// letter are 7 bytes but 3 characters.
size_t chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s) n += (c & 0xC0) != 0x80;
  return n;
}
// Refuses control characters and those that could act as markup. The cast matters: where char is
// signed, the bytes of a Chinese character would be negative and fall below 0x20.
bool plain(const std::string& s) {
  return std::none_of(s.begin(), s.end(), [](char ch) {
    const auto c = static_cast<unsigned char>(ch);
    return c < 0x20 || c == '<' || c == '>' || c == '&' || c == '"' || c == '\'' || c == '{' || c == '}' || c == '^';
  });
}
}  // namespace

struct DrawPages::Impl {
  GameServer& server;
  ActivityModules& modules;
  Bag& bag;
  Purse purse;
  Value types, prizes, sacrifice, eggTasks;
  // Stays null until useGuilds is called; guild renames are refused until then.
  Guilds* guilds = nullptr;
  // The state of the generator in draw. It must not be zero, because shifts and xors would keep it
  // at zero for good.
  uint64_t seed = 0x2545f4914f6cdd1dULL;

  Impl(GameServer& s, ActivityModules& m, Bag& b, ItemShop& shop, const std::string& root) : server(s), modules(m), bag(b), purse(shop) {
    const std::string cfg = (root.empty() ? core::ScriptInit::resRoot() : root) + "/config/";
    types = tables::read(cfg + "ActivityTypeData.txt", "ActivityTypeData");
    prizes = tables::read(cfg + "SystemPrizeData.txt", "SystemPrizeData");
    sacrifice = tables::read(cfg + "SacrificeData.txt", "SacrificeData");
    eggTasks = tables::read(cfg + "XYZDData.txt", "XYZDData").get(int64_t{1});
  }
  ServerCalendar& cal() { return modules.calendar(); }
  // Gives 0 to n - 1, and 0 when n is not positive. Config lists count from 1, so callers add 1
  // when they use the result as a list position.
  int64_t draw(int64_t n) {
    seed ^= seed << 13;
    seed ^= seed >> 7;
    seed ^= seed << 17;
    return n <= 0 ? 0 : static_cast<int64_t>(seed % static_cast<uint64_t>(n));
  }

  // --- the stage records ---
  Value stage(int64_t type) { return mergestages::stage(types, type, cal().mergeCount()); }
  int slotOf(int64_t type, int64_t moduleId) { return mergestages::slotOf(stage(type), moduleId); }
  Value rows(int64_t type, int slot) { return mergestages::rows(prizes, stage(type), slot); }
  bool running(int64_t type, int slot, int64_t nowMs) {
    return mergestages::running(stage(type), slot, cal().mergeDate(), nowMs);
  }
  // A reference into the record: a key that was never written reads as 0, and assigning to the
  // result changes the record.
  int64_t& key(FeatureContext& ctx, int64_t type, int64_t k) { return AM::record(ctx, type).ints[k]; }
  // On false the refusal has already been sent, so callers just return. giveAt and open keep to
  // the same rule; a second refusal would answer one claim twice.
  bool giveItem(AM::Claim& c, int64_t item, int64_t n) {
    if (givePrize(c.ctx, bag, purse, Value::array({L(item)}), Value::array({L(std::max<int64_t>(n, 1))}))) {
      AM::refuse(c, AM::kMsgBagFull);
      return false;
    }
    return true;
  }
  // prize_item and prize_num are parallel lists counted from 1, and at picks the same place in
  // both. A missing number means one item.
  bool giveAt(AM::Claim& c, const Value& row, int64_t at) {
    const Value item = row.get("prize_item").get(at);
    if (!item.isNumber()) {
      AM::refuse(c, AM::kMsgBadReward);
      return false;
    }
    return giveItem(c, item.asInt(), row.get("prize_num").get(at).asInt(1));
  }
  // A claim of this type's slot `slot` while it runs: true when it is one (judged or refused here).
  bool ours(AM::Claim& c, int64_t type, int slot) { return slotOf(type, c.moduleId) == slot; }
  bool open(AM::Claim& c, int64_t type, int slot) {
    if (running(type, slot, c.ctx.nowMs)) return true;
    AM::refuse(c, AM::kMsgNotOpen);
    return false;
  }

  // --- the sacrifice of the second merge (the first merge's family judges its own by the same rule) ---
  // Index 1 claims the mystery gift once a day; an item type submits one of it, up to the day's limit,
  // and grants one of the items the sacrifice table lists for it at this merge's stage.
  void sacrificeClaim(AM::Claim& c, const Value& row, int64_t stageNo) {
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    const int64_t ALL = MT::MODULE_TYPE_MERGE_SRV_ALL, DAY = MT::MODULE_TYPE_MERGE_SRV_PER_DAY;
    const int64_t today = ServerCalendar::dateOf(c.ctx.nowMs);
    ModuleRecord& perDay = AM::record(c.ctx, DAY);
    // Key 0 is the record's date. On a new day the whole map is replaced, which clears all the
    // daily counts in one step.
    if (perDay.ints[0] != today) perDay.ints = {{0, today}};
    if (c.index == 1) {
      // Key 13 holds the date of the last mystery gift rather than a flag, so it frees itself the
      // next day. Key 6 holds the points, which the gift requires but does not spend.
      if (key(c.ctx, ALL, 13) == today) return AM::refuse(c, AM::kMsgTaken);
      if (key(c.ctx, ALL, 6) < need(row)) return AM::refuse(c, AM::kMsgShort);
      if (!giveAt(c, row, 1)) return;
      key(c.ctx, ALL, 13) = today;
      return AM::sendRecord(c.ctx, ALL);
    }
    const Value items = row.get("prize_item1");
    bool listed = false;
    // Index 0 is ruled out because a list entry that isn't a number could read as 0 and match it.
    for (int64_t i = 1; i <= count(items); ++i) listed = listed || (c.index != 0 && items.get(i).asInt() == c.index);
    if (!listed) return AM::refuse(c, AM::kMsgBadReward);
    // The limit is text in the table; strtoll takes its leading digits, and text without any gives
    // 0, which refuses all submissions.
    const int64_t limit = std::strtoll(row.get("condition_show").asString().c_str(), nullptr, 10);
    if (perDay.ints[1] >= limit) return AM::refuse(c, AM::kMsgLimit);
    if (bag.countOf(c.ctx.roleId, c.index) <= 0) return AM::refuse(c, AM::kMsgShort);
    const Value shows = sacrifice.get(c.index).get(stageNo).get("show_item");
    // Room is checked before the item is taken, as a full bag found afterwards would cost the role
    // its item for nothing.
    if (count(shows) > 0 && bag.freeGrids(c.ctx.roleId) <= 0) return AM::refuse(c, AM::kMsgBagFull);
    if (!bag.takeByType(c.ctx, c.index, 1)) return AM::refuse(c, AM::kMsgShort);
    // An item the sacrifice table lists nothing for still counts as submitted and earns its
    // points.
    if (count(shows) > 0) giveItem(c, shows.get(1 + draw(count(shows))).asInt(), 1);
    perDay.ints[1] += 1;
    key(c.ctx, ALL, 6) += EventFamilies::kSacrificePoints;  // as the first merge counts them
    // The submission changed both records, the daily count and the points, so both are sent.
    AM::sendRecord(c.ctx, DAY);
    AM::sendRecord(c.ctx, ALL);
  }

  // --- the third merge's recharge wheel: keys 1-7 the won flags, 10 recharge days, 11 draws used,
  // 12 the grand prize taken, 13 today's recharge ---
  void wheel(AM::Claim& c) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE;
    const Value list = rows(kThirdMergeType, kWheelSlot);
    ModuleRecord& rec = AM::record(c.ctx, T);
    if (c.index == 1) {
      // Five recharge days with three draws used leave two draws.
      if (rec.ints[10] - rec.ints[11] <= 0) return AM::refuse(c, AM::kMsgShort);
      std::vector<int64_t> open;
      // The draw is made among slots not yet won that have a row, so no prize comes twice and each
      // draw hits something.
      for (int64_t s = 1; s <= 7; ++s)
        if (rec.ints[s] == 0 && list.get(s).isTable()) open.push_back(s);
      if (open.empty()) return AM::refuse(c, AM::kMsgLimit);
      const int64_t slot = open[static_cast<size_t>(draw(static_cast<int64_t>(open.size())))];
      if (!giveAt(c, list.get(slot), 1)) return;
      rec.ints[slot] = 1;
      rec.ints[11] += 1;
      return AM::sendRecord(c.ctx, T);
    }
    if (c.index == 2) {
      if (rec.ints[12] != 0) return AM::refuse(c, AM::kMsgTaken);
      // onRecharge adds at most one recharge day per date, and only during the event's first seven
      // days, so the grand prize takes a recharge on each of them.
      if (rec.ints[10] < 7) return AM::refuse(c, AM::kMsgShort);
      const Value grand = list.get(int64_t{8});
      // giveAt has already answered when it fails on an existing row; only a missing row still
      // needs its refusal here.
      if (!grand.isTable() || !giveAt(c, grand, 1)) return grand.isTable() ? void() : AM::refuse(c, AM::kMsgBadReward);
      rec.ints[12] = 1;
      return AM::sendRecord(c.ctx, T);
    }
    AM::refuse(c, AM::kMsgBadReward);
  }

  // --- the premium rebate: key 1 the current reward, 2 taken, 10 the event's recharge ---
  void rebate(AM::Claim& c) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_RARE_REBATE;
    const Value row = single(rows(kThirdMergeType, kRebateSlot));
    if (!row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    ModuleRecord& rec = AM::record(c.ctx, T);
    const int64_t rewards = std::min<int64_t>(count(row.get("prize_item")), 6);
    // A fresh record holds 0, and a changed table may have fewer rewards than before; both start
    // again at the first reward.
    if (rec.ints[1] < 1 || rec.ints[1] > rewards) rec.ints[1] = 1;
    if (rec.ints[2] != 0) return AM::refuse(c, AM::kMsgTaken);
    if (c.index == kRefresh) {
      // Charged the price the page shows (the row's), never a price the client names.
      const int64_t price = row.get("condition_value1").asInt(0);
      if (purse.ingots(c.ctx.roleId) < price) return AM::refuse(c, AM::kMsgShort);
      // With a single reward there is nothing to change to, so this is refused before any ingots
      // are taken.
      if (rewards < 2) return AM::refuse(c, AM::kMsgLimit);
      purse.setIngots(c.ctx.world, c.ctx.roleId, purse.ingots(c.ctx.roleId) - price);
      // Draws among the other rewards by skipping the current one. With six rewards and 3 showing,
      // the draw gives 1 to 5: 2 stays 2, 3 becomes 4 and 5 becomes 6.
      const int64_t next = 1 + draw(rewards - 1);
      rec.ints[1] = next >= rec.ints[1] ? next + 1 : next;
      return AM::sendRecord(c.ctx, T);
    }
    if (c.index == kTakeRebate) {
      if (rec.ints[10] < need(row)) return AM::refuse(c, AM::kMsgShort);
      // Pays the reward now showing, so a refresh decides what this claim gives.
      if (!giveAt(c, row, rec.ints[1])) return;
      rec.ints[2] = 1;
      return AM::sendRecord(c.ctx, T);
    }
    AM::refuse(c, AM::kMsgBadReward);
  }

  // --- the lucky eggs: 1-10 task progress, 11-20 tiers claimed, 21-28 the prize each egg gave, 31-38 smashed,
  // 100 luck ---
  void eggs(AM::Claim& c) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG;
    const Value row = single(rows(kThirdMergeType, kEggSlot));
    ModuleRecord& rec = AM::record(c.ctx, T);
    // Two kinds of claim share this method: smashing an egg, which spends luck, and claiming a
    // task tier, which earns it.
    if (c.moduleId == kSmashModule) {
      if (c.index < 1 || c.index > 8 || !row.isTable()) return AM::refuse(c, AM::kMsgBadReward);
      // Egg 3 uses key 23 for the prize it gave and key 33 for being smashed. Prize positions
      // start at 1, so a 0 in key 23 means the egg is whole.
      if (rec.ints[20 + c.index] != 0) return AM::refuse(c, AM::kMsgTaken);
      if (rec.ints[100] < need(row)) return AM::refuse(c, AM::kMsgShort);
      const int64_t n = count(row.get("prize_item"));
      if (n == 0) return AM::refuse(c, AM::kMsgBadReward);
      const int64_t at = 1 + draw(n);
      if (!giveAt(c, row, at)) return;
      rec.ints[100] -= need(row);
      rec.ints[20 + c.index] = at;
      rec.ints[30 + c.index] = 1;
      return AM::sendRecord(c.ctx, T);
    }
    // A task's next tier, once its progress reaches the tier's target: the tier's luck.
    const Value tiers = eggTasks.get("task_cfg").get(c.index);
    if (c.index < 1 || c.index > 10 || count(tiers) == 0) return AM::refuse(c, AM::kMsgBadReward);
    // The number of tiers claimed so far, which also points to the next one: after two claims,
    // tier 3 is judged. One claim pays one tier.
    const int64_t done = rec.ints[10 + c.index];
    if (done >= count(tiers)) return AM::refuse(c, AM::kMsgTaken);
    const Value tier = tiers.get(done + 1);
    if (rec.ints[c.index] < tier.get("req").asInt(0)) return AM::refuse(c, AM::kMsgShort);
    rec.ints[10 + c.index] = done + 1;
    // A tier without a score of its own is worth 10 luck. The progress isn't reduced, so later
    // tiers are measured against the same running total.
    rec.ints[100] += tier.get("scr").isNil() ? 10 : tier.get("scr").asInt();
    AM::sendRecord(c.ctx, T);
  }

  // --- the free rename: index 1 the role (a name carrying "!"), index 2 the guild ---
  void rename(AM::Claim& c) {
    if (c.index == 2) {
      if (!guilds) return AM::refuse(c, AM::kMsgNotOpen);
      // freeRename gives 0 on success and otherwise the number of the message to refuse with.
      if (const int64_t why = guilds->freeRename(c.ctx, c.text); why != 0) return AM::refuse(c, why);
      return;
    }
    if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    World::Player* p = c.ctx.world.mutablePlayerByRole(c.ctx.roleId);
    if (!p) return AM::refuse(c, AM::kMsgNotRole);
    if (p->name.find('!') == std::string::npos) return AM::refuse(c, kMsgNoFreeName);
    // The server's own rule, whatever the client checked: 3 to 7 characters, no markup, not the current name.
    const std::string& name = c.text;
    const size_t n = chars(name);
    // The length test comes first and so makes sure the name isn't empty before front and back are
    // read.
    if (n < 3 || n > 7 || !plain(name) || name.front() == ' ' || name.back() == ' ') return AM::refuse(c, kMsgBadName);
    // The server has to accept the name before the world's copy changes and watchers are told;
    // otherwise they would see a name the server doesn't hold.
    if (name == p->name || !server.lockedRename(c.ctx.roleId, name)) return AM::refuse(c, kMsgNameTaken);
    p->name = name;
    const std::vector<Value> info = {L(c.ctx.roleId), Value(name), L(p->look), L(p->cell.x), L(p->cell.y), L(4),
                                     L(p->guildId), Value(p->guildName)};
    c.ctx.world.toWatchers(c.ctx.roleId, "role_info", info);
  }

  // --- the later weeks: the wishing bags (keys 1-10 colours, 11-20 opened, 21 the week's recharge, 22 wishes) ---
  void bags(AM::Claim& c) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG;
    const Value list = rows(kLaterWeeksType, kBagSlot);
    ModuleRecord& rec = AM::record(c.ctx, T);
    if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    // Deals the colours if neither entry nor a recharge has done so; the draw below needs them.
    dealBags(rec);
    std::vector<int64_t> closed;
    for (int64_t b = 1; b <= 10; ++b)
      if (rec.ints[10 + b] == 0) closed.push_back(b);
    if (closed.empty()) return AM::refuse(c, AM::kMsgLimit);
    // At least 1, since the recharge is divided by it. At 100 per wish, a recharge of 350 gives 3
    // wishes, and with 2 used one is left.
    const int64_t per = std::max<int64_t>(need(list.get(int64_t{1})), 1);
    if (rec.ints[21] / per - rec.ints[22] <= 0) return AM::refuse(c, AM::kMsgShort);
    const int64_t b = closed[static_cast<size_t>(draw(static_cast<int64_t>(closed.size())))];
    // Row 1 carries the price of a wish, so colours 1 to 5 have their contents in rows 2 to 6.
    const Value contents = list.get(std::clamp<int64_t>(rec.ints[b], 1, 5) + 1);
    const int64_t n = count(contents.get("prize_item"));
    if (n == 0) return AM::refuse(c, AM::kMsgBadReward);
    if (!giveAt(c, contents, 1 + draw(n))) return;
    rec.ints[10 + b] = 1;
    rec.ints[22] += 1;
    AM::sendRecord(c.ctx, T);
  }
  // The ten bags' colours, dealt once: two of each colour.
  void dealBags(ModuleRecord& rec) {
    // Colours start at 1, so a first key other than 0 means the bags are dealt. Without this test
    // a later call would reshuffle bags already opened.
    if (rec.ints[1] != 0) return;
    std::vector<int64_t> colours{1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    // A Fisher-Yates shuffle: the last open place swaps with a random one at or before it, then
    // the range shrinks by one.
    for (size_t i = colours.size(); i > 1; --i) std::swap(colours[i - 1], colours[static_cast<size_t>(draw(static_cast<int64_t>(i)))]);
    for (int64_t b = 1; b <= 10; ++b) rec.ints[b] = colours[static_cast<size_t>(b - 1)];
  }

  // --- the ingot cards: keys 1-5 the ingots each card showed, 10 the recharge ---
  void cards(AM::Claim& c) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD;
    const Value list = rows(kLaterWeeksType, kCardSlot);
    ModuleRecord& rec = AM::record(c.ctx, T);
    if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
    // A row whose threshold the recharge has reached earns one card. With thresholds 100, 200 and
    // 500 and a recharge of 250, two are earned; if one is turned, one is left. Cards are turned
    // in order, so the lowest key still at 0 is next.
    int64_t earned = 0, turned = 0, next = 0;
    for (int64_t i = 1; i <= count(list); ++i) earned += need(list.get(i)) <= rec.ints[10] ? 1 : 0;
    for (int64_t k = 1; k <= 5; ++k) {
      turned += rec.ints[k] > 0 ? 1 : 0;
      if (next == 0 && rec.ints[k] == 0) next = k;
    }
    if (next == 0) return AM::refuse(c, AM::kMsgLimit);
    if (earned - turned <= 0) return AM::refuse(c, AM::kMsgShort);
    const Value row = list.get(next);
    const int64_t n = count(row.get("prize_num"));
    if (n == 0) return AM::refuse(c, AM::kMsgBadReward);
    const int64_t at = 1 + draw(n);
    if (!giveAt(c, row, at)) return;
    // Stored as at least 1, because 0 marks a card not yet turned.
    rec.ints[next] = std::max<int64_t>(row.get("prize_num").get(at).asInt(1), 1);
    AM::sendRecord(c.ctx, T);
  }

  // --- the god-king vault: key 1 the recharge (cents), 2 crystals spent, 3 draws, 4 stage bits ---
  void vault(AM::Claim& c) {
    const int64_t T = MT::MODULE_TYPE_MERGE_THREE_THIRD_TREASURE;
    const Value list = rows(kLaterWeeksType, kVaultSlot);
    const Value ring = list.get(int64_t{1});
    ModuleRecord& rec = AM::record(c.ctx, T);
    if (!ring.isTable()) return AM::refuse(c, AM::kMsgBadReward);
    if (c.moduleId == kVaultDraw) {
      if (c.index != 1) return AM::refuse(c, AM::kMsgBadReward);
      // The recharge, in cents, that buys one crystal; the floor of 1 keeps the division valid. At
      // 5000 each, a recharge of 23000 gives 4 crystals, and with 3 spent one is left.
      const int64_t each = ring.get("condition_value1").isNil() ? 5000 : std::max<int64_t>(ring.get("condition_value1").asInt(), 1);
      const int64_t cost = std::max<int64_t>(need(ring), 1);
      if (rec.ints[1] / each - rec.ints[2] < cost) return AM::refuse(c, AM::kMsgShort);
      const int64_t slots = std::min<int64_t>(count(ring.get("prize_item")), 20);
      if (slots == 0) return AM::refuse(c, AM::kMsgBadReward);
      // Checked before the draw because the slot is announced to the client before the prize is
      // given.
      if (bag.freeGrids(c.ctx.roleId) <= 0) return AM::refuse(c, AM::kMsgBagFull);
      const int64_t slot = 1 + draw(slots);
      c.ctx.send("treasrue_hunt_sw_result", {L(slot)});
      if (!giveAt(c, ring, slot)) return;
      rec.ints[2] += cost;
      rec.ints[3] += 1;
      return AM::sendRecord(c.ctx, T);
    }
    const int64_t s = c.index;
    // Row 1 is the ring itself, so stage 1 is row 2 and its taken mark is bit 0.
    const Value row = s >= 1 ? list.get(s + 1) : Value();
    if (!row.isTable() || s > 62) return AM::refuse(c, AM::kMsgBadReward);
    if (bitAt(rec.ints[4], s - 1)) return AM::refuse(c, AM::kMsgTaken);
    // Stages compare the total number of draws and don't spend it, so one total can open several
    // stages.
    if (rec.ints[3] < need(row)) return AM::refuse(c, AM::kMsgShort);
    if (!giveAt(c, row, 1)) return;
    rec.ints[4] = withBit(rec.ints[4], s - 1);
    AM::sendRecord(c.ctx, T);
  }

  // --- the takers of the families' events ---
  bool takeSecondMerge(AM::Claim& c) {
    // True means the claim has been answered, whether paid or refused, while false says it belongs
    // to another page. Since open sends its own refusal, both branches give true.
    if (c.moduleId == kRenameModule) return open(c, kSecondMergeType, 14) ? (rename(c), true) : true;
    if (!ours(c, kSecondMergeType, kSacrificeSlot)) return false;
    if (open(c, kSecondMergeType, kSacrificeSlot)) sacrificeClaim(c, single(rows(kSecondMergeType, kSacrificeSlot)), 2);
    return true;
  }
  bool takeThirdMerge(AM::Claim& c) {
    // Eggs, tasks and renames are told by their own module ids, so these come before the lookups
    // by slot.
    if (c.moduleId == kSmashModule || c.moduleId == kTaskModule) return open(c, kThirdMergeType, kEggSlot) ? (eggs(c), true) : true;
    if (c.moduleId == kRenameModule) return open(c, kThirdMergeType, 15) ? (rename(c), true) : true;
    if (ours(c, kThirdMergeType, kWheelSlot)) return open(c, kThirdMergeType, kWheelSlot) ? (wheel(c), true) : true;
    if (ours(c, kThirdMergeType, kRebateSlot)) return open(c, kThirdMergeType, kRebateSlot) ? (rebate(c), true) : true;
    return false;
  }
  bool takeHfhd4(AM::Claim& c) {
    if (!ours(c, kLaterWeeksType, kBagSlot)) return false;
    if (open(c, kLaterWeeksType, kBagSlot)) bags(c);
    return true;
  }
  bool takeHfhd5(AM::Claim& c) {
    if (c.moduleId == kVaultDraw || c.moduleId == kVaultStage) return open(c, kLaterWeeksType, kVaultSlot) ? (vault(c), true) : true;
    if (!ours(c, kLaterWeeksType, kCardSlot)) return false;
    if (open(c, kLaterWeeksType, kCardSlot)) cards(c);
    return true;
  }

  // --- recharges ---
  // Whether the cross-server wheel runs (its slot, timed from the cross-server start).
  bool crossWheelRuns(int64_t nowMs) {
    const Value s = types.get(kCrossType);
    const int64_t base = ServerCalendar::midnightOf(cal().crossDate());
    // Without a cross-server date there is no start to count from, and the wheel doesn't run.
    if (!s.isTable() || base == 0) return false;
    // The table gives seconds and the clock milliseconds. A begin time of 86400 starts the wheel
    // one day after the midnight of the cross-server date; the end moment itself is already
    // outside.
    const int64_t start = base + s.get("begin_time").get(int64_t{2}).asInt(0) * 1000;
    return nowMs >= start && nowMs < start + s.get("activity_time").get(int64_t{2}).asInt(0) * 1000;
  }
  // Credits one recharge to whichever events are running. Records change even when the role is not
  // in the world; sending them is what depends on its presence.
  void onRecharge(Recharge& recharge, World& w, int64_t roleId, int64_t packageId, int64_t nowMs) {
    const int64_t yuan = recharge.price(packageId), n = cal().mergeCount(), d = cal().mergeDay(nowMs);
    if (yuan <= 0) return;
    const int64_t today = ServerCalendar::dateOf(nowMs);
    std::vector<int64_t> sent;
    // Fetches a record and notes its type once, so a record touched twice is still sent once,
    // after all changes.
    auto rec = [&](int64_t type) -> ModuleRecord& {
      if (std::find(sent.begin(), sent.end(), type) == sent.end()) sent.push_back(type);
      return server.lockedModule(roleId, type);
    };
    // The cross-server wheel counts the event's recharge in cents (a draw per 2000).
    if (crossWheelRuns(nowMs)) rec(MT::MODULE_TYPE_CROSS_EVENT_2).ints[1] += yuan * 100;
    // Outside the third merge the cross-server wheel is the only one to count, so what it noted is
    // sent before leaving.
    if (n != 3 || d < 1) {
      if (w.playerByRole(roleId))
        for (int64_t type : sent) server.lockedSendModule(roleId, type);
      return;
    }
    // The third merge runs in weeks: days 1 to 7 feed the wheel and eggs, 8 to 14 the bags, 15 to
    // 21 the cards and vault.
    if (d <= 7) {
      ModuleRecord& wheel = rec(MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE);
      if (wheel.ints[14] != today) {  // the day's first recharge is a recharge day
        wheel.ints[14] = today;
        wheel.ints[10] += 1;
        wheel.ints[13] = 0;
      }
      wheel.ints[13] += yuan;
      rec(MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG).ints[2] += yuan;  // the recharge task
    }
    if (d >= 8 && d <= 14) {
      ModuleRecord& b = rec(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG);
      dealBags(b);
      b.ints[21] += yuan;
    }
    if (d >= 15 && d <= 21) {
      rec(MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD).ints[10] += yuan;
      // The cards count whole yuan and the vault cents: a recharge of 50 adds 50 to the one and
      // 5000 to the other.
      rec(MT::MODULE_TYPE_MERGE_THREE_THIRD_TREASURE).ints[1] += yuan * 100;
    }
    if (w.playerByRole(roleId))
      for (int64_t type : sent) server.lockedSendModule(roleId, type);
  }
  // Entering the world: the eggs' login task counts the event's days, the bags are dealt.
  void onEnter(FeatureContext& ctx) {
    const int64_t n = cal().mergeCount(), d = cal().mergeDay(ctx.nowMs);
    if (n != 3 || d < 1) return;
    if (d <= 7) {
      ModuleRecord& egg = ctx.module(MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG);
      const int64_t today = ServerCalendar::dateOf(ctx.nowMs);
      // Key 99 holds the date of the last counted login, so entering again on the same day adds
      // nothing to task 1.
      if (egg.ints[99] != today) {
        egg.ints[99] = today;
        egg.ints[1] += 1;
      }
    }
    if (d >= 8 && d <= 14) dealBags(ctx.module(MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG));
    // All five records go out on any day from the event's first, whichever week it is, so the
    // client has the earlier pages' state too.
    for (int64_t type : {MT::MODULE_TYPE_MERGE_THREE_CONTINUE_CHARGE_PLATE, MT::MODULE_TYPE_MERGE_THREE_LUCKY_EGG,
                         MT::MODULE_TYPE_MERGE_THREE_SECOND_WEEK_BAG, MT::MODULE_TYPE_MERGE_THREE_THIRD_GOLD_CARD,
                         MT::MODULE_TYPE_MERGE_THREE_THIRD_TREASURE})
      ctx.sendModule(type);
  }
};

// The lent takers hold a plain pointer to the Impl and don't own it, so this object has to live as
// long as modules may pass them claims.
DrawPages::DrawPages(GameServer& server, ActivityModules& modules, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : impl_(std::make_unique<Impl>(server, modules, bag, shop, resRoot)) {
  Impl* i = impl_.get();
  modules.lendEvent(kSecondMergeEvent, [i](AM::Claim& c) { return i->takeSecondMerge(c); });
  modules.lendEvent(kHfhdEvent, [i](AM::Claim& c) { return i->takeThirdMerge(c); });
  modules.lendEvent(kHfhd4, [i](AM::Claim& c) { return i->takeHfhd4(c); });
  modules.lendEvent(kHfhd5, [i](AM::Claim& c) { return i->takeHfhd5(c); });
  registrations_.addEnterHook(server, [i](FeatureContext& ctx) { i->onEnter(ctx); });
}

// Defined here because destroying the Impl needs its full type, which only this file has.
DrawPages::~DrawPages() = default;

// Both scores are given on one scale: the cross-server record already counts cents, and the merge
// record's total is multiplied by 100. The functions refer to the server, so they must not outlive
// it.
std::map<int64_t, std::function<int64_t(int64_t)>> DrawPages::rechargeRanks(GameServer& server) {
  return {{kCrossRechargeRank, [&server](int64_t id) { return server.lockedModule(id, MT::MODULE_TYPE_CROSS_EVENT_2).ints[1]; }},
          {kMergeRechargeRank,
           [&server](int64_t id) { return server.lockedModule(id, MT::MODULE_TYPE_MERGE_SRV_ALL).ints[9] * 100; }}};
}

void DrawPages::useGuilds(Guilds& g) { impl_->guilds = &g; }

// The callback keeps a reference to recharge for its prices and is guarded by registrations_, so
// credits stop reaching the Impl once that goes.
void DrawPages::watchRecharge(Recharge& recharge) {
  recharge.onCredit(registrations_.guard([i = impl_.get(), &recharge](World& w, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t) {
    i->onRecharge(recharge, w, roleId, packageId, nowMs);
  }));
}

}  // namespace gameserver
