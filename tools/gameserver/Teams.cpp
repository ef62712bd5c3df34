/*
 * Keeps teams, join modes and unanswered requests in maps under one mutex and turns the team
 * messages into changes to them. The wrapper made in the constructor takes the lock before a
 * handler runs, so the handlers and the private helpers expect it held and do not lock; teamOf is
 * for outside callers and locks for itself. An invitation or application either joins at once or
 * waits in pending_ for an answer, and the answer checks membership and room again. A role is in
 * one team at most, because each path to create or join looks for a team first. Leaving may
 * destroy the team and dissolving does, so a Team reference must not be used after either.
 */
#include "tools/gameserver/Teams.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {

namespace {
// A team's refusal reads as its text; a request no window sends (a bad mode,
// a self-kick, someone else's id) stays the numbered failure.
void refuse(const FeatureContext& ctx, int64_t msgId, int64_t code) {
  // Zero means no text was chosen, which sends kErrBadArgument and any code without a case to the
  // numbered failure.
  int64_t text = 0;
  switch (code) {
    case Teams::kErrInTeam: text = kRefusalTextBase + 940; break;
    case Teams::kErrNoTeam: text = 14003; break;    // "你还没有加入队伍"
    case Teams::kErrNotLeader: text = kRefusalTextBase + 942; break;
    case Teams::kErrNoPlayer: text = 14010; break;  // "该玩家不存在或不在线"
    case Teams::kErrFull: text = kRefusalTextBase + 944; break;
    case Teams::kErrNoRequest: text = kRefusalTextBase + 945; break;
    case Teams::kErrRefused: text = kRefusalTextBase + 946; break;
    default: break;
  }
  if (text != 0)
    ctx.refusedWithText(msgId, code, text);
  else
    ctx.failed(msgId, code);
}
}  // namespace

namespace {
using core::Value;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// A value the message lacks reads as 0, so a deal_apply without its second value counts as a
// decline and an empty team_mode_set sets mode 0.
int64_t arg(const core::NetMessage& m, size_t i) { return i < m.values.size() ? m.values[i].asInt() : 0; }
}  // namespace

Teams::Teams(GameServer& server) {
  auto bind = [this, &server](const char* name, void (Teams::*h)(FeatureContext&, const core::NetMessage&)) {
    // The stored handler copies h and this; server is captured by reference only in bind, which
    // does not outlive the constructor.
    registrations_.addHandler(server, name, [this, h](FeatureContext& ctx, const core::NetMessage& m) {
      // A connection without a role gets no answer at all.
      if (ctx.roleId == 0) return;
      // Held for the whole handler. Calling teamOf from inside one would lock the same mutex
      // twice.
      std::lock_guard<std::mutex> lock(mu_);
      (this->*h)(ctx, m);
    });
  };
  bind("team_create", &Teams::handleCreate);
  bind("invite_user", &Teams::handleInvite);
  bind("apply_join_team", &Teams::handleApply);
  bind("deal_apply", &Teams::handleDealApply);
  bind("deal_invite", &Teams::handleDealInvite);
  bind("team_leave", &Teams::handleLeave);
  bind("kick_user", &Teams::handleKick);
  bind("change_leader", &Teams::handleLeader);
  bind("team_break_up", &Teams::handleBreakUp);
  bind("team_mode_set", &Teams::handleMode);
  bind("nearby_teams_updata", &Teams::handleNearbyTeams);
  bind("nearby_users_updata", &Teams::handleNearbyUsers);
  // A role entering the world learns its join mode and, in a team, the team.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    auto mode = modeOf_.find(ctx.roleId);
    ctx.send("team_mode", {L(mode == modeOf_.end() ? 0 : mode->second)});
    // Goes to the whole team, so the others also see the entering member's current level and map.
    if (Team* t = find(ctx.roleId)) tellTeam(ctx.world, *t);
  });
}

std::optional<Teams::Team> Teams::teamOf(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& [id, t] : teams_)
    if (std::find(t.members.begin(), t.members.end(), roleId) != t.members.end()) return t;
  return std::nullopt;
}

// The pointer stays valid while other teams come and go, as std::map does not move its entries,
// but not once this team is erased.
Teams::Team* Teams::find(int64_t roleId) {
  for (auto& [id, t] : teams_)
    if (std::find(t.members.begin(), t.members.end(), roleId) != t.members.end()) return &t;
  return nullptr;
}

Teams::Team* Teams::byId(int64_t teamId) {
  auto it = teams_.find(teamId);
  return it == teams_.end() ? nullptr : &it->second;
}

// A role outside the world or without a send callback is skipped silently.
void Teams::sendTo(World& w, int64_t roleId, const std::string& name, const std::vector<Value>& args) {
  const World::Player* p = w.playerByRole(roleId);
  if (p && p->send) p->send(name, args);
}

// The arrays run in parallel, one entry per member in joining order. A member outside the world
// still gets an entry, with zeros and an empty name, so that the positions keep matching.
void Teams::tellTeam(World& w, const Team& t) const {
  Value ids = Value::array(), jobs = Value::array(), genders = Value::array(), levels = Value::array(),
        maps = Value::array(), names = Value::array(), guilds = Value::array();
  for (int64_t id : t.members) {
    const World::Player* p = w.playerByRole(id);
    ids.push(L(id));
    // The look number holds two values: 31 gives job 3 and gender 1.
    jobs.push(L(p ? p->look / 10 : 0));
    genders.push(L(p ? p->look % 10 : 0));
    levels.push(L(p ? p->level : 0));
    maps.push(L(p ? p->mapId : 0));
    names.push(Value(p ? p->name : std::string()));
    guilds.push(Value(std::string()));
  }
  // Each member beyond the first adds 100: one member gives 0, three give 200, five give 400. The
  // list must not be empty, or the unsigned size minus one would wrap around.
  const int64_t bonus = static_cast<int64_t>(t.members.size() - 1) * 100;
  for (int64_t id : t.members) {
    sendTo(w, id, "team_info", {L(t.leader), L(t.id), ids, jobs, genders, levels, maps, names, guilds});
    sendTo(w, id, "exp_addition", {L(bonus)});
  }
}

// Checks neither room nor membership; the callers do that first.
void Teams::join(World& w, Team& t, int64_t roleId) {
  t.members.push_back(roleId);
  // Invitations from every team are dropped, as the role can no longer accept them. Its
  // applications to other teams stay, and handleDealApply refuses those when they are answered.
  std::erase_if(pending_.invites, [roleId](const auto& p) { return p.first == roleId; });
  tellTeam(w, t);
}

// A kick and a voluntary leave take the same path and send the same messages.
void Teams::leave(World& w, Team& t, int64_t roleId, bool kicked) {
  (void)kicked;
  // Sent before the removal, so the one who leaves is told as well.
  for (int64_t id : t.members) sendTo(w, id, "team_user_leave", {L(roleId)});
  std::erase(t.members, roleId);
  if (t.members.empty()) {
    teams_.erase(t.id);
    // The team is gone and t refers to nothing, so nothing below may run.
    return;
  }
  if (t.leader == roleId) {
    // The lead passes to the member who joined first among those left: when leader 7 leaves
    // members 7, 8 and 9, role 8 leads.
    t.leader = t.members.front();
    for (int64_t id : t.members) sendTo(w, id, "team_new_leader", {L(t.leader)});
  }
  tellTeam(w, t);
}

// The members are told while the list still exists. Requests for the team are dropped with it, so
// no later answer can name it.
void Teams::dissolve(World& w, Team& t) {
  for (int64_t id : t.members) sendTo(w, id, "team_break_up", {});
  const int64_t teamId = t.id;
  std::erase_if(pending_.applies, [teamId](const auto& p) { return p.second == teamId; });
  std::erase_if(pending_.invites, [teamId](const auto& p) { return p.second == teamId; });
  teams_.erase(teamId);
}

// ---------------------------------------------------------------- requests

void Teams::handleCreate(FeatureContext& ctx, const core::NetMessage& m) {
  if (find(ctx.roleId)) return refuse(ctx, m.id, Teams::kErrInTeam);
  Team t;
  t.id = nextTeam_++;
  t.leader = ctx.roleId;
  t.members = {ctx.roleId};
  auto mode = modeOf_.find(ctx.roleId);
  // Copied once, at creation. handleApply does not read this copy but looks up the leader's
  // current mode in modeOf_.
  t.mode = mode == modeOf_.end() ? 0 : mode->second;
  // The reference is to the entry in the map, not to the local t.
  Team& stored = teams_[t.id] = t;
  tellTeam(ctx.world, stored);
}

// Any member may invite, not just the leader. The invited player's own mode decides: 0 joins at
// once, 1 is asked, 2 refuses.
void Teams::handleInvite(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t target = arg(m, 0);
  Team* t = find(ctx.roleId);
  if (!t) return refuse(ctx, m.id, Teams::kErrNoTeam);
  const World::Player* invited = ctx.world.playerByRole(target);
  if (!invited || target == ctx.roleId) return refuse(ctx, m.id, Teams::kErrNoPlayer);
  if (find(target)) return refuse(ctx, m.id, Teams::kErrInTeam);
  if (t->members.size() >= kMaxMembers) return refuse(ctx, m.id, Teams::kErrFull);
  auto mode = modeOf_.find(target);
  // The condition covers the whole "or", so mode->second is read only when the entry exists. A
  // scripted player counts as mode 0 whatever is stored.
  const int64_t theirMode = invited->scripted || mode == modeOf_.end() ? 0 : mode->second;
  if (theirMode == 2) return refuse(ctx, m.id, Teams::kErrRefused);
  if (theirMode == 0) return join(ctx.world, *t, target);
  // A set, so inviting the same player twice leaves one entry to answer, though the message goes
  // out again.
  pending_.invites.insert({target, t->id});
  const World::Player* me = ctx.world.playerByRole(ctx.roleId);
  sendTo(ctx.world, target, "team_invite",
         {L(ctx.roleId), L(me ? me->look / 10 : 0), Value(me ? me->name : std::string()), L(me ? me->level : 0), L(t->id)});
}

void Teams::handleApply(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t teamId = arg(m, 0);
  // The applicant is the sender, whatever id the request names.
  if (arg(m, 1) != ctx.roleId) return refuse(ctx, m.id, Teams::kErrBadArgument);
  if (find(ctx.roleId)) return refuse(ctx, m.id, Teams::kErrInTeam);
  Team* t = byId(teamId);
  if (!t) return refuse(ctx, m.id, Teams::kErrNoTeam);
  if (t->members.size() >= kMaxMembers) return refuse(ctx, m.id, Teams::kErrFull);
  const World::Player* leader = ctx.world.playerByRole(t->leader);
  // The mode belongs to whoever leads now, so a change of leader can change how the team takes
  // applications.
  auto mode = modeOf_.find(t->leader);
  const int64_t theirMode = (leader && leader->scripted) || mode == modeOf_.end() ? 0 : mode->second;
  if (theirMode == 2) return refuse(ctx, m.id, Teams::kErrRefused);
  if (theirMode == 0) return join(ctx.world, *t, ctx.roleId);
  pending_.applies.insert({ctx.roleId, t->id});
  const World::Player* me = ctx.world.playerByRole(ctx.roleId);
  sendTo(ctx.world, t->leader, "team_apply",
         {L(ctx.roleId), L(me ? me->look / 10 : 0), Value(me ? me->name : std::string()), L(me ? me->level : 0)});
}

void Teams::handleDealApply(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t applicant = arg(m, 0);
  Team* t = find(ctx.roleId);
  if (!t) return refuse(ctx, m.id, Teams::kErrNoTeam);
  if (t->leader != ctx.roleId) return refuse(ctx, m.id, Teams::kErrNotLeader);
  // erase returns 0 when there was no such application. Removing it before reading the answer
  // means that each application can be answered once.
  if (!pending_.applies.erase({applicant, t->id})) return refuse(ctx, m.id, Teams::kErrNoRequest);
  sendTo(ctx.world, ctx.roleId, "team_erase_apply", {L(applicant)});
  // Only 1 accepts; any other value declines, and the applicant is not told here.
  if (arg(m, 1) != 1) return;
  // Time has passed since the application: the applicant may have joined another team or left the
  // world, and the team may have filled up. The application stays removed even if one of these
  // refuses it.
  if (find(applicant)) return refuse(ctx, m.id, Teams::kErrInTeam);
  if (t->members.size() >= kMaxMembers) return refuse(ctx, m.id, Teams::kErrFull);
  if (!ctx.world.playerByRole(applicant)) return refuse(ctx, m.id, Teams::kErrNoPlayer);
  join(ctx.world, *t, applicant);
}

void Teams::handleDealInvite(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t teamId = arg(m, 0);
  // The key holds the sender's own role, so nobody can answer an invitation meant for someone
  // else.
  if (!pending_.invites.erase({ctx.roleId, teamId})) return refuse(ctx, m.id, Teams::kErrNoRequest);
  sendTo(ctx.world, ctx.roleId, "team_erase_invite", {L(teamId)});
  if (arg(m, 1) != 1) return;
  // Needed because creating a team, unlike joining one, leaves the role's invitations in place.
  if (find(ctx.roleId)) return refuse(ctx, m.id, Teams::kErrInTeam);
  // The team may have ended since it invited. Ids only count up, so an old one cannot find a newer
  // team.
  Team* t = byId(teamId);
  if (!t) return refuse(ctx, m.id, Teams::kErrNoTeam);
  if (t->members.size() >= kMaxMembers) return refuse(ctx, m.id, Teams::kErrFull);
  join(ctx.world, *t, ctx.roleId);
}

void Teams::handleLeave(FeatureContext& ctx, const core::NetMessage& m) {
  Team* t = find(ctx.roleId);
  if (!t) return refuse(ctx, m.id, Teams::kErrNoTeam);
  leave(ctx.world, *t, ctx.roleId, false);
}

void Teams::handleKick(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t target = arg(m, 0);
  Team* t = find(ctx.roleId);
  if (!t) return refuse(ctx, m.id, Teams::kErrNoTeam);
  if (t->leader != ctx.roleId) return refuse(ctx, m.id, Teams::kErrNotLeader);
  // A leader who wants to go uses team_leave instead. A missing target reads as 0, which is no
  // member, and is refused here too.
  if (target == ctx.roleId || std::find(t->members.begin(), t->members.end(), target) == t->members.end())
    return refuse(ctx, m.id, Teams::kErrBadArgument);
  leave(ctx.world, *t, target, true);
}

void Teams::handleLeader(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t target = arg(m, 0);
  Team* t = find(ctx.roleId);
  if (!t) return refuse(ctx, m.id, Teams::kErrNoTeam);
  if (t->leader != ctx.roleId) return refuse(ctx, m.id, Teams::kErrNotLeader);
  if (target == ctx.roleId || std::find(t->members.begin(), t->members.end(), target) == t->members.end())
    return refuse(ctx, m.id, Teams::kErrBadArgument);
  // The joining order stays as it is: if 7 hands the lead to 9 in a team of 7, 8 and 9, and 9 then
  // leaves, 7 leads again.
  t->leader = target;
  for (int64_t id : t->members) sendTo(ctx.world, id, "team_new_leader", {L(target)});
}

void Teams::handleBreakUp(FeatureContext& ctx, const core::NetMessage& m) {
  Team* t = find(ctx.roleId);
  if (!t) return refuse(ctx, m.id, Teams::kErrNoTeam);
  if (t->leader != ctx.roleId) return refuse(ctx, m.id, Teams::kErrNotLeader);
  dissolve(ctx.world, *t);
}

void Teams::handleMode(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t mode = arg(m, 0);
  // Keeps the stored modes within 0 to 2; the invite and apply handlers test for 2 and 0 and treat
  // what remains as "ask first".
  if (mode < 0 || mode > 2) return refuse(ctx, m.id, Teams::kErrBadArgument);
  // Stored by role rather than by team, so it can be set without a team and outlasts one.
  modeOf_[ctx.roleId] = mode;
  ctx.send("team_mode", {L(mode)});
}

void Teams::handleNearbyTeams(FeatureContext& ctx, const core::NetMessage&) {
  const World::Player* me = ctx.world.playerByRole(ctx.roleId);
  Value ids = Value::array(), names = Value::array(), jobs = Value::array(), levels = Value::array(),
        counts = Value::array();
  const Team* mine = find(ctx.roleId);
  for (const auto& [id, t] : teams_) {
    const World::Player* leader = ctx.world.playerByRole(t.leader);
    // find returns a pointer into this same map, so comparing addresses picks out the sender's own
    // team. A team counts as nearby by its leader's map alone, wherever the other members are.
    if (&t == mine || !leader || !me || leader->mapId != me->mapId) continue;
    ids.push(L(id));
    names.push(Value(leader->name));
    jobs.push(L(leader->look / 10));
    levels.push(L(leader->level));
    counts.push(L(static_cast<int64_t>(t.members.size())));
  }
  // Sent even with empty lists, as when the sender is not found in the world.
  ctx.send("nearby_teams", {ids, names, jobs, levels, counts});
}

void Teams::handleNearbyUsers(FeatureContext& ctx, const core::NetMessage&) {
  const World::Player* me = ctx.world.playerByRole(ctx.roleId);
  Value ids = Value::array(), names = Value::array(), jobs = Value::array(), levels = Value::array(),
        statuses = Value::array(), guilds = Value::array();
  for (const auto& [conn, p] : ctx.world.players()) {
    if (!me || p.roleId == ctx.roleId || p.mapId != me->mapId) continue;
    ids.push(L(p.roleId));
    names.push(Value(p.name));
    jobs.push(L(p.look / 10));
    levels.push(L(p.level));
    // 1 for a player who is in a team already, whom an invitation would be refused for, otherwise
    // 0.
    statuses.push(L(find(p.roleId) ? 1 : 0));
    guilds.push(Value(std::string()));
  }
  ctx.send("nearby_users", {ids, names, jobs, levels, statuses, guilds});
}

}  // namespace gameserver
