// Mystical boxes on the stand-in game server: timed items of four kinds,
// each put into the bag with its expiry and the award type the server drew
// for it. A box is opened by its use: the server checks the box's time and
// its kind's condition by its own records (the deposit record's recharges,
// the diamonds held), pays the award row of the box's award type for the
// server day, and the box is used up.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/Purse.h"

namespace gameserver {

class MysticalBox {
 public:
  static constexpr int64_t kTypes[] = {3030011, 3030012, 3030013, 3030014};
  static constexpr int64_t kLifeSeconds = 3600;

  MysticalBox(GameServer& server, Bag& bag, ItemShop& shop, const std::string& resRoot = "");

  // The award row of a box type for an award type on a server day (nil when none).
  core::Value award(int64_t itemType, int64_t awardType, int64_t serverDay) const;
  // Puts a box of a kind (1 to 4) into the role's bag with the award type the
  // server draws and an expiry `seconds` from now; the item id, or nothing
  // when the bag is full. Tells the client.
  std::optional<int64_t> give(FeatureContext& ctx, int kind, int64_t seconds = kLifeSeconds);
  // GM "@mysticalbox <kind> [seconds]": a box for the GM's own role.
  void installGmCommand(const std::shared_ptr<Gm>& gm);

 private:
  std::optional<int64_t> open(FeatureContext& ctx, int64_t itemType);

  GameServer& server_;
  Bag& bag_;
  Purse purse_;
  core::Value table_;
  uint64_t draws_ = 0;
};

}  // namespace gameserver
