/*
 * Puts itself in front of the handlers for trigger_npc, task_event and leave_map and passes on
 * what does not concern its guide or its map. Talking to the guide opens a dialogue, the following
 * event moves the role onto the map and remembers where it stood, and leaving uses that place up.
 * Kills on the map add a bonus by VIP level through a kill watcher.
 */
#include "tools/gameserver/HangUpMap.h"

#include "platform/base/Log.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// A missing or non-numeric argument becomes -1, which equals neither the guide's id nor the enter
// event.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kLeaveMap = 17000;
constexpr int64_t kTownMap = 101;
constexpr World::Cell kTownCell{20, 12};
}  // namespace

int64_t HangUpMap::bonusPercent(int64_t vip) {
  static constexpr int64_t kPercent[] = {0, 5, 10, 15, 20, 30};
  return vip <= 0 ? 0 : kPercent[vip >= 5 ? 5 : vip];
}

HangUpMap::HangUpMap(GameServer& server) : server_(server) {
  // The earlier handlers must be fetched before the registrations below; fetched afterwards, they
  // could be this object's own and call themselves without end.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    if (!p || p->mapId != kMap) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    // Back where the role came from, or to the town when it came another way.
    Stay back{kTownMap, kTownCell};
    if (auto it = stays_.find(ctx.roleId); it != stays_.end()) back = it->second;
    stays_.erase(ctx.roleId);
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, back.returnMap, back.returnCell); why != Refusal::None)
      ctx.refused(kLeaveMap, why);
  });
  server.withWorld([this](World& w) {
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t) { onKill(w, p, m); }));
  });
}

void HangUpMap::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  // Any new talk ends the guide's open dialogue, so an event meant for another NPC is not taken
  // for an answer to the guide.
  if (ctx.roleId) talking_[ctx.roleId] = false;
  if (arg(m, 0) != kNpc || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, kNpc)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  NpcMenu::show(ctx, kNpc, "挂机向导", "挂机秘境妖物不绝，VIP越高，所得经验越多。", {{kEnterEvent, std::to_string(kMap)}});
  talking_[ctx.roleId] = true;
}

void HangUpMap::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0 || !talking_[ctx.roleId]) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  talking_[ctx.roleId] = false;
  if (arg(m, 0) != kEnterEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return ctx.refused(NpcMenu::kTaskEvent, Refusal::Dead);
  // Taken before the teleport, which changes the player's map and cell, but stored only once the
  // teleport succeeds, so a refused entry leaves no return place behind.
  const Stay stay{p->mapId, p->cell};
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kMap, kEntry); why != Refusal::None)
    return ctx.refused(NpcMenu::kTaskEvent, why);
  stays_[ctx.roleId] = stay;
  log("role " + std::to_string(ctx.roleId) + " goes to hang up");
}

void HangUpMap::onKill(World& w, World::Player& p, const World::Monster& m) {
  if (p.mapId != kMap) return;
  const World::MonsterType* t = w.monsterType(m.monsterType);
  // Integer division drops fractions: 150 experience at VIP 1 gives 150 * 5 / 100 = 7, and 19
  // gives 0, which adds nothing. Without vipOf the level counts as 0.
  const int64_t bonus = t ? t->exp * bonusPercent(vipOf ? vipOf(p.roleId) : 0) / 100 : 0;
  if (bonus <= 0) return;
  bonus_[p.roleId] += bonus;
  Combat::addExperience(w, p, bonus);
}

int64_t HangUpMap::bonusGiven(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = bonus_.find(roleId);
    n = it == bonus_.end() ? 0 : it->second;
  });
  return n;
}

}  // namespace gameserver
