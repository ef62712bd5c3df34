/*
 * Sells a role the runs of daily activities it left undone, for coins or ingots. On the first
 * entry of a day the role's record is refilled with the run counts of the activities it is
 * offered. A find_resource message then names an activity, a number of runs and a way of paying,
 * and is checked against the tables, that record and the purse before anything is granted. Rewards
 * go out first, then the price is taken and the runs are lowered. Entry and purchase share one
 * offer test, so level and open day are checked again at purchase.
 */
#include "tools/gameserver/FindBack.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "core/utils/Calendar.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kExpAward = 8;
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
// Splits a yyyymmdd stamp into a running day count, because subtracting raw stamps would jump at
// every month end.
int64_t dayNumber(int64_t yyyymmdd) {
  return core::calendar::daysFromCivil(yyyymmdd / 10000, yyyymmdd / 100 % 100, yyyymmdd % 100);
}
}  // namespace

FindBack::FindBack(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  rows_ = tables::read(cfg + "FindResourceData.txt", "FindResourceData");
  levels_ = tables::read(cfg + "LevelExpData.txt", "LevelExpData");
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { onEnter(ctx); });
  registrations_.addHandler(server, "find_resource", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onFind(ctx, arg(m, 0), arg(m, 1), arg(m, 2));
  });
}

int64_t FindBack::expBase(int64_t level) const {
  // Levels below 1 read the row of level 1. A missing row gives 0, which the lower bound turns
  // into 1; an exp of 25050 gives 250.
  const Value row = levels_.isTable() ? levels_.get(std::max<int64_t>(1, level)) : Value();
  return std::max<int64_t>(1, static_cast<int64_t>(std::floor(row.get("exp").asNumber(0) / 100)));
}

int64_t FindBack::openDay(int64_t nowMs) const {
  const int64_t start = server_.startDate();
  if (start <= 0) return 1;
  // The start date itself is day 1: a start on the 30th of a 31-day month and a stamp of the 2nd
  // of the next month give 4.
  return dayNumber(dayStamp(nowMs)) - dayNumber(start) + 1;
}

Value FindBack::offered(FeatureContext& ctx, int64_t type) const {
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  if (!p) return {};
  Value found;
  tables::eachRow(rows_, [&](const core::Key&, const Value& r) {
    // eachRow runs on through the table, so the isNil test is what keeps the first row of a type.
    if (r.get("type").asInt() == type && found.isNil()) found = r;
  });
  if (!found.isTable()) return {};
  if (found.get("req_level").asInt() > p->level || found.get("req_start_days").asInt() > openDay(ctx.nowMs)) return {};
  return found;
}

// A new day counts the runs of the day before that the role left undone;
// this stand-in counts every offered activity's runs as left.
void FindBack::onEnter(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_FIND_RESOURCE_CTL);
  const int64_t today = dayStamp(ctx.nowMs);
  if (rec.ints[kDateKey] != today) {
    // Unbought runs of an earlier day are dropped here, not added up. A second entry on the same
    // day skips this block and keeps the counts already lowered by purchases.
    rec.ints.clear();
    rec.ints[kDateKey] = today;
    tables::eachRow(rows_, [&](const core::Key&, const Value& r) {
      const int64_t type = r.get("type").asInt();
      // Skipping types of 0 or less keeps key 0 free for the day stamp held in the same map.
      if (type > 0 && offered(ctx, type).isTable()) rec.ints[type] = r.get("times").asInt();
    });
  }
  ctx.sendModule(MT::MODULE_TYPE_FIND_RESOURCE_CTL);
}

void FindBack::refuse(FeatureContext& ctx, int64_t msg) const { ctx.send("system_msg", {Value(msg), Value::array()}); }

void FindBack::onFind(FeatureContext& ctx, int64_t type, int64_t times, int64_t way) {
  const Value row = type > 0 ? offered(ctx, type) : Value();
  if (!row.isTable() || (way != 1 && way != 2)) return refuse(ctx, kMsgNoSuchRow);
  // A row carrying req_num2 = 0 offers coins only.
  if (way == 2 && row.get("req_num2").isNumber() && row.get("req_num2").asInt() == 0) return refuse(ctx, kMsgNoSuchRow);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_FIND_RESOURCE_CTL);
  if (times < 1 || times > rec.ints[type]) return refuse(ctx, kMsgNoRuns);
  const int64_t unit = row.get("req_num").get(way).asInt();
  // Dividing the limit by the unit price tests the product before it is formed, so a huge run
  // count cannot overflow into a small or negative price.
  if (unit < 0 || (unit > 0 && times > std::numeric_limits<int64_t>::max() / unit)) return refuse(ctx, kMsgNoSuchRow);
  const int64_t price = unit * times;
  const int64_t coins = Purse::coins(ctx.world, ctx.roleId);
  const int64_t bound = purse_.boundIngots(ctx.roleId), ingots = purse_.ingots(ctx.roleId);
  if (way == 1 && coins < price) return refuse(ctx, kMsgCoins);
  if (way == 2 && bound + ingots < price) return refuse(ctx, kMsgDiamonds);
  // The rewards of the way, `times` runs of them: experience is a multiple
  // of the level's base; the rest are items and currencies.
  World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
  if (!p) return refuse(ctx, kMsgNoSuchRow);
  const Value types = row.get("prize_type"), ids = row.get("prize_id");
  const Value amounts = row.get(way == 1 ? "prize_amount_money" : "prize_amount_gold");
  int64_t exp = 0;
  Value items = Value::array(), counts = Value::array();
  for (size_t i = 1; ids.isTable() && i <= ids.size(); ++i) {
    const auto k = static_cast<int64_t>(i);
    // A reward without an amount for the chosen way counts as one per run: 3 runs of an amount of
    // 20 give 60, and of a missing amount 3.
    const int64_t n = (amounts.isTable() && amounts.get(k).isNumber() ? amounts.get(k).asInt() : 1) * times;
    if (types.get(k).asInt() == kExpAward) {
      exp += n * expBase(p->level);
    } else {
      items.push(ids.get(k));
      counts.push(Value(n));
    }
  }
  // A true result means the prize was not given. Leaving here costs the role nothing, since price,
  // experience and runs are settled below.
  if (givePrize(ctx, bag_, purse_, items, counts)) return refuse(ctx, kMsgBagFull);
  if (way == 1) {
    Purse::setCoins(ctx.world, ctx.roleId, coins - price);
  } else {
    const int64_t fromBound = std::min(bound, price);
    if (fromBound) purse_.setBoundIngots(ctx.world, ctx.roleId, bound - fromBound);
    if (price > fromBound) purse_.setIngots(ctx.world, ctx.roleId, ingots - (price - fromBound));
  }
  if (exp > 0) Combat::addExperience(ctx.world, *p, exp);
  rec.ints[type] -= times;
  ctx.sendModule(MT::MODULE_TYPE_FIND_RESOURCE_CTL);
}

}  // namespace gameserver
