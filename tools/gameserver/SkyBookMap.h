// The sky-book hall of the stand-in game server. Its guard in the town (NPC
// 44504) takes a role into the hall (map 44501), where the scripture keeper
// stands near the east wall; whoever kills it gets sky-book fragments
// (item 5023025, into the bag the world's inventory keeps), and it comes
// back a minute later. Everyone in the hall
// is told the keeper's next coming as the map's value 1 (server seconds),
// 0 while it stands. leave_map takes a role back where it came from.
#pragma once

#include <cstdint>
#include <map>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class SkyBookMap {
 public:
  static constexpr int64_t kNpc = 44504;
  static constexpr int64_t kEnterEvent = 1;
  static constexpr int kMap = 44501;
  static constexpr int64_t kKeeper = 1020201;
  static constexpr int64_t kFragment = 5023025, kFragmentsPerKill = 2;
  static constexpr int64_t kRespawnMs = 60000;
  static constexpr World::Cell kEntry{8, 20}, kKeeperCell{64, 20};

  explicit SkyBookMap(GameServer& server);
  SkyBookMap(const SkyBookMap&) = delete;
  SkyBookMap& operator=(const SkyBookMap&) = delete;

  // --- for tests (they take the server's lock) ---
  // The keeper's next coming in server seconds, 0 while it stands.
  int64_t nextComing() const;

 private:
  struct Stay {
    int returnMap = 0;
    World::Cell returnCell;
  };
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  void onKill(World& w, World::Player& p, const World::Monster& m);
  void onTick(World& w, int64_t nowMs);
  void tell(World& w, const World::Player* only) const;

  GameServer& server_;
  int64_t keeper_ = 0;     // the keeper's actor while it stands
  int64_t comesAtMs_ = 0;  // when it comes back, 0 while it stands
  std::map<int64_t, Stay> stays_;
  std::map<int64_t, bool> talking_;
  GameServer::FeatureHandler nextTalk_, nextEvent_, nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
