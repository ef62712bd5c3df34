// The resource secret realms of the stand-in game server. Each realm is a
// map of the dungeon table's kind 6 (realm i the i-th in map order) with one
// guardian. enter_resource_secret_area(i) is judged (a realm, the combined
// level, no realm already entered, the day's entries: the first is free, the
// second only after a recharge today, none after two); the role is taken to
// the realm, its entry counted under key i of the realm record (key 0 the
// day), the map's end time sent as map value 1, and the guardian placed for
// it. A fallen guardian does not stand again. leave_map, or the end time,
// takes the role back to where it came from.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class SecretRealms {
 public:
  static constexpr int64_t kKind = 6;  // the dungeon table's kind of a realm
  static constexpr int64_t kEntriesPerDay = 2;
  static constexpr int64_t kValueEndTime = 1;

  struct Realm {
    int64_t mapId = 0, reqLevel = 0, secs = 600, guardian = 0;
    World::Cell entry;
  };

  explicit SecretRealms(GameServer& server);
  SecretRealms(const SecretRealms&) = delete;
  SecretRealms& operator=(const SecretRealms&) = delete;

  // The role's reincarnations (none when unset).
  std::function<int64_t(int64_t roleId)> rebirthsOf;

  // Realm i (from 1), or nullptr.
  const Realm* realm(int64_t index) const;
  const std::vector<Realm>& realms() const { return realms_; }
  // The day's entry rule: entries used today and whether the role recharged today.
  static Refusal entryRule(int64_t usedToday, bool rechargedToday);

  // --- for tests: they take the server's lock ---
  // The guardian actor standing for the role in its realm (0 none).
  int64_t guardianOf(int64_t roleId) const;

 private:
  struct Stay {
    int64_t index = 0, mapId = 0, endSecs = 0, guardian = 0;
    int returnMap = 0;
    World::Cell returnCell;
  };

  Refusal enter(FeatureContext& ctx, int64_t index);
  Refusal leave(World& w, int connection, int64_t roleId);
  void onTick(World& w, int64_t nowMs);
  void removeGuardian(World& w, const Stay& s);

  GameServer& server_;
  std::vector<Realm> realms_;
  std::map<int64_t, Stay> stays_;  // by role
  GameServer::FeatureHandler nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
