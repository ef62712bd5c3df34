/*
 * Runs the prize draws, returning-player gifts and recall rewards of festival events on the game
 * server. A claim arrives through the callback given to Festival, claim picks the method for its
 * module, and that method checks the role's record, gives the items and updates the record,
 * returning nothing on success or a message id on refusal. Recharges, logins and the world tick
 * feed the same records from the other side, adding draws, points, hammers and login days that
 * later claims spend. Recall codes, recall counts, hunt totals and lucky numbers span several
 * roles, so they sit in shared maps of the object rather than in one role's record. Positions in
 * the event configuration count from 1, and the event's current step selects which prize set
 * applies.
 */
#include "tools/gameserver/FestivalDraws.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "platform/base/Log.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Festival.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/ServerCalendar.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace ST = GameConsts::SYSTEM_TYPE;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: festival draws " + text); }
// Zero marks a module that is not served here, and claim relies on it to refuse before any record
// is touched. A new module needs a case here as well as one in claim.
int64_t recordOf(int64_t module) {
  switch (module) {
    case 3: return MT::MODULE_TYPE_FESTIVAL_3;
    case 11: return MT::MODULE_TYPE_FESTIVAL_11;
    case 13: return MT::MODULE_TYPE_FESTIVAL_13;
    case 14: return MT::MODULE_TYPE_FESTIVAL_14;
    case 17: return MT::MODULE_TYPE_FESTIVAL_17;
    case 18: return MT::MODULE_TYPE_FESTIVAL_18;
    case 19: return MT::MODULE_TYPE_FESTIVAL_19;
    case 20: return MT::MODULE_TYPE_FESTIVAL_20;
    case 21: return MT::MODULE_TYPE_FESTIVAL_21;
    case 24: return MT::MODULE_TYPE_FESTIVAL_24;
    case 25: return MT::MODULE_TYPE_FESTIVAL_25;
    case 26: return MT::MODULE_TYPE_FESTIVAL_26;
    case 28: return MT::MODULE_TYPE_FESTIVAL_28;
    case 29: return MT::MODULE_TYPE_FESTIVAL_29;
    case 30: return MT::MODULE_TYPE_FESTIVAL_30;
    default: return 0;
  }
}
// The keys that start again each day.
bool dailyKey(int64_t module, int64_t key) {
  // Module 29 drops its lucky numbers at keys 1 to 4 and the prize marks at 11, 21, 31 and 41,
  // which are the 1 + 10 * i keys that lucky writes.
  if (module == 29) return (key >= 1 && key <= 4) || (key > 10 && key < 50 && key % 10 == 1);
  // Key 1 counts the day's hand-ins; the score at key 2 and the box mark at key 3 carry over to
  // the next day.
  if (module == 30) return key == 1;
  return false;
}
// Bits count from 1, so bit 3 is the value 4. An index outside 1 to 32 reads as not set.
bool bit(int64_t bits, int64_t i) { return i >= 1 && i <= 32 && ((bits >> (i - 1)) & 1); }
constexpr int64_t kEggs[] = {6, 5, 4};
// A floor never holds more eggs than its pool has prizes, because each egg shows a different one:
// floor 1 with a pool of 3 has 3 eggs, not 6. A floor outside 1 to 3 has none, and that check also
// guards the array index.
int64_t eggsOn(int64_t floor, const Value& pool) {
  return floor >= 1 && floor <= 3 ? std::min<int64_t>(kEggs[floor - 1], static_cast<int64_t>(pool.size())) : 0;
}
// The configuration writes items either as one item table or as a list of them. Both come out as
// an array holding one item: a bare item is wrapped, and of a list only the first entry is kept.
Value prizeList(const Value& items) {
  Value one = Value::array();
  one.push(items.get(int64_t{1}).isTable() ? items.get(int64_t{1}) : items);
  return one;
}
}  // namespace

FestivalDraws::FestivalDraws(GameServer& server, Bag& bag, ItemShop& shop, Festival& festival, Records& records)
    : server_(server), bag_(bag), purse_(shop), festival_(festival), records_(records) {
  festival_.hostModules([this](FeatureContext& ctx, int64_t act, int64_t module, const Value& row, int64_t index) {
    return claim(ctx, act, module, row, index);
  });
  registrations_.addHandler(server, "take_back_gift", [this](FeatureContext& ctx, const core::NetMessage& m) { onTakeBackGift(ctx, m); });
  registrations_.addHandler(server, "x999000013_takeWishTaskPoint", [this](FeatureContext& ctx, const core::NetMessage& m) { onTaskPoint(ctx, m); });
  // Asking creates an empty entry for a role that has recalled nobody, so the reply is then zeros
  // and an empty list of names.
  registrations_.addHandler(server, "query_call_info", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    const Recall& r = recalls_[ctx.roleId];
    std::string names;
    for (int64_t id : r.recalled) names += (names.empty() ? "" : "、") + nameOf(id);
    ctx.send("old_boys_call_info", {L(static_cast<int64_t>(r.recalled.size())), L(r.fcCount), L(r.totalCharge), Value(names)});
  });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  server.withWorld([this](World& w) { w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); })); });
}

void FestivalDraws::installGmCommand(std::shared_ptr<Gm> gm) {
  // Without an argument the command applies to the caller's own role. A word that does not parse
  // as a number, or overflows, ends the command with nothing changed.
  gm->addCommand("returning", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    int64_t role = ctx.roleId;
    if (words.size() >= 2) {
      try {
        role = std::stoll(words[1]);
      } catch (...) {
        return;
      }
    }
    lockedMarkReturning(role, ctx.nowMs);
  });
  gm->addCommand("festhunt", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    int64_t n = 1;
    if (words.size() >= 2) {
      try {
        n = std::stoll(words[1]);
      } catch (...) {
        return;
      }
    }
    if (n <= 0 || n > 100000 || owner(28, ctx.nowMs) == 0) return;
    // The shared total in hunts_ is the source; the role's record takes a copy of it at key 1,
    // which joinPrize reads, while pushRanking sorts the totals themselves.
    hunts_[ctx.roleId] += n;
    rec(ctx.roleId, 28, ctx.nowMs).ints[1] = hunts_[ctx.roleId];
    send(ctx, 28);
    pushRanking();
  });
  // Draws the current day at once. lockedDraw accepts a day only once, so the draw at the day's
  // change then leaves this result alone.
  gm->addCommand("luckydraw", [this](FeatureContext& ctx, const std::vector<std::string>&) {
    const int64_t act = owner(29, ctx.nowMs);
    if (act) lockedDraw(festival_.openDay(act, ctx.nowMs), act);
  });
}

void FestivalDraws::useRecharge(Recharge& recharge) {
  // The package's price in yuan is what counts towards the events, not what the package delivers.
  // The callback holds a reference to recharge, which therefore has to outlive it.
  recharge.onCredit(registrations_.guard([this, &recharge](World&, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t) {
    lockedCredit(roleId, recharge.price(packageId), nowMs);
  }));
}

// Fetches a module record and, on the first access of a new date, erases its daily keys. The reset
// is lazy, so code that needs the daily keys has to come through here instead of asking the server
// for the record directly.
ModuleRecord& FestivalDraws::rec(int64_t roleId, int64_t module, int64_t nowMs) {
  ModuleRecord& r = server_.lockedModule(roleId, recordOf(module));
  const int64_t today = ServerCalendar::dateOf(nowMs);
  int64_t& day = dayOf_[{roleId, module}];
  if (day != today) {
    // The erase call returns the next iterator, so the loop advances by one entry on either
    // branch.
    for (auto it = r.ints.begin(); it != r.ints.end();) it = dailyKey(module, it->first) ? r.ints.erase(it) : std::next(it);
    day = today;
  }
  return r;
}

void FestivalDraws::send(FeatureContext& ctx, int64_t module) { server_.lockedSendModule(ctx.roleId, recordOf(module)); }

// Returns a position from 0 to bound - 1, and callers add 1 to index the configuration. An empty
// list also yields 0, so callers test for emptiness first. When chance_ is set it replaces the
// random generator, and its answer is clamped into the range.
int64_t FestivalDraws::pick(int64_t bound) {
  if (bound <= 1) return 0;
  if (chance_) return std::clamp<int64_t>(chance_(bound), 0, bound - 1);
  return std::uniform_int_distribution<int64_t>(0, bound - 1)(rng_);
}

int64_t FestivalDraws::step(int64_t act, int64_t module) const { return festival_.stepOf(act, module); }

// Takes the first event, in the order of the events container, that has this module open now. Zero
// means that none has, which is why callers test the result as a condition.
int64_t FestivalDraws::owner(int64_t module, int64_t nowMs) const {
  for (const auto& [act, e] : festival_.events_)
    if (festival_.moduleOpen(act, module, nowMs)) return act;
  return 0;
}

std::optional<int64_t> FestivalDraws::give(FeatureContext& ctx, const Value& items) { return festival_.give(ctx, items); }

void FestivalDraws::refuse(FeatureContext& ctx, int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); }

std::string FestivalDraws::nameOf(int64_t roleId) const {
  for (const Role& r : server_.lockedAllRoles())
    if (r.id == roleId) return r.name;
  return "";
}

// An empty result means success and a value is the message id of the refusal. The role's record is
// sent only after a success.
std::optional<int64_t> FestivalDraws::claim(FeatureContext& ctx, int64_t act, int64_t module, const Value& row, int64_t index) {
  if (recordOf(module) == 0) return Festival::kMsgNotOpen;
  std::optional<int64_t> why;
  switch (module) {
    case 3: why = prizeWheel(ctx, act, row); break;
    case 11: why = wheel(ctx, act, row); break;
    case 13: why = wish(ctx, act, row, index); break;
    case 14: why = dice(ctx, act, row); break;
    case 17: why = jigsaw(ctx, act, row, index); break;
    case 18: why = code(ctx); break;
    case 19: case 20: case 21: why = returnRow(ctx, act, module, row, index); break;
    case 24: why = recallTier(ctx, act, row, index); break;
    case 25: why = egg(ctx, act, row, index); break;
    case 26: why = spree(ctx, act, row, index); break;
    case 28: why = joinPrize(ctx, act, row); break;
    case 29: why = lucky(ctx, act, row, index); break;
    case 30: why = candy(ctx, act, row, index); break;
    default: why = Festival::kMsgNotOpen;
  }
  if (!why) send(ctx, module);
  return why;
}

// ---- 3: the prize wheel: a draw left (key 100), the prize's position at key 101 and its mark at key i.
std::optional<int64_t> FestivalDraws::prizeWheel(FeatureContext& ctx, int64_t act, const Value& row) {
  ModuleRecord& r = rec(ctx.roleId, 3, ctx.nowMs);
  if (r.ints[100] <= 0) return kMsgNoWheelDraws;
  const Value prizes = row.get(step(act, 3));
  if (prizes.size() == 0) return Festival::kMsgNoSuchPrize;
  if (bag_.freeGrids(ctx.roleId) < 1) return Festival::kMsgBagFull;
  // The position drawn counts from 1, so it serves both as the configuration index and as the key
  // of the prize's mark.
  const int64_t won = pick(static_cast<int64_t>(prizes.size())) + 1;
  if (auto refused = give(ctx, prizeList(prizes.get(won).get("items")))) return refused;
  --r.ints[100];
  r.ints[101] = won;
  ++r.ints[won];
  return std::nullopt;
}

// ---- 11: the wheel. The result goes out before the module data and the server's record.
std::optional<int64_t> FestivalDraws::wheel(FeatureContext& ctx, int64_t act, const Value& row) {
  ModuleRecord& r = rec(ctx.roleId, 11, ctx.nowMs);
  const int64_t per = row.get("req").get(int64_t{1}).asInt();
  // Draws are derived, not stored: key 2 holds the event's recharge and key 3 the draws used. With
  // 100 yuan per draw, 350 recharged and 2 used, 350 / 100 - 2 leaves 1.
  if (per <= 0 || r.ints[2] / per - r.ints[3] <= 0) return kMsgNoDraws;
  const Value wheel = row.get(step(act, 11));
  if (wheel.size() == 0) return Festival::kMsgNoSuchPrize;
  if (bag_.freeGrids(ctx.roleId) < 1) return Festival::kMsgBagFull;
  const int64_t won = pick(static_cast<int64_t>(wheel.size())) + 1;
  const Value prize = prizeList(wheel.get(won).get("items"));
  if (auto refused = give(ctx, prize)) return refused;
  ++r.ints[3];
  ctx.send("guoqing_jvbao_result", {L(won)});
  send(ctx, 11);
  const Value item = prize.get(int64_t{1});
  records_.add(ctx.world, {GameConsts::RECORD_TYPE::RECORD_TYPE_QUOQING, ctx.role ? ctx.role->name : "",
                           {item.get("itemtype").asInt(), item.get("num").asInt()}});
  log("role " + std::to_string(ctx.roleId) + " wins wheel slot " + std::to_string(won));
  return std::nullopt;
}

// ---- 13: one wish (req[1]) or ten (req[2]) from the step's pool.
std::optional<int64_t> FestivalDraws::wish(FeatureContext& ctx, int64_t act, const Value& row, int64_t j) {
  if (j != 1 && j != 2) return Festival::kMsgNoSuchPrize;
  ModuleRecord& r = rec(ctx.roleId, 13, ctx.nowMs);
  const int64_t cost = row.get("req").get(j).asInt();
  if (cost <= 0 || r.ints[101] < cost) return kMsgNoPoints;
  const Value pool = row.get(step(act, 13));
  if (pool.size() == 0) return Festival::kMsgNoSuchPrize;
  const int64_t n = j == 2 ? 10 : 1;
  // One free grid is required for each prize, so ten wishes need ten even if some prizes turn out
  // equal.
  if (bag_.freeGrids(ctx.roleId) < n) return Festival::kMsgBagFull;
  Value prizes = Value::array();
  Value ids = Value::array();
  for (int64_t k = 0; k < n; ++k) {
    const int64_t id = pick(static_cast<int64_t>(pool.size())) + 1;
    ids.push(L(id));
    prizes.push(prizeList(pool.get(id).get("items")).get(int64_t{1}));
  }
  if (auto refused = give(ctx, prizes)) return refused;
  r.ints[101] -= cost;
  ctx.send("whish_treasure_reslut", {ids});
  return std::nullopt;
}

// Turns the progress of a task into wish points, one stage per message. For task t the progress is
// at key t and the number of stages claimed at key 10 + t; t stops at 10, so the two ranges 1 to
// 10 and 11 to 20 do not meet.
void FestivalDraws::onTaskPoint(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0) return;
  const int64_t act = owner(13, ctx.nowMs);
  if (!act) return refuse(ctx, Festival::kMsgNotOpen);
  const Value& v = m.at(0);
  const int64_t t = v.isNumber() ? v.asInt() : 0;
  const Value stages = festival_.moduleRow(act, 13).get("task_cfg").get(t);
  if (t < 1 || t > 10 || stages.size() == 0) return refuse(ctx, Festival::kMsgNoSuchPrize);
  ModuleRecord& r = rec(ctx.roleId, 13, ctx.nowMs);
  const int64_t claimed = r.ints[10 + t];
  if (claimed >= static_cast<int64_t>(stages.size())) return refuse(ctx, Festival::kMsgClaimed);
  // Stages are claimed in order: with 2 claimed, the third is the one judged. The progress is
  // compared as a running total and is not used up by a claim.
  const Value next = stages.get(claimed + 1);
  if (r.ints[t] < next.get("req").asInt()) return refuse(ctx, Festival::kMsgNotReached);
  r.ints[10 + t] = claimed + 1;
  // A stage without a score of its own is worth 10 points.
  r.ints[101] += next.get("scr").isNil() ? 10 : next.get("scr").asInt();
  send(ctx, 13);
}

// ---- 14: the dice. The number goes out before the move's module data.
std::optional<int64_t> FestivalDraws::dice(FeatureContext& ctx, int64_t act, const Value& row) {
  ModuleRecord& r = rec(ctx.roleId, 14, ctx.nowMs);
  const int64_t lap = std::max<int64_t>(1, r.ints[1]);
  const Value boards = row.get(step(act, 14));
  const Value board = boards.get(lap);
  const int64_t cells = static_cast<int64_t>(board.size());
  if (cells == 0) return Festival::kMsgNoSuchPrize;
  const int64_t cost = std::max<int64_t>(1, row.get("shaizi_cfg").get(lap).asInt(1));
  const int64_t portion = row.get("req").get(int64_t{2}).asInt(), per = row.get("req").get(int64_t{3}).asInt();
  // The division comes first so that only full portions count: with a portion of 10 yuan worth 3
  // stamina, 25 yuan earn 25 / 10 * 3 = 6.
  const int64_t earned = portion > 0 ? r.ints[4] / portion * per : 0;
  if (std::max<int64_t>(0, earned - r.ints[5]) < cost) return kMsgNoStamina;
  if (bag_.freeGrids(ctx.roleId) < 2) return Festival::kMsgBagFull;
  const int64_t number = pick(6) + 1;
  r.ints[5] += cost;
  // A roll past the end stops on the last cell: from 28 on a board of 30, a 6 moves to 30.
  int64_t pos = std::min(cells, r.ints[2] + number);
  Value prizes = Value::array();
  // Adds the prize of one cell and marks its bit, so a cell passed again after a move backwards
  // pays nothing. Special cells, cells already marked, cells without an item type and positions
  // outside the 32 bits are skipped.
  auto collect = [&](int64_t p) {
    const Value c = board.get(p);
    if (p < 1 || p > 32 || c.get("special_grid").asInt() != 0 || bit(r.ints[3], p)) return;
    // A cell marked is_prof keeps one prize per group of looks, chosen by the look divided by 10:
    // a look of 23 takes entry 2.
    const Value items = c.get("is_prof").truthy() ? c.get("items").get(ctx.role ? ctx.role->look / 10 : 1) : c.get("items");
    const Value one = prizeList(items).get(int64_t{1});
    if (one.get("itemtype").asInt() <= 0) return;
    prizes.push(one);
    r.ints[3] |= int64_t{1} << (p - 1);
  };
  // Every cell passed pays, not just the one landed on: from 4, a roll of 5 collects cells 5 to 9.
  for (int64_t p = r.ints[2] + 1; p <= pos; ++p) collect(p);
  const int64_t special = board.get(pos).get("special_grid").asInt();
  if (special != 0) {
    // The jump may go either way but stays on the board, and only its target is collected, not the
    // cells between. If cell 9 has the value -3, the piece ends on cell 6, which this roll has
    // already collected.
    pos = std::clamp<int64_t>(pos + special, 0, cells);
    collect(pos);
  }
  if (auto refused = give(ctx, prizes)) return refused;
  r.ints[2] = pos;
  if (pos >= cells) {
    // The board is cleared: the next lap (the last lap again once all are done).
    r.ints[1] = boards.get(lap + 1).isTable() ? lap + 1 : lap;
    r.ints[2] = 0;
    r.ints[3] = 0;
  }
  ctx.send("shaizi_treasure_number", {L(number)});
  log("role " + std::to_string(ctx.roleId) + " rolls " + std::to_string(number) + " to " + std::to_string(pos));
  return std::nullopt;
}

// ---- 17: the jigsaw: piece i lit with a prize not won yet.
std::optional<int64_t> FestivalDraws::jigsaw(FeatureContext& ctx, int64_t act, const Value& row, int64_t i) {
  const Value prizes = row.get(step(act, 17));
  const int64_t n = static_cast<int64_t>(prizes.size());
  if (i < 1 || i > n) return Festival::kMsgNoSuchPrize;
  ModuleRecord& r = rec(ctx.roleId, 17, ctx.nowMs);
  if (r.ints[i] != 0) return Festival::kMsgClaimed;
  if (r.ints[100] <= 0) return kMsgNoChances;
  std::vector<int64_t> left;
  std::set<int64_t> won;
  for (int64_t k = 1; k <= n; ++k)
    if (r.ints[k] > 0) won.insert(r.ints[k]);
  // There are as many prizes as pieces and none repeats. With 4 pieces, of which two show prizes 2
  // and 4, the pick is between 1 and 3, and the last piece gets whatever is left.
  for (int64_t k = 1; k <= n; ++k)
    if (!won.count(k)) left.push_back(k);
  if (left.empty()) return Festival::kMsgClaimed;
  const int64_t k = left[static_cast<size_t>(pick(static_cast<int64_t>(left.size())))];
  if (auto refused = give(ctx, prizeList(prizes.get(k).get("items")))) return refused;
  r.ints[i] = k;
  r.ints[101] = k;
  --r.ints[100];
  return std::nullopt;
}

// ---- 18: the role's own code: made once, unique.
std::optional<int64_t> FestivalDraws::code(FeatureContext& ctx) {
  ModuleRecord& r = rec(ctx.roleId, 18, ctx.nowMs);
  // A returning player has to use someone else's code, which sets key 3, before getting a code of
  // their own.
  if (r.ints[1] == 1 && r.ints[3] == 0) return kMsgGiftFirst;
  // An existing code is kept, and success makes claim send the record that holds it again.
  if (!r.strs[1].empty()) return std::nullopt;
  // The alphabet has exactly 32 characters, matching the base used below, and leaves out I, O, 0
  // and 1, which are easy to confuse when typed.
  static const char kDigits[] = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
  std::string made;
  for (int attempt = 0; attempt < 100 && (made.empty() || codes_.count(made)); ++attempt) {
    made = "ZH";
    // The code follows from the role id and the attempt number alone. A code that is already taken
    // moves on to the next attempt, which shifts the value and gives another string.
    uint64_t v = static_cast<uint64_t>(ctx.roleId) * 2654435761u + static_cast<uint64_t>(attempt) * 40503u + 7;
    for (int d = 0; d < 8; ++d, v /= 32) made += kDigits[v % 32];
  }
  codes_[made] = ctx.roleId;
  r.strs[1] = made;
  return std::nullopt;
}

// Redeems another role's code for a returning player, once. It pays the gift and links the two
// roles, so that lockedCredit can count the player's later recharges for the recaller.
void FestivalDraws::onTakeBackGift(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0) return;
  const int64_t act = owner(18, ctx.nowMs);
  if (!act) return refuse(ctx, Festival::kMsgNotOpen);
  const Value& v = m.at(0);
  const std::string typed = v.isString() ? v.asString() : "";
  ModuleRecord& r = rec(ctx.roleId, 18, ctx.nowMs);
  if (r.ints[1] != 1) return refuse(ctx, kMsgNotReturning);
  if (r.ints[3] != 0) return refuse(ctx, Festival::kMsgClaimed);
  // Text longer than kMaxCode is treated as an unknown code without a lookup.
  auto it = typed.size() <= kMaxCode ? codes_.find(typed) : codes_.end();
  if (it == codes_.end()) return refuse(ctx, kMsgBadCode);
  if (it->second == ctx.roleId) return refuse(ctx, kMsgOwnCode);
  const Value gifts = festival_.moduleRow(act, 18).get(step(act, 18));
  Value items = Value::array();
  const Value back = gifts.get("back_items"), mail = gifts.get("call_mail_items");
  for (size_t k = 1; k <= back.size(); ++k) items.push(back.get(static_cast<int64_t>(k)));
  for (size_t k = 1; k <= mail.size(); ++k) {
    const Value e = mail.get(static_cast<int64_t>(k));
    // Mail entries are positional, with the amount second and the item type third, so they are
    // rebuilt in the named form used by back_items before both go out in one call.
    items.push(Value::table({{"itemtype", L(e.get(int64_t{3}).asInt())}, {"num", L(e.get(int64_t{2}).asInt())}}));
  }
  if (auto refused = give(ctx, items)) return refuse(ctx, *refused);
  r.ints[3] = 1;
  const int64_t recaller = it->second;
  recalledBy_[ctx.roleId] = recaller;
  auto& list = recalls_[recaller].recalled;
  // The list's length is the recaller's count for recallTier, so a role is entered there once even
  // if it comes back to the same recaller.
  if (std::find(list.begin(), list.end(), ctx.roleId) == list.end()) list.push_back(ctx.roleId);
  send(ctx, 18);
  log("role " + std::to_string(ctx.roleId) + " recalled by " + std::to_string(recaller));
}

void FestivalDraws::lockedMarkReturning(int64_t roleId, int64_t nowMs) {
  ModuleRecord& r = rec(roleId, 18, nowMs);
  r.ints[1] = 1;
  // The marking day counts as the first login day. Recording today's date next to it keeps onEnter
  // from counting the same day twice: marked on Monday, the count is 1, and a login on Tuesday
  // makes it 2.
  r.ints[4] = std::max<int64_t>(1, r.ints[4]);
  lastLoginDay_[roleId] = ServerCalendar::dateOf(nowMs);
  rec(roleId, 19, nowMs);
  server_.lockedSendModule(roleId, recordOf(18));
  server_.lockedSendModule(roleId, recordOf(19));
  log("role " + std::to_string(roleId) + " is returning");
}

// ---- 19, 20, 21: the returning player's gift and rows (bit r + 1 of key 1).
std::optional<int64_t> FestivalDraws::returnRow(FeatureContext& ctx, int64_t act, int64_t module, const Value& row, int64_t r) {
  ModuleRecord& back = rec(ctx.roleId, 18, ctx.nowMs);
  if (back.ints[1] != 1) return kMsgNotReturning;
  ModuleRecord& own = rec(ctx.roleId, module, ctx.nowMs);
  if (module == 19) {
    if (own.ints[1] != 0) return Festival::kMsgClaimed;
    if (auto refused = give(ctx, row.get(step(act, 19)).get("items"))) return refused;
    own.ints[1] = 1;
    return std::nullopt;
  }
  const Value rows = row.get(step(act, module));
  // Row r is stored in bit r + 1, and bits end at 32, so 31 is the last row that can be marked.
  if (r < 1 || r > 31 || r > static_cast<int64_t>(rows.size())) return Festival::kMsgNoSuchPrize;
  if (bit(own.ints[1], r + 1)) return Festival::kMsgClaimed;
  const int64_t have = back.ints[module == 20 ? 4 : 6];
  // In module 20 the row number is itself the requirement: row 3 needs 3 login days.
  const int64_t need = module == 20 ? r : rows.get(r).get("req_rmb").asInt();
  if (have < need) return Festival::kMsgNotReached;
  if (auto refused = give(ctx, rows.get(r).get("items"))) return refused;
  // Shifting by r sets bit r + 1 as bit() counts it: row 3 stores the value 8, which the check
  // above reads as bit 4.
  own.ints[1] |= int64_t{1} << r;
  return std::nullopt;
}

// ---- 24: the recaller's tiers: row r's first unclaimed tier, judged by the server's counts.
std::optional<int64_t> FestivalDraws::recallTier(FeatureContext& ctx, int64_t act, const Value& row, int64_t r) {
  const Value tiers = row.get(step(act, 24)).get(r);
  if (r < 1 || r > 3 || tiers.size() == 0) return Festival::kMsgNoSuchPrize;
  ModuleRecord& own = rec(ctx.roleId, 24, ctx.nowMs);
  int64_t t = 0;
  // Tiers are paid strictly in order: with bits 1 and 2 set, tier 3 is judged next, and a higher
  // tier cannot be claimed ahead of it.
  for (int64_t k = 1; k <= static_cast<int64_t>(tiers.size()) && k <= 32 && !t; ++k)
    if (!bit(own.ints[r], k)) t = k;
  if (!t) return Festival::kMsgClaimed;
  const Recall& rc = recalls_[ctx.roleId];
  // Row 1 is judged by the number of roles recalled, row 2 by how many of them have recharged and
  // row 3 by the yuan they recharged in total.
  const int64_t value = r == 1 ? static_cast<int64_t>(rc.recalled.size()) : r == 2 ? rc.fcCount : rc.totalCharge;
  if (value < tiers.get(t).get("value").asInt()) return Festival::kMsgNotReached;
  if (auto refused = give(ctx, tiers.get(t).get("items"))) return refused;
  own.ints[r] |= int64_t{1} << (t - 1);
  return std::nullopt;
}

// ---- 25: egg j of floor f (index 10 f + j), one hammer of the floor.
std::optional<int64_t> FestivalDraws::egg(FeatureContext& ctx, int64_t act, const Value& row, int64_t index) {
  // Index 23 is egg 3 on floor 2. The same number is the key of the opened egg's prize, while keys
  // 1 to 3 hold the hammers of each floor.
  const int64_t f = index / 10, j = index % 10;
  const Value pool = row.get(step(act, 25)).get(f).get("prize_pool");
  if (f < 1 || f > 3 || j < 1 || j > eggsOn(f, pool)) return Festival::kMsgNoSuchPrize;
  // A cleared floor stays closed until onTick has erased its eggs.
  if (eggResets_.count({ctx.roleId, f})) return kMsgResetting;
  ModuleRecord& r = rec(ctx.roleId, 25, ctx.nowMs);
  if (r.ints[index] != 0) return Festival::kMsgClaimed;
  if (r.ints[f] <= 0) return kMsgNoHammer;
  const int64_t eggs = eggsOn(f, pool);
  std::vector<int64_t> left;
  std::set<int64_t> shown;
  for (int64_t k = 1; k <= eggs; ++k)
    if (r.ints[10 * f + k] > 0) shown.insert(r.ints[10 * f + k]);
  // Prizes already shown on this floor are left out, so one floor does not show the same prize
  // twice before it resets.
  for (int64_t k = 1; k <= static_cast<int64_t>(pool.size()); ++k)
    if (!shown.count(k)) left.push_back(k);
  if (left.empty()) return Festival::kMsgNoSuchPrize;
  const int64_t prize = left[static_cast<size_t>(pick(static_cast<int64_t>(left.size())))];
  if (auto refused = give(ctx, prizeList(pool.get(prize).get("items")))) return refused;
  r.ints[index] = prize;
  --r.ints[f];
  bool cleared = true;
  for (int64_t k = 1; k <= eggs && cleared; ++k) cleared = r.ints[10 * f + k] != 0;
  // Only a floor with its full number of eggs is scheduled to come back. One cut short by a small
  // pool stays cleared.
  if (cleared && eggs == kEggs[f - 1]) eggResets_[{ctx.roleId, f}] = ctx.nowMs + kResetMs;
  return std::nullopt;
}

// ---- 26: the spree: buy the deal (1) or have it dealt again (2).
void FestivalDraws::deal(ModuleRecord& r, const Value& row, int64_t act) {
  const Value slots = row.get(step(act, 26));
  const Value discounts = row.get("discounts");
  const int64_t nd = std::max<int64_t>(1, static_cast<int64_t>(discounts.size()));
  for (int64_t i = 1; i <= static_cast<int64_t>(slots.size()) && i < 10; ++i) {
    r.ints[i] = pick(static_cast<int64_t>(slots.get(i).size())) + 1;
    // Discounts rotate over the slots with each refresh: with 3 discounts, slot 2 after one
    // refresh takes (1 + 1) % 3 + 1 = 3. A missing entry means full price.
    const int64_t d = discounts.get((i - 1 + r.ints[99]) % nd + 1).asInt(100);
    // The lower limit of 1 also matters for key 11: a dealt first slot is never 0 there, and 0 is
    // how spree and lockedKeepUp recognise that no deal exists yet.
    r.ints[10 + i] = std::clamp<int64_t>(d, 1, 100);
  }
  r.ints[98] = 0;
}

std::optional<int64_t> FestivalDraws::spree(FeatureContext& ctx, int64_t act, const Value& row, int64_t index) {
  ModuleRecord& r = rec(ctx.roleId, 26, ctx.nowMs);
  if (r.ints[11] == 0) deal(r, row, act);
  const Value slots = row.get(step(act, 26));
  if (index == 1) {
    if (r.ints[98] != 0) return Festival::kMsgClaimed;
    int64_t total = 0;
    Value items = Value::array();
    for (int64_t i = 1; i <= static_cast<int64_t>(slots.size()) && i < 10; ++i) {
      const Value goods = slots.get(i);
      const Value g = goods.get(std::clamp<int64_t>(r.ints[i], 1, static_cast<int64_t>(goods.size())));
      const int64_t gold = g.get("gold").asInt();
      // Prices round up to a whole ingot: 55 at 70 percent is 38.5 and costs 39. The rounding is
      // done per slot, before the sum.
      total += gold > 0 ? (gold * r.ints[10 + i] + 99) / 100 : 0;
      items.push(prizeList(g.get("items")).get(int64_t{1}));
    }
    if (purse_.ingots(ctx.roleId) < total) return Festival::kMsgNoIngots;
    if (bag_.freeGrids(ctx.roleId) < static_cast<int64_t>(items.size())) return Festival::kMsgBagFull;
    purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - total);
    if (auto refused = give(ctx, items)) return refused;
    r.ints[98] = 1;
    log("role " + std::to_string(ctx.roleId) + " buys the spree for " + std::to_string(total));
    return std::nullopt;
  }
  if (index != 2) return Festival::kMsgNoSuchPrize;
  // req[2] limits the refreshes and req[1] is the price of each.
  if (r.ints[99] >= row.get("req").get(int64_t{2}).asInt()) return kMsgNoRefresh;
  const int64_t price = row.get("req").get(int64_t{1}).asInt();
  if (price < 0 || purse_.ingots(ctx.roleId) < price) return Festival::kMsgNoIngots;
  purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - price);
  // The count rises before the deal because the deal uses it to rotate the discounts. Dealing
  // again also clears the bought mark, so the new offer can be bought.
  ++r.ints[99];
  deal(r, row, act);
  return std::nullopt;
}

// ---- 28: the participation prize after req_times hunts.
std::optional<int64_t> FestivalDraws::joinPrize(FeatureContext& ctx, int64_t act, const Value& row) {
  ModuleRecord& r = rec(ctx.roleId, 28, ctx.nowMs);
  if (r.ints[2] != 0) return Festival::kMsgClaimed;
  const Value join = row.get("x_festival_join_cfg").get(step(act, 28));
  if (r.ints[1] < join.get("req_times").asInt()) return Festival::kMsgNotReached;
  if (auto refused = give(ctx, join.get("items"))) return refused;
  r.ints[2] = 1;
  return std::nullopt;
}

// Publishes the top 20 hunters. Rank k holds a role id and the name is stored under that id, so
// the hunt counts themselves are not sent.
void FestivalDraws::pushRanking() {
  std::vector<std::pair<int64_t, int64_t>> order;
  for (const auto& [role, n] : hunts_) order.push_back({n, role});
  // Most hunts first; with equal counts the lower role id ranks higher, which keeps the order the
  // same from one push to the next.
  std::sort(order.begin(), order.end(), [](auto a, auto b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
  ModuleRecord sys;
  for (size_t k = 0; k < order.size() && k < 20; ++k) {
    sys.ints[static_cast<int64_t>(k) + 1] = order[k].second;
    sys.strs[order[k].second] = nameOf(order[k].second);
  }
  server_.lockedSetSystemData(ST::SYSTEMDATA_TYPE_FESTIVE_RANK_TREASURE_28, sys);
  server_.lockedPushSystemData(ST::SYSTEMDATA_TYPE_FESTIVE_RANK_TREASURE_28);
}

// ---- 29: row i's number for today's recharge (amount 1: the day's first), or the prize of row i's number (4 + i).
std::optional<int64_t> FestivalDraws::lucky(FeatureContext& ctx, int64_t act, const Value& row, int64_t index) {
  ModuleRecord& r = rec(ctx.roleId, 29, ctx.nowMs);
  const Value rows = row.get("req_rmb").get(step(act, 29));
  // At most 4 rows, because indexes 1 to 4 ask for numbers and 5 to 8 for the prizes that go with
  // them.
  const int64_t n = std::min<int64_t>(4, static_cast<int64_t>(rows.size()));
  const int64_t day = festival_.openDay(act, ctx.nowMs);
  if (index >= 1 && index <= n) {
    if (r.ints[index] != 0) return Festival::kMsgClaimed;
    ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
    // The deposit record keeps its last recharge day's sum until the next recharge, so the sum
    // counts only when its date stamp is today's.
    const int64_t today = dep.ints[Recharge::kDate] == dayStamp(ctx.nowMs) ? dep.ints[Recharge::kTodayYuan] : 0;
    const int64_t a = rows.get(index).get("rmb").asInt();
    if (today <= 0 || today < a) return Festival::kMsgNotReached;
    // Numbers start again at 101 each event day, so the third one given out that day is 103.
    const int64_t number = 100 + ++luckyGiven_[day];
    luckyNumbers_[day].push_back({number, ctx.roleId});
    r.ints[index] = number;
    server_.lockedSetSystemInt(ST::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11, 10000, luckyGiven_[day]);
    return std::nullopt;
  }
  // Index 6 is the prize for row 2, and its mark goes to key 21. Both the number and the mark are
  // daily keys, so they are gone the next day.
  const int64_t i = index - 4;
  if (i < 1 || i > n) return Festival::kMsgNoSuchPrize;
  if (r.ints[i] == 0) return Festival::kMsgNotReached;
  if (r.ints[1 + 10 * i] != 0) return kMsgTaken;
  if (auto refused = give(ctx, row.get(step(act, 29)).get("eventPrize").get(day).get("items"))) return refused;
  r.ints[1 + 10 * i] = 1;
  return std::nullopt;
}

// The day's draw: a number of the day when enough were given out, else 0 (a failed draw).
void FestivalDraws::lockedDraw(int64_t day, int64_t act) {
  if (luckyDrawn_.count(day)) return;
  const int64_t need = act ? festival_.moduleRow(act, 29).get(step(act, 29)).get("req_lucky_nums").asInt() : 0;
  const auto& numbers = luckyNumbers_[day];
  // The day is marked before the result is known, so a failed draw is final too and is not
  // repeated.
  luckyDrawn_.insert(day);
  // Too few numbers store 0 under the day's key, which cannot be mistaken for a number since those
  // start at 101.
  if (numbers.empty() || static_cast<int64_t>(numbers.size()) < need) {
    server_.lockedSetSystemInt(ST::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11, day, 0);
    return;
  }
  const auto& [number, role] = numbers[static_cast<size_t>(pick(static_cast<int64_t>(numbers.size())))];
  server_.lockedSetSystemInt(ST::SYSTEMDATA_TYPE_LUCKY_DOUBLE_ELEVEN_11, day, number);
  (void)role;
  log("day " + std::to_string(day) + " draws " + std::to_string(number));
}

// ---- 30: one candy handed in (index = its item type), or the score box (1).
std::optional<int64_t> FestivalDraws::candy(FeatureContext& ctx, int64_t act, const Value& row, int64_t index) {
  ModuleRecord& r = rec(ctx.roleId, 30, ctx.nowMs);
  const int64_t s = step(act, 30);
  if (index == 1) {
    const Value box = row.get("x_sacrifice_score_cfg").get(s);
    if (r.ints[3] != 0) return Festival::kMsgClaimed;
    if (r.ints[2] < box.get("req_score").asInt()) return Festival::kMsgNotReached;
    if (auto refused = give(ctx, box.get("items"))) return refused;
    r.ints[3] = 1;
    return std::nullopt;
  }
  const Value kind = row.get("x_festival_cfg").get(s).get(index);
  if (!kind.isTable()) return Festival::kMsgNoSuchPrize;
  if (r.ints[1] >= row.get("x_max_sacrifice_times_pey_day").asInt()) return kMsgHandInsUsed;
  if (bag_.countOf(ctx.roleId, index) < 1) return kMsgNoCandy;
  // Checked before a candy is taken, so a full bag is refused with the candy still in it.
  if (bag_.freeGrids(ctx.roleId) < 1) return Festival::kMsgBagFull;
  if (!bag_.takeByType(ctx, index, 1)) return kMsgNoCandy;
  if (auto refused = give(ctx, kind.get("items"))) return refused;
  ++r.ints[1];
  // A candy without a score of its own counts 10.
  r.ints[2] += kind.get("score").asInt(10);
  return std::nullopt;
}

// ---- the world: logins and recharges counted, cleared floors back, the day's draw.
void FestivalDraws::onEnter(FeatureContext& ctx) {
  const int64_t today = ServerCalendar::dateOf(ctx.nowMs);
  ModuleRecord& back = rec(ctx.roleId, 18, ctx.nowMs);
  // Only returning players have their login days counted, and a second login on the same date
  // leaves key 4 alone.
  if (back.ints[1] == 1 && lastLoginDay_[ctx.roleId] != today) {
    lastLoginDay_[ctx.roleId] = today;
    ++back.ints[4];
  }
  lockedKeepUp(ctx.roleId, ctx.nowMs);
}

// What the events' modules keep for a role in the world: the wishing pool's
// login days (task 1) and the spree's deal with its countdown.
void FestivalDraws::lockedKeepUp(int64_t roleId, int64_t nowMs) {
  const int64_t today = ServerCalendar::dateOf(nowMs);
  if (owner(13, nowMs)) {
    // The key 1013 is separate from module 13's own entry, because rec stamps that one on any
    // access and a login day could then be missed.
    int64_t& seen = dayOf_[{roleId, 1013}];
    if (seen != today) {
      seen = today;
      ++rec(roleId, 13, nowMs).ints[1];
      server_.lockedSendModule(roleId, recordOf(13));
    }
  }
  if (const int64_t act = owner(26, nowMs)) {
    ModuleRecord& r = rec(roleId, 26, nowMs);
    if (r.ints[11] == 0) {
      deal(r, festival_.moduleRow(act, 26), act);
      server_.lockedSendModule(roleId, recordOf(26));
    }
    // The deal's countdown runs to the next midnight (UTC+8).
    constexpr int64_t kZone = 8 * 3600;
    // The time is shifted to UTC+8, rounded up to the next day and shifted back. At second 0 this
    // gives 86400 - 28800 = 57600, which is 16:00 UTC; exactly at midnight it gives the following
    // one.
    const int64_t nextMidnight = ((nowMs / 1000 + kZone) / 86400 + 1) * 86400 - kZone;
    // The stored value is compared first, so it is written only when the midnight changes and not
    // on each tick.
    if (server_.lockedSystemInt(ST::SYSTEMDATA_TYPE_CRAZY_BUY, 2) != nextMidnight)
      server_.lockedSetSystemInt(ST::SYSTEMDATA_TYPE_CRAZY_BUY, 2, nextMidnight);
  }
}

// Adds one recharge to each module that has an event open now, so recharges made outside an event
// do not count for it. Each module's record is sent right after its change.
void FestivalDraws::lockedCredit(int64_t roleId, int64_t yuan, int64_t nowMs) {
  if (yuan <= 0) return;
  // Returns the totals before and after, so the caller can tell which thresholds this recharge
  // crossed.
  auto bump = [&](int64_t module, int64_t key) -> std::pair<int64_t, int64_t> {
    ModuleRecord& r = rec(roleId, module, nowMs);
    const int64_t before = r.ints[key];
    r.ints[key] += yuan;
    return {before, r.ints[key]};
  };
  if (const int64_t act = owner(3, nowMs)) {
    ModuleRecord& r = rec(roleId, 3, nowMs);
    const int64_t per = festival_.moduleRow(act, 3).get("req").get(int64_t{1}).asInt();
    const int64_t before = r.ints[200];
    r.ints[200] += yuan;  // the event's recharge, kept beside the draws
    // Awards the thresholds crossed, so remainders carry over: at 100 per draw, going from 80 to
    // 230 gives 230 / 100 - 80 / 100 = 2 draws, and the next 70 yuan give another.
    if (per > 0) r.ints[100] += r.ints[200] / per - before / per;
    server_.lockedSendModule(roleId, recordOf(3));
  }
  if (const int64_t act = owner(11, nowMs)) {
    // Only the total is kept for the wheel, which works out its draws from it at claim time.
    bump(11, 2);
    server_.lockedSendModule(roleId, recordOf(11));
    (void)act;
  }
  if (owner(13, nowMs)) {
    bump(13, 2);  // task 2: the event's recharge
    server_.lockedSendModule(roleId, recordOf(13));
  }
  if (owner(14, nowMs)) {
    bump(14, 4);
    server_.lockedSendModule(roleId, recordOf(14));
  }
  if (const int64_t act = owner(17, nowMs)) {
    ModuleRecord& r = rec(roleId, 17, nowMs);
    const int64_t per = festival_.moduleRow(act, 17).get("req").get(int64_t{1}).asInt();
    const int64_t before = r.ints[200];
    r.ints[200] += yuan;  // the event's recharge, kept beside the chances
    if (per > 0) r.ints[100] += r.ints[200] / per - before / per;
    server_.lockedSendModule(roleId, recordOf(17));
  }
  if (const int64_t act = owner(25, nowMs)) {
    const auto [before, after] = bump(25, 100);
    ModuleRecord& r = rec(roleId, 25, nowMs);
    const Value prices = festival_.moduleRow(act, 25).get("hammer_rmb");
    for (int64_t f = 1; f <= 3; ++f) {
      const int64_t p = prices.get(f).asInt();
      // Each floor measures the same total against its own hammer price: going from 50 to 100 yuan
      // gives 3 - 1 = 2 hammers at a price of 30 and 1 at a price of 100.
      if (p > 0) r.ints[f] += after / p - before / p;
    }
    server_.lockedSendModule(roleId, recordOf(25));
  }
  ModuleRecord& back = rec(roleId, 18, nowMs);
  if (back.ints[1] == 1 && owner(18, nowMs)) {
    // Read before the sum is raised, since a zero total is what identifies the first recharge. It
    // adds one to the recaller's count, while the yuan are added each time.
    const bool first = back.ints[6] == 0;
    back.ints[6] += yuan;
    if (auto it = recalledBy_.find(roleId); it != recalledBy_.end()) {
      Recall& rc = recalls_[it->second];
      rc.fcCount += first;
      rc.totalCharge += yuan;
    }
    server_.lockedSendModule(roleId, recordOf(18));
  }
}

void FestivalDraws::onTick(World& w, int64_t nowMs) {
  for (auto it = eggResets_.begin(); it != eggResets_.end();) {
    if (it->second > nowMs) {
      ++it;
      continue;
    }
    const auto [role, f] = it->first;
    ModuleRecord& r = rec(role, 25, nowMs);
    // Six covers the largest floor. The hammers at key f are left, so unused ones still work on
    // the new eggs.
    for (int64_t j = 1; j <= 6; ++j) r.ints.erase(10 * f + j);
    server_.lockedSendModule(role, recordOf(25));
    it = eggResets_.erase(it);
  }
  for (auto& [conn, p] : w.players())
    if (p.roleId && p.send) lockedKeepUp(p.roleId, nowMs);
  // A new day: yesterday's lucky number is drawn.
  // (also when the event has ended since).
  const int64_t act = owner(29, nowMs);
  // Zero stands for no open event, so the end of an event is also seen as a change of day.
  const int64_t day = act ? festival_.openDay(act, nowMs) : 0;
  // Draws the day that has just ended, so it has to run before the remembered day and event are
  // replaced. On the first tick the remembered day is still 0 and nothing is drawn.
  if (luckyDay_ && day != luckyDay_) lockedDraw(luckyDay_, luckyAct_);
  luckyDay_ = day;
  // Kept when no event is open, so that the last day's draw can still look up its required count.
  if (act) luckyAct_ = act;
}

}  // namespace gameserver
