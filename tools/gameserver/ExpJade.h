// The experience jades on the stand-in game server: take_item_exp cashes in
// one full jade of the role's normal bag (its stored experience reaching its
// type's capacity) for that experience. Uses a day are 10 plus the VIP
// level's jingyanyu_times, counted in key 2 of the jade record (key 0 its
// day, where the client's experience pool reads it; key 1 is the pool's
// experience); the super jade is not held to them and uses none.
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
  static constexpr int64_t kText = 39517, kPerDay = 10, kSuper = 5043005;
  ExpJade(GameServer& server, Bag& bag, const std::string& resRoot = "");
  std::function<int64_t(int64_t roleId)> vipOf;

 private:
  void onTake(FeatureContext& ctx, const core::NetMessage& m);
  Bag& bag_;
  core::Value items_, vip_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
