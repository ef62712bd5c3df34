// Weapon luck on the stand-in game server: weapon_lucky blesses the role's
// worn weapon once. It takes the named blessing oil from the normal bag, or,
// without oil and only with the automatic-buying flag, charges the oil's
// diamond price; the roll is the server's (sure below luck 3, then rarer),
// and the weapon's luck (0 to 9) is written into its extra data, which the
// bag update tells the client.
#pragma once

#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>

#include "core/base/Value.h"
#include "core/net/NetMessage.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;
class ItemShop;
struct FeatureContext;

class WeaponLuck {
 public:
  static constexpr int64_t kText = 39519, kOil = 5022001, kMaxLuck = 9, kLuckKey = 12;
  WeaponLuck(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");
  // Whether a blessing at a luck succeeds (the server's own chance unless a test sets it).
  std::function<bool(int64_t luck)> roll;
  int64_t blessings() const {
    std::lock_guard<std::mutex> lock(mu_);
    return blessings_;
  }

 private:
  void onBless(FeatureContext& ctx, const core::NetMessage& m);
  Bag& bag_;
  ItemShop& shop_;
  core::Value items_;
  std::mt19937 rng_{912};
  int64_t blessings_ = 0;
  mutable std::mutex mu_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
