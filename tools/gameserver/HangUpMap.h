// The hang-up map of the stand-in game server. Its guide in the town (NPC
// 44503) takes a role onto the map (44500), where the monsters of the map's
// generators stand; each kill there gives, beside the monster's own
// experience, the bonus of the killer's VIP level (5, 10, 15, 20 and 30 per
// cent for VIP 1 to 5). leave_map takes the role back where it came from.
#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class HangUpMap {
 public:
  static constexpr int64_t kNpc = 44503;
  static constexpr int64_t kEnterEvent = 1;
  static constexpr int kMap = 44500;
  static constexpr World::Cell kEntry{3, 5};
  // The bonus in per cent of a VIP level.
  static int64_t bonusPercent(int64_t vip);

  explicit HangUpMap(GameServer& server);
  HangUpMap(const HangUpMap&) = delete;
  HangUpMap& operator=(const HangUpMap&) = delete;

  // The role's VIP level (the privileges keep it); 0 when not given.
  std::function<int64_t(int64_t roleId)> vipOf;
  // --- for tests (they take the server's lock) ---
  int64_t bonusGiven(int64_t roleId) const;

 private:
  struct Stay {
    int returnMap = 0;
    World::Cell returnCell;
  };
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  void onKill(World& w, World::Player& p, const World::Monster& m);

  GameServer& server_;
  std::map<int64_t, Stay> stays_;
  std::map<int64_t, int64_t> bonus_;
  std::map<int64_t, bool> talking_;
  GameServer::FeatureHandler nextTalk_, nextEvent_, nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
