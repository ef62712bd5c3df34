// The experience jades on the stand-in game server: take_item_exp cashes in
// one full jade of the role's normal bag (its stored experience reaching its
// type's capacity) for that experience. Uses a day are 10 plus the VIP
// level's jingyanyu_times, counted in key 2 of the jade record (key 0 its
// day, where the client's experience pool reads it; key 1 is the pool's
// experience); the super jade is not held to them and uses none.
// get_expitem_pool_exp claims the pool of today (key 1) whole, from VIP 2:
// the pool's experience as the server holds it goes to the role and the pool
// empties; a pool of an earlier day is gone.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
struct FeatureContext;

class ExpJade {
 public:
  static constexpr int64_t kText = 39517, kPerDay = 10, kSuper = 5043005, kPoolVip = 2, kPoolKey = 1;
  ExpJade(GameServer& server, Bag& bag, const std::string& resRoot = "");
  std::function<int64_t(int64_t roleId)> vipOf;
  // Adds experience to the role's pool of today (what the server's own rules
  // store there) and tells the role's client.
  void addToPool(int64_t roleId, int64_t exp);

 private:
  void onTake(FeatureContext& ctx, const core::NetMessage& m);
  void onClaimPool(FeatureContext& ctx, const core::NetMessage& m);
  GameServer& server_;
  Bag& bag_;
  core::Value items_, vip_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
