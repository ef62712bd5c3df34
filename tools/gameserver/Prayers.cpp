/*
 * Sells prayers in batches and pays out their yield. onPray checks the request, the day's count,
 * the price and the purse in that order and changes balances only after all of them pass, so a
 * batch is done whole or not at all. The module record carries the counts between calls.
 */
#include "tools/gameserver/Prayers.h"

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
// A missing or non-numeric argument becomes 0, which onPray refuses both as a kind and as a count.
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
}  // namespace

Prayers::Prayers(GameServer& server, ItemShop& shop, const std::string& resRoot) : purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  rows_ = tables::read(cfg + "PrayEventData.txt", "PrayEventData");
  registrations_.addEnterHook(server, [](FeatureContext& ctx) { ctx.sendModule(MT::MODULE_TYPE_PRAY_EVENT); });
  registrations_.addHandler(server, "user_pray", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onPray(ctx, arg(m, 0), arg(m, 1));
  });
}

// Adds up the rows of the coming prayers: kind 2 with 3 done and 2 more reads rows 2004 and 2005.
// One missing row voids the whole price. A free_req_vip of 0 means that no VIP level makes the row
// free.
std::optional<int64_t> Prayers::costOf(int64_t kind, int64_t done, int64_t times, int64_t vip) const {
  int64_t sum = 0;
  for (int64_t i = 1; i <= times; ++i) {
    const Value row = rows_.get(kind * 1000 + done + i);
    if (!row.isTable()) return std::nullopt;
    const int64_t price = row.get("spend_gold").asInt();
    const int64_t freeVip = row.get("free_req_vip").asInt();
    if (price > 0 && !(freeVip > 0 && vip >= freeVip)) sum += price;
  }
  return sum;
}

void Prayers::onPray(FeatureContext& ctx, int64_t kind, int64_t times) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  if ((kind != kIngotAltar && kind != kCoinAltar) || times < 1 || times > kMaxAtOnce) return refuse(kMsgNoPrice);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_PRAY_EVENT);
  const int64_t today = dayStamp(ctx.nowMs);
  // The first prayer request of a new day replaces the whole record, which clears counts and gains
  // together.
  if (rec.ints[0] != today) rec.ints = {{0, today}};
  const int64_t done = rec.ints[kind];
  if (done + times > kPerDay) return refuse(kMsgNoneLeft);
  const std::optional<int64_t> cost = costOf(kind, done, times, vipOf ? vipOf(ctx.roleId) : 0);
  if (!cost) return refuse(kMsgNoPrice);
  if (purse_.ingots(ctx.roleId) < *cost) return refuse(kMsgDiamonds);
  if (*cost) purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - *cost);
  int64_t gained = 0;
  for (int64_t i = 1; i <= times; ++i) {
    int64_t amount = rows_.get(kind * 1000 + done + i).get("award_num").asInt();
    // The count runs over the day, not the batch: with 3 done and 4 more, prayers 4 to 7 are made
    // and the 5th doubles. A batch of 10 announces two.
    if ((done + i) % kCriticalEvery == 0) {
      amount *= kCriticalTimes;
      ctx.send("pray_critical", {Value(kCriticalTimes)});
    }
    gained += amount;
  }
  if (kind == kIngotAltar) purse_.setBoundIngots(ctx.world, ctx.roleId, purse_.boundIngots(ctx.roleId) + gained);
  else Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + gained);
  rec.ints[kind] = done + times;
  // Key 0 is the day, 1 and 2 are the counts by kind, and 3 and 4 the gains, hence kind + 2.
  rec.ints[kind + 2] += gained;
  ctx.sendModule(MT::MODULE_TYPE_PRAY_EVENT);
}

}  // namespace gameserver
