// The ancient battlefield on the stand-in game server: a timed activity of
// the activity table (its row's hours, or at once for tests and the
// operator) held on fifteen maps. Floors 1 to 10 (maps 273 to 282) are
// climbed with points: each kill on a floor scores 100 there, and the
// floor's guide (27301 ... 28201) takes a player of 500 points or more on up
// (floor 10's guide to the hub, map 985); others are refused. The hub's
// portal characters (28301 to 28304) take the player to the four beast
// maps 986 to 989. Every map has its boss (its row of the boss positions):
// its death is sent as value 4 = 1 with value 3 the stamp of its return,
// its return as value 4 = 0. A player's values on his map are 1 the end, 2
// his points there, 3 and 4 the boss; on the hub he also gets the beast
// maps' values. The entry teleport (273) is refused while it is closed;
// leave_map or the end (a few seconds later) takes the player back.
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

class Battlefield {
 public:
  static constexpr int64_t kRow = 1250, kEntryTeleport = 273;
  static constexpr int64_t kFirstFloor = 273, kLastFloor = 282, kHub = 985, kFirstBeast = 986, kLastBeast = 989;
  static constexpr int64_t kPointsPerKill = 100, kPointsUp = 500;
  static constexpr int kMonstersPerFloor = 4;
  static constexpr int64_t kMonsterType = 1020101;
  static constexpr int64_t kMoveBackMs = 5000;
  // The guide of floor map m is m * 100 + 1; the hub's portals by beast map.
  static constexpr int64_t kFirstPortal = 28301;

  explicit Battlefield(GameServer& server);
  Battlefield(const Battlefield&) = delete;
  Battlefield& operator=(const Battlefield&) = delete;

  // --- the operator's side and tests; they take the server's lock ---
  bool openNow(int64_t seconds);
  // The same under the server's lock (the operator's GM command).
  void lockedOpen(World& w, int64_t nowMs, int64_t endMs) { open(w, nowMs, endMs); }
  void endNow();
  bool isOpen() const;
  // A role's points on a floor map.
  int64_t points(int64_t roleId, int64_t mapId) const;
  // The operator's teleport of a role inside onto a battlefield map, as if he had climbed there.
  bool moveTo(int64_t roleId, int64_t mapId);
  // The actor id of a map's boss (0 without one).
  int64_t bossActor(int64_t mapId) const;

 private:
  struct Boss {
    int64_t actorId = 0, monsterType = 0;
    World::Cell cell;
    bool dead = false;
    int64_t backAtMs = 0;
  };
  struct Player {
    int returnMap = 0;
    World::Cell returnCell;
    bool inside = false;
    std::map<int64_t, int64_t> points;  // floor map -> points
  };
  static bool ours(int64_t mapId) {
    return (mapId >= kFirstFloor && mapId <= kLastFloor) || (mapId >= kHub && mapId <= kLastBeast);
  }
  void open(World& w, int64_t nowMs, int64_t endMs);
  void close(World& w, int64_t nowMs);
  void moveBack(World& w);
  Refusal enter(FeatureContext& ctx);
  void onKill(World& w, World::Player& p, const World::Monster& m, int64_t nowMs);
  void onTick(World& w, int64_t nowMs);
  // The values of one map for one player.
  std::vector<core::Value> values(int64_t mapId, int64_t roleId) const;
  // The values of a map's boss to everyone who sees it: on the map, and on the hub for a beast map.
  void sendBoss(World& w, int64_t mapId) const;
  void sendOnEntry(World& w, const World::Player& p) const;
  // The talk of one of these characters (nothing for another's).
  std::optional<bool> talk(FeatureContext& ctx, int64_t npcId);
  Refusal take(FeatureContext& ctx, int64_t npcId);

  GameServer& server_;
  std::map<int64_t, Boss> bosses_;  // map -> its boss
  std::map<int64_t, Player> players_;
  std::map<int64_t, std::string> npcNames_;
  std::vector<int64_t> floorMonsters_;
  int64_t startSecs_ = 0, endSecs_ = 0;
  bool open_ = false;
  int64_t endMs_ = 0, moveBackAtMs_ = 0, openedDay_ = 0;
  GameServer::FeatureHandler nextTeleport_, nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
