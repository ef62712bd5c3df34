// The treasure-hunt storage on the stand-in game server: a package of the
// role's inventory the treasure hunt fills; a take-out moves one item into
// the bag, refused while the bag has no free grid.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class TreasureStorage {
 public:
  static constexpr int64_t kMsgBagFull = 47005, kMsgNotStored = 47006;

  TreasureStorage(GameServer& server, Bag& bag);
  // Puts an item into the role's storage and tells the client; the new item id.
  std::optional<int64_t> store(FeatureContext& ctx, int64_t itemType);
  // GM "@treasurestore <item type> [count]": items into the GM's own storage.
  void installGmCommand(const std::shared_ptr<Gm>& gm);

 private:
  void onTakeOut(FeatureContext& ctx, int64_t itemId);
  Bag& bag_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
