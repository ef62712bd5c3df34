/*
 * Sells the ring plan and pays its daily rebates. The whole state of a role's plan lies in one
 * module record: ints[0] holds the purchase date, 0 meaning not bought, and ints[1] to ints[7]
 * turn 1 as each day's rebate is taken. Buying and taking both work out the day from the server's
 * clock, change the record last and then send it to the client.
 */
#include "tools/gameserver/Investment.h"

#include <algorithm>
#include <chrono>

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
// A missing or non-numeric argument should not pass for a plan: it becomes 0, which is not the
// ring plan's number.
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
// Dates become real calendar days before they are subtracted. From the last day of a 30-day month
// to the first of the next is 1 day, where the plain yyyymmdd numbers differ by 71.
std::chrono::sys_days daysOf(int64_t ymd) {
  using namespace std::chrono;
  return sys_days(year_month_day(year(static_cast<int>(ymd / 10000)), month(static_cast<unsigned>(ymd / 100 % 100)),
                                 day(static_cast<unsigned>(ymd % 100))));
}
}  // namespace

int64_t Investment::daysBetween(int64_t fromYmd, int64_t toYmd) { return (daysOf(toYmd) - daysOf(fromYmd)).count(); }

Investment::Investment(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  plans_ = tables::read(cfg + "InvestmentData.txt", "InvestmentData");
  registrations_.addEnterHook(server, [](FeatureContext& ctx) {
    ctx.sendModule(MT::MODULE_TYPE_RING_INVESTMENT);
    ctx.sendModule(MT::MODULE_TYPE_GOLD_INVESTMENT);
  });
  registrations_.addHandler(server, "buy_investment", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    if (arg(m, 0) != kRingPlan || !plans_.get(kRingPlan).isTable()) return ctx.refused(m.id, Refusal::NoSuchPlan);
    onBuy(ctx, arg(m, 0));
  });
  registrations_.addHandler(server, "take_investment_rebate", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    if (arg(m, 0) != kRingPlan) return ctx.refused(m.id, Refusal::NoSuchPlan);
    onTake(ctx, arg(m, 0), arg(m, 1));
  });
}

// Only the ring plan is offered; the diamond plan is not on sale.
void Investment::onBuy(FeatureContext& ctx, int64_t type) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_RING_INVESTMENT);
  if (rec.ints[0] != 0) return refuse(kMsgBought);
  const int64_t today = dayStamp(ctx.nowMs);
  // The start date itself is day 1, so a difference of 3 days still sells and 4 is over.
  if (daysBetween(server_.startDate(), today) + 1 > kSaleDays) return refuse(kMsgOver);
  const int64_t price = plans_.get(type).get("spend_gold").asInt();
  const int64_t bound = purse_.boundIngots(ctx.roleId), ingots = purse_.ingots(ctx.roleId);
  // A plan row without a price reads as 0 and is refused here rather than given away.
  if (price <= 0 || bound + ingots < price) return ctx.send("system_msg", {Value(int64_t{32000}), Value::array()});
  // With a price of 50, 30 bound and 100 unbound ingots, all 30 bound ones go and the unbound drop
  // to 80.
  const int64_t fromBound = std::min(bound, price);
  if (fromBound) purse_.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
  if (price > fromBound) purse_.setIngots(ctx.world, ctx.roleId, ingots - (price - fromBound));
  rec.ints[0] = today;
  ctx.sendModule(MT::MODULE_TYPE_RING_INVESTMENT);
}

void Investment::onTake(FeatureContext& ctx, int64_t type, int64_t day) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_RING_INVESTMENT);
  if (rec.ints[0] == 0) return refuse(kMsgNotBought);
  const int64_t t = planDay(rec.ints[0], dayStamp(ctx.nowMs));
  if (t > kPlanDays) return refuse(kMsgOver);
  // The client's day must equal the server's, so neither a missed day nor a coming one can be
  // claimed.
  if (day != t) return refuse(kMsgNotToday);
  if (rec.ints[t] == 1) return refuse(kMsgTaken);
  const Value row = plans_.get(type);
  const Value item = row.get("award_item").get(t), num = row.get("award_item_num").get(t);
  // A true result means the prize was not given; returning before the flag is set lets the role
  // try again the same day. A day without an item is just marked as taken.
  if (item.asInt() > 0 && givePrize(ctx, bag_, purse_, Value::array({item}), Value::array({num}))) return refuse(kMsgBagFull);
  rec.ints[t] = 1;
  ctx.sendModule(MT::MODULE_TYPE_RING_INVESTMENT);
}

}  // namespace gameserver
