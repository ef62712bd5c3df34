/*
 * Turns the use of a team order into one stored call per reachable member and settles each call
 * when that member answers. The constructor ties call() to the item's use and answer() to both
 * replies; the two share calls_ under mu_. An answer removes its call before anything else is
 * judged, so a call can be answered once.
 */
#include "tools/gameserver/Summons.h"

#include "core/net/NetMessage.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teams.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
}  // namespace

Summons::Summons(GameServer& server, Bag& bag) : server_(server) {
  server.withWorld([this](World& w) { maps_ = tables::read(w.resRoot() + "/config/CallMapData.txt", "CallMapData"); });
  bag.setUseHook(kTeamOrder, [this](FeatureContext& ctx) { return call(ctx); });
  registrations_.addHandler(server, "respon_call", [this](FeatureContext& ctx, const core::NetMessage& m) {
    answer(ctx, m.id, m.get("id").asInt(), true);
  });
  registrations_.addHandler(server, "refuse_call", [this](FeatureContext& ctx, const core::NetMessage& m) {
    // The refusals come as a list counted from 1. Each id is settled by itself, so an unknown one
    // is refused without stopping the rest.
    const Value ids = m.get("ids");
    if (ids.size() == 0) return ctx.refused(m.id, Refusal::NoSuchSummons);
    for (int64_t i = 1; i <= static_cast<int64_t>(ids.size()); ++i) answer(ctx, m.id, ids[i].asInt(), false);
  });
}

size_t Summons::waitingFor(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  size_t n = 0;
  // Lapsed calls count too, since an entry leaves the map only when answered.
  for (const auto& [id, c] : calls_) n += c.target == roleId;
  return n;
}

std::optional<int64_t> Summons::call(FeatureContext& ctx) {
  const World::Player* caller = ctx.world.playerByRole(ctx.roleId);
  if (!caller) return errorNo(Refusal::CallerGone);
  if (maps_.get(static_cast<int64_t>(caller->mapId)).isNil()) return errorNo(Refusal::MapForbidsCall);
  const std::optional<Teams::Team> team = server_.teams().teamOf(ctx.roleId);
  // A team of one has nobody to call.
  if (!team || team->members.size() < 2) return errorNo(Refusal::NoTeamToCall);
  // Whole server seconds: a use at 1,000,500 ms gives 1000 + 60 = 1060.
  const int64_t timeout = ctx.nowMs / 1000 + kLifeSeconds;
  std::lock_guard<std::mutex> lock(mu_);
  for (int64_t member : team->members) {
    if (member == ctx.roleId) continue;
    World::Player* p = ctx.world.mutablePlayerByRole(member);
    // Members who are offline, scripted or without a connection are passed over; the use still
    // succeeds if that leaves nobody.
    if (!p || p->scripted || !p->send) continue;
    const int64_t id = nextId_++;
    calls_[id] = Call{ctx.roleId, member, caller->mapId, timeout};
    // Every field is a one-element list, the lists running in parallel.
    p->send("callmember_info", {Value::array({L(id)}), Value::array({Value(caller->name)}),
                                Value::array({L(caller->mapId)}), Value::array({L(timeout)}), Value::array({L(1)})});
  }
  return std::nullopt;
}

void Summons::answer(FeatureContext& ctx, int64_t msgId, int64_t id, bool go) {
  Call c;
  {
    std::lock_guard<std::mutex> lock(mu_);
    auto it = calls_.find(id);
    // Another role's summons is refused just like an unknown id, and stays in place for its owner.
    if (it == calls_.end() || it->second.target != ctx.roleId) return ctx.refused(msgId, Refusal::NoSuchSummons);
    c = it->second;
    calls_.erase(it);
  }
  // Sent before the remaining checks, so the client drops the entry even when going then fails.
  ctx.send("delcall_record", {L(id)});
  if (!go) return;
  // The time-out second itself is already too late. Refusing a summons returns above and needs no
  // time check.
  if (ctx.nowMs / 1000 >= c.timeout) return ctx.refused(msgId, Refusal::SummonsLapsed);
  const World::Player* caller = ctx.world.playerByRole(c.caller);
  if (!caller || caller->mapId != c.mapId) return ctx.refused(msgId, Refusal::CallerGone);
  // The destination is the caller's present cell, not the one it stood on when it called.
  const Refusal r = Teleport::to(ctx.world, ctx.connection, 0, c.mapId, caller->cell);
  if (r != Refusal::None) ctx.refused(msgId, r);
}

}  // namespace gameserver
