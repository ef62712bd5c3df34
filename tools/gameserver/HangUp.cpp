/*
 * Keeps offline hang-up and paid experience refining in a module record of the role, which is sent
 * when the role enters and again after each successful request. Hang-up goes from start through an
 * optional stop to the claim, and accrue turns the elapsed time into rewards for both of the
 * latter. Refining is a single step that checks level, period, daily count and price before it
 * gives the items and takes the ingots.
 */
#include "tools/gameserver/HangUp.h"

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/GameServer.h"
#include "core/utils/Calendar.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kMinute = 60;
}  // namespace

HangUp::HangUp(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot) : bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  places_ = tables::read(cfg + "OfflineOnhook.txt", "OfflineOnhook");
  registrations_.addEnterHook(server, [](FeatureContext& ctx) { ctx.sendModule(MT::MODULE_TYPE_OFFLINE_ONHOOK); });
  auto in = [](auto f) {
    return [f](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId == 0) return ctx.failed(m.id, 1);
      f(ctx);
    };
  };
  registrations_.addHandler(server, "start_offline_onhook", in([this](FeatureContext& ctx) { onStart(ctx); }));
  registrations_.addHandler(server, "stop_offline_onhook", in([this](FeatureContext& ctx) { onStop(ctx); }));
  registrations_.addHandler(server, "takeOfflinehookPrize", in([this](FeatureContext& ctx) { onClaim(ctx); }));
}

// Each matching row overwrites the one before, so the last match in table order wins, not the
// highest combat figure. A profession's rows must therefore stand in rising order: with rows at
// 100 and 500, a power of 600 ends on the second.
int64_t HangUp::placeFor(int64_t profession, int64_t power) const {
  int64_t best = 0;
  tables::eachRow(places_, [&](const core::Key&, const Value& row) {
    if (row.get("prof").asInt() == profession && power >= row.get("combat").asInt()) best = row.get("id").asInt();
  });
  return best;
}

void HangUp::accrue(ModuleRecord& rec, int64_t nowS) const {
  const int64_t start = rec.ints.count(kStart) ? rec.ints[kStart] : 0;
  if (start <= 0) return;
  // Rounds up to minutes begun: 61 seconds give (61 + 59) / 60 = 2 and exactly 60 give 1. A stop
  // within the starting second gives 0, raised to 1.
  const int64_t minutes = std::max<int64_t>(1, (nowS - start + kMinute - 1) / kMinute);
  const Value row = places_.get(rec.ints[kPlace]);
  // Indexing creates both keys even when the row pays 0, and their presence marks a reward as
  // waiting. Erasing the start below keeps a second call from paying the same minutes again.
  rec.ints[kExp] += row.get("exp").asInt() * minutes;
  rec.ints[kSecond] += row.get("sp_exp").asInt() * minutes;
  rec.ints.erase(kStart);
}

void HangUp::onStart(FeatureContext& ctx) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_OFFLINE_ONHOOK);
  if (rec.ints.count(kStart) && rec.ints[kStart] > 0) return refuse(kMsgHanging);
  // A stopped hang-up whose reward is still unclaimed blocks a new start too, until onClaim
  // empties the record.
  if (rec.ints.count(kExp) || rec.ints.count(kSecond)) return refuse(kMsgHanging);
  const int64_t profession = ctx.role ? ctx.role->look / 10 : 1;
  const int64_t place = placeFor(profession, bag_.combatPower(ctx));
  if (place == 0) return refuse(kMsgTooWeak);
  rec.ints[kStart] = ctx.nowMs / 1000;
  rec.ints[kPlace] = place;
  ctx.sendModule(MT::MODULE_TYPE_OFFLINE_ONHOOK);
}

void HangUp::onStop(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_OFFLINE_ONHOOK);
  if (!rec.ints.count(kStart) || rec.ints[kStart] <= 0)
    return ctx.send("system_msg", {Value(kMsgNotHanging), Value::array()});
  accrue(rec, ctx.nowMs / 1000);
  ctx.sendModule(MT::MODULE_TYPE_OFFLINE_ONHOOK);
}

void HangUp::onClaim(FeatureContext& ctx) {
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_OFFLINE_ONHOOK);
  // Changes nothing if the hang-up was already stopped. The keys are tested before the indexing
  // further down, which would create them.
  accrue(rec, ctx.nowMs / 1000);
  if (!rec.ints.count(kExp) && !rec.ints.count(kSecond))
    return ctx.send("system_msg", {Value(kMsgNothing), Value::array()});
  const int64_t exp = rec.ints[kExp], coins = rec.ints[kSecond];
  if (World::Player* p = ctx.world.mutablePlayer(ctx.connection); p && exp > 0) Combat::addExperience(ctx.world, *p, exp);
  if (coins > 0) Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + coins);
  rec.ints.clear();
  ctx.sendModule(MT::MODULE_TYPE_OFFLINE_ONHOOK);
}

}  // namespace gameserver

namespace gameserver {

ExpRefining::ExpRefining(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  rows_ = tables::read(cfg + "BuyExpData.txt", "BuyExpData");
  registrations_.addEnterHook(server, [](FeatureContext& ctx) { ctx.sendModule(MT::MODULE_TYPE_BUY_EXP); });
  registrations_.addHandler(server, "user_buy_exp", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onRefine(ctx);
  });
}

void ExpRefining::onRefine(FeatureContext& ctx) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || p->level < kLevel) return refuse(kMsgLevel);
  // The start date reads as yyyymmdd: 20240315 splits into 2024, 3 and 15. The period runs from
  // local midnight of that day, so a server opened at 18:00 has 54 of the 72 hours left.
  core::calendar::Fields open;
  open.year = static_cast<int>(server_.startDate() / 10000);
  open.month = static_cast<int>(server_.startDate() / 100 % 100);
  open.day = static_cast<int>(server_.startDate() % 100);
  open.hour = 0;
  const int64_t openMs = core::calendar::localEpoch(open) * 1000;
  if (ctx.nowMs >= openMs + kHours * 3600 * 1000) return refuse(kMsgOver);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_BUY_EXP);
  const int64_t today = dayStamp(ctx.nowMs);
  // Key 0 is the day and key 1 its count, which restarts at 0 on another day.
  if (rec.ints[0] != today) rec.ints = {{0, today}, {1, 0}};
  const int64_t done = rec.ints[1];
  if (done >= kPerDay) return refuse(kMsgAtLimit);
  const Value row = rows_.get(done + 1);
  const int64_t price = row.get("spend_gold").asInt(kDefaultPrice);
  if (purse_.ingots(ctx.roleId) < price) return refuse(kMsgDiamonds);
  // A true result means the items were not given, so the request ends before anything is charged
  // or counted.
  if (bag_.giveItem(ctx, row.get("award_item").asInt(), row.get("award_num").asInt())) return refuse(kMsgBagFull);
  purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) - price);
  rec.ints[1] = done + 1;
  ctx.sendModule(MT::MODULE_TYPE_BUY_EXP);
}

}  // namespace gameserver
