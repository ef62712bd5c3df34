// The daily rebate on the stand-in game server: two ladders of rewards by
// the days on which the role recharged, counted by the server as orders are
// credited (any recharge counts a day for the daily ladder; a day whose
// recharges reach 98 yuan counts for the VIP ladder). Each reward is claimed
// once, its bit kept in the rebate record that only the server writes.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
class Recharge;
struct FeatureContext;

class DailyRebate {
 public:
  static constexpr int64_t kMsgTooFewDays = 32020, kMsgTaken = 32021, kMsgBagFull = 32015;
  static constexpr int64_t kVipDayYuan = 98;
  // The rebate record's keys: the days of each ladder and their claimed bits.
  static constexpr int64_t kDays = 0, kTaken = 1, kVipTaken = 2, kVipDays = 3;

  DailyRebate(GameServer& server, Recharge& recharge, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

 private:
  void onTake(FeatureContext& ctx, int64_t msgId, int64_t ladder, int64_t day);

  GameServer& server_;
  Recharge& recharge_;
  Bag& bag_;
  Purse purse_;
  core::Value ladders_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
