// Prayers on the stand-in game server: two altars (kind 1 yields bound
// diamonds, kind 2 coins), 50 prayers a day each, priced by the price table
// row 1000 x kind + the prayer's number of the day. A row's price is free
// when it is 0 or when the role's VIP level reaches the row's free_req_vip;
// everything else is paid in unbound diamonds. Every fifth prayer of a kind
// is a critical one that yields twice, announced with pray_critical. The
// prayer record (module 53) holds the day, both counts and both gains.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class GameServer;
struct FeatureContext;

class Prayers {
 public:
  static constexpr int64_t kMsgNoneLeft = 39020, kMsgNoPrice = 39021, kMsgDiamonds = 39004;
  static constexpr int64_t kPerDay = 50, kCriticalEvery = 5, kCriticalTimes = 2, kMaxAtOnce = 10;
  static constexpr int64_t kIngotAltar = 1, kCoinAltar = 2;

  Prayers(GameServer& server, ItemShop& shop, const std::string& resRoot = "");

  std::function<int64_t(int64_t roleId)> vipOf;

  // What `times` prayers after `done` of a kind cost a role of VIP `vip`, or
  // nothing when a row is missing.
  std::optional<int64_t> costOf(int64_t kind, int64_t done, int64_t times, int64_t vip) const;

 private:
  void onPray(FeatureContext& ctx, int64_t kind, int64_t times);

  Purse purse_;
  core::Value rows_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
