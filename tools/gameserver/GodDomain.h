// The god domain on the stand-in cross server: its usher in the cross
// server's main city (NPC 90012) takes a role of enough reincarnations
// (the domain's BossData row) onto the domain's map (1131), where the boss
// of the domain's first page stands at its marker. The boss's state goes to
// a role as it arrives and to everyone on the cross server when the boss
// falls or stands again (battle_boss_flush: 0 standing, else the stamp it
// comes back at). leave_map takes a role back to the main city.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class GodDomain {
 public:
  static constexpr int64_t kUsher = 90012, kEnterEvent = 1;
  static constexpr int kMap = 1131, kCityMap = 36002;
  static constexpr int64_t kBoss = 9191102;
  static constexpr World::Cell kEntry{30, 30}, kBossCell{40, 20}, kCityCell{37, 24};

  explicit GodDomain(GameServer& cross);
  GodDomain(const GodDomain&) = delete;
  GodDomain& operator=(const GodDomain&) = delete;
  // The reincarnations of a role (the home server's record); none set: 0.
  std::function<int64_t(int64_t roleId)> rebirthsOf;

  // --- for tests (they take the server's lock) ---
  bool bossStands() const;

 private:
  std::optional<bool> onTalk(FeatureContext& ctx, int64_t npcId);
  void onChoose(FeatureContext& ctx, int64_t npcId, int64_t event);
  void tell(World& w, const World::Player* only) const;
  void onTick(World& w);

  GameServer& cross_;
  int64_t rebirthsNeeded_ = 0;
  int64_t boss_ = 0;
  bool bossAlive_ = true;
  GameServer::FeatureHandler nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
