/*
 * Sells timed privileges and hands out month-card and VIP gifts. The VIP level is not stored but
 * worked out from the role's total recharge each time it is needed. Card ends and the marks of
 * gifts taken share one PRIVILEGE module record, which is sent after each change. Purchases go
 * through onBuy and spend, while recharges arrive through onCredited, which compares the VIP level
 * before and after and extends the month card.
 */
#include "tools/gameserver/Privileges.h"

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kDaySecs = 24 * 3600;

// Uses lockedModule, so it has to run where the server's lock is held, as must lockedVip.
int64_t yuanOf(GameServer& server, int64_t roleId) {
  return server.lockedModule(roleId, MT::MODULE_TYPE_DEPOSIT).ints[Recharge::kTotalYuan];
}
std::vector<Value> vipAttribute(int64_t roleId, int64_t level) {
  return {Value(roleId), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(level)};
}
}  // namespace

Privileges::Privileges(GameServer& server, Recharge& recharge, ItemShop& shop, const std::string& resRoot)
    : server_(server), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  vip_ = tables::read(cfg + "VipData.txt", "VipData");
  const Value priv = tables::read(cfg + "PrivilegeData.txt", "PrivilegeData");
  cards_ = priv.get("Cards");
  buyAll_ = priv.get("BuyAll");
  monthCard_ = tables::read(cfg + "RechargeConfig.txt", "RechargeConfig").get("MonthCard");
  // The callback passes the recharge total from before the credit. It is turned into a level here,
  // because onCredited can read only the new total from the record.
  recharge.onCredit(registrations_.guard([this](World& w, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t yuanBefore) {
    onCredited(w, roleId, packageId, nowMs, vipOfYuan(yuanBefore));
  }));
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    ctx.send("role_attribute", vipAttribute(ctx.roleId, lockedVip(ctx.roleId)));
    ctx.sendModule(MT::MODULE_TYPE_PRIVILEGE);
  });
  // Wraps a handler so that a connection without a role fails before any of the handler's code
  // runs. f is captured by value because the wrapper outlives this constructor.
  auto in = [](auto f) {
    return [f](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId == 0) return ctx.failed(m.id, 1);
      f(ctx, m);
    };
  };
  registrations_.addHandler(server, "buy_privilege", in([this](FeatureContext& ctx, const core::NetMessage& m) {
    // An argument that is not a number becomes id 0, which is refused unless the table has such a
    // card.
    const int64_t id = m.at(0).isNumber() ? m.at(0).asInt() : 0;
    if (!cards_.get(id).isTable()) return ctx.refused(m.id, Refusal::NoSuchPrivilege);
    onBuy(ctx, Value::array({Value(id)}), cards_.get(id).get("price").asInt());
  }));
  registrations_.addHandler(server, "quick_buy_privilege", in([this](FeatureContext& ctx, const core::NetMessage&) {
    Value ids = Value::array();
    if (auto t = cards_.asTable())
      for (const core::Key& k : t->sortedKeys()) ids.push(t->get(k).get("id"));
    // boughtAll is called only after a paid purchase, and only if it has been set.
    if (onBuy(ctx, ids, buyAll_.get("price").asInt()) && boughtAll) boughtAll(ctx);
  }));
  registrations_.addHandler(server, "take_month_card", in([this](FeatureContext& ctx, const core::NetMessage&) { onMonthCard(ctx); }));
  registrations_.addHandler(server, "take_vip_gift", in([this](FeatureContext& ctx, const core::NetMessage& m) {
    onVipGift(ctx, m.at(0).isNumber() ? m.at(0).asInt() : 0);
  }));
  registrations_.addHandler(server, "take_vip_daily", in([this](FeatureContext& ctx, const core::NetMessage&) { onVipDaily(ctx); }));
}

// Takes the highest level whose need_recharge is reached, without relying on the order of the
// rows. If levels 1 and 2 needed 10 and 100, a total of 50 would give 1. Below the lowest
// threshold, or without a table, the level is 0.
int64_t Privileges::vipOfYuan(int64_t yuan) const {
  int64_t level = 0;
  if (auto t = vip_.asTable())
    for (const core::Key& k : t->sortedKeys()) {
      const Value row = t->get(k);
      if (yuan >= row.get("need_recharge").asInt() && row.get("level").asInt() > level) level = row.get("level").asInt();
    }
  return level;
}

int64_t Privileges::lockedVip(int64_t roleId) const { return vipOfYuan(yuanOf(server_, roleId)); }

void Privileges::onCredited(World& w, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t vipBefore) {
  const int64_t vip = lockedVip(roleId);
  World::Player* p = w.mutablePlayerByRole(roleId);
  // Sent only when the credit changed the level and the role is in the world. The month card below
  // is extended either way, as it lives in the module record.
  if (vip != vipBefore && p && p->send) p->send("role_attribute", vipAttribute(roleId, vip));
  if (packageId != monthCard_.get("package").asInt()) return;
  ModuleRecord& rec = server_.lockedModule(roleId, MT::MODULE_TYPE_PRIVILEGE);
  const int64_t now = nowMs / 1000;
  // Time left is kept: a card with 5 days to run gains its days on top of those 5, while an
  // expired or new one counts from now. Ends are in seconds, hence nowMs / 1000.
  rec.ints[kMonthCardEnd] = std::max(rec.ints[kMonthCardEnd], now) + monthCard_.get("days").asInt() * kDaySecs;
  server_.lockedSendModule(roleId, MT::MODULE_TYPE_PRIVILEGE);
}

// Uses bound ingots first and unbound ones for the rest: a price of 100 with 30 bound and 80
// unbound leaves 0 and 50. When both together fall short, neither is touched. A price of 0 or less
// is refused, so a card cannot be had for nothing.
bool Privileges::spend(FeatureContext& ctx, int64_t price) {
  const int64_t bound = purse_.boundIngots(ctx.roleId), ingots = purse_.ingots(ctx.roleId);
  if (price <= 0 || bound + ingots < price) return false;
  const int64_t fromBound = std::min(bound, price);
  if (fromBound) purse_.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
  if (price > fromBound) purse_.setIngots(ctx.world, ctx.roleId, ingots - (price - fromBound));
  return true;
}

// One card at its price, or every card at the buy-all price; each runs on
// from its end when still held.
bool Privileges::onBuy(FeatureContext& ctx, const Value& ids, int64_t price) {
  // Payment comes first; a failed one leaves the card ends as they were.
  if (!spend(ctx, price)) {
    ctx.send("system_msg", {Value(kMsgTooFewDiamonds), Value::array()});
    return false;
  }
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_PRIVILEGE);
  const int64_t now = ctx.nowMs / 1000;
  // Value arrays count from 1, so the loop runs up to and including size().
  for (size_t i = 1; i <= ids.size(); ++i) {
    const Value card = cards_.get(ids.get(static_cast<int64_t>(i)).asInt());
    // The reference writes into the record, where a card's end is stored under its own id. A card
    // not held before starts at 0, and max lifts that to now.
    int64_t& end = rec.ints[card.get("id").asInt()];
    end = std::max(end, now) + card.get("days").asInt() * kDaySecs;
  }
  ctx.sendModule(MT::MODULE_TYPE_PRIVILEGE);
  return true;
}

void Privileges::onMonthCard(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_PRIVILEGE);
  // The end is exclusive: at the very second of the end the card no longer pays.
  if (rec.ints[kMonthCardEnd] <= ctx.nowMs / 1000) return ctx.send("system_msg", {Value(kMsgNoMonthCard), Value::array()});
  const int64_t today = dayStamp(ctx.nowMs);
  // The mark is a day stamp, so it needs no reset; on the next day it simply differs from today.
  if (rec.ints[kMonthCardTaken] == today) return ctx.send("system_msg", {Value(kMsgMonthCardTaken), Value::array()});
  rec.ints[kMonthCardTaken] = today;
  purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) + monthCard_.get("daily").asInt());
  ctx.sendModule(MT::MODULE_TYPE_PRIVILEGE);
}

// A level's gift: a level from 1 up to the one held, once.
void Privileges::onVipGift(FeatureContext& ctx, int64_t level) {
  const int64_t vip = lockedVip(ctx.roleId);
  // Taken gifts are bits of one int64_t, so the level must stay below 63 to keep the shift off the
  // sign bit.
  if (level < 1 || level > vip || level >= 63) return ctx.send("system_msg", {Value(kMsgVipTooLow), Value::array()});
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_PRIVILEGE);
  // Level 3 uses bit value 8. Each level has its own bit, so gifts can be taken in any order.
  const int64_t bit = int64_t{1} << level;
  if (rec.ints[kVipGiftsTaken] & bit) return ctx.send("system_msg", {Value(kMsgVipGiftTaken), Value::array()});
  rec.ints[kVipGiftsTaken] |= bit;
  // A negative table value counts as 0, so a gift cannot lower the balance; the level is still
  // marked as taken.
  const int64_t gift = std::max<int64_t>(0, vip_.get(level).get("gift").asInt());
  purse_.setBoundIngots(ctx.world, ctx.roleId, purse_.boundIngots(ctx.roleId) + gift);
  ctx.sendModule(MT::MODULE_TYPE_PRIVILEGE);
}

// The daily gift of the level held, once a day, from VIP 1 on.
void Privileges::onVipDaily(FeatureContext& ctx) {
  const int64_t vip = lockedVip(ctx.roleId);
  if (vip < 1) return ctx.send("system_msg", {Value(kMsgVipTooLow), Value::array()});
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_PRIVILEGE);
  const int64_t today = dayStamp(ctx.nowMs);
  // The mark holds the day but not the level, so rising to a higher VIP level later that day
  // brings no second gift.
  if (rec.ints[kVipDailyTaken] == today) return ctx.send("system_msg", {Value(kMsgVipDailyTaken), Value::array()});
  rec.ints[kVipDailyTaken] = today;
  const int64_t daily = std::max<int64_t>(0, vip_.get(vip).get("daily").asInt());
  purse_.setBoundIngots(ctx.world, ctx.roleId, purse_.boundIngots(ctx.roleId) + daily);
  ctx.sendModule(MT::MODULE_TYPE_PRIVILEGE);
}

}  // namespace gameserver
