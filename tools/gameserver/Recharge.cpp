/*
 * Turns recharges into diamonds and a deposit record, and pays the two rewards that read that
 * record. Both ways in, credit() and gmCommand(), end in creditLocked(), which rolls the record
 * over to a new day, adds the amounts, pays the purse, sends the record and calls the hooks last.
 * onTakeGift() and onDailyFirst() check the record, pay through givePrize() and mark the claim
 * only once that succeeds, so a refused claim can be tried again.
 */
#include "tools/gameserver/Recharge.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "core/utils/Calendar.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
constexpr int64_t kCoins = 1, kIngots = 3, kBoundIngots = 4;  // the currency item types a prize may name
constexpr int64_t kDayMs = 24LL * 3600 * 1000;
}  // namespace

// Uses the local calendar, so the stamp changes at local midnight; the fields 2024, 3 and 5 give
// 20240305. Stamps compare in date order, but their difference is not a number of days.
int64_t dayStamp(int64_t nowMs) {
  const core::calendar::Fields f = core::calendar::localFields(static_cast<double>(nowMs) / 1000);
  return f.year * 10000LL + f.month * 100 + f.day;
}

// Sorts the list into currencies and goods first, then fills the bag and pays the currencies last,
// so a refusal leaves the purse untouched. Entries with a count of 0 or less are skipped, as are
// types that are neither a currency nor at least 1000000. Without a table of counts each entry
// counts as 1. An empty result means success, so callers treat a value as failure.
std::optional<std::string> givePrize(FeatureContext& ctx, Bag& bag, Purse& purse, const Value& items, const Value& counts) {
  std::vector<std::pair<int64_t, int64_t>> goods;
  int64_t coins = 0, ingots = 0, bound = 0;
  for (size_t i = 1; items.isTable() && i <= items.size(); ++i) {
    const int64_t type = items.get(static_cast<int64_t>(i)).asInt();
    const int64_t n = counts.isTable() ? counts.get(static_cast<int64_t>(i)).asInt() : 1;
    if (n <= 0) continue;
    if (type == kCoins) coins += n;
    else if (type == kIngots) ingots += n;
    else if (type == kBoundIngots) bound += n;
    else if (type >= 1000000) goods.emplace_back(type, n);
  }
  // Asks for one free grid for each goods entry, whatever its count, before the first item is
  // handed out.
  if (static_cast<int64_t>(goods.size()) > bag.freeGrids(ctx.roleId)) return std::string("bag full");
  for (const auto& [type, n] : goods)
    if (auto refused = bag.giveItem(ctx, type, n)) return refused;
  if (coins) Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) + coins);
  if (ingots) purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) + ingots);
  if (bound) purse.setBoundIngots(ctx.world, ctx.roleId, purse.boundIngots(ctx.roleId) + bound);
  return std::nullopt;
}

Recharge::Recharge(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  packages_ = tables::read(cfg + "RechargeConfig.txt", "RechargeConfig").get("RechargeBack");
  gift_ = tables::read(cfg + "FirstchargePrizeData.txt", "FirstchargePrizeData").get(int64_t{1});
  registrations_.addHandler(server, "firstcharge_takeGift", [this](FeatureContext& ctx, const core::NetMessage& m) { onTakeGift(ctx, m); });
  daily_ = tables::read(cfg + "FirstChargeData.txt", "FirstChargeData");
  registrations_.addHandler(server, "take_first_charge", [this](FeatureContext& ctx, const core::NetMessage& m) { onDailyFirst(ctx, m); });
  registrations_.addEnterHook(server, [](FeatureContext& ctx) {
    for (int64_t type : {MT::MODULE_TYPE_DEPOSIT, MT::MODULE_TYPE_TOTAL_FIRST_CHARGE, MT::MODULE_TYPE_LOGIN_CHARGE})
      ctx.sendModule(type);
  });
}

// A missing table or row also gives 0, and callers take 0 or less as no such package.
int64_t Recharge::price(int64_t packageId) const {
  const Value row = packages_.isTable() ? packages_.get(packageId) : Value();
  return row.isTable() ? row.get("money").asInt() : 0;
}

bool Recharge::credit(int64_t roleId, const std::string& orderId, int64_t packageId, int64_t yuan) {
  if (orderId.empty() || price(packageId) <= 0 || price(packageId) != yuan) return false;
  bool done = false;
  const int64_t nowMs = server_.clockMillis();
  // The order lookup, its insertion and the credit share one hold of the lock, so two reports of
  // the same order cannot both find it absent.
  server_.withWorld([&](World& w) {
    bool known = false;
    for (const Role& r : server_.lockedAllRoles()) known = known || r.id == roleId;
    if (!known || orders_.count(orderId)) return;
    orders_.insert(orderId);
    creditLocked(w, roleId, packageId, nowMs);
    done = true;
  });
  return done;
}

// The caller must hold the server's lock and have checked the package through price(), because the
// row is used here without a test.
void Recharge::creditLocked(World& w, int64_t roleId, int64_t packageId, int64_t nowMs) {
  const Value row = packages_.get(packageId);
  const int64_t yuan = row.get("money").asInt();
  const int64_t today = dayStamp(nowMs);
  ModuleRecord& dep = server_.lockedModule(roleId, MT::MODULE_TYPE_DEPOSIT);
  // Read before the additions below, as the hooks need the total from before this recharge.
  const int64_t yuanBefore = dep.ints[kTotalYuan];
  const int64_t last = dep.ints[kDate];
  if (last != today) {
    // A new day of recharges: today's amounts and today's claims start again;
    // the run of recharge days goes on only from yesterday.
    const bool yesterday = last != 0 && dayStamp(nowMs - kDayMs) == last;
    dep.ints[kDays] = yesterday ? dep.ints[kDays] + 1 : 1;
    dep.ints[kToday] = 0;
    dep.ints[kTodayYuan] = 0;
    // Key 100 is kDailyTaken, so this opens the daily reward again.
    for (int64_t k = 100; k <= 105; ++k) dep.ints.erase(k);
    dep.strs.clear();
  }
  dep.ints[kDate] = today;
  dep.ints[kTotal] += yuan * kDiamondsPerYuan;
  dep.ints[kToday] += yuan * kDiamondsPerYuan;
  dep.ints[kTotalYuan] += yuan;
  dep.ints[kTodayYuan] += yuan;
  // A package of 30 yuan pays 30 * 100 = 3000 ingots plus the row's "back" amount. That extra goes
  // to the purse only and is not part of kTotal or kToday.
  purse_.setIngots(w, roleId, purse_.ingots(roleId) + yuan * kDiamondsPerYuan + row.get("back").asInt());
  // The client marks the login day with a recharge (set_module_data) when
  // it sees today's recharge.
  server_.lockedSendModule(roleId, MT::MODULE_TYPE_DEPOSIT);
  // Hooks come last, so they find the record and the purse already updated.
  for (const CreditHook& h : hooks_) h(w, roleId, packageId, nowMs, yuanBefore);
}

void Recharge::gmCommand(FeatureContext& ctx, const std::vector<std::string>& words) {
  if (words.size() < 2) return;
  char* end = nullptr;
  const int64_t id = std::strtoll(words[1].c_str(), &end, 10);
  // *end is not zero when something follows the digits, so "12x" is refused instead of being read
  // as 12.
  if (words[1].empty() || *end || price(id) <= 0) return;
  orders_.insert("gm-" + std::to_string(++gmOrders_));
  creditLocked(ctx.world, ctx.roleId, id, ctx.nowMs);
}

void Recharge::onTakeGift(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  if (ctx.roleId == 0) return ctx.failed(m.id, 1);
  if (ctx.module(MT::MODULE_TYPE_DEPOSIT).ints[kTotal] <= 0) return refuse(kMsgNotCharged);
  ModuleRecord& gift = ctx.module(MT::MODULE_TYPE_TOTAL_FIRST_CHARGE);
  if (gift.ints[1] > 0) return refuse(kMsgGiftTaken);
  if (givePrize(ctx, bag_, purse_, gift_.get("prize_item"), gift_.get("prize_num"))) return refuse(kMsgBagFull);
  gift.ints[1] = 1;
  ctx.sendModule(MT::MODULE_TYPE_TOTAL_FIRST_CHARGE);
}

// Today's first recharge pays the row of its day of the run, once a day.
void Recharge::onDailyFirst(FeatureContext& ctx, const core::NetMessage& m) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {Value(msg), Value::array()}); };
  if (ctx.roleId == 0) return ctx.failed(m.id, 1);
  ModuleRecord& dep = ctx.module(MT::MODULE_TYPE_DEPOSIT);
  // kToday keeps an earlier day's amount until the next credit resets it, so the date has to be
  // tested as well.
  if (dep.ints[kDate] != dayStamp(ctx.nowMs) || dep.ints[kToday] <= 0) return refuse(kMsgNoRechargeToday);
  if (dep.ints[kDailyTaken] != 0) return refuse(kMsgGiftTaken);
  // Run days 1 and 2 both give day 1 and row 7; a kDays of 3 gives day 2 and row 8. The larger
  // second reward starts at a kDays of 8, where day is 7.
  const int64_t day = std::max<int64_t>(1, dep.ints[kDays] - 1);
  const Value row = daily_.isTable() ? daily_.get(day + 6) : Value();
  // The day's row and the fixed second reward (the larger from the seventh day of the run), given whole or not at all.
  Value items = Value::array(), counts = Value::array();
  if (row.isTable())
    for (size_t i = 1; row.get("prize_item").isTable() && i <= row.get("prize_item").size(); ++i) {
      items.push(row.get("prize_item").get(static_cast<int64_t>(i)));
      counts.push(row.get("prize_num").isTable() ? row.get("prize_num").get(static_cast<int64_t>(i)) : Value(int64_t{1}));
    }
  items.push(Value(day < 7 ? int64_t{5022010} : int64_t{4070101}));
  counts.push(Value(day < 7 ? int64_t{1} : int64_t{50}));
  if (givePrize(ctx, bag_, purse_, items, counts)) return refuse(kMsgBagFull);
  dep.ints[kDailyTaken] = 1;
  ctx.sendModule(MT::MODULE_TYPE_DEPOSIT);
}

}  // namespace gameserver
