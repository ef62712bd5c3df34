// The training ground's ranking arena on the stand-in game server (map 505,
// reached through the teleports 2005 and 2016). The ladder holds the
// robot opponents of the arena's robot table at their places, stand-in
// opponents after them and the players after those, each entering at the
// bottom the first time it asks. query_arena_ladder answers with the
// player's place and its challenge list: the kRange places just above it
// (the top places: the first kRange + 1 but its own). arena_challenge (a
// place) is judged by the ladder: the place must hold an opponent, be in the
// list, not be the player's own, and the day's challenges must not be used
// up; the player must stand on the arena's map. leave_map on the arena's map
// leads back to the town. The stronger fighter wins
// (a tie goes to the challenger); a win swaps the two places. The challenge
// pays the band's coins of a win or a loss. Three rewards are claimed with
// take_arena_award: 1 the first win of the day (once a day, after a win),
// 2 the daily prize of the place's band (once a day, while on the ladder),
// 3 the career prize of the best band reached (once per better band).
// The role's arena record (module 101) keeps under keys 1 to 5 what the day
// clears (challenges used, won today, first win taken, daily prize taken),
// under 6 the place, 7 the best place, 8 the best band whose career prize
// was taken, 0 the day (yyyymmdd) the first keys belong to, as the client
// reads the day of a record it clears daily.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "tools/gameserver/FeatureRegistrations.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;

class ArenaLadder {
 public:
  static constexpr int kMap = 505, kTown = 101;
  static constexpr World::Cell kTownCell{20, 12};
  static constexpr int64_t kRecord = 101;
  static constexpr int64_t kUsedKey = 1, kWonKey = 2, kFirstWinTakenKey = 3, kDailyTakenKey = 4;
  static constexpr int64_t kRankKey = 6, kBestKey = 7, kCareerTakenKey = 8, kDayKey = 0;
  static constexpr int64_t kChallengesADay = 5, kRange = 5;
  // Stand-in opponents fill the ladder up to this place, after the robots.
  static constexpr int64_t kStandIns = 20;
  // The ladder's last place (the career table's end): no one enters below it.
  static constexpr int64_t kMaxRanks = 1000;
  static constexpr int64_t kFirstWin = 1, kDaily = 2, kCareer = 3;
  // The arena's refusals: their numbers are their texts' (system messages).
  static constexpr int64_t kNotThere = 44510, kNoOpponent = 44511, kSelf = 44512, kOutOfRange = 44513,
                           kNoChallenges = 44514, kAwardUnmet = 44515, kLadderFull = 44516;

  ArenaLadder(GameServer& server, Bag& bag);
  ArenaLadder(const ArenaLadder&) = delete;
  ArenaLadder& operator=(const ArenaLadder&) = delete;

  // A player's strength (called under the server's lock); unset, a thousand a level.
  std::function<int64_t(int64_t roleId)> combatOf;

  // --- for tests and the operator (they take the server's lock) ---
  // The place of a role, 0 when it is not on the ladder.
  int64_t rankOf(int64_t roleId) const;
  // The same for a feature that already holds the lock (a handler's).
  int64_t placeOf(int64_t roleId) const { return rankLocked(roleId); }
  // The name on a place, empty when none.
  std::string nameAt(int64_t rank) const;
  int64_t size() const;

 private:
  struct Entry {
    int64_t roleId = 0;  // 0: a robot or stand-in opponent
    std::string name;
    int64_t combat = 0, look = 11;
  };
  struct Band {
    int64_t id = 0, begin = 0, end = 0, coins = 0, item = 0, count = 0;
  };

  ModuleRecord& fresh(FeatureContext& ctx);
  int64_t enter(FeatureContext& ctx);
  std::vector<int64_t> targetsOf(int64_t rank) const;
  void sendLadder(FeatureContext& ctx, int64_t rank);
  // A refusal: a common one, or one of the arena's own numbers above (0: none).
  struct Why {
    Refusal common = Refusal::None;
    int64_t own = 0;
    Why() = default;
    Why(Refusal r) : common(r) {}
    explicit Why(int64_t o) : own(o) {}
    bool refused() const { return common != Refusal::None || own != 0; }
  };
  static void refuse(FeatureContext& ctx, int64_t msgId, const Why& why);
  Why challenge(FeatureContext& ctx, int64_t target);
  Why takeAward(FeatureContext& ctx, int64_t index);
  int64_t strength(const World& w, const Entry& e) const;
  static const Band* bandOf(const std::vector<Band>& bands, int64_t rank);
  int64_t rankLocked(int64_t roleId) const;

  GameServer& server_;
  Bag& bag_;
  GameServer::FeatureHandler nextLeave_;
  std::vector<Entry> ladder_;  // place i + 1
  std::vector<Band> daily_, career_;
  struct Prize {
    int64_t type = 0, id = 0, amount = 0;
  };
  std::vector<Prize> firstWin_;
  struct ChallengePrize {
    int64_t begin = 0, end = 0, win = 0, loss = 0;
  };
  std::vector<ChallengePrize> challengePrizes_;
  // Last, so that it goes first: no message reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
