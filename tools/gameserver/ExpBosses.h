// The experience bosses of the stand-in game server: a ladder of bosses
// (the experience-boss list, level n its n-th boss, which asks n - 1
// reincarnations) fought alone on the experience-boss map. A challenge
// (enter_personal_exp_boss_map, no level: the server takes the level above
// the highest cleared) is judged: the reincarnations, the day's three
// challenges, the wait after the last one, the map's demon-slaying tokens and
// no fight already going. Killing the boss clears its level. A level cleared
// before is swept (saodang_personalExpBoss with the level) on the same terms
// and gives the boss's sure drops at once. A few seconds after the kill the
// map closes and the role goes back where it came from (or leaves earlier
// by leave_map). The role's day goes in the
// experience-boss record: key 1 the challenges used today, key 2 the highest
// level cleared, key 3 the server second before which no challenge starts,
// key 4 the experience the fight going on has given.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;
class BossMaps;

class ExpBosses {
 public:
  static constexpr int64_t kMap = 411, kRecord = 133, kList = 600;
  static constexpr int64_t kDailyMax = 3, kWaitSecs = 60, kCloseMs = 5000;
  static constexpr int64_t kUsed = 1, kCleared = 2, kWaitUntil = 3, kExpGained = 4;

  ExpBosses(GameServer& server, Bag& bag, BossMaps& bossMaps);
  ExpBosses(const ExpBosses&) = delete;
  ExpBosses& operator=(const ExpBosses&) = delete;

  // The boss of a ladder level (0: none).
  int64_t bossOf(int64_t level) const;
  // The items a sweep of a level gives.
  std::map<int64_t, int64_t> sweepGains(int64_t level) const;

 private:
  struct Run {
    int64_t level = 0, actorId = 0;
    int64_t killedAtMs = 0;  // 0 while the boss stands
    int returnMap = 0;
    World::Cell returnCell;
  };

  // Checks shared by the challenge and the sweep; the record is the day's.
  Refusal judge(FeatureContext& ctx, int64_t level, ModuleRecord& rec);
  Refusal enter(FeatureContext& ctx);
  Refusal sweep(FeatureContext& ctx, int64_t level);
  Refusal leave(FeatureContext& ctx);
  void onKill(World& w, World::Player& p, const World::Monster& m, int64_t nowMs);
  void onTick(World& w, int64_t nowMs);
  void removeBoss(World& w, const Run& run);

  GameServer& server_;
  Bag& bag_;
  BossMaps& bossMaps_;
  std::vector<int64_t> ladder_;                     // boss of level i + 1
  std::map<int64_t, std::map<int64_t, int64_t>> sureDrops_;  // boss -> item -> count
  int64_t tokens_ = 0;                              // demon-slaying tokens a challenge or sweep costs
  std::map<int64_t, Run> runs_;                     // role -> its fight
  GameServer::FeatureHandler nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
