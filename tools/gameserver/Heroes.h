// The heroes of the stand-in game server, as far as healing needs them: a
// role may have one hero out, with its health; the hero stands beside its
// role on every map the role enters (told to the role as hero_based_info
// with its health). The healer restores a hurt hero's health.
#pragma once

#include <cstdint>
#include <map>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Heroes {
 public:
  static constexpr int64_t kFirstHeroActor = 800000000000;

  explicit Heroes(GameServer& server);
  Heroes(const Heroes&) = delete;
  Heroes& operator=(const Heroes&) = delete;

  // --- for tests and the operator (they take the server's lock) ---
  // Puts a hero of the role out (or changes its health).
  void putOut(int64_t roleId, int64_t level, int64_t hp, int64_t maxHp);
  int64_t hp(int64_t roleId) const;

  // --- under the lock (the features' handlers) ---
  // Heals the role's hero to full: refused without a hero out or at full health.
  Refusal heal(World& w, int64_t roleId);

 private:
  struct Hero {
    int64_t actorId = 0, level = 1, hp = 0, maxHp = 0;
    int mapId = -1;          // where the role was last told of it
    int64_t instanceId = -1;
  };
  void onTick(World& w);
  static void tell(const World::Player& p, const Hero& h);

  GameServer& server_;
  std::map<int64_t, Hero> heroes_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
