// The boss NPCs of the stand-in game server. Each NPC of the NPC boss table
// leads into one boss map: talking to it (trigger_npc, within reach) opens
// a dialogue of one event, whose link is the map; the event, sent while that
// dialogue is open, is the entry, judged as the boss maps judge a request
// (level, VIP, tokens, the entry item, coins). A refused entry answers on
// task_event's id and leaves the dialogue open for another try.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "tools/gameserver/GameServer.h"

namespace gameserver {

class BossMaps;

class BossNpcs {
 public:
  static constexpr int64_t kEvent = 1;  // the event index of the entry

  BossNpcs(GameServer& server, BossMaps& bossMaps);
  BossNpcs(const BossNpcs&) = delete;
  BossNpcs& operator=(const BossNpcs&) = delete;

  // The boss map an NPC leads into (0: not a boss NPC).
  int64_t mapOf(int64_t npcId) const;
  // Entry events the server carried out (for tests; takes the server's lock).
  int64_t entries() const;

 private:
  struct Npc {
    std::string name, dest;
    int64_t mapId = 0;
  };
  void onTalk(FeatureContext& ctx, const core::NetMessage& m);
  void onEvent(FeatureContext& ctx, const core::NetMessage& m);

  GameServer& server_;
  BossMaps& bossMaps_;
  std::map<int64_t, Npc> npcs_;
  std::map<int64_t, int64_t> talking_;  // role -> the boss NPC whose dialogue is open
  int64_t entries_ = 0;
  GameServer::FeatureHandler nextTalk_, nextEvent_;
  // Last, so that it goes first: no message or tick reaches the members above once they go.
  FeatureRegistrations registrations_;
};

}  // namespace gameserver
