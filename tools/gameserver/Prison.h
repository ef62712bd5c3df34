// The red-name prison of the stand-in game server. A role's PK value lives
// here; a role of PK 1000 or more is taken to the prison (map 471), whose
// keeper (NPC 44505) lets it out below 1000 and refuses it before. Each
// PK-lowering potion used takes 100 off, never below 0; at 0 the use is
// refused and the potion kept. leave_map is no way out of the prison.
#pragma once

#include <cstdint>
#include <map>

#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Prison {
 public:
  static constexpr int64_t kKeeper = 44505;
  static constexpr int64_t kLeaveEvent = 1;
  static constexpr int kMap = 471;
  static constexpr World::Cell kEntry{14, 20};
  static constexpr int64_t kPotion = 5023017;
  static constexpr int64_t kFreeBelow = 1000, kPotionLowers = 100;

  Prison(GameServer& server, Bag& bag);
  Prison(const Prison&) = delete;
  Prison& operator=(const Prison&) = delete;

  // A role's PK value, 0 before one was set.
  int64_t pk(int64_t roleId) const;
  // Sets a role's PK value and tells its client.
  void setPk(int64_t roleId, int64_t pk);
  // The sentence of a red-name role: one of PK 1000 or more in the world is
  // taken into the prison; any other is left where it is (false).
  bool imprison(int64_t roleId);

 private:
  struct Stay {
    int returnMap = 0;
    World::Cell returnCell;
  };
  void tell(World& w, int64_t roleId) const;
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  std::optional<int64_t> onPotion(FeatureContext& ctx);

  GameServer& server_;
  std::map<int64_t, int64_t> pk_;
  std::map<int64_t, Stay> stays_;
  std::map<int64_t, bool> talking_;
  GameServer::FeatureHandler nextTalk_, nextEvent_, nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
