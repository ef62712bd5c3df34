/*
 * Keeps each role's friends, black list and pending requests in memory and tells connected clients
 * when they change. Client messages and the enter hook edit lists_ through add and remove, which
 * store the change first and then notify the owner if he is connected. told_ holds what a role was
 * last told about each friend; the world tick compares it with the present state and sends the
 * differences. mu_ guards this shared state: the handlers, the enter hook, the tick watcher, group
 * and put each take it at their start, while the helpers they call expect it to be held.
 */
#include "tools/gameserver/Friends.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
void sendSystem(FeatureContext& ctx, int64_t id) { ctx.send("system_msg", {L(id), Value::array()}); }
// A scripted player counts as online even without a connection; anyone else needs a send function.
bool online(World& w, int64_t id) {
  const World::Player* p = w.playerByRole(id);
  return p && (p->send || p->scripted);
}
// Drops the message silently when the role is absent or has no connection, so callers change the
// lists first and needn't check who is listening.
void sendTo(World& w, int64_t roleId, const std::string& name, const std::vector<Value>& args) {
  const World::Player* p = w.playerByRole(roleId);
  if (p && p->send) p->send(name, args);
}
}  // namespace

Friends::Friends(GameServer& server) {
  // Wraps a handler so that it runs with a known role and with mu_ held. The mutex isn't
  // recursive, so a handler must not call group or put, which lock it again. The lambda copies h
  // because the parameter is gone once bind returns.
  auto bind = [this, &server](const char* name, std::function<void(FeatureContext&, const core::NetMessage&)> h) {
    registrations_.addHandler(server, name, [this, h](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId == 0) return;
      std::lock_guard<std::mutex> lock(mu_);
      h(ctx, m);
    });
  };
  bind("query_friend_info", [this](FeatureContext& ctx, const core::NetMessage&) { sendGroups(ctx); });
  bind("user_friend_apply", [this](FeatureContext& ctx, const core::NetMessage& m) {
    apply(ctx, ctx.world.playerByRole(m.get("id").asInt()));
  });
  bind("user_friend_apply_by_name", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const Value name = m.get("name");
    const World::Player* target = nullptr;
    // An empty or non-string name matches nobody, so target stays null and apply answers
    // kMsgNoPlayer.
    for (const auto& [c, p] : ctx.world.players())
      if (name.isString() && !name.asView().empty() && p.name == name.asView()) target = &p;
    apply(ctx, target);
  });
  // Accepting a request (group 0), or putting a player on the black list (group 2).
  bind("user_friend_add", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t type = m.get("type").asInt(), id = m.get("id").asInt();
    Lists& mine = lists_[ctx.roleId];
    if (type == kFriends) {
      if (!has(mine[kApply], id)) return sendSystem(ctx, kMsgNoRequest);
      if (mine[kFriends].size() >= kMaxFriends) return sendSystem(ctx, kMsgFull);
      auto e = std::find_if(mine[kApply].begin(), mine[kApply].end(), [id](const Entry& x) { return x.id == id; });
      // Copied before remove, which erases the element e points to.
      Entry applicant = *e;
      remove(ctx.world, ctx.roleId, kApply, id);
      // Already a friend: the request is used up and nothing is added twice.
      if (has(mine[kFriends], id)) return;
      // An applicant the world knows gets a fresh entry; otherwise the one stored with his request
      // serves. Either way the time becomes that of the acceptance.
      if (const World::Player* p = ctx.world.playerByRole(id)) applicant = entryOf(*p, ctx.nowMs);
      applicant.addTime = ctx.nowMs / 1000;
      add(ctx.world, ctx.roleId, kFriends, applicant);
      // Friendship is kept on both sides, so the applicant's list gains this role too, unless it
      // is there already.
      if (const World::Player* me = ctx.world.playerByRole(ctx.roleId); me && !has(lists_[id][kFriends], ctx.roleId))
        add(ctx.world, id, kFriends, entryOf(*me, ctx.nowMs));
      return;
    }
    if (type == kBlack) {
      const World::Player* p = ctx.world.playerByRole(id);
      if (!p || id == ctx.roleId) return sendSystem(ctx, kMsgNoPlayer);
      if (has(mine[kBlack], id)) return sendSystem(ctx, kMsgAlready);
      remove(ctx.world, ctx.roleId, kFriends, id);
      add(ctx.world, ctx.roleId, kBlack, entryOf(*p, ctx.nowMs));
      return;
    }
    sendSystem(ctx, kMsgNotInGroup);
  });
  bind("user_friend_del", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t type = m.get("type").asInt(), id = m.get("id").asInt();
    // The range is tested first because remove indexes the map by type and would create a list for
    // any number the client sent.
    if (type < kFriends || type > kBlack || !remove(ctx.world, ctx.roleId, type, id)) return sendSystem(ctx, kMsgNotInGroup);
    if (type == kFriends) remove(ctx.world, id, kFriends, ctx.roleId);
  });
  bind("user_friend_refuse", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (!remove(ctx.world, ctx.roleId, kApply, m.get("id").asInt())) sendSystem(ctx, kMsgNoRequest);
  });
  // A role entering learns its lists; at its first entry a scripted player asks for friendship.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    if (!seeded_[ctx.roleId]) {
      // Set before the search, so the request is seeded at most once per role, even when no
      // scripted player was found.
      seeded_[ctx.roleId] = true;
      for (const auto& [c, p] : ctx.world.players()) {
        if (!p.scripted) continue;
        Lists& mine = lists_[ctx.roleId];
        // Pushed directly rather than through add: sendGroups below sends the whole lists anyway.
        if (!has(mine[kFriends], p.roleId) && !has(mine[kApply], p.roleId)) mine[kApply].push_back(entryOf(p, ctx.nowMs));
        break;
      }
    }
    sendGroups(ctx);
  });
  server.withWorld([this](World& w) {
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t) {
      std::lock_guard<std::mutex> lock(mu_);
      tellChanges(world);
    }));
  });
}

// The state to show for a friend. When the world doesn't know the role, the stored level and name
// stand in, with no guild and offline.
Friends::Told Friends::toldOf(World& w, const Entry& e) {
  const World::Player* p = w.playerByRole(e.id);
  if (!p) return {false, e.level, e.name, std::string()};
  return {online(w, e.id), p->level, p->name, p->guildName};
}

// Sends one update for each friend whose state differs from what was last told. If a friend told
// at level 10 is now 11, told_ and the stored entry both become 11 and one message goes out; the
// next tick finds them equal and stays quiet.
void Friends::tellChanges(World& w) {
  for (auto& [roleId, lists] : lists_) {
    const World::Player* me = w.playerByRole(roleId);
    if (!me || !me->send) continue;  // an offline role learns his lists when he enters
    auto friends = lists.find(kFriends);
    if (friends == lists.end()) continue;
    auto& known = told_[roleId];
    for (Entry& e : friends->second) {
      const Told now = toldOf(w, e);
      auto it = known.find(e.id);
      // The first sight of a friend, such as one stored by put, only sets the baseline and sends
      // nothing.
      if (it == known.end()) {
        known.emplace(e.id, now);
        continue;
      }
      if (it->second == now) continue;
      it->second = now;
      e.level = now.level;
      e.name = now.name;
      me->send("user_friend_update", {L(e.id), L(now.level), Value(now.name), Value(now.guild), L(now.online ? 1 : 0), L(0)});
    }
    // A friend no longer kept is forgotten with his record.
    std::erase_if(known, [&](const auto& k) { return !has(friends->second, k.first); });
  }
}

Friends::Entry Friends::entryOf(const World::Player& p, int64_t nowMs) const {
  return {p.roleId, p.name, p.level, p.look, nowMs / 1000};
}

bool Friends::has(const std::vector<Entry>& list, int64_t id) {
  return std::any_of(list.begin(), list.end(), [id](const Entry& e) { return e.id == id; });
}

// Appends without looking for duplicates or a full list; callers check what they need beforehand.
void Friends::add(World& w, int64_t roleId, int64_t type, const Entry& e) {
  lists_[roleId][type].push_back(e);
  const Told now = toldOf(w, e);
  // Recorded at once, so the next tick doesn't repeat what this message already says.
  if (type == kFriends) told_[roleId][e.id] = now;
  sendTo(w, roleId, "user_friend_add",
         {L(type), L(e.id), L(e.level), L(e.look), Value(e.name), Value(type == kFriends ? now.guild : std::string()),
          L(online(w, e.id) ? 1 : 0), L(e.addTime), L(0)});
}

// Returns false, sending nothing, when the id isn't in the list. The friend's record in told_
// stays until tellChanges or sendGroups clears it.
bool Friends::remove(World& w, int64_t roleId, int64_t type, int64_t id) {
  auto& list = lists_[roleId][type];
  const size_t before = list.size();
  std::erase_if(list, [id](const Entry& e) { return e.id == id; });
  if (list.size() == before) return false;
  sendTo(w, roleId, "user_friend_del", {L(type), L(id)});
  return true;
}

// Sends the groups in full and restarts told_ from the same snapshot, so later ticks report only
// what changed after it.
void Friends::sendGroups(FeatureContext& ctx) {
  Lists& mine = lists_[ctx.roleId];
  auto& known = told_[ctx.roleId];
  known.clear();
  for (Entry& e : mine[kFriends]) {
    const Told now = toldOf(ctx.world, e);
    e.level = now.level;
    e.name = now.name;
    known[e.id] = now;
  }
  for (int64_t type = kFriends; type <= kApply; ++type) {
    const auto& list = mine[type];
    // Rounds up, with at least one page: kPage + 1 entries make two pages, the second holding one,
    // and an empty group still goes out as a single page of empty arrays.
    const size_t pages = std::max<size_t>(1, (list.size() + kPage - 1) / kPage);
    for (size_t page = 1; page <= pages; ++page) {
      Value ids = Value::array(), levels = Value::array(), looks = Value::array(), names = Value::array(),
            guilds = Value::array(), onlines = Value::array(), times = Value::array(), vips = Value::array();
      for (size_t i = (page - 1) * kPage; i < list.size() && i < page * kPage; ++i) {
        const Entry& e = list[i];
        ids.push(L(e.id));
        levels.push(L(e.level));
        looks.push(L(e.look));
        names.push(Value(e.name));
        guilds.push(Value(type == kFriends ? known[e.id].guild : std::string()));
        onlines.push(L(online(ctx.world, e.id) ? 1 : 0));
        times.push(L(e.addTime));
        vips.push(L(0));
      }
      ctx.send("synchro_friend_info", {L(type), L(static_cast<int64_t>(pages)), L(static_cast<int64_t>(page)), ids, levels,
                                       looks, names, guilds, onlines, times, vips});
    }
  }
}

// Each refusal returns before anything is stored, so a request that fails leaves the lists'
// contents as they were. A null target means the id or name matched no player.
void Friends::apply(FeatureContext& ctx, const World::Player* target) {
  if (!target) return sendSystem(ctx, kMsgNoPlayer);
  if (target->roleId == ctx.roleId) return sendSystem(ctx, kMsgSelf);
  Lists& mine = lists_[ctx.roleId];
  if (has(mine[kFriends], target->roleId)) return sendSystem(ctx, kMsgAlready);
  if (mine[kFriends].size() >= kMaxFriends) return sendSystem(ctx, kMsgFull);
  if (has(lists_[target->roleId][kBlack], ctx.roleId)) return sendSystem(ctx, kMsgBlocked);
  const World::Player* me = ctx.world.playerByRole(ctx.roleId);
  if (!me) return;
  if (target->scripted) {
    // The server's own players accept at once; the sender hears the request
    // went out, as for anyone else.
    sendSystem(ctx, kMsgApplied);
    add(ctx.world, ctx.roleId, kFriends, entryOf(*target, ctx.nowMs));
    // The scripted side is stored directly, without a message or a told_ record.
    lists_[target->roleId][kFriends].push_back(entryOf(*me, ctx.nowMs));
    return;
  }
  // Asking again while a request is pending adds no second entry, yet the sender gets the same
  // answer.
  if (!has(lists_[target->roleId][kApply], ctx.roleId)) add(ctx.world, target->roleId, kApply, entryOf(*me, ctx.nowMs));
  sendSystem(ctx, kMsgApplied);
}

// Returns a copy, so the caller can read it after the lock is released. Looking up with find keeps
// an unknown role or type from creating an empty list.
std::vector<Friends::Entry> Friends::group(int64_t roleId, int64_t type) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto r = lists_.find(roleId);
  if (r == lists_.end()) return {};
  auto g = r->second.find(type);
  return g == r->second.end() ? std::vector<Entry>{} : g->second;
}

// Stores the entry as given, with no duplicate check and no message; the client sees it with the
// next sendGroups.
void Friends::put(int64_t roleId, int64_t type, const Entry& entry) {
  std::lock_guard<std::mutex> lock(mu_);
  lists_[roleId][type].push_back(entry);
}

}  // namespace gameserver
