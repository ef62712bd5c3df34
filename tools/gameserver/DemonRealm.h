// The divine-might demon realm on the stand-in game server: a timed activity
// of the activity table (its row's hours, or at once for tests and the
// operator) held on the floors of the floor table's group of the day (the
// first group whose merge count and day window hold for the server). Each
// floor's bosses stand for the run; a boss's death is sent to the players on
// its floor as its monster id's value 1 (0 once it stands again). The
// floor's guide (the character its row names) takes a player on up for the
// fireworks the row asks, taken from his bag; too few are refused with
// their text. The top floor has no guide. The entry teleport (231) and the
// envoy in the town (10320) take a player of the row's level to the first
// floor and are refused while the realm is closed; leave_map or the end (a few seconds later) takes him back.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;

class DemonRealm {
 public:
  static constexpr int64_t kRow = 41, kEntryTeleport = 231;
  // The envoy in the town, whose talk offers the same way in as the entry teleport.
  static constexpr int64_t kEnvoy = 10320;
  static constexpr int64_t kFirework = 5022005;
  static constexpr int64_t kMoveBackMs = 5000;
  static constexpr World::Cell kBossCell{25, 25};

  DemonRealm(GameServer& server, Bag& bag);
  DemonRealm(const DemonRealm&) = delete;
  DemonRealm& operator=(const DemonRealm&) = delete;

  // --- the operator's side and tests; they take the server's lock ---
  bool openNow(int64_t seconds);
  void lockedOpen(World& w, int64_t nowMs, int64_t endMs) { open(w, nowMs, endMs); }
  bool isOpen() const;
  // Today's floors, bottom first.
  std::vector<int64_t> floors() const;
  // The actor id of a floor's first boss (0 without one).
  int64_t bossActor(int64_t mapId) const;

 private:
  struct Floor {
    int64_t mapId = 0, need = 0, guide = 0;
    std::vector<int64_t> bossTypes;
  };
  struct Boss {
    int64_t actorId = 0, monsterType = 0, mapId = 0;
    bool dead = false;
  };
  struct Player {
    int returnMap = 0;
    World::Cell returnCell;
    bool inside = false;
  };
  const Floor* floorOf(int64_t mapId) const;
  void chooseFloors(int64_t nowMs);
  void open(World& w, int64_t nowMs, int64_t endMs);
  void close(World& w, int64_t nowMs);
  void moveBack(World& w);
  Refusal enter(FeatureContext& ctx);
  void sendFloor(World& w, int64_t mapId) const;
  void sendTo(const World::Player& p) const;
  void onTick(World& w, int64_t nowMs);
  std::optional<bool> talk(FeatureContext& ctx, int64_t npcId);
  Refusal goUp(FeatureContext& ctx, int64_t npcId);

  GameServer& server_;
  Bag& bag_;
  core::Value groups_;
  std::vector<Floor> floors_;
  std::vector<Boss> bosses_;
  std::map<int64_t, Player> players_;
  std::map<int64_t, std::string> npcNames_;
  int64_t startSecs_ = 0, endSecs_ = 0, level_ = 0;
  bool open_ = false;
  int64_t endMs_ = 0, moveBackAtMs_ = 0, openedDay_ = 0;
  GameServer::FeatureHandler nextTeleport_, nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
