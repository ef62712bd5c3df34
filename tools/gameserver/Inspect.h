// Inspection on the stand-in game server: query_player_info (player id,
// object type, mode) about a player in the world is answered with the
// player's record (query_user_info, the mode echoed), one query_equip_info
// per package that holds gear (the worn gear first, sent also when empty),
// and query_user_otherinfo. The server's own players answer from what they
// wear (Bots::looksOf), the others from their packages in the bag.
#pragma once

#include <cstdint>
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;

class Inspect {
 public:
  static constexpr int64_t kPlayer = 10;
  Inspect(GameServer& server, Bag& bag);
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
