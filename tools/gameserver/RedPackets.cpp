/*
 * Runs one shared pool of ingots: sending a packet item adds to it, and grabs by players or
 * scripted players take a share out. Each change of pool_ is followed by a public record and by
 * pushPool(), which tells the new amount to the players in the world. A role's own counters and
 * cool-down live in its red packet module record, while its VIP level comes in from outside
 * through setVip(). The methods that start outside a message handler take the server's lock
 * through withWorld().
 */
#include "tools/gameserver/RedPackets.h"

#include <algorithm>
#include <ctime>

#include "core/net/NetMessage.h"
#include "core/utils/Calendar.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace RT = GameConsts::RECORD_TYPE;
// Keys into the ints of the role's red packet record, so changing a number would orphan values
// already stored under it.
constexpr int64_t kDate = 0, kSent = 1, kGrabs = 2, kNext = 3, kLast = 4, kFirst = 5;
Value L(int64_t v) { return Value(v); }
}  // namespace

int64_t RedPackets::dateOf(int64_t nowMs) {
  const core::calendar::Fields f = core::calendar::localFields(static_cast<double>(nowMs) / 1000);
  return f.year * 10000LL + f.month * 100 + f.day;
}

RedPackets::RedPackets(GameServer& server, Bag& bag, ItemShop& shop, Records& records)
    : server_(server), bag_(bag), purse_(shop), records_(records) {
  registrations_.addHandler(server, "sendRedPacket", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId != 0) onSend(ctx, m.at(1).isNumber() ? m.at(1).asInt() : 0);
  });
  registrations_.addHandler(server, "takeRedPacket", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId != 0) onTake(ctx);
  });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_RED_PACKET);
    // try_emplace sets the first-grab amount only where the key is absent, so a value already in
    // the record stays.
    rec.ints.try_emplace(kFirst, kFirstGrab);
    if (rec.ints[kDate] != dateOf(ctx.nowMs)) {  // a new day: today's counters start again
      rec.ints[kDate] = dateOf(ctx.nowMs);
      rec.ints[kGrabs] = 0;
    }
    ctx.sendModule(MT::MODULE_TYPE_RED_PACKET);
    ctx.sendModule(MT::MODULE_TYPE_DEPOSIT);  // the recharges the grab rule reads
    // The two arrays are parallel: index 0 carries the date and index 1 the pool. pushPool() sends
    // the same shape, and the two must be changed together.
    ctx.send("systemdata_info", {L(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_RED_PACKET), Value::array({L(0), L(1)}),
                                 Value::array({L(dateOf(ctx.nowMs)), L(pool_)}), Value::array(), Value::array()});
  });
}

void RedPackets::pushPool(World& w) const {
  const std::vector<Value> msg = {L(GameConsts::SYSTEM_TYPE::SYSTEMDATA_TYPE_RED_PACKET), Value::array({L(0), L(1)}),
                                  Value::array({L(dateOf(w.lastTick())), L(pool_)}),
                                  Value::array(), Value::array()};
  for (const auto& [conn, p] : w.players())
    if (!p.scripted && p.send) p.send("systemdata_info", msg);
}

// The share is rounded down, then raised to at least 1: a pool of 1 with a share under 100 percent
// would otherwise give 0. An empty pool would also give 1, so callers must check that pool_ is
// above 0 first.
int64_t RedPackets::grabAmount() const { return std::max<int64_t>(1, std::min(pool_, pool_ * kGrabShare / 100)); }

void RedPackets::onSend(FeatureContext& ctx, int64_t itemId) {
  const auto held = bag_.itemOf(ctx.roleId, PT::PACKAGE_TYPE_NORMAL, itemId);
  if (!held || held->second.type != kItem) return ctx.send("system_msg", {L(kMsgNoItem), Value::array()});
  // The pool grows only after the item has left the bag, so a failed removal adds nothing.
  if (!bag_.takeOut(ctx, itemId, 1)) return ctx.send("system_msg", {L(kMsgNoItem), Value::array()});
  pool_ += kPacketIngots;
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_RED_PACKET);
  rec.ints[kDate] = dateOf(ctx.nowMs);
  rec.ints[kSent] += 1;
  ctx.sendModule(MT::MODULE_TYPE_RED_PACKET);
  records_.add(ctx.world, {RT::RECORD_TYPE_SEND_RED, ctx.role ? ctx.role->name : std::string(), {kPacketIngots}});
  pushPool(ctx.world);
}

void RedPackets::onTake(FeatureContext& ctx) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_RED_PACKET);
  const int64_t today = dateOf(ctx.nowMs);
  if (rec.ints[kDate] != today) rec.ints[kGrabs] = 0;  // a new day
  // Level 2 is the lowest that may grab. The refusals run before any change to the pool or the
  // purse, and the first one that applies is the one told.
  if (vip_[ctx.roleId] <= 1) return refuse(kMsgVip);
  if (pool_ <= 0) return refuse(kMsgEmpty);
  if (rec.ints[kGrabs] >= kDailyGrabs) return refuse(kMsgDaily);
  if (rec.ints[kNext] > ctx.nowMs / 1000) return refuse(kMsgCoolDown);
  // With a grab count of 0 the role gets the kFirst amount, capped by what the pool holds; later
  // grabs get the pool's share. With 30 left and a kFirst of 50, the grab pays 30 and empties the
  // pool.
  const int64_t amount = rec.ints[kGrabs] == 0 && rec.ints[kFirst] > 0 ? std::min(pool_, rec.ints[kFirst]) : grabAmount();
  pool_ -= amount;
  rec.ints[kDate] = today;
  rec.ints[kGrabs] += 1;
  // Kept in seconds, while ctx.nowMs is in milliseconds; the test above divides in the same way.
  rec.ints[kNext] = ctx.nowMs / 1000 + kCoolDownSeconds;
  rec.ints[kLast] = amount;
  purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) + amount);
  ctx.sendModule(MT::MODULE_TYPE_RED_PACKET);
  records_.add(ctx.world, {RT::RECORD_TYPE_TAKE_RED, ctx.role ? ctx.role->name : std::string(), {amount}});
  pushPool(ctx.world);
}

int64_t RedPackets::pool() const {
  int64_t n = 0;
  server_.withWorld([&](World&) { n = pool_; });
  return n;
}

void RedPackets::setVip(int64_t roleId, int64_t vip) {
  server_.withWorld([&](World&) { vip_[roleId] = vip; });
}

// Lets a scripted player take a share without the VIP, daily or cool-down rules. The amount leaves
// the pool but is paid into no purse; the caller gets it back, or nothing when the id is not a
// scripted player in the world or the pool is empty.
std::optional<int64_t> RedPackets::botGrabs(int64_t botId) {
  std::optional<int64_t> got;
  server_.withWorld([&](World& w) {
    const World::Player* bot = w.playerByRole(botId);
    if (!bot || !bot->scripted || pool_ <= 0) return;
    const int64_t amount = grabAmount();
    pool_ -= amount;
    records_.add(w, {RT::RECORD_TYPE_TAKE_RED, bot->name, {amount}});
    pushPool(w);
    got = amount;
  });
  return got;
}

}  // namespace gameserver
