// The experience dungeon of the stand-in game server. Its NPC in the town
// (10215) offers one event, the challenge: the server takes the difficulty
// above the highest perfectly cleared (at most the last) and judges it (the
// difficulty's combined level, the day's attempts, no run already going),
// then takes the role into the dungeon's map with one wave of monsters.
// Killing them all clears the difficulty perfectly; the dungeon task's claim
// gives its experience and takes the role back where it came from (leave_map
// leaves earlier). A sweep (user_sao_dang_exp_fb, 0: the highest difficulty
// cleared) uses an attempt and gives that difficulty's perfect-clear
// experience at once. Two attempts a day, and what the VIP privileges add.
// A cleared run leaves the difficulty's perfect-clear experience waiting at
// key 1 of the record; the NPC's claim (take_copy_exp, multiplier 1 to 3)
// gives it times the multiplier, at the multiplier's VIP level and diamond
// price from the claim table, and clears the key.
// The role's record (module 134) carries key 100, the highest difficulty cleared (absent before the first), key 4, the
// attempts used today, and key 1, the experience waiting; the server keeps its own copy, never the client's.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class ItemShop;

class ExpDungeon {
 public:
  static constexpr int64_t kNpc = 10215, kMap = 1961, kRecord = 134;
  static constexpr int64_t kDailyMax = 2, kLevels = 10;
  static constexpr int64_t kUsedKey = 4, kClearedKey = 100, kWaitingKey = 1;
  static constexpr int64_t kEvent = 1;
  static constexpr int kWaveSize = 3;

  explicit ExpDungeon(GameServer& server);
  // The role's VIP level (none: 0), whose privileges add attempts.
  std::function<int64_t(int64_t roleId)> vipOf;
  int64_t dailyMax(int64_t roleId) const;
  // Where the claim's diamonds are kept; without it no priced claim is taken.
  void useShop(ItemShop& shop) { shop_ = &shop; }
  ExpDungeon(const ExpDungeon&) = delete;
  ExpDungeon& operator=(const ExpDungeon&) = delete;

  // The combined level a difficulty asks, and its perfect-clear experience.
  int64_t reqLevel(int64_t difficulty) const;
  int64_t clearExp(int64_t difficulty) const;

  // --- for tests (they take the server's lock) ---
  void setCleared(int64_t roleId, int64_t difficulty);
  int64_t cleared(int64_t roleId) const;
  int64_t used(int64_t roleId) const;
  int64_t waiting(int64_t roleId) const;
  void setWaiting(int64_t roleId, int64_t exp);

 private:
  struct Run {
    int64_t difficulty = 0;
    std::set<int64_t> alive;
    bool done = false, claimed = false;
    int returnMap = 0;
    World::Cell returnCell;
  };
  struct RoleState {
    int64_t day = 0, used = 0, cleared = 0, waiting = 0;
    bool talking = false;
    std::optional<Run> run;
  };

  RoleState& state(int64_t roleId, int64_t nowMs);
  void mirror(ModuleRecord& rec, const RoleState& r) const;
  Refusal enter(FeatureContext& ctx);
  Refusal sweep(FeatureContext& ctx, int64_t which);
  Refusal claim(FeatureContext& ctx);
  Refusal leave(FeatureContext& ctx);
  Refusal takeExp(FeatureContext& ctx, int64_t multi);
  void onKill(World& w, World::Player& p, const World::Monster& m);
  void onTick(World& w);
  void sendTask(const World::Send& send, const RoleState& r) const;
  void removeMonsters(World& w, Run& run);

  GameServer& server_;
  std::map<int64_t, int64_t> reqLevel_, clearExp_;  // by difficulty
  core::Value privileges_, claimRows_;
  ItemShop* shop_ = nullptr;
  int64_t taskId_ = 0, taskExp_ = 0;
  World::Cell entry_;
  std::map<int64_t, RoleState> roles_;
  GameServer::FeatureHandler nextTalk_, nextEvent_, nextSubmit_, nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
