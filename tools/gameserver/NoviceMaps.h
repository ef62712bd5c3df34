// The novice maps of the stand-in game server. The trial's guide in the town
// (NPC 47600) takes a role onto the novice trial (map 47600), where one boss
// stands between the way in and the portal out; the siege's captain (NPC
// 47601) takes it onto the novice siege (map 423), where four defenders hold
// the walls. Each defender killed is told to everyone on the siege as the
// map's value 1 (its monster type). Killed, the boss and the defenders stay
// down until a role comes onto an empty map. Both maps are left through
// their portal (back to the town: whoever stands within a cell of it, since
// the portal's own cell is taken by its object) or by leave_map.
#pragma once

#include <array>
#include <cstdint>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class NoviceMaps {
 public:
  static constexpr int64_t kTrialNpc = 47600, kSiegeNpc = 47601;
  static constexpr int64_t kEnterEvent = 1;
  static constexpr int kTrialMap = 47600, kSiegeMap = 423;
  static constexpr int64_t kTrialBoss = 47610;
  static constexpr std::array<int64_t, 4> kDefenders = {4230051, 4230052, 4230053, 4230054};
  static constexpr std::array<World::Cell, 4> kDefenderCells = {{{22, 29}, {27, 27}, {27, 31}, {31, 29}}};
  static constexpr World::Cell kEntry{4, 30}, kBossCell{24, 29};
  // The portal out of both maps; it takes whoever stands within its reach.
  static constexpr World::Cell kPortal{36, 33};
  static constexpr int kPortalReach = 1;

  explicit NoviceMaps(GameServer& server);
  NoviceMaps(const NoviceMaps&) = delete;
  NoviceMaps& operator=(const NoviceMaps&) = delete;

  // --- for tests (they take the server's lock) ---
  int defendersStanding() const;
  bool bossStands() const;

 private:
  std::optional<bool> onTalk(FeatureContext& ctx, int64_t npcId);
  void onChoose(FeatureContext& ctx, int64_t npcId, int64_t event);
  void onKill(World& w, const World::Monster& m);
  void onTick(World& w);
  // A map nobody is on gets its monsters back before a role comes onto it.
  void restore(World& w, int mapId);
  static bool ours(int mapId) { return mapId == kTrialMap || mapId == kSiegeMap; }

  GameServer& server_;
  GameServer::FeatureHandler nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
