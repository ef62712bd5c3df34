// The tower of the stand-in game server: a personal climb of one boss per
// floor. The tower NPC's talk opens the tower window; userEnterTTT takes the
// role into the tower map at the floor above its highest cleared one, which
// sends the floor and the fight's end (map values 10 and 2). The boss's death
// clears the floor (value 4, value 6 as well at the top) and raises the
// tower record (module 215: key 1 the highest floor cleared, key 2 the day's
// reward claimed); running out of time loses it (value 3). ttt_startNext
// starts the next floor after a cleared one; leave_map takes the role back.
// One lottery draw is earned per ten floors cleared: monster_tower_gambing
// draws a slot of the cycle's wheel not drawn yet in this cycle and records
// it (module 173: key 0 the draws used, keys 1 to 10 the cycle's slots, the
// record emptied when a new cycle begins).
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

class Tower {
 public:
  static constexpr int64_t kNpc = 10260;
  static constexpr int kMap = 420;
  static constexpr int64_t kTowerRecord = 215, kLotteryRecord = 173;
  static constexpr int64_t kRankType = 8;  // the tower ranking
  static constexpr int64_t kValuePrepEnd = 1, kValueFightEnd = 2, kValueLost = 3, kValueCleared = 4, kValueAll = 6,
                           kValueFloor = 10;
  static constexpr int64_t kFightSecs = 180;
  static constexpr World::Cell kEntry{20, 29}, kBossCell{20, 24};

  struct Floor {
    int64_t monster = 0;
    std::map<int64_t, int64_t> dayAward;
  };
  struct Prize {
    int64_t item = 0, count = 0;
  };

  Tower(GameServer& server, Bag& bag);
  Tower(const Tower&) = delete;
  Tower& operator=(const Tower&) = delete;

  int64_t floors() const { return static_cast<int64_t>(floors_.size()); }
  // The lottery's rules: the cycle of the next draw, and the draws left.
  static int64_t cycleOf(int64_t used) { return std::min<int64_t>(10, used / 10 + 1); }
  static int64_t drawsLeft(int64_t highest, int64_t used) { return highest / 10 - used; }

  // The highest floor a role cleared, read under the server's lock (the tower ranking's value).
  int64_t lockedHighest(int64_t roleId) const;

  // --- for tests (they take the server's lock) ---
  int64_t highest(int64_t roleId) const;
  void setHighest(int64_t roleId, int64_t floor);

 private:
  struct Run {
    int64_t floor = 0, boss = 0;
    bool cleared = false, lost = false;
    int64_t fightEndMs = 0;
    int returnMap = 0;
    World::Cell returnCell;
  };

  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  Refusal enter(FeatureContext& ctx);
  Refusal next(FeatureContext& ctx);
  Refusal leave(FeatureContext& ctx);
  Refusal dayAward(FeatureContext& ctx);
  Refusal draw(FeatureContext& ctx);
  void startFloor(World& w, World::Player& p, Run& run, int64_t floor, int64_t nowMs);
  void removeBoss(World& w, Run& run);
  void onKill(World& w, World::Player& p, const World::Monster& m);
  void onTick(World& w, int64_t nowMs);

  GameServer& server_;
  Bag& bag_;
  std::vector<Floor> floors_;                     // floor n at n - 1
  std::map<int64_t, std::map<int64_t, Prize>> wheel_;  // cycle -> slot -> prize
  std::map<int64_t, Run> runs_;                   // role -> its climb
  GameServer::FeatureHandler nextTalk_, nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
