// The town's chicken event on the stand-in game server. The town's banquet
// herald (NPC 44500) takes a role to the imperial town (map 103); standing
// there, the role's event state lasts while the day's portions last: a
// portion of experience (every fifth one critical, twice as much) and of
// inner power every ten seconds, the first two seconds after arrival. Each portion goes out as
// the town's map values (1 the experience, or 2 a critical one, 3 the inner
// power, and under the role's own id the state's end stamp in server
// seconds), followed by the end stamp alone, which starts the client's bar
// toward the next portion. Leaving the town breaks the state off; the day's
// portions used stay counted, and the next stay in the town goes on with the
// rest. When the day's portions are spent the end stamp goes out as 0.
#pragma once

#include <cstdint>
#include <map>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class TownEvent {
 public:
  static constexpr int64_t kNpc = 44500;
  static constexpr int64_t kEnterEvent = 1;
  static constexpr int kMap = 103;
  static constexpr World::Cell kEntry{20, 12};
  static constexpr int64_t kPortionMs = 10000;
  static constexpr int64_t kArrivalMs = 2000;  // the first portion after arriving
  static constexpr int64_t kPortionsPerDay = 30;
  static constexpr int64_t kCriticalEvery = 5;
  static constexpr int64_t kInnerPerPortion = 20;
  // The experience of an ordinary portion at a level.
  static int64_t portionExp(int64_t level) { return 50 * (level < 1 ? 1 : level); }

  explicit TownEvent(GameServer& server);
  TownEvent(const TownEvent&) = delete;
  TownEvent& operator=(const TownEvent&) = delete;

  // --- for tests (they take the server's lock) ---
  int64_t portionsToday(int64_t roleId) const;
  int64_t experienceGiven(int64_t roleId) const;

 private:
  struct Day {
    int64_t day = -1, portions = 0, exp = 0;
    bool inTown = false;
    int64_t nextMs = 0;  // when the next portion is due while in town
  };
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  void onTick(World& w, int64_t nowMs);
  void givePortion(World& w, World::Player& p, Day& d, int64_t nowMs);
  int64_t endStamp(const Day& d, int64_t nowMs) const;

  GameServer& server_;
  std::map<int64_t, Day> days_;
  std::map<int64_t, bool> talking_;
  GameServer::FeatureHandler nextTalk_, nextEvent_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
