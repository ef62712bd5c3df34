/*
 * Holds PK values and moves roles into and out of the prison map. imprison notes where the role
 * stood in stays_, and onEvent sends it back there once its PK value is low enough. The talk,
 * event and leave_map handlers sit in front of those registered earlier and pass on what does not
 * concern the prison. talking_ links a talk with the keeper to the menu choice that follows.
 */
#include "tools/gameserver/Prison.h"

#include "config/AttributeConsts.h"
#include "platform/base/Log.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// -1 stands for a missing or non-numeric argument; it matches neither the keeper's id nor the
// leave event.
int64_t arg(const core::NetMessage& m, size_t i) {
  return i < m.values.size() && m.values[i].isNumber() ? m.values[i].asInt() : -1;
}
constexpr int64_t kLeaveMap = 17000;
// Where a released role goes when stays_ has no entry for it, such as one that came to the map
// without imprison.
constexpr int kTownMap = 101;
constexpr World::Cell kTownCell{20, 12};
}  // namespace

Prison::Prison(GameServer& server, Bag& bag) : server_(server) {
  // The earlier handlers must be fetched before the new ones are added; fetched afterwards, they
  // would be these handlers themselves and would call each other without end. Each may be empty
  // and is tested before use.
  nextTalk_ = server.handler("trigger_npc");
  nextEvent_ = server.handler("task_event");
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "trigger_npc", [this](FeatureContext& ctx, const core::NetMessage& m) { onTalk(ctx, m); });
  registrations_.addHandler(server, "task_event", [this](FeatureContext& ctx, const core::NetMessage& m) { onEvent(ctx, m); });
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
    if (p && p->mapId == kMap) return ctx.refused(kLeaveMap, Refusal::PkTooHighToLeave);
    if (nextLeave_) nextLeave_(ctx, m);
  });
  bag.setUseHook(kPotion, [this](FeatureContext& ctx) { return onPotion(ctx); });
}

int64_t Prison::pk(int64_t roleId) const {
  int64_t n = 0;
  server_.withWorld([&](World&) {
    auto it = pk_.find(roleId);
    n = it == pk_.end() ? 0 : it->second;
  });
  return n;
}

void Prison::setPk(int64_t roleId, int64_t pk) {
  server_.withWorld([&](World& w) {
    pk_[roleId] = pk < 0 ? 0 : pk;
    tell(w, roleId);
  });
}

// Sends the stored value, so callers change pk_ first. A role that is not in the world gets no
// message.
void Prison::tell(World& w, int64_t roleId) const {
  const World::Player* p = w.playerByRole(roleId);
  auto it = pk_.find(roleId);
  if (p && p->send)
    p->send("role_attribute", {core::Value(roleId), core::Value(int64_t{AttributeConsts::_ROLEATTRIB_PK}),
                               core::Value(it == pk_.end() ? int64_t{0} : it->second)});
}

bool Prison::imprison(int64_t roleId) {
  bool taken = false;
  server_.withWorld([&](World& w) {
    auto it = pk_.find(roleId);
    if (it == pk_.end() || it->second < kFreeBelow) return;
    for (auto& [conn, pl] : w.players()) {
      if (pl.roleId != roleId || pl.mapId == kMap) continue;
      // Copied before the teleport, which changes the player's map and cell. It is stored only
      // when the teleport succeeds, so a refused one leaves an earlier stay untouched.
      const Stay stay{pl.mapId, pl.cell};
      if (Teleport::to(w, conn, 0, kMap, kEntry) != Refusal::None) return;
      stays_[roleId] = stay;
      taken = true;
      log("role " + std::to_string(roleId) + " goes to prison");
      return;
    }
  });
  return taken;
}

void Prison::onTalk(FeatureContext& ctx, const core::NetMessage& m) {
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  // A new talk with any NPC ends the keeper's dialogue, so a later task_event goes to the next
  // handler and not to the prison.
  if (ctx.roleId) talking_[ctx.roleId] = false;
  if (arg(m, 0) != kKeeper || !p) {
    if (nextTalk_) nextTalk_(ctx, m);
    return;
  }
  if (!NpcMenu::inReach(ctx.world, *p, kKeeper)) return ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
  NpcMenu::show(ctx, kKeeper, "监狱看守", "pk值低于1000方可离开监狱。", {{kLeaveEvent, "离开监狱"}});
  talking_[ctx.roleId] = true;
}

void Prison::onEvent(FeatureContext& ctx, const core::NetMessage& m) {
  if (ctx.roleId == 0 || !talking_[ctx.roleId]) {
    if (nextEvent_) nextEvent_(ctx, m);
    return;
  }
  // One talk allows one choice. After a refusal below, the role has to talk to the keeper again.
  talking_[ctx.roleId] = false;
  if (arg(m, 0) != kLeaveEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || p->mapId != kMap || !NpcMenu::inReach(ctx.world, *p, kKeeper))
    return ctx.refused(NpcMenu::kTaskEvent, Refusal::TooFar);
  // A value of 1000 still holds the role, 999 lets it go.
  if (pk_[ctx.roleId] >= kFreeBelow) return ctx.refused(NpcMenu::kTaskEvent, Refusal::PkTooHighToLeave);
  Stay back{kTownMap, kTownCell};
  if (auto it = stays_.find(ctx.roleId); it != stays_.end()) back = it->second;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, back.returnMap, back.returnCell); why != Refusal::None)
    return ctx.refused(NpcMenu::kTaskEvent, why);
  // Forgotten only after the teleport worked; a refused one keeps the way back for another try.
  stays_.erase(ctx.roleId);
  log("role " + std::to_string(ctx.roleId) + " leaves the prison");
}

std::optional<int64_t> Prison::onPotion(FeatureContext& ctx) {
  // The reference writes straight into pk_, so tell sends the lowered value: 250 becomes 150, and
  // 50 becomes 0.
  int64_t& pk = pk_[ctx.roleId];
  if (pk <= 0) return errorNo(Refusal::PkAlreadyZero);
  pk = pk > kPotionLowers ? pk - kPotionLowers : 0;
  tell(ctx.world, ctx.roleId);
  return std::nullopt;
}

}  // namespace gameserver
