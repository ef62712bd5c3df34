// VIP levels, privilege cards and the month card on the stand-in game
// server. The VIP level follows the yuan the deposit record holds in all
// (by the server's VIP table) and is told to the client as a role
// attribute. Privilege cards are sold at the server's own prices, bound
// diamonds spent first; a card runs for its days from its end or from now.
// The month card comes with a recharge of its package and pays its diamonds
// once on each day it runs, when claimed. Each VIP level has a gift taken
// once the level is reached and a daily gift taken once a day at the level
// held; both pay bound diamonds by the server's table. Every record here is
// the server's.
#pragma once

#include <cstdint>
#include <functional>

#include "core/base/Value.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
class Recharge;
struct FeatureContext;
class World;

class Privileges {
 public:
  static constexpr int64_t kMsgTooFewDiamonds = 32000;
  static constexpr int64_t kMsgNoMonthCard = 32002;
  static constexpr int64_t kMsgMonthCardTaken = 32003;
  static constexpr int64_t kMsgVipTooLow = 32004;
  static constexpr int64_t kMsgVipGiftTaken = 32005;
  static constexpr int64_t kMsgVipDailyTaken = 32006;
  // The privilege record's keys: 1 to 3 the cards' ends (server seconds);
  // the month card's end and the day its diamonds were last taken.
  static constexpr int64_t kMonthCardEnd = 20, kMonthCardTaken = 21;
  // The day the VIP daily gift was last taken, and the levels whose gift
  // is taken (bit n for level n).
  static constexpr int64_t kVipDailyTaken = 22, kVipGiftsTaken = 30;

  Privileges(GameServer& server, Recharge& recharge, ItemShop& shop, const std::string& resRoot = "");

  // The VIP level of a total in yuan, by the table.
  int64_t vipOfYuan(int64_t yuan) const;
  // A role's VIP level from its deposit record, under the server's lock.
  int64_t lockedVip(int64_t roleId) const;

 // Runs after a buy-all of every card, under the server's lock (the limited offer's refund follows it).
  std::function<void(FeatureContext& ctx)> boughtAll;

 private:
  void onCredited(World& w, int64_t roleId, int64_t packageId, int64_t nowMs, int64_t vipBefore);
  // True when the cards were bought.
  bool onBuy(FeatureContext& ctx, const core::Value& ids, int64_t price);
  void onMonthCard(FeatureContext& ctx);
  void onVipGift(FeatureContext& ctx, int64_t level);
  void onVipDaily(FeatureContext& ctx);
  // Spends `price` (bound diamonds first); false, spending nothing, when short.
  bool spend(FeatureContext& ctx, int64_t price);

  GameServer& server_;
  Purse purse_;
  core::Value vip_, cards_, buyAll_, monthCard_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
