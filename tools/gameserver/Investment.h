// Investment plans on the stand-in game server: the ring plan is sold for
// diamonds (bound ones first) at the server's own price while the server is
// in its first four days, once per role; from the purchase date on, the
// plan pays one rebate a day for seven days, each on its own day only (a
// missed day is lost). The plan day is the server's: the client's is only
// checked against it.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;

class Investment {
 public:
  static constexpr int64_t kMsgBought = 32010, kMsgOver = 32011, kMsgNotBought = 32012, kMsgNotToday = 32013,
                           kMsgTaken = 32014, kMsgBagFull = 32015;
  static constexpr int64_t kRingPlan = 2;
  static constexpr int64_t kSaleDays = 4, kPlanDays = 7;

  Investment(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // Days from one yyyymmdd date to another (0 for the same day).
  static int64_t daysBetween(int64_t fromYmd, int64_t toYmd);
  // The plan day of a purchase date on a given day: 1 on the purchase date.
  static int64_t planDay(int64_t boughtYmd, int64_t todayYmd) { return daysBetween(boughtYmd, todayYmd) + 1; }

 private:
  void onBuy(FeatureContext& ctx, int64_t type);
  void onTake(FeatureContext& ctx, int64_t type, int64_t day);

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value plans_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
