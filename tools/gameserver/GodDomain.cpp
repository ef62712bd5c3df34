/*
 * Guards entry to a boss map on the cross server and reports the boss's state to players. The
 * constructor reads the entry condition, claims the usher's talk and choice callbacks, puts its
 * own handler in front of leave_map and places the boss. Talking only shows the menu; choosing
 * checks everything again before the teleport. A tick watcher compares the boss with the last
 * state told and broadcasts only on a change.
 */
#include "tools/gameserver/GodDomain.h"

#include <string>
#include <vector>

#include "platform/base/Log.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::uints;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// The message number under which a refused way out is reported.
constexpr int64_t kLeaveMap = 17000;
}  // namespace

GodDomain::GodDomain(GameServer& cross) : cross_(cross) {
  std::string root;
  cross.withWorld([&](World& w) { root = w.resRoot(); });
  // The requirement is stored in thousands: a req_level of 3000 means 3 rebirths.
  rebirthsNeeded_ = tables::read(root + "/config/BossData.txt", "BossData").get(kMap).get("req_level").asInt() / 1000;
  NpcMenu::own(
      cross, [this](FeatureContext& ctx, int64_t npcId) { return onTalk(ctx, npcId); },
      [this](FeatureContext& ctx, int64_t npcId, int64_t event) { onChoose(ctx, npcId, event); });
  // Fetched before the new handler is added, since afterwards the lookup could yield that handler
  // itself and the forwarding below would loop.
  nextLeave_ = cross.handler("leave_map");
  registrations_.addHandler(cross, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    // Only players standing on this map are handled here; the rest go on to the earlier handler,
    // if there was one.
    if (!p || p->mapId != kMap) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kCityMap, kCityCell); why != Refusal::None)
      ctx.refused(kLeaveMap, why);
  });
  cross.withWorld([this](World& w) {
    boss_ = w.placeStayingMonster(kMap, kBoss, kBossCell);
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t) { onTick(world); }));
  });
}

std::optional<bool> GodDomain::onTalk(FeatureContext& ctx, int64_t npcId) {
  // Three answers are possible: nullopt for an NPC or player not handled here, false for a
  // refusal, true once the menu is shown.
  if (npcId != kUsher) return std::nullopt;
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p) return std::nullopt;
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) {
    ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
    return false;
  }
  NpcMenu::show(ctx, npcId, "神域接引人", "神域首领凶险无比，各服勇士同场争夺。", {{kEnterEvent, std::to_string(kMap)}});
  return true;
}

void GodDomain::onChoose(FeatureContext& ctx, int64_t npcId, int64_t event) {
  if (event != kEnterEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return ctx.refused(NpcMenu::kTaskEvent, Refusal::Dead);
  // The choice arrives as its own message, so the player may have walked away since the menu was
  // shown.
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) return ctx.refused(NpcMenu::kTaskEvent, Refusal::TooFar);
  // With no rebirthsOf set the count is 0, which fails any positive requirement.
  const int64_t rebirths = rebirthsOf ? rebirthsOf(ctx.roleId) : 0;
  if (rebirths < rebirthsNeeded_) return ctx.refused(NpcMenu::kTaskEvent, Refusal::LevelTooLow);
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kMap, kEntry); why != Refusal::None)
    return ctx.refused(NpcMenu::kTaskEvent, why);
  log("role " + std::to_string(ctx.roleId) + " enters the god domain");
  // Looked up again so that the state is sent with the player's record as it is after the
  // teleport.
  tell(ctx.world, ctx.world.player(ctx.connection));
}

// The boss's state: 0 standing, else the second it comes back.
void GodDomain::tell(World& w, const World::Player* only) const {
  int64_t state = 0;
  // Milliseconds become whole seconds: a respawn at 125000 is sent as 125.
  if (auto found = w.findMonster(boss_); found.second && !found.second->alive) state = found.second->respawnAtMs / 1000;
  const std::vector<Value> args = {uints({kBoss}), uints({state}), uints({kMap})};
  if (only) {
    if (only->send) only->send("battle_boss_flush", args);
    return;
  }
  for (auto& [c, p] : w.players())
    if (p.send) p.send("battle_boss_flush", args);
}

void GodDomain::onTick(World& w) {
  auto found = w.findMonster(boss_);
  const bool alive = found.second && found.second->alive;
  // Without this early return every tick would broadcast to all players.
  if (alive == bossAlive_) return;
  bossAlive_ = alive;
  tell(w, nullptr);
}

bool GodDomain::bossStands() const {
  bool up = false;
  cross_.withWorld([&](World& w) {
    auto found = w.findMonster(boss_);
    up = found.second && found.second->alive;
  });
  return up;
}

}  // namespace gameserver
