/*
 * Runs team fights that start on one server and are played out on another. Messages on the home
 * server build teams in teams_; its tick adds bots, turns a waiting team into a Fight and sends
 * the human members across. On the cross server the enter hook puts arrivals on the fight map, and
 * its tick sends the midway state and the result, updates the records and sends the players back.
 * Both servers' callbacks work on the same teams, fights and records, so each takes mu_ first. A
 * fight has to be in fightOf_ before its players arrive, since that is how they are recognised.
 */
#include "tools/gameserver/Arena.h"

#include <algorithm>

#include "core/net/NetMessage.h"
#include "platform/base/Log.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
using wire::texts;
using wire::uints;
// A missing or non-numeric argument reads as 0, so handlers have to treat 0 as an ordinary bad id
// or row.
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
void log(const std::string& line) { platform::log::write(platform::log::Level::Info, "game server: " + line); }
// The levels a leader may ask of joiners.
bool comboLevel(int64_t lv) { return lv == 0 || (lv >= 10 && lv <= 24 && lv % 2 == 0); }
// The first six names go to bots that join teams, the first two also to quick-match partners, the
// fourth to sixth to opponents, and the last two to the open team. Shortening the list breaks
// these fixed indices.
const char* const kBotNames[] = {"剑影", "流云", "孤鸿", "寒霜", "惊雷", "烈焰", "青锋", "暮雪"};
constexpr const char* kMessages[] = {"arena_team_query_list", "arena_team_create",     "arena_team_join",
                                     "arena_team_leave",      "arena_team_kick_user",  "arena_team_dissolve",
                                     "arena_team_modify_condition", "arena_team_start_match", "arena_team_cancel_match",
                                     "take_arena_dan_prize",  "take_arena_day_prize"};
}  // namespace

Arena::Arena(GameServer& home, GameServer& cross) : home_(home), cross_(cross) {
  // Counts whole thousands of the role's level: 12345 gives 12, which meets a requirement of 12
  // but not of 14. A role that is not found counts as 0 and so passes only checks that ask for
  // nothing.
  rebirthsOf = [this](int64_t roleId) {
    for (const Role& r : home_.lockedAllRoles())
      if (r.id == roleId) return r.level / 1000;
    return int64_t{0};
  };
  home.withWorld([this](World& w) {
    settings_ = tables::read(w.resRoot() + "/config/MiscConfig.txt", "MiscConfig").get(int64_t{1});
    // The tick and message callbacks take mu_ themselves because they arrive from two servers. The
    // mutex is not recursive, so nothing called from them may use the public accessors, which lock
    // it again.
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) {
      std::lock_guard<std::mutex> lock(mu_);
      homeTick(world, nowMs);
    }));
  });
  cross.withWorld([this](World& w) {
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) {
      std::lock_guard<std::mutex> lock(mu_);
      crossTick(world, nowMs);
    }));
  });
  for (const char* n : kMessages)
    registrations_.addHandler(home, n, [this](FeatureContext& ctx, const core::NetMessage& m) {
      std::lock_guard<std::mutex> lock(mu_);
      onHome(ctx, m);
    });
  registrations_.addEnterHook(home, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    sendRecord(ctx.send, ctx.roleId, ctx.nowMs);
  });
  // onCross ignores its message, so an empty one serves for arrival.
  registrations_.addEnterHook(cross, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    onCross(ctx, core::NetMessage{});
  });
  // A scripted team stands open from the start.
  Team open;
  open.id = kOpenTeam;
  // Read before the loop advances nextBot_, so the owner is the first of the two bots added below.
  // With a bot as owner, a player who joins this team does not become its leader.
  open.owner = nextBot_;
  for (int i = 0; i < 2; ++i)
    open.members.push_back({nextBot_++, kBotNames[6 + i], 880000 + i * 1000, 21 + i * 10, true});
  teams_[open.id] = open;
}

void Arena::setOpen(bool open) {
  std::lock_guard<std::mutex> lock(mu_);
  open_ = open;
}

// Gives the record as stored, or an empty one for an unknown role. It does not go through fresh,
// so the daily counts can still be those of the last day on which the role was active.
Arena::Record Arena::record(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = records_.find(roleId);
  return it == records_.end() ? Record{} : it->second;
}

// Replaces the whole record, its day included. If that day is not today, the next call of fresh
// clears the daily counts and flag2 that were just set.
void Arena::setRecord(int64_t roleId, const Record& r) {
  std::lock_guard<std::mutex> lock(mu_);
  records_[roleId] = r;
}

// Returns 0 when the role is in no team. Code that already holds mu_ uses teamOfLocked instead.
int64_t Arena::teamOf(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& [id, t] : teams_)
    for (const Member& m : t.members)
      if (m.id == roleId) return id;
  return 0;
}

std::vector<int64_t> Arena::members(int64_t teamId) const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<int64_t> out;
  if (auto it = teams_.find(teamId); it != teams_.end())
    for (const Member& m : it->second.members) out.push_back(m.id);
  return out;
}

// Counts fights that have ended, not those matched or still running.
int64_t Arena::fights() const {
  std::lock_guard<std::mutex> lock(mu_);
  return fought_;
}

// Every path that reads or changes daily counts comes through here first, so yesterday's numbers
// cannot block or reward today. Level, win totals, streaks and flag1 carry over; only the daily
// counts and flag2 are cleared. A role seen for the first time gets a new record.
Arena::Record& Arena::fresh(int64_t roleId, int64_t nowMs) {
  Record& r = records_[roleId];
  // The day's counts start again each day.
  const int64_t day = DailyTasks::dayOf(nowMs);
  if (r.day != day) {
    r.times = r.dwins = r.dkills = 0;
    r.flag2 = 0;
    r.day = day;
  }
  return r;
}

// The values are positional, so their order is part of the message. Going through fresh means that
// the player is shown today's counts even if nothing else has touched the record yet.
void Arena::sendRecord(const World::Send& send, int64_t roleId, int64_t nowMs) {
  if (!send) return;
  const Record& r = fresh(roleId, nowMs);
  send("role_arena_info", {L(r.level), L(r.times), L(r.wons), L(r.losts), L(r.cwins), L(r.hwins), L(r.dwins),
                           L(r.dkills), L(r.flag1), L(r.flag2)});
}

// The last four lists run in parallel: entry i of each describes the same member, so a new field
// has to be pushed once per member too.
std::vector<Value> Arena::teamInfo(const Team& t) const {
  std::vector<int64_t> ids, combats, looks;
  std::vector<std::string> names;
  for (const Member& m : t.members) {
    ids.push_back(m.id);
    names.push_back(m.name);
    combats.push_back(m.combat);
    looks.push_back(m.look);
  }
  return {L(t.id), L(t.owner), L(t.reqLv), Value(t.checkGuild), uints(ids), texts(names), uints(combats), uints(looks)};
}

std::vector<Value> Arena::listOf(const std::vector<const Team*>& teams) const {
  std::vector<int64_t> ids, nums, looks, lvs;
  std::vector<std::string> owners, guilds;
  for (const Team* t : teams) {
    ids.push_back(t->id);
    nums.push_back(static_cast<int64_t>(t->members.size()));
    // An owner who is not among the members leaves this null; the row then gets look 11 and an
    // empty name, which keeps all six lists equally long.
    const Member* owner = nullptr;
    for (const Member& m : t->members)
      if (m.id == t->owner) owner = &m;
    looks.push_back(owner ? owner->look : 11);
    owners.push_back(owner ? owner->name : "");
    lvs.push_back(t->reqLv);
    guilds.push_back(t->checkGuild ? t->guildName : "");
  }
  return {uints(ids), uints(nums), uints(looks), texts(owners), uints(lvs), texts(guilds)};
}

// Reaches only members who are players in the given world and have a send function; bots and
// players who are elsewhere are skipped silently.
void Arena::toHumans(World& w, const Team& t, const std::string& name, const std::vector<Value>& args) const {
  for (const Member& m : t.members)
    if (!m.scripted)
      if (const World::Player* p = w.playerByRole(m.id); p && p->send) p->send(name, args);
}

// For callers that hold mu_. The pointer leads into teams_, so it must not be used once that team
// is erased; null means the role has no team.
Arena::Team* Arena::teamOfLocked(int64_t roleId) {
  for (auto& [id, t] : teams_)
    for (const Member& m : t.members)
      if (m.id == roleId) return &t;
  return nullptr;
}

// Sends the refusal itself, so a caller only has to return on false. The first failing check
// decides the message: closed, then level, then the day's fights.
bool Arena::fightChecks(FeatureContext& ctx, int64_t level) {
  auto refuse = [&](int64_t msg) {
    ctx.send("system_msg", {L(msg), Value::array()});
    return false;
  };
  if (!open_) return refuse(kMsgClosed);
  if (rebirthsOf(ctx.roleId) < level) return refuse(kMsgLevel);
  if (fresh(ctx.roleId, ctx.nowMs).times >= kMaxTimes) return refuse(kMsgTimes);
  return true;
}

void Arena::onHome(FeatureContext& ctx, const core::NetMessage& m) {
  const std::string& n = m.name();
  World& w = ctx.world;
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
  const World::Player* me = w.playerByRole(ctx.roleId);
  if (!me) return;
  Team* mine = teamOfLocked(ctx.roleId);
  // False also when there is no team, so the branches that test only leads never go on with a null
  // mine.
  const bool leads = mine && mine->owner == ctx.roleId;
  const Value s = settings();
  if (n == "arena_team_query_list") {
    std::vector<const Team*> open;
    // Teams that are waiting for a match or are full cannot be joined, so they are not listed.
    for (const auto& [id, t] : teams_)
      if (!t.matching && static_cast<int64_t>(t.members.size()) < kTeamMax) open.push_back(&t);
    ctx.send("arena_team_list", listOf(open));
  } else if (n == "arena_team_create") {
    if (!fightChecks(ctx, s.get("create_zs_level").asInt())) return;
    if (mine) return refuse(kMsgHasTeam);
    Team t;
    t.id = nextTeam_++;
    t.owner = ctx.roleId;
    t.guildId = me->guildId;
    t.guildName = me->guildName;
    t.members.push_back({ctx.roleId, me->name, me->level * 100, me->look, false});
    // The server's own players come along one after the other.
    t.fillWithBots = true;
    // homeTick adds the first bot once this time has passed, then sets it anew after each bot,
    // which leaves gaps for players to join.
    t.nextBotAt = ctx.nowMs + kBotJoinMs;
    teams_[t.id] = t;
    log("arena team " + std::to_string(t.id) + " made by role " + std::to_string(ctx.roleId));
    ctx.send("arena_team_info", teamInfo(teams_[t.id]));
  } else if (n == "arena_team_join") {
    if (!fightChecks(ctx, s.get("zs_level").asInt())) return;
    if (mine) return refuse(kMsgHasTeam);
    auto it = teams_.find(arg(m, 0));
    if (it == teams_.end() || it->second.matching) return refuse(kMsgNoTeam);
    Team& t = it->second;
    // A required level of 0 lets everyone in.
    if (t.reqLv > rebirthsOf(ctx.roleId)) return refuse(kMsgLevel);
    // The test for guild 0 keeps players without a guild from matching a team whose guild id is
    // also 0.
    if (t.checkGuild && (t.guildId == 0 || t.guildId != me->guildId)) return refuse(kMsgGuild);
    if (static_cast<int64_t>(t.members.size()) >= kTeamMax) return refuse(kMsgFull);
    Member joined{ctx.roleId, me->name, me->level * 100, me->look, false};
    // Sent before the newcomer is added, so only the earlier members hear of the join; he gets the
    // full team instead. The change message further down follows the push and reaches him too,
    // with the new count.
    toHumans(w, t, "arena_team_user_join", {L(joined.id), Value(joined.name), L(joined.combat), L(joined.look)});
    t.members.push_back(joined);
    ctx.send("arena_team_info", teamInfo(t));
    toHumans(w, t, "arena_team_change", {L(t.id), L(static_cast<int64_t>(t.members.size()))});
  } else if (n == "arena_team_leave" || n == "arena_team_kick_user") {
    if (!mine) return refuse(kMsgNoTeam);
    if (mine->matching) return refuse(kMsgMatching);
    const bool kick = n == "arena_team_kick_user";
    const int64_t who = kick ? arg(m, 0) : ctx.roleId;
    // The leader can remove others but not himself. Together with the next check this keeps the
    // owner in the team for as long as it exists, and first in its member list.
    if (kick && (!leads || who == ctx.roleId)) return refuse(kMsgNotLeader);
    if (!kick && leads) return refuse(kMsgNotLeader);  // a leader dissolves
    auto at = std::find_if(mine->members.begin(), mine->members.end(), [&](const Member& x) { return x.id == who; });
    if (at == mine->members.end()) return refuse(kMsgNoTeam);
    // Sent before the erase, so the one who goes is told as well; the new count after it reaches
    // only those who stay.
    toHumans(w, *mine, "arena_team_user_leave", {L(who)});
    mine->members.erase(at);
    toHumans(w, *mine, "arena_team_change", {L(mine->id), L(static_cast<int64_t>(mine->members.size()))});
  } else if (n == "arena_team_dissolve") {
    if (!leads) return refuse(kMsgNotLeader);
    if (mine->matching) return refuse(kMsgMatching);
    // Both messages need the member list, so they go out before the team is erased and mine stops
    // being valid.
    toHumans(w, *mine, "arena_team_dissolve", {L(mine->id)});
    toHumans(w, *mine, "arena_team_change", {L(mine->id), L(0)});
    teams_.erase(mine->id);
  } else if (n == "arena_team_modify_condition") {
    if (!leads) return refuse(kMsgNotLeader);
    const int64_t lv = arg(m, 0);
    const bool guild = m.at(1).asBool();
    if (!comboLevel(lv)) return refuse(kMsgBadLevel);
    if (guild && me->guildId == 0) return refuse(kMsgGuild);
    mine->reqLv = lv;
    mine->checkGuild = guild;
    // The guild is taken from the leader again here, because he may have changed guilds since he
    // made the team.
    mine->guildId = me->guildId;
    mine->guildName = me->guildName;
    toHumans(w, *mine, "arena_team_con_change", {L(mine->id), L(lv), Value(guild ? mine->guildName : "")});
  } else if (n == "arena_team_start_match") {
    if (mine) {
      if (!leads) return refuse(kMsgNotLeader);
      if (mine->matching) return refuse(kMsgMatching);
      if (static_cast<int64_t>(mine->members.size()) < kTeamMax) return refuse(kMsgShort);
      // The other players' fights are checked here, since fightChecks looks only at the one who
      // sent the message. Going through fresh keeps yesterday's count from refusing them.
      for (const Member& x : mine->members)
        if (!x.scripted && fresh(x.id, ctx.nowMs).times >= kMaxTimes) return refuse(kMsgTimes);
      if (!fightChecks(ctx, s.get("zs_level").asInt())) return;
    } else {
      if (!fightChecks(ctx, s.get("quick_match_zs_level").asInt())) return;
      // Alone: the server finds two of its own to fight beside him.
      Team t;
      t.id = nextTeam_++;
      t.owner = ctx.roleId;
      t.members.push_back({ctx.roleId, me->name, me->level * 100, me->look, false});
      for (int i = 0; i < 2; ++i) t.members.push_back({nextBot_++, kBotNames[i], 500000, 11 + i * 10, true});
      // The local team is copied into teams_, and mine has to point at that copy: the changes
      // below would otherwise be lost with t.
      mine = &(teams_[t.id] = t);
    }
    mine->matching = true;
    // No more bots join from here on, and a later cancel does not turn this back on.
    mine->fillWithBots = false;
    // Until homeTick passes this time the leader can still cancel.
    mine->matchAt = ctx.nowMs + kMatchDelayMs;
    toHumans(w, *mine, "arena_team_start_match", {});
  } else if (n == "arena_team_cancel_match") {
    if (!mine || !mine->matching) return refuse(kMsgNoTeam);
    if (!leads) return refuse(kMsgNotLeader);
    // Once matched, the fight already exists and the players are about to be moved, so it is too
    // late to cancel.
    if (mine->matched) return refuse(kMsgMatching);
    mine->matching = false;
    toHumans(w, *mine, "arena_team_cancel_match", {});
  } else if (n == "take_arena_dan_prize" || n == "take_arena_day_prize") {
    const bool dan = n == "take_arena_dan_prize";
    const int64_t row = arg(m, 0);
    const Value rows = s.get(dan ? "dan_prize" : "day_prize");
    // Rows count from 1, and the upper limit keeps the shift below well inside the 64-bit flag.
    // Row 3, for example, tests and sets the value 8.
    if (row < 1 || row > 31 || static_cast<size_t>(row) > rows.size()) return refuse(kMsgNoRow);
    const Value r = rows.get(row);
    Record& rec = fresh(ctx.roleId, ctx.nowMs);
    // A reference, so that setting the bit at the end changes the stored record. The dan flags
    // last, while the day flags are cleared by fresh each day.
    int64_t& flag = dan ? rec.flag1 : rec.flag2;
    if (flag & (int64_t{1} << row)) return refuse(kMsgClaimed);
    int64_t progress = 0, need = 0;
    if (dan) {
      progress = rec.level;
      need = r.get("req_level").asInt();
    } else {
      const int64_t type = r.get("req_type").asInt();
      // A row of any other type has progress 0 and is refused unless it needs nothing.
      progress = type == 1 ? rec.times : type == 2 ? rec.dwins : type == 3 ? rec.dkills : 0;
      need = r.get("req_value").asInt();
    }
    if (progress < need) return refuse(kMsgNotReached);
    const Value items = r.get("items");
    if (w.grantItem) {
      World::Player* p = w.mutablePlayerByRole(ctx.roleId);
      for (size_t i = 1; p && i <= items.size(); ++i) {
        const Value it = items.get(static_cast<int64_t>(i));
        if (auto why = w.grantItem(*p, it.get("itemtype").asInt(), it.get("num").asInt())) {
          ctx.send("system_msg", {L(kMsgNoRow), Value::array()});
          return;
        }
      }
    }
    // The row's own bit: row k is bit k.
    flag |= int64_t{1} << row;
    log("role " + std::to_string(ctx.roleId) + " takes arena " + (dan ? "dan" : "day") + " prize " + std::to_string(row));
    sendRecord(ctx.send, ctx.roleId, ctx.nowMs);
  }
}

void Arena::homeTick(World& w, int64_t nowMs) {
  for (auto& [id, t] : teams_) {
    if (t.fillWithBots && !t.matching && static_cast<int64_t>(t.members.size()) < kTeamMax && nowMs >= t.nextBotAt) {
      // Taken before nextBot_ advances, so name, strength and look all follow from the bot's own
      // id. An id 9 above kBotIdFrom gives k = 3: the fourth name, combat 603000 and look 11.
      const size_t k = static_cast<size_t>(nextBot_ - kBotIdFrom) % 6;
      // The three professions in turn (jobs 1, 2 and 4; look = job x 10 + sex).
      static constexpr int64_t kBotLooks[] = {11, 21, 41};
      Member bot{nextBot_++, kBotNames[k], 600000 + static_cast<int64_t>(k) * 1000, kBotLooks[k % 3], true};
      t.members.push_back(bot);
      t.nextBotAt = nowMs + kBotJoinMs;
      toHumans(w, t, "arena_team_user_join", {L(bot.id), Value(bot.name), L(bot.combat), L(bot.look)});
      toHumans(w, t, "arena_team_change", {L(t.id), L(static_cast<int64_t>(t.members.size()))});
    }
    if (t.matching && !t.matched && nowMs >= t.matchAt) {
      // Set before the fight is made, so later ticks cannot start a second one for the same team
      // while it waits to move.
      t.matched = true;
      t.moveAt = nowMs + kMoveDelayMs;
      startFight(w, t, nowMs);
    }
  }
  // A separate pass, because teams are erased here and the iterator has to come from erase. The
  // fight keeps its own copy of the members, so the team can go as soon as its players are
  // switched.
  for (auto it = teams_.begin(); it != teams_.end();) {
    Team& t = it->second;
    if (t.matched && nowMs >= t.moveAt) {
      for (const Member& m : t.members)
        if (!m.scripted) home_.lockedSwitch(m.id, true, kActivity);
      it = teams_.erase(it);
    } else {
      ++it;
    }
  }
}

void Arena::startFight(World& w, Team& t, int64_t nowMs) {
  Fight f;
  f.id = nextFight_++;
  f.side1 = t.members;
  for (int i = 0; i < 3; ++i)
    f.side2.push_back({nextBot_++, kBotNames[3 + i], 400000 + i * 1000, 21 + (i % 2) * 10, true});
  // The same delay as the team's moveAt, so the fight's clock starts when the players are due to
  // leave home.
  f.startMs = nowMs + kMoveDelayMs;
  f.endMs = f.startMs + kFightMs;
  std::vector<int64_t> ids1, ids2, looks1, looks2;
  std::vector<std::string> names1, names2;
  for (const Member& m : f.side1) {
    ids1.push_back(m.id);
    looks1.push_back(m.look);
    names1.push_back(m.name);
  }
  for (const Member& m : f.side2) {
    ids2.push_back(m.id);
    looks2.push_back(m.look);
    names2.push_back(m.name);
  }
  toHumans(w, t, "arena_team_match_info",
           {uints(ids1), uints(ids2), uints(looks1), uints(looks2), texts(names1), texts(names2)});
  // This entry lets onCross find the fight when the player arrives on the other server.
  for (const Member& m : t.members)
    if (!m.scripted) fightOf_[m.id] = f.id;
  fights_[f.id] = f;
  log("arena fight " + std::to_string(f.id) + " matched for team " + std::to_string(t.id));
}

// The first list numbers the values of the second by position, so both must keep the same length
// and order. The end time is sent in whole seconds: 90500 ms becomes 90.
std::vector<Value> Arena::values(const Fight& f, int64_t side) const {
  return {L(kFightMap), uints({1, 2, 3, 4, 5, 6, 7}),
          uints({f.endMs / 1000, f.score1, f.score2, side, f.towers1, f.towers2, 0}), uints({}), texts({})};
}

void Arena::onCross(FeatureContext& ctx, const core::NetMessage&) {
  // Arrival on the cross server: a player bound for a fight goes onto its map.
  sendRecord(ctx.send, ctx.roleId, ctx.nowMs);
  // Everyone who enters gets the record, but only a role with a fight that has not ended goes on
  // to the map. The map state follows the teleport, so it arrives for the new map.
  auto it = fightOf_.find(ctx.roleId);
  if (it == fightOf_.end()) return;
  const Fight& f = fights_[it->second];
  if (f.ended) return;
  const World::Map* map = ctx.world.map(static_cast<int>(kFightMap));
  if (!map) return;
  Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(kFightMap), kSide1);
  ctx.send("map_param", values(f, 1));
}

void Arena::crossTick(World& w, int64_t nowMs) {
  for (auto& entry : fights_) {
    Fight& f = entry.second;
    // Picks the players of side 1 who are on the fight map at this moment. Those who are not there
    // get neither the messages nor the changes to their record.
    auto humans = [&](const std::function<void(World::Player&)>& each) {
      for (const Member& m : f.side1)
        if (!m.scripted)
          if (World::Player* p = w.mutablePlayerByRole(m.id); p && p->send && p->mapId == kFightMap) each(*p);
    };
    // Stands before the end check on purpose. If one late tick passes both times, this block still
    // runs first and sets score2 to 10, which the final result keeps.
    if (!f.ended && !f.midSent && nowMs >= f.startMs + kFightMs / 2) {
      // The own side takes two of the other's towers.
      f.midSent = true;
      f.score1 = 20;
      f.score2 = 10;
      f.towers2 = 1;
      humans([&](World::Player& p) { p.send("map_param", values(f, 1)); });
    }
    if (!f.ended && nowMs >= f.endMs) {
      f.ended = true;
      f.score1 = 30;
      f.towers2 = 0;
      f.homeAt = nowMs + kHomeDelayMs;
      ++fought_;
      std::vector<int64_t> ids, camps, combats, kills, deads, stars;
      std::vector<std::string> names;
      for (int side = 1; side <= 2; ++side)
        for (const Member& m : side == 1 ? f.side1 : f.side2) {
          ids.push_back(m.id);
          names.push_back(m.name);
          camps.push_back(side);
          combats.push_back(m.combat);
          kills.push_back(side == 1 ? 1 : 0);
          deads.push_back(side == 1 ? 0 : 1);
          stars.push_back(side == 1 ? 1 : 0);
        }
      // Side 1 begins with the team's owner, who can neither leave nor be kicked, so the list is
      // not empty and the leader is named.
      const int64_t mvp = f.side1.front().id;
      humans([&](World::Player& p) {
        // The day is settled before counting, so a fight that ends after the day changes counts
        // for the new day.
        Record& r = fresh(p.roleId, nowMs);
        ++r.times;
        ++r.wons;
        ++r.dwins;
        ++r.dkills;
        ++r.cwins;
        // Has to follow the increment of cwins: a streak going from 4 to 5 raises a best of 4 to
        // 5, while a best of 9 stays.
        r.hwins = std::max(r.hwins, r.cwins);
        ++r.level;
        p.send("map_param", values(f, 1));
        p.send("cross_arena_result", {L(1), L(f.score1), L(f.score2), uints(ids), texts(names), uints(camps),
                                      uints(combats), uints(kills), uints(deads), uints(stars), L(mvp)});
        sendRecord(p.send, p.roleId, nowMs);
      });
      log("arena fight " + std::to_string(f.id) + " ends: side 1 wins");
    }
    // homeAt doubles as the mark that the return is still due; clearing it makes the switch back
    // happen once.
    if (f.ended && f.homeAt > 0 && nowMs >= f.homeAt) {
      f.homeAt = 0;
      for (const Member& m : f.side1)
        if (!m.scripted) {
          // Dropped before the switch back, so that the role's next arrival on the cross server is
          // not taken for this fight.
          fightOf_.erase(m.id);
          cross_.lockedSwitch(m.id, false, 0);
        }
    }
  }
}

}  // namespace gameserver
