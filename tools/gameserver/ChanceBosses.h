// The chance bosses of the stand-in game server. Each chance boss has its
// maps; it is not there until the world's progress toward it is full. Every
// monster killed anywhere adds one to the progress of each chance boss that
// is not standing; a full progress puts the boss on its maps. Killing it
// sets its progress back to zero. The progress of all of them is one system
// record, sent at entry and whenever it changes. A role is taken onto a
// chance map by the operator (the GM command "jiyu enter <map>"), and
// leave_map on it takes the role back to where it came from.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/MapReturn.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class ChanceBosses {
 public:
  static constexpr int64_t kRecord = 5005;
  explicit ChanceBosses(GameServer& server);
  ChanceBosses(const ChanceBosses&) = delete;
  ChanceBosses& operator=(const ChanceBosses&) = delete;
  void installGmCommand(const std::shared_ptr<Gm>& gm);

  // With the server's lock held:
  // takes a role onto a chance map, remembering where it came from.
  Refusal lockedEnter(World& w, int64_t roleId, int mapId);
  // Sets a boss's progress (kills on other servers); a full one brings it.
  void lockedSetProgress(World& w, int64_t bossType, int64_t progress);
  int64_t lockedProgress(int64_t bossType) const;
  int64_t lockedNeed(int64_t bossType) const;
  bool lockedStanding(int64_t bossType) const;
  // The boss actors of a type standing now.
  std::vector<int64_t> lockedActors(World& w, int64_t bossType) const;

 private:
  struct Boss {
    int64_t need = 0, progress = 0;
    std::vector<std::pair<int, World::Cell>> places;  // its maps and cells
    std::vector<std::pair<int, int64_t>> actors;      // map, actor once placed
    bool standing = false;
  };
  void onKill(World& w, const World::Monster& m);
  void bring(World& w, Boss& b, int64_t nowMs);
  void tellAll(World& w) const;
  std::vector<core::Value> record() const;
  bool isChanceMap(int mapId) const;
  std::map<int64_t, Boss> bosses_;  // by monster type
  MapReturn back_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
