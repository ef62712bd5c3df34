// The dungeon instances of the stand-in game server. The dungeon NPC's
// dialogue offers one event per material dungeon (its link is the map id),
// and so does the daily dungeons' guide; the treasure hall's keeper one per
// treasure hall;
// the event is judged (level, entries left today, the entry item, no run
// already going) and takes the player into the dungeon's map, which sends
// the map values (value 1 is the end time), the dungeon task and the first
// wave. Killing a wave brings the next; the last one completes the task. The
// claim (submit_day_task of the dungeon task) gives the grade's reward once;
// leave_map takes the player back to where he came from. A dungeon cleared
// before can be swept: the sweep uses entries, costs diamonds from the day's
// second use (the server's price, never the client's) and answers with
// sao_dang_result and the items. query_fb_task answers the day's records.
// enter_material_fb names the material grade the player picked: one his
// combined level has not opened is refused.
//
// The personal-boss map takes the role alone to its own bosses (those of its
// level and stage not yet killed today); the boss asked for must be one of
// them. Its record of the day (module 224,
// key i the boss at place i of the personal-boss list, 1 once killed; key 0
// the day's entry) follows every kill.
//
// It also keeps the bosses' kill states: query_battle_boss answers every boss
// of the world, and every death and respawn of a boss is sent to all players.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class Bag;

class Dungeons {
 public:
  static constexpr int64_t kNpc = 10313;
  // Event indices of the NPC's dialogue: kFirstEvent + the dungeon's position.
  static constexpr int64_t kFirstEvent = 100;
  static constexpr int kWaves = 2, kWaveSize = 3;
  static constexpr int64_t kWaveMonster = 1020101;
  // The dungeon kind of the dungeon table that the NPC offers.
  static constexpr int64_t kKindMaterial = 4;
  // The treasure hall: its keeper offers the dungeons of this kind.
  static constexpr int64_t kTreasureNpc = 44001, kKindTreasure = 7;
  // The daily dungeons' guide offers the material dungeons as the dungeon NPC does.
  static constexpr int64_t kGuideNpc = 44002;
  static constexpr int64_t kBossType = 3;  // the monster table's kind of a boss
  static constexpr int64_t kPersonalMap = 410;
  static constexpr int64_t kPersonalRecord = 224;
  // Map value keys.
  static constexpr int64_t kValueEndTime = 1, kValueWave = 2, kValueDone = 3;

  struct Dungeon {
    int64_t mapId = 0, kind = kKindMaterial, taskId = 0, times = 1, reqLevel = 0, reqItem = 0, reqNum = 0, reqGold = 0, secs = 600;
    std::string name;
    World::Cell entry;
  };

  Dungeons(GameServer& server, Bag& bag);
  Dungeons(const Dungeons&) = delete;
  Dungeons& operator=(const Dungeons&) = delete;

  const std::vector<Dungeon>& dungeons() const { return dungeons_; }
  const Dungeon* dungeon(int64_t mapId) const;

  // --- the rules, on a role's day ---
  struct Day {
    std::map<int64_t, int64_t> used;  // map -> entries used today
  };
  // The role's VIP level (none: 0) and the extra daily attempts a VIP level
  // grants under a privilege field (the highest row it reaches; 0 without one
  // or without the field).
  std::function<int64_t(int64_t roleId)> vipOf;
  // Told of every accepted dungeon entry (the achievements count them).
  std::function<void(World& w, int64_t roleId)> entered;
  static int64_t vipExtra(const core::Value& privileges, int64_t vip, const std::string& key);
  // Entries a day of a dungeon for the role.
  int64_t timesOf(const Dungeon& d, int64_t roleId) const;
  // Diamonds a use costs: free for the day's first, the dungeon's price after.
  static int64_t useCost(const Dungeon& d, int64_t usedBefore) { return usedBefore == 0 ? 0 : d.reqGold; }
  // The sweep's senders: a dungeon's entry window (one map, the grade's
  // price), the daily list (every map, the first dungeon's grade price) and
  // the material page (one map, the day's first use free, then `useCost`).
  static constexpr int64_t kSweepEntry = 1, kSweepList = 2, kSweepPage = 3;
  static constexpr int64_t kGradeTask = 204010;
  // The `gold` of a task's grade row for a server day (its last row past
  // them; 0 without rows).
  int64_t gradePrice(int64_t taskId, int64_t openDay) const;
  // Whether a material grade, named by the reincarnations it opens at (0 for
  // the first grade), is open to a combined level.
  bool gradeOpen(int64_t rebirths, int64_t allLevel) const;
  // The reward of a dungeon task for a combined level (item type -> count).
  std::map<int64_t, int64_t> rewardOf(int64_t taskId, int64_t allLevel) const;

  // --- for tests ---
  // Not while a handler runs: they take the server's lock.
  void setDiamonds(int64_t roleId, int64_t n);
  int64_t diamonds(int64_t roleId) const;
  int64_t used(int64_t roleId, int64_t mapId) const;
  bool cleared(int64_t roleId, int64_t mapId) const;
  void markCleared(int64_t roleId, int64_t mapId);

 private:
  struct Run {
    int64_t mapId = 0;
    int wave = 0;
    int64_t kills = 0;
    std::set<int64_t> alive;  // the wave's monsters still standing
    bool done = false, claimed = false;
    int returnMap = 0;
    World::Cell returnCell;
  };
  struct RoleState {
    int64_t day = 0;
    Day today;
    std::set<int64_t> cleared;
    std::optional<Run> run;
    bool talking = false;  // the NPC's dialogue is open
    int64_t talkNpc = 0;   // the NPC of that dialogue
    int64_t diamonds = 0;
  };

  RoleState& state(int64_t roleId, int64_t nowMs);
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  Refusal enter(FeatureContext& ctx, const Dungeon& d);
  Refusal enterPersonal(FeatureContext& ctx, int64_t bossId);
  void spawnWave(World& w, Run& run);
  void onKill(World& w, World::Player& p, const World::Monster& m);
  Refusal claim(FeatureContext& ctx, int64_t taskId);
  Refusal leave(FeatureContext& ctx);
  Refusal sweep(FeatureContext& ctx, int64_t kind, const std::vector<int64_t>& maps, const std::vector<int64_t>& counts);
  bool give(FeatureContext& ctx, RoleState& r, const std::map<int64_t, int64_t>& items);
  void sendRecords(FeatureContext& ctx, RoleState& r);
  void sendTask(const World::Send& send, const Run& run) const;
  void removeMonsters(World& w, Run& run);
  void onTick(World& w, int64_t nowMs);
  std::vector<core::Value> bossFlush(const std::vector<std::pair<int, const World::Monster*>>& bosses) const;

  GameServer& server_;
  Bag& bag_;
  std::vector<Dungeon> dungeons_;
  core::Value steps_;  // the dungeon tasks' reward grades
  core::Value privileges_;  // the VIP privileges' rows
  struct PersonalBoss {
    int64_t monster = 0, reqLevel = 0, reqStage = 0;
  };
  std::vector<PersonalBoss> personal_;  // in the order of the personal-boss list
  int64_t personalLevel_ = 0;           // the map's entry level
  std::map<int64_t, RoleState> roles_;
  std::set<int64_t> bossTypes_;        // monster types that are bosses
  std::map<int64_t, bool> bossAlive_;  // boss actor -> standing at the last tick
  GameServer::FeatureHandler nextTalk_, nextEvent_, nextSubmit_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
