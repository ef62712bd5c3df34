// The wave dungeon of the stand-in game server. Its warden in the town
// (NPC 44501) takes a role, once a day, into the dungeon's hall (map 419) at
// the difficulty above the highest the role cleared in the experience
// dungeon (key 100 of the experience-dungeon record, absent: none). Each
// wave is thirty-two monsters, each standing on its cell; killing the
// last brings the next wave until the difficulty's waves are done. The map
// values tell the run: 1 the current wave, 2 the experience the kills gave,
// 3 the kills of the current wave. leave_map takes the role back where it
// came from; a role gone from the hall by any other way ends its run too.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class WaveDungeon {
 public:
  static constexpr int64_t kNpc = 44501;
  static constexpr int64_t kEnterEvent = 1;
  static constexpr int kMap = 419;
  static constexpr int64_t kWaveSize = 32;
  // The stand-in's fights follow the field's strengths: its waves are of the
  // field's wolves whatever the difficulty's own monster.
  static constexpr int64_t kWaveMonster = 1020101;
  static constexpr int64_t kExpCopyRecord = 134, kClearedKey = 100;
  static constexpr int64_t kValueWave = 1, kValueExp = 2, kValueKills = 3;
  static constexpr World::Cell kEntry{14, 20};

  explicit WaveDungeon(GameServer& server);
  WaveDungeon(const WaveDungeon&) = delete;
  WaveDungeon& operator=(const WaveDungeon&) = delete;

  struct State {
    int64_t difficulty = 0, wave = 0, exp = 0, kills = 0, waves = 0;
  };
  // --- for tests (they take the server's lock) ---
  // The role's run, difficulty 0 when none goes on.
  State stateOf(int64_t roleId) const;

 private:
  struct Run {
    State s;
    std::set<int64_t> alive, all;  // the wave's living, and every monster of the run
    int returnMap = 0;
    World::Cell returnCell;
  };
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);
  Refusal enter(FeatureContext& ctx);
  Refusal leave(FeatureContext& ctx);
  void spawnWave(World& w, Run& run);
  void removeMonsters(World& w, Run& run);
  void onKill(World& w, World::Player& p, const World::Monster& m);
  void onTick(World& w);
  static void sendState(const World::Send& send, const Run& run);

  GameServer& server_;
  std::map<int64_t, int64_t> waves_;  // waves by difficulty
  std::map<int64_t, Run> runs_;
  std::map<int64_t, int64_t> lastDay_;  // role -> the day of its last entry
  std::map<int64_t, bool> talking_;
  GameServer::FeatureHandler nextTalk_, nextEvent_, nextLeave_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
