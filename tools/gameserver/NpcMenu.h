// A function NPC's dialogue on the stand-in game server: the talk opens with
// the NPC's name and words and offers one event row per choice; a choice is
// taken with task_event of the row's index while that talk is the role's
// last. Features that own an NPC chain to the handlers registered before
// them for every other NPC.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class NpcMenu {
 public:
  struct Row {
    int64_t event = 0;
    std::string link;  // what the client's row carries (a map id, a grade)
  };
  static constexpr int kTalkReach = 3;
  static constexpr int64_t kTriggerNpc = 153, kTaskEvent = 151;

  // The NPC of that type on the player's map, or nullptr.
  static const World::Npc* npcNear(const World& w, const World::Player& p, int64_t npcType) {
    const World::Map* map = w.map(p.mapId);
    if (!map) return nullptr;
    for (const World::Npc& n : map->npcs)
      if (n.npcType == npcType) return &n;
    return nullptr;
  }
  // Whether the role stands within talking reach of the NPC.
  static bool inReach(const World& w, const World::Player& p, int64_t npcType) {
    const World::Npc* n = npcNear(w, p, npcType);
    return n && World::distance(n->cell, p.cell) <= kTalkReach;
  }
  static void show(FeatureContext& ctx, int64_t npcId, const std::string& name, const std::string& words,
                   const std::vector<Row>& rows) {
    auto L = [](int64_t n) { return core::Value(static_cast<long long>(n)); };
    ctx.send("task_talk", {L(npcId), L(0), core::Value(name)});
    ctx.send("task_talk_txt", {L(npcId), L(0), core::Value(words)});
    for (const Row& r : rows) ctx.send("task_event", {L(npcId), L(0), L(r.event), L(1), core::Value(r.link)});
    ctx.send("task_talk_end", {L(npcId), L(0), core::Value(name)});
  }
  // A feature's own characters, chained in front of the handlers registered
  // before: `talk` answers a trigger_npc of the feature's characters (true:
  // the talk is open and is the role's last; false: refused) and gives
  // nothing for other characters; `choose` answers the
  // task_event of that talk with the character and the event chosen. Every
  // other talk and choice goes on to the earlier handlers.
  using Talk = std::function<std::optional<bool>(FeatureContext& ctx, int64_t npcId)>;
  using Choose = std::function<void(FeatureContext& ctx, int64_t npcId, int64_t event)>;
  static void own(GameServer& server, Talk talk, Choose choose) {
    struct State {
      std::map<int64_t, int64_t> talking;  // role -> character
      GameServer::FeatureHandler nextTalk, nextEvent;
    };
    auto st = std::make_shared<State>();
    st->nextTalk = server.handler("trigger_npc");
    st->nextEvent = server.handler("task_event");
    auto first = [](const core::NetMessage& m) {
      const core::Value& v = m.at(0);
      return v.isNumber() ? v.asInt() : -1;
    };
    server.addHandler("trigger_npc", [st, talk, first](FeatureContext& ctx, const core::NetMessage& m) {
      st->talking.erase(ctx.roleId);
      const int64_t npcId = first(m);
      const std::optional<bool> open = ctx.roleId != 0 ? talk(ctx, npcId) : std::nullopt;
      if (!open) {
        if (st->nextTalk) st->nextTalk(ctx, m);
        return;
      }
      if (*open) st->talking[ctx.roleId] = npcId;
    });
    server.addHandler("task_event", [st, choose, first](FeatureContext& ctx, const core::NetMessage& m) {
      auto it = st->talking.find(ctx.roleId);
      if (ctx.roleId == 0 || it == st->talking.end()) {
        if (st->nextEvent) st->nextEvent(ctx, m);
        return;
      }
      const int64_t npcId = it->second;
      st->talking.erase(it);
      choose(ctx, npcId, first(m));
    });
  }
};

}  // namespace gameserver
