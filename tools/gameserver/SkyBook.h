// The sky book on the stand-in game server: a role claims a run's awards at
// one, two or four times (commit_sky_book) for four, eight or twelve
// sky-book fragments, a fixed number of runs a day. The server counts the
// fragments in the bag, takes them and gives the awards in one exchange,
// and keeps the runs done today under key 1 of the sky-book module record.
#pragma once

#include <cstdint>
#include "tools/gameserver/FeatureRegistrations.h"

namespace gameserver {

class Bag;
class GameServer;

class SkyBook {
 public:
  static constexpr int64_t kRecord = 242;        // the sky-book module record
  static constexpr int64_t kFragment = 5023025;  // the sky-book fragment
  static constexpr int64_t kAward = 4190002;     // one per multiple
  static constexpr int64_t kRunsPerDay = 10;

  SkyBook(GameServer& server, Bag& bag);
  // The fragments a multiple costs, 0 for a multiple that is not offered.
  static int64_t fragmentsFor(int64_t multiple);
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
