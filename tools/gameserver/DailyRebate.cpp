/*
 * Counts the days on which a role recharges and pays out each day's reward once. The credit
 * callback compares the day's total before and after an order to see which thresholds that order
 * crossed, and raises the counters. onTake serves both ladders, choosing the counter and the claim
 * bits by ladder number. All of this lives in the role's rebate record, which is sent again after
 * each change.
 */
#include "tools/gameserver/DailyRebate.h"

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
// A missing or non-numeric argument becomes 0, which onTake refuses as a day.
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
}  // namespace

DailyRebate::DailyRebate(GameServer& server, Recharge& recharge, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), recharge_(recharge), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  ladders_ = tables::read(cfg + "DailyrebateData.txt", "DailyrebateData");
  // Runs after the deposit record took the order: today's yuan include it.
  recharge.onCredit(registrations_.guard([this](World&, int64_t roleId, int64_t packageId, int64_t, int64_t) {
    const int64_t today = server_.lockedModule(roleId, MT::MODULE_TYPE_DEPOSIT).ints[Recharge::kTodayYuan];
    // Taking this order's price off gives the total before it, so a threshold counts once a day. A
    // first order of 30 goes from 0 to 30 and adds a day; a second of 70 goes from 30 to 100 and
    // adds only a VIP day.
    const int64_t before = today - recharge_.price(packageId);
    ModuleRecord& rec = server_.lockedModule(roleId, MT::MODULE_TYPE_DAILY_REBATE);
    if (before <= 0) ++rec.ints[kDays];
    if (before < kVipDayYuan && today >= kVipDayYuan) ++rec.ints[kVipDays];
    server_.lockedSendModule(roleId, MT::MODULE_TYPE_DAILY_REBATE);
  }));
  registrations_.addEnterHook(server, [](FeatureContext& ctx) { ctx.sendModule(MT::MODULE_TYPE_DAILY_REBATE); });
  registrations_.addHandler(server, "take_daily_rebate", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onTake(ctx, m.id, 1, arg(m, 0));
  });
  registrations_.addHandler(server, "take_daily_98_rebate", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onTake(ctx, m.id, 2, arg(m, 0));
  });
}

void DailyRebate::onTake(FeatureContext& ctx, int64_t msgId, int64_t ladder, int64_t day) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  Value row;
  const Value rows = ladders_.get(ladder);
  for (size_t i = 1; rows.isTable() && i <= rows.size(); ++i)
    if (rows.get(static_cast<int64_t>(i)).get("day_num").asInt() == day) row = rows.get(static_cast<int64_t>(i));
  if (!row.isTable() || day < 1 || day > 30) return ctx.refused(msgId, Refusal::NoSuchRebate);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_DAILY_REBATE);
  // Claims do not use up days: a counter of 5 opens the rewards for days 1 to 5.
  if (rec.ints[ladder == 1 ? kDays : kVipDays] < day) return refuse(kMsgTooFewDays);
  int64_t& taken = rec.ints[ladder == 1 ? kTaken : kVipTaken];
  // Day 1 is bit 0 and day 30 is bit 29; the range check above keeps the shift valid.
  const int64_t bit = int64_t{1} << (day - 1);
  if (taken & bit) return refuse(kMsgTaken);
  // The prize goes out before the bit is set, so a claim refused for a full bag can be repeated.
  if (givePrize(ctx, bag_, purse_, row.get("prize_item"), row.get("prize_num"))) return refuse(kMsgBagFull);
  taken |= bit;
  ctx.sendModule(MT::MODULE_TYPE_DAILY_REBATE);
}

}  // namespace gameserver
