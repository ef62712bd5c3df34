/*
 * Keeps a list of owned titles per role and the title each player shows. World entry fills the
 * list, a message changes the shown title, grants add to the list, and a tick watcher removes what
 * has run out. The list is guarded by `mu_`, while the shown title lives in the player record of
 * the world. Where both locks are needed, the server's is taken before `mu_`, and new code has to
 * keep that order.
 */
#include "tools/gameserver/Titles.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

using core::Value;

namespace {
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// Builds two parallel lists, ids and expiry times, where the same position in both means the same
// title.
std::vector<Value> infoArgs(const std::vector<Titles::Owned>& list) {
  Value ids = Value::array(), times = Value::array();
  for (const Titles::Owned& t : list) {
    ids.push(L(t.id));
    times.push(L(t.expire));
  }
  return {ids, times};
}
// The expiry second itself no longer counts: with expire 7200 a title runs at 7199 and has run out
// at 7200.
bool running(const Titles::Owned& t, int64_t nowSeconds) { return t.expire == 0 || t.expire > nowSeconds; }
}  // namespace

Titles::Titles(GameServer& server) {
  registrations_.addHandler(server, "enable_title", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t id = m.get("title_id").asInt();
    const bool enable = m.get("enable").asBool();
    World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
    if (!p) return ctx.refused(m.id, Refusal::NoSuchPlayer);
    std::lock_guard<std::mutex> lock(mu_);
    const auto& list = owned_[ctx.roleId];
    // The expiry is checked here as well, since a title can run out before the next tick removes
    // it from the list.
    const bool held = std::any_of(list.begin(), list.end(),
                                  [&](const Owned& t) { return t.id == id && running(t, ctx.nowMs / 1000); });
    if (enable && !held) return ctx.refused(m.id, Refusal::TitleNotOwned);
    if (!enable && p->titleId != id) return ctx.refused(m.id, Refusal::NotWorn);
    p->titleId = enable ? id : 0;
    ctx.world.toWatchers(ctx.roleId, "title_show_info", {L(ctx.roleId), L(p->titleId)});
  });
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    auto [it, fresh] = owned_.try_emplace(ctx.roleId);
    // Only a role without an entry gets these. The tick empties lists but keeps the entries, so a
    // timed title that ran out is not handed out again on the next entry. At nowMs 5000000 it
    // expires at 5000 + 7200 = 12200.
    if (fresh) it->second = {{kLasting, 0}, {kTimed, ctx.nowMs / 1000 + kTimedSeconds}};
    ctx.send("title_info", infoArgs(it->second));
    if (const World::Player* p = ctx.world.playerByRole(ctx.roleId))
      ctx.send("title_show_info", {L(ctx.roleId), L(p->titleId)});
  });
  // Titles that ran out leave their owners.
  server.withWorld([this](World& w) {
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) {
      std::lock_guard<std::mutex> lock(mu_);
      for (auto& [role, list] : owned_) {
        // Running titles move to the front in their old order, and gone marks the first one that
        // ran out. The loop below still reads that tail, so the erase has to come after it.
        const auto gone = std::stable_partition(list.begin(), list.end(), [&](const Owned& t) { return running(t, nowMs / 1000); });
        if (gone == list.end()) continue;
        World::Player* p = world.mutablePlayerByRole(role);
        for (auto t = gone; t != list.end(); ++t)
          if (p && p->titleId == t->id) {
            p->titleId = 0;
            world.toWatchers(role, "title_show_info", {L(role), L(0)});
          }
        list.erase(gone, list.end());
        // A role without a player in the world still loses its titles; only the messages are
        // skipped.
        if (p && p->send) p->send("title_info", infoArgs(list));
      }
    }));
  });
}

std::vector<Titles::Owned> Titles::of(int64_t roleId) {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = owned_.find(roleId);
  return it == owned_.end() ? std::vector<Owned>{} : it->second;
}

void Titles::grant(GameServer& server, int64_t roleId, int64_t id, int64_t expire) {
  server.withWorld([&](World& w) {
    std::lock_guard<std::mutex> lock(mu_);
    auto& list = owned_[roleId];
    list.push_back({id, expire});
    if (const World::Player* p = w.playerByRole(roleId); p && p->send) {
      p->send("title_info", infoArgs(list));
    }
  });
}

bool Titles::lockedGrant(World& w, int64_t roleId, int64_t id) {
  std::lock_guard<std::mutex> lock(mu_);
  auto& list = owned_[roleId];
  if (std::any_of(list.begin(), list.end(), [&](const Owned& t) { return t.id == id && t.expire == 0; })) return false;
  // Only timed copies can be left at this point, and the lasting one replaces them: {2, 12200}
  // becomes {2, 0}.
  std::erase_if(list, [&](const Owned& t) { return t.id == id; });
  list.push_back({id, 0});
  if (const World::Player* p = w.playerByRole(roleId); p && p->send) p->send("title_info", infoArgs(list));
  return true;
}

}  // namespace gameserver
