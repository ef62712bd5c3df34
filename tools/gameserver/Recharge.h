// Recharges on the stand-in game server. The web back end reports a paid
// order (or a GM gives one); the server checks the package and its price
// against its own recharge table, credits the diamonds once per order and
// writes the role's deposit record (date, totals in diamonds and in yuan,
// today's amounts, recharge days) and the login-day recharge mark the
// welfare hall's recharge rewards read. Only the server writes these
// records. The first-recharge gift is claimed here, once, after a recharge,
// and the day's first-charge reward once a day after that day's recharge.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;
class World;

// yyyymmdd of a server-clock instant.
int64_t dayStamp(int64_t nowMs);

// Gives a table prize (parallel item and count lists): currencies to the
// purse, items to the bag, all or nothing. The refusal text when the bag
// has no room.
std::optional<std::string> givePrize(FeatureContext& ctx, Bag& bag, Purse& purse, const core::Value& items,
                                     const core::Value& counts);

class Recharge {
 public:
  static constexpr int64_t kMsgNotCharged = 23001;  // the first-recharge gift before any recharge
  static constexpr int64_t kMsgGiftTaken = 23002;
  static constexpr int64_t kMsgBagFull = 23003;
  static constexpr int64_t kMsgNoRechargeToday = 23004;  // the daily first charge before today's recharge
  static constexpr int64_t kDiamondsPerYuan = 100;
  // The deposit record's keys.
  static constexpr int64_t kDate = 0, kTotal = 1, kToday = 2, kTotalYuan = 3, kTodayYuan = 4, kDays = 98, kDailyTaken = 100;

  Recharge(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // A paid order of a recharge package for a role: false (nothing credited)
  // when the package is unknown, its price is not `yuan`, the role is
  // unknown or the order was credited before.
  bool credit(int64_t roleId, const std::string& orderId, int64_t packageId, int64_t yuan);
  // The package's price in yuan, 0 when there is no such package.
  int64_t price(int64_t packageId) const;
  // Runs after each credit, under the server's lock, with the yuan the role
  // had recharged in all before it (the VIP level and the month card follow).
  using CreditHook = std::function<void(World& w, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t yuanBefore)>;
  void onCredit(CreditHook h) { hooks_.push_back(std::move(h)); }
  // GM "@recharge <package>": credits the package to the GM's own role.
  void gmCommand(FeatureContext& ctx, const std::vector<std::string>& words);

 private:
  void creditLocked(World& w, int64_t roleId, int64_t packageId, int64_t nowMs);
  void onTakeGift(FeatureContext& ctx, const core::NetMessage& m);
  void onDailyFirst(FeatureContext& ctx, const core::NetMessage& m);

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value packages_;
  core::Value gift_, daily_;
  std::set<std::string> orders_;
  std::vector<CreditHook> hooks_;
  int64_t gmOrders_ = 0;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
