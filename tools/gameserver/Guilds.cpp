/*
 * Keeps the guilds of the game server in memory and answers the guild messages of the clients. A
 * message passes through the wrapper made by bind, which takes mu_ and calls a handler; the
 * handler finds the sender's guild, checks the post and the price, changes the records and sends
 * the new state to the members or officers. An open application is held twice, in the guild's
 * applicants and, for a player's own request, in applied_, so the two have to change together. The
 * world keeps its own copy of each present player's guild id and name, which setWorldGuild
 * refreshes after joining, leaving or renaming. Code that needs both the world and the guilds
 * enters the world first and locks mu_ second, and the private helpers expect mu_ to be held
 * already.
 */
#include "tools/gameserver/Guilds.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Chat.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
// Counts UTF-8 characters, not bytes, by skipping the continuation bytes, whose top two bits are
// 10. "青龙会" is 9 bytes long and counts as 3, so the name and notice limits treat Chinese and Latin
// text alike.
size_t chars(const std::string& s) {
  size_t n = 0;
  for (unsigned char c : s)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}
Value ints(const std::vector<int64_t>& v) { return wire::uints(v); }
Value texts(const std::vector<std::string>& v) {
  Value a = Value::array();
  for (const auto& x : v) a.push(Value(x));
  return a;
}
// Anything but a number becomes -1. The handlers lean on that: -1 is no guild id, no valid page
// and no valid amount, so a malformed message ends in the ordinary refusal.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
// Anything but a string becomes empty text, which the name checks refuse for being shorter than
// two characters.
std::string textArg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isString() ? std::string(v.asView()) : std::string();
}
// Joining, leaving, notices and wars are kept in whole seconds, while the context's clock and the
// halo's end are in milliseconds.
int64_t seconds(const FeatureContext& ctx) { return ctx.nowMs / 1000; }
constexpr int64_t kGuildChannel = 2;
// A role counts as online when the world has it and it either has a connection to send to or is
// scripted. A player record with neither counts as offline.
bool online(const World& w, int64_t id) {
  const World::Player* p = w.playerByRole(id);
  return p && (p->send || p->scripted);
}
}  // namespace

// Null when no member holds the top post, so callers test the result before taking a name from it.
const Guilds::Member* Guilds::Guild::leader() const {
  for (const Member& m : members)
    if (m.post == kLeader) return &m;
  return nullptr;
}

void Guilds::tip(FeatureContext& ctx, int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); }

// An empty resRoot falls back to the script runtime's own resource root. The tables are read
// before any handler is registered, so no message can meet them unloaded.
Guilds::Guilds(GameServer& server, Bag& bag, const std::string& resRoot) : server_(server), bag_(bag) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  levels_ = tables::read(cfg + "GuildLevelAttrData.txt", "GuildLevelAttrData");
  halos_ = tables::read(cfg + "GuildHaloData.txt", "GuildHaloData");
  grades_ = tables::read(cfg + "GuildCKData.txt", "GuildCKData");
  // The guilds the world starts with, their members the world's scripted players.
  struct Seed {
    int64_t guild;
    const char* guildName;
    int64_t id;
    const char* name;
    int64_t look, level, post;
  };
  // Seeds that share a guild number build one guild: the first creates the entry, the next sets
  // the same fields again and only adds its member. Guild 1 ends up with two members and guild 2
  // with one.
  for (const Seed& s : {Seed{1, "青龙会", 900000001, "云游客", 11, 3, kLeader}, Seed{1, "青龙会", 900000003, "青衫剑", 11, 5, kElite},
                        Seed{2, "白虎堂", 900000002, "风铃儿", 22, 4, kLeader}}) {
    Guild& g = guilds_[s.guild];
    g.id = s.guild;
    g.name = s.guildName;
    g.level = 2;
    g.money = 300000;
    Member m;
    m.id = s.id;
    m.name = s.name;
    m.look = s.look;
    m.level = s.level;
    m.post = s.post;
    // An hour before the server's start. It shows only while the world doesn't have the member
    // online, since statusOf puts presence first.
    m.offlineAt = server.clockMillis() / 1000 - 3600;
    g.members.push_back(m);
    // Keeps the next free number above the seeded ones; after guilds 1 and 2 it is at least 3, so
    // create can't land on an existing guild.
    nextGuild_ = std::max(nextGuild_, g.id + 1);
  }
  bind(server, "query_guild_base_info", &Guilds::queryBase);
  bind(server, "query_guild_apply_list", &Guilds::queryApplicants);
  bind(server, "query_guild_history", &Guilds::queryHistory);
  bind(server, "query_guild_list", &Guilds::queryList);
  bind(server, "query_guild_relation_list", &Guilds::queryRelations);
  bind(server, "create_guild", &Guilds::create);
  bind(server, "apply_guild", &Guilds::apply);
  bind(server, "cancel_apply_guild", &Guilds::cancelApply);
  bind(server, "agree_join_guild", &Guilds::agree);
  bind(server, "refuse_join_guild", &Guilds::refuse);
  bind(server, "batch_agree_join", &Guilds::agreeAll);
  bind(server, "batch_refuse_join", &Guilds::refuseAll);
  bind(server, "guild_set_join_combat", &Guilds::setJoinCombat);
  bind(server, "guild_set_item_level", &Guilds::setItemLevel);
  bind(server, "change_post", &Guilds::changePost);
  bind(server, "kickout_guild", &Guilds::kickout);
  bind(server, "transfer_leader", &Guilds::transfer);
  bind(server, "guild_dissolve", &Guilds::dissolve);
  bind(server, "leave_guild", &Guilds::leave);
  bind(server, "guild_donate", &Guilds::donate);
  bind(server, "guild_uplevel", &Guilds::uplevel);
  bind(server, "guild_set_bulletin", &Guilds::setBulletin);
  bind(server, "C2S_GUILD_CHNAGE_NAME", &Guilds::rename);
  bind(server, "guild_active_halo", &Guilds::activeHalo);
  bind(server, "guild_impeach", &Guilds::impeach);
  bind(server, "guild_make_hostile", &Guilds::makeHostile);
  // The enter hook isn't made by bind, so it takes the lock itself before onEnter, which like the
  // handlers expects mu_ to be held.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    onEnter(ctx);
  });
}

// Wraps a member function as a message handler. The lock is held for the whole handler, and
// std::mutex can't be locked twice by one thread, so a handler must not call the public methods
// that lock mu_ themselves, such as standing, changeMember or freeRename.
void Guilds::bind(GameServer& server, const char* name, Handler h) {
  registrations_.addHandler(server, name, [this, h](FeatureContext& ctx, const core::NetMessage& m) {
    // Without a role there is no one to look up or answer, so the message is dropped without a
    // reply.
    if (ctx.roleId == 0) return;
    std::lock_guard<std::mutex> lock(mu_);
    (this->*h)(ctx, m);
  });
}

// ---------------------------------------------------------------- lookups and records

Guilds::Guild* Guilds::byId(int64_t id) {
  auto it = guilds_.find(id);
  return it == guilds_.end() ? nullptr : &it->second;
}

// Membership is kept only in the rosters, so this walks the guilds until one lists the role.
// admit, create and removeMember keep a role in at most one guild, which makes the first hit the
// right one.
Guilds::Guild* Guilds::of(int64_t roleId) {
  for (auto& [id, g] : guilds_)
    if (memberOf(g, roleId)) return &g;
  return nullptr;
}

// The pointer goes into the member list itself, so adding or removing members makes it invalid.
// Changing a member through it is fine.
Guilds::Member* Guilds::memberOf(Guild& g, int64_t id) {
  auto it = std::find_if(g.members.begin(), g.members.end(), [id](const Member& m) { return m.id == id; });
  return it == g.members.end() ? nullptr : &*it;
}

// Levels below 1 use the row of level 1. A level without a row gives 0, which makes the guild
// count as full and lets no one in.
int64_t Guilds::capOf(int64_t level) const {
  const Value row = levels_.get(std::max<int64_t>(1, level));
  return row.isTable() ? row.get("member_num").asInt() : 0;
}
bool Guilds::hasLevel(int64_t level) const { return levels_.get(level).isTable(); }
// The price of reaching this level, not of leaving it: uplevel passes the guild's level plus one.
int64_t Guilds::levelCost(int64_t level) const { return levels_.get(level).get("spend_money").asInt(); }

// Silently does nothing for a role that is away or has no connection, so callers can address whole
// rosters, scripted members included.
void Guilds::toRole(World& w, int64_t roleId, const std::string& name, const std::vector<Value>& args) const {
  const World::Player* p = w.playerByRole(roleId);
  if (p && p->send) p->send(name, args);
}

void Guilds::toMembers(World& w, const Guild& g, const std::string& name, const std::vector<Value>& args) const {
  for (const Member& m : g.members) toRole(w, m.id, name, args);
}

// Posts are ordered numbers, so "vice leader or higher" is one comparison. The news about
// applicants goes this way, as ordinary members can't act on it.
void Guilds::toOfficers(World& w, const Guild& g, const std::string& name, const std::vector<Value>& args) const {
  for (const Member& m : g.members)
    if (m.post >= kVice) toRole(w, m.id, name, args);
}

// The player's own view of their membership. With a null guild the guild fields are zero or empty,
// but the time of last leaving is still filled in, so the client of a guildless player learns it
// too.
std::vector<Value> Guilds::userRecord(const Guild* g, int64_t roleId, int64_t nowS) const {
  const Member* m = nullptr;
  if (g)
    for (const Member& x : g->members)
      if (x.id == roleId) m = &x;
  // Days are counted in whole 86400-second steps since the epoch. A donation total from an earlier
  // day counts as 0 here even though the stored number is only reset at the next donation.
  const int64_t today = nowS / 86400;
  const int64_t donated = m && m->donateDay == today ? m->donatedToday : 0;
  auto left = leftAt_.find(roleId);
  std::vector<int64_t> types, levels;
  if (m)
    for (const auto& [type, level] : m->skills) {
      types.push_back(type);
      levels.push_back(level);
    }
  return {L(g ? g->id : 0), L(m ? m->post : 0), L(m ? m->offer : 0), L(donated),
          L(kDayDonateLimit - donated), L(m ? m->joined : 0), ints(types), ints(levels),
          Value(g ? g->name : std::string()), L(0), L(m ? m->storageScr : 0),
          L(left == leftAt_.end() ? 0 : left->second)};
}

// The rank is one more than the number of guilds with a higher level, or with the same level and
// more money. With guilds at level 3, level 2 with 500 and level 2 with 300, the ranks are 1, 2
// and 3; equal guilds share a rank.
std::vector<Value> Guilds::baseRecord(const Guild& g) const {
  const Member* leader = g.leader();
  int64_t order = 1;
  for (const auto& [id, o] : guilds_)
    if (o.level > g.level || (o.level == g.level && o.money > g.money)) ++order;
  return {L(g.id), Value(g.name), Value(leader ? leader->name : std::string()), L(g.level), L(g.money),
          L(static_cast<int64_t>(g.members.size())), L(order), Value(g.notice), L(g.noticeTime), L(g.xzNum)};
}

// 0 online (in the world, or a scripted member not marked offline), else the time of going offline.
int64_t Guilds::statusOf(const World& w, const Member& m) { return online(w, m.id) || m.offlineAt == 0 ? 0 : m.offlineAt; }

// For members the client already lists: no look, and the status is worked out from presence.
// memberRecord introduces a new member, with the look and the stored offline time, so the two
// layouts can't be swapped.
std::vector<Value> Guilds::updateRecord(const World& w, const Member& m) const {
  return {L(m.id), Value(m.name), L(m.post), L(m.level), L(m.offer), L(statusOf(w, m))};
}

std::vector<Value> Guilds::memberRecord(const Member& m) const {
  return {L(m.id), Value(m.name), L(m.post), L(m.level), L(m.look), L(m.offer), L(m.offlineAt)};
}

// Sends the roster as pages of parallel arrays, in which one index describes one member in all the
// columns. The arrays therefore have to be filled together.
void Guilds::sendMembers(World& w, const Guild& g, int64_t roleId) const {
  // Rounds up, with at least one page, so an empty list still produces a message. With a page size
  // of 10, 23 members would give (23 + 9) / 10 = 3 pages.
  const size_t pages = std::max<size_t>(1, (g.members.size() + kMemberPage - 1) / kMemberPage);
  for (size_t p = 0; p < pages; ++p) {
    std::vector<int64_t> ids, posts, levels, looks, offers, statuses;
    std::vector<std::string> names;
    for (size_t i = p * kMemberPage; i < g.members.size() && i < (p + 1) * kMemberPage; ++i) {
      const Member& m = g.members[i];
      ids.push_back(m.id);
      names.push_back(m.name);
      posts.push_back(m.post);
      levels.push_back(m.level);
      looks.push_back(m.look);
      offers.push_back(m.offer);
      statuses.push_back(statusOf(w, m));
    }
    toRole(w, roleId, "guild_member_list",
           {L(static_cast<int64_t>(p) + 1), ints(ids), texts(names), ints(posts), ints(levels), ints(looks),
            ints(offers), ints(statuses)});
  }
}

// Paged like the member list, but each message also carries the number of pages. With no
// applicants one empty page goes out, which tells the client that the list is empty.
void Guilds::sendApplicants(World& w, const Guild& g, int64_t roleId) const {
  const size_t pages = std::max<size_t>(1, (g.applicants.size() + kMemberPage - 1) / kMemberPage);
  for (size_t p = 0; p < pages; ++p) {
    std::vector<int64_t> ids, levels, looks, bats;
    std::vector<std::string> names;
    for (size_t i = p * kMemberPage; i < g.applicants.size() && i < (p + 1) * kMemberPage; ++i) {
      const Applicant& a = g.applicants[i];
      ids.push_back(a.id);
      names.push_back(a.name);
      levels.push_back(a.level);
      looks.push_back(a.look);
      bats.push_back(a.bat);
    }
    toRole(w, roleId, "guild_apply_list",
           {L(static_cast<int64_t>(pages)), L(static_cast<int64_t>(p) + 1), ints(ids), texts(names), ints(levels),
            ints(looks), ints(bats)});
  }
}

// The complete picture for one role, sent on entering the world, on joining and on founding a
// guild. The role must already be in the roster, or its own record would go out with a zero post.
void Guilds::sendEverything(World& w, const Guild& g, int64_t roleId, int64_t nowS) const {
  toRole(w, roleId, "guild_base_info", baseRecord(g));
  toRole(w, roleId, "user_guild_id", userRecord(&g, roleId, nowS));
  sendMembers(w, g, roleId);
  toRole(w, roleId, "guild_setting", {L(g.level), L(0), L(g.itemGrade), L(g.joinCombat)});
  std::vector<int64_t> ids, ends;
  for (const auto& [id, end] : g.hostile) {
    ids.push_back(id);
    ends.push_back(end);
  }
  toRole(w, roleId, "guild_hostile_list", {ints(ids), ints(ends)});
}

// Stores an entry and shows it to those who are members at this moment. The place of the call thus
// decides who sees it: admit logs after adding the newcomer, removeMember after erasing the
// leaver.
void Guilds::addLog(World& w, Guild& g, int64_t nowS, int64_t type, const Member& who, std::vector<int64_t> data) {
  Entry e{nowS, who.id, type, who.name, std::move(data)};
  g.log.push_back(e);
  // Keeps the latest 200 entries by dropping the oldest one; one entry comes in per call, so one
  // removal is enough.
  if (g.log.size() > 200) g.log.erase(g.log.begin());
  toMembers(w, g, "guild_history_add", {L(e.time), L(e.userid), Value(e.name), L(e.type), ints(e.data), Value::array()});
}

// Copies the guild's id and name into the world's player, or clears them for a null guild, and
// tells everyone connected, not just the members. A role that isn't in the world is skipped;
// onEnter makes up for it when the role arrives.
void Guilds::setWorldGuild(World& w, int64_t roleId, const Guild* g) const {
  World::Player* p = w.mutablePlayerByRole(roleId);
  if (!p) return;
  p->guildId = g ? g->id : 0;
  p->guildName = g ? g->name : std::string();
  for (const auto& [conn, other] : w.players())
    if (other.send) other.send("user_guild_info", {L(roleId), L(p->guildId), Value(p->guildName)});
}

// Turns an application into a membership. The applicant must be the caller's own copy, not a
// reference into the guild's applicants, because that list is cut down before the data is used.
bool Guilds::admit(World& w, Guild& g, const Applicant& a, int64_t nowS) {
  // Tested before anything changes, so a false result means that guild, applicant and world are as
  // they were.
  if (static_cast<int64_t>(g.members.size()) >= capOf(g.level)) return false;
  std::erase_if(g.applicants, [&](const Applicant& x) { return x.id == a.id; });
  toOfficers(w, g, "del_guild_apply", {L(a.id)});
  // One guild at a time: the other applications go.
  for (auto& [id, other] : guilds_) {
    if (id == g.id) continue;
    if (std::erase_if(other.applicants, [&](const Applicant& x) { return x.id == a.id; }) > 0)
      toOfficers(w, other, "del_guild_apply", {L(a.id)});
  }
  // This destroys the role's list of applications. A caller holding a reference to it, as apply
  // does, must not use it after a successful admit.
  applied_.erase(a.id);
  Member m;
  m.id = a.id;
  m.name = a.name;
  m.level = a.level;
  m.look = a.look;
  m.joined = nowS;
  const bool isOnline = online(w, a.id);
  m.offlineAt = isOnline ? 0 : nowS;
  // Sent before the newcomer is in the roster, so it reaches the older members only; the newcomer
  // gets the whole list from sendEverything below.
  toMembers(w, g, "add_guild_member", memberRecord(m));
  g.members.push_back(m);
  setWorldGuild(w, a.id, &g);
  sendEverything(w, g, a.id, nowS);
  addLog(w, g, nowS, kLogJoin, m);
  toMembers(w, g, "guild_base_info", baseRecord(g));
  return true;
}

// The shared end of a membership, whether the member left or was kicked out: both are logged the
// same way and both start the wait before joining again. An id that isn't in the guild does
// nothing.
void Guilds::removeMember(World& w, Guild& g, int64_t id, int64_t nowS) {
  auto it = std::find_if(g.members.begin(), g.members.end(), [id](const Member& m) { return m.id == id; });
  if (it == g.members.end()) return;
  // The copy outlives the erase and supplies the id and name for the log entry.
  const Member gone = *it;
  // Goes out while the member is still in the roster, so the one who leaves is told as well.
  toMembers(w, g, "leave_guild", {L(id)});
  g.members.erase(it);
  // Set before the leaver's record is built, because userRecord reads the leaving time from here.
  leftAt_[id] = nowS;
  setWorldGuild(w, id, nullptr);
  toRole(w, id, "user_guild_id", userRecord(nullptr, id, nowS));
  addLog(w, g, nowS, kLogLeave, gone);
  toMembers(w, g, "guild_base_info", baseRecord(g));
}

// ---------------------------------------------------------------- for tests

std::optional<Guilds::Guild> Guilds::guild(int64_t id) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = guilds_.find(id);
  if (it == guilds_.end()) return std::nullopt;
  return it->second;
}

std::optional<Guilds::Guild> Guilds::guildNamed(const std::string& name) const {
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& [id, g] : guilds_)
    if (g.name == name) return g;
  return std::nullopt;
}

int64_t Guilds::guildOf(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& [id, g] : guilds_)
    for (const Member& m : g.members)
      if (m.id == roleId) return id;
  return 0;
}

// Puts in an application for a made-up player and returns its new id, or 0 when the guild doesn't
// exist. With the guild's limit at 5000, a power of 6000 joins at once if there is room, while
// 4000 waits in the list; apply would turn the weaker one away.
int64_t Guilds::scriptedApply(int64_t guildId, const std::string& name, int64_t combat, int64_t level) {
  int64_t id = 0;
  const int64_t nowS = server_.clockMillis() / 1000;
  server_.withWorld([&](World& w) {
    std::lock_guard<std::mutex> lock(mu_);
    Guild* g = byId(guildId);
    if (!g) return;
    id = nextScripted_++;
    const Applicant a{id, name, level, 21, combat};
    // A failed admit, meaning a full guild, falls through to the waiting list instead of losing
    // the application.
    if (g->joinCombat < kJoinCombatOff && combat >= g->joinCombat && admit(w, *g, a, nowS)) return;
    g->applicants.push_back(a);
    toOfficers(w, *g, "add_guild_apply", {L(a.id), Value(a.name), L(a.level), L(a.look), L(a.bat)});
  });
  return id;
}

// A time of 0 marks the member as present even without a world player; any other time shows only
// while the member isn't online.
void Guilds::setOffline(int64_t guildId, int64_t memberId, int64_t at) {
  server_.withWorld([&](World& w) {
    std::lock_guard<std::mutex> lock(mu_);
    Guild* g = byId(guildId);
    Member* m = g ? memberOf(*g, memberId) : nullptr;
    if (!m) return;
    m->offlineAt = at;
    toMembers(w, *g, "update_guild_member_info", updateRecord(w, *m));
  });
}

void Guilds::setFunds(int64_t guildId, int64_t money) {
  server_.withWorld([&](World& w) {
    std::lock_guard<std::mutex> lock(mu_);
    if (Guild* g = byId(guildId)) {
      g->money = money;
      toMembers(w, *g, "guild_base_info", baseRecord(*g));
    }
  });
}

void Guilds::setOffer(int64_t guildId, int64_t memberId, int64_t offer) {
  server_.withWorld([&](World& w) {
    std::lock_guard<std::mutex> lock(mu_);
    Guild* g = byId(guildId);
    Member* m = g ? memberOf(*g, memberId) : nullptr;
    if (!m) return;
    m->offer = offer;
    // There is no message context here, so the day for the donation fields comes from the world's
    // last tick.
    toRole(w, memberId, "user_guild_id", userRecord(g, memberId, w.lastTick() / 1000));
  });
}

// Touches only the guild and sends nothing, so it needs no world. The value is stored as given,
// without the cap that the client's request gets.
void Guilds::setJoinCombat(int64_t guildId, int64_t combat) {
  std::lock_guard<std::mutex> lock(mu_);
  if (Guild* g = byId(guildId)) g->joinCombat = combat;
}

void Guilds::memberSays(int64_t guildId, int64_t memberId, const std::string& words) {
  server_.withWorld([&](World& w) {
    // The speaker is put together on the stack: the world's player if there is one, then the
    // roster's id, name and look on top. A member who isn't in the world can therefore speak too.
    World::Player from;
    {
      // The inner block ends the lock before the chat relay runs, so the relay works on the copied
      // speaker and isn't called with mu_ held.
      std::lock_guard<std::mutex> lock(mu_);
      Guild* g = byId(guildId);
      const Member* m = g ? memberOf(*g, memberId) : nullptr;
      if (!m) return;
      if (const World::Player* p = w.playerByRole(memberId)) from = *p;
      from.roleId = m->id;
      from.name = m->name;
      from.look = m->look;
      from.guildId = g->id;
    }
    Chat::relay(w, from, kGuildChannel, words, nullptr, 0);
  });
}

void Guilds::setLevel(int64_t guildId, int64_t level) {
  server_.withWorld([&](World& w) {
    std::lock_guard<std::mutex> lock(mu_);
    // A level without a table row is ignored, as member cap and prices are looked up by level.
    if (Guild* g = byId(guildId); g && hasLevel(level)) {
      g->level = level;
      toMembers(w, *g, "guild_base_info", baseRecord(*g));
    }
  });
}

// ---------------------------------------------------------------- handlers

void Guilds::onEnter(FeatureContext& ctx) {
  // A player without a guild still gets an empty record, which replaces whatever guild the client
  // was showing.
  Guild* g = of(ctx.roleId);
  if (!g) {
    ctx.send("user_guild_id", userRecord(nullptr, ctx.roleId, seconds(ctx)));
    return;
  }
  // The offline mark is cleared before the roster goes out, so the player's own entry reads as
  // online.
  if (Member* m = memberOf(*g, ctx.roleId)) m->offlineAt = 0;
  setWorldGuild(ctx.world, ctx.roleId, g);
  sendEverything(ctx.world, *g, ctx.roleId, seconds(ctx));
}

void Guilds::queryBase(FeatureContext& ctx, const core::NetMessage&) {
  if (Guild* g = of(ctx.roleId)) ctx.send("guild_base_info", baseRecord(*g));
}

void Guilds::queryApplicants(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  // The member lookup needs no null test here or in the handlers below: of() found the guild
  // through this very role, and the lock keeps the roster unchanged in between.
  if (memberOf(*g, ctx.roleId)->post < kVice) return tip(ctx, kMsgNoRight);
  sendApplicants(ctx.world, *g, ctx.roleId);
}

void Guilds::queryHistory(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  for (const Entry& e : g->log)
    ctx.send("guild_history_add", {L(e.time), L(e.userid), Value(e.name), L(e.type), ints(e.data), Value::array()});
}

// Lists all guilds as parallel columns from the asker's point of view: whether the guild is full,
// whether the asker has already applied, and whether it takes members without an officer's
// consent.
void Guilds::queryList(FeatureContext& ctx, const core::NetMessage&) {
  std::vector<int64_t> ids, levels, statuses, applies, autojoins, nums, limits;
  std::vector<std::string> names, leaders;
  const auto& mine = applied_[ctx.roleId];
  for (const auto& [id, g] : guilds_) {
    const Member* leader = g.leader();
    ids.push_back(id);
    levels.push_back(g.level);
    names.push_back(g.name);
    leaders.push_back(leader ? leader->name : "");
    // The same comparison as in admit, so a guild shown as full is one that would turn the player
    // away.
    statuses.push_back(static_cast<int64_t>(g.members.size()) >= capOf(g.level) ? 1 : 0);
    applies.push_back(std::find(mine.begin(), mine.end(), id) != mine.end() ? 1 : 0);
    autojoins.push_back(g.joinCombat < kJoinCombatOff ? 1 : 0);
    nums.push_back(static_cast<int64_t>(g.members.size()));
    limits.push_back(g.joinCombat);
  }
  ctx.send("guild_list", {ints(ids), ints(levels), texts(names), texts(leaders), ints(statuses), ints(applies),
                          ints(autojoins), ints(nums), ints(limits)});
}

// Serves the ranking in pages of ten. For page 3 of 23 guilds the loop runs from index 20 to 22
// and gives the places 21 to 23. A page past the end brings empty columns with the true page
// count.
void Guilds::queryRelations(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t page = arg(m, 0);
  if (page < 1) return ctx.refused(m.id, Refusal::BadPage);
  std::vector<const Guild*> order;
  for (const auto& [id, g] : guilds_) order.push_back(&g);
  // Sorts by the same rule as the rank in baseRecord, level first and then money. Guilds equal in
  // both get consecutive places here, while baseRecord gives them the same rank.
  std::stable_sort(order.begin(), order.end(), [](const Guild* a, const Guild* b) {
    return a->level != b->level ? a->level > b->level : a->money > b->money;
  });
  const int64_t perPage = 10;
  std::vector<int64_t> ids, orders, levels, numbers;
  std::vector<std::string> names, leaders;
  for (int64_t i = (page - 1) * perPage; i < page * perPage && i < static_cast<int64_t>(order.size()); ++i) {
    const Guild& g = *order[static_cast<size_t>(i)];
    const Member* leader = g.leader();
    ids.push_back(g.id);
    orders.push_back(i + 1);
    levels.push_back(g.level);
    names.push_back(g.name);
    leaders.push_back(leader ? leader->name : "");
    numbers.push_back(static_cast<int64_t>(g.members.size()));
  }
  const int64_t pages = (static_cast<int64_t>(order.size()) + perPage - 1) / perPage;
  ctx.send("guild_relation_list", {L(pages), L(page), ints(ids), ints(orders), ints(levels), texts(names),
                                   texts(leaders), ints(numbers)});
}

// All refusals come before the coins are taken, so a failed attempt costs nothing. The founder
// becomes the first member and the leader.
void Guilds::create(FeatureContext& ctx, const core::NetMessage& m) {
  if (of(ctx.roleId)) return tip(ctx, kMsgInGuild);
  const std::string name = textArg(m, 0);
  const size_t n = chars(name);
  // Two to eight characters, not bytes. The excluded signs and the line break are refused anywhere
  // in the name.
  if (n < 2 || n > 8 || name.find_first_of("<>{}^\n") != std::string::npos) return tip(ctx, kMsgBadName);
  for (const auto& [id, g] : guilds_)
    if (g.name == name) return tip(ctx, kMsgNameTaken);
  World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
  if (!p || p->money < kCreateCost) return tip(ctx, kMsgNoCoins);
  p->money -= kCreateCost;
  // Carries the new balance, not the difference.
  ctx.send("role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_MONEY), L(p->money)});
  // The entry is made under the number that the next line stores as its id and then moves on; key
  // and id have to stay equal, since lookups use the key and messages the id.
  Guild& g = guilds_[nextGuild_];
  g.id = nextGuild_++;
  g.name = name;
  Member leader;
  leader.id = ctx.roleId;
  leader.name = p->name;
  leader.level = p->level;
  leader.look = p->look;
  leader.post = kLeader;
  leader.joined = seconds(ctx);
  g.members.push_back(leader);
  // A founder can't also be waiting elsewhere, so open applications are withdrawn and the officers
  // concerned are told.
  for (auto& [id, other] : guilds_)
    if (std::erase_if(other.applicants, [&](const Applicant& x) { return x.id == ctx.roleId; }) > 0)
      toOfficers(ctx.world, other, "del_guild_apply", {L(ctx.roleId)});
  applied_.erase(ctx.roleId);
  setWorldGuild(ctx.world, ctx.roleId, &g);
  sendEverything(ctx.world, g, ctx.roleId, seconds(ctx));
  addLog(ctx.world, g, seconds(ctx), kLogCreate, leader);
}

// Leads to one of three results, depending on the guild's limit. At 0 anyone joins at once; at
// 5000 a power of 6000 joins and 4000 is refused; at kJoinCombatOff or above the application waits
// for an officer.
void Guilds::apply(FeatureContext& ctx, const core::NetMessage& m) {
  if (of(ctx.roleId)) return tip(ctx, kMsgInGuild);
  Guild* g = byId(arg(m, 0));
  if (!g) return tip(ctx, kMsgNoGuild);
  auto left = leftAt_.find(ctx.roleId);
  // The wait runs from the last time the role left, was kicked out or lost its guild by
  // dissolution, and it holds for all guilds, not just the old one.
  if (left != leftAt_.end() && seconds(ctx) - left->second < kRejoinSeconds) return tip(ctx, kMsgRejoin);
  auto& mine = applied_[ctx.roleId];
  if (std::find(mine.begin(), mine.end(), g->id) != mine.end()) return tip(ctx, kMsgApplied);
  if (static_cast<int64_t>(g->members.size()) >= capOf(g->level)) return tip(ctx, kMsgFull);
  const World::Player* p = ctx.world.playerByRole(ctx.roleId);
  if (!p) return;
  const int64_t combat = bag_.combatPower(ctx);
  if (g->joinCombat > 0 && g->joinCombat < kJoinCombatOff && combat < g->joinCombat) return tip(ctx, kMsgCombat);
  const Applicant a{ctx.roleId, p->name, p->level, p->look, combat};
  if (g->joinCombat < kJoinCombatOff && admit(ctx.world, *g, a, seconds(ctx))) return;
  // Both records of the application are written together: this one stops a second request, the
  // applicant entry is what the officers decide on.
  mine.push_back(g->id);
  g->applicants.push_back(a);
  toOfficers(ctx.world, *g, "add_guild_apply", {L(a.id), Value(a.name), L(a.level), L(a.look), L(a.bat)});
  ctx.send("guild_apply_result", {L(g->id)});
}

void Guilds::cancelApply(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = byId(arg(m, 0));
  if (!g) return tip(ctx, kMsgNoGuild);
  auto& mine = applied_[ctx.roleId];
  // The role's own list decides whether there is anything to cancel; only then is the guild's
  // entry removed too.
  if (std::erase(mine, g->id) == 0) return tip(ctx, kMsgNoApplicant);
  std::erase_if(g->applicants, [&](const Applicant& x) { return x.id == ctx.roleId; });
  toOfficers(ctx.world, *g, "del_guild_apply", {L(ctx.roleId)});
  // The same message as for a refusal, so the client drops the pending application either way.
  ctx.send("guild_refuse_join", {L(g->id)});
}

void Guilds::agree(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post < kVice) return tip(ctx, kMsgNoRight);
  const int64_t id = arg(m, 0);
  auto it = std::find_if(g->applicants.begin(), g->applicants.end(), [id](const Applicant& a) { return a.id == id; });
  if (it == g->applicants.end()) return tip(ctx, kMsgNoApplicant);
  // Copied because both ways on from here remove the entry from the list it stands in.
  const Applicant a = *it;
  // An applicant who has found a guild in the meantime can't join a second one; the stale entry is
  // removed instead.
  if (of(a.id)) {
    g->applicants.erase(it);
    toOfficers(ctx.world, *g, "del_guild_apply", {L(a.id)});
    return tip(ctx, kMsgInGuild);
  }
  if (!admit(ctx.world, *g, a, seconds(ctx))) return tip(ctx, kMsgFull);
}

void Guilds::refuse(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post < kVice) return tip(ctx, kMsgNoRight);
  const int64_t id = arg(m, 0);
  if (std::erase_if(g->applicants, [id](const Applicant& a) { return a.id == id; }) == 0)
    return tip(ctx, kMsgNoApplicant);
  // Clears the applicant's side as well, or a later application would be answered as already made.
  // For a scripted applicant there is nothing to remove.
  std::erase(applied_[id], g->id);
  toOfficers(ctx.world, *g, "del_guild_apply", {L(id)});
  toRole(ctx.world, id, "guild_refuse_join", {L(g->id)});
}

void Guilds::agreeAll(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post < kVice) return tip(ctx, kMsgNoRight);
  // Works on a copy, because admit removes entries from the guild's own list during the loop.
  const auto waiting = g->applicants;
  for (const Applicant& a : waiting) {
    if (of(a.id)) continue;
    // Stops at the first applicant who doesn't fit. Those admitted before stay members and the
    // rest keep waiting.
    if (!admit(ctx.world, *g, a, seconds(ctx))) return tip(ctx, kMsgFull);
  }
}

void Guilds::refuseAll(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post < kVice) return tip(ctx, kMsgNoRight);
  // The applicants are told and their own lists cleared first, as the ids are gone once the
  // guild's list is emptied.
  for (const Applicant& a : g->applicants) {
    std::erase(applied_[a.id], g->id);
    toRole(ctx.world, a.id, "guild_refuse_join", {L(g->id)});
  }
  g->applicants.clear();
  toOfficers(ctx.world, *g, "del_all_apply", {});
}

void Guilds::setJoinCombat(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post < kVice) return tip(ctx, kMsgNoRight);
  const int64_t v = arg(m, 0);
  if (v < 0) return tip(ctx, kMsgBadAmount);
  // Larger values are cut down to kJoinCombatOff, the setting under which no one joins without
  // consent.
  g->joinCombat = std::min(v, kJoinCombatOff);
  toOfficers(ctx.world, *g, "guild_setting", {L(g->level), L(0), L(g->itemGrade), L(g->joinCombat)});
}

// The warehouse's exchange grade: the vice leaders and the leader pick one of the grade table's values.
void Guilds::setItemLevel(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post < kVice) return tip(ctx, kMsgNoRight);
  // The value must occur in the grade table; the scan goes through all the rows and known stays
  // true after the first match.
  const int64_t v = arg(m, 0);
  bool known = false;
  if (auto rows = grades_.asTable())
    rows->forEach([&](const core::Key&, const Value& row) { known = known || row.get("value").asInt(-1) == v; });
  if (!known) return tip(ctx, kMsgBadAmount);
  g->itemGrade = v;
  toMembers(ctx.world, *g, "guild_setting", {L(g->level), L(0), L(g->itemGrade), L(g->joinCombat)});
}

// Moves a member between the posts below the leader's. The target must stand below the actor,
// which also rules out changing one's own post, and the new post must be below the actor's too.
// Leadership passes only through transfer or impeach.
void Guilds::changePost(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  const int64_t mine = memberOf(*g, ctx.roleId)->post, id = arg(m, 0), post = arg(m, 1);
  Member* target = memberOf(*g, id);
  if (!target) return tip(ctx, kMsgNotMember);
  // Only a higher post acts, and only on posts below its own.
  if (target->post >= mine || post < kMember || post >= mine || post >= kLeader)
    return tip(ctx, kMsgNoRight);
  if (target->post == post) return tip(ctx, kMsgSamePost);
  target->post = post;
  toMembers(ctx.world, *g, "update_guild_member_info", updateRecord(ctx.world, *target));
  // The roster update shows the new post to the guild; this second message renews the target's own
  // record, which the client gets separately.
  toRole(ctx.world, target->id, "user_guild_id", userRecord(g, target->id, seconds(ctx)));
  addLog(ctx.world, *g, seconds(ctx), kLogPost, *target, {post});
}

// Needs at least a vice leader and a target of lower post. Naming oneself fails on that
// comparison, so no one leaves by this way.
void Guilds::kickout(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  const int64_t mine = memberOf(*g, ctx.roleId)->post, id = arg(m, 0);
  Member* target = memberOf(*g, id);
  if (!target) return tip(ctx, kMsgNotMember);
  if (mine < kVice || target->post >= mine) return tip(ctx, kMsgNoRight);
  removeMember(ctx.world, *g, id, seconds(ctx));
}

// The old leader becomes vice leader. Neither pointer is disturbed, as no member is added or
// removed here.
void Guilds::transfer(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  Member* me = memberOf(*g, ctx.roleId);
  const int64_t id = arg(m, 0);
  Member* target = memberOf(*g, id);
  if (!target) return tip(ctx, kMsgNotMember);
  if (me->post != kLeader || id == ctx.roleId) return tip(ctx, kMsgNoRight);
  // Both posts change before the first message, so no record sent shows the guild with two leaders
  // or none.
  target->post = kLeader;
  me->post = kVice;
  for (const Member* x : {static_cast<const Member*>(me), static_cast<const Member*>(target)}) {
    toMembers(ctx.world, *g, "update_guild_member_info", updateRecord(ctx.world, *x));
    toRole(ctx.world, x->id, "user_guild_id", userRecord(g, x->id, seconds(ctx)));
  }
  // The base record names the leader, so it has to be renewed as well.
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
}

void Guilds::dissolve(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post != kLeader) return tip(ctx, kMsgNoRight);
  // The erase below destroys the guild that g points to; the copy keeps the members and applicants
  // for the messages and clean-up after it.
  const Guild gone = *g;
  guilds_.erase(gone.id);
  for (const auto& [conn, p] : ctx.world.players())
    if (p.send) p.send("destroy_guild", {L(gone.id)});
  for (const Member& mb : gone.members) {
    // Dissolution counts as leaving: the wait before joining again starts for all the members, the
    // leader included. It is set before the record that reports it is built.
    leftAt_[mb.id] = seconds(ctx);
    setWorldGuild(ctx.world, mb.id, nullptr);
    toRole(ctx.world, mb.id, "user_guild_id", userRecord(nullptr, mb.id, seconds(ctx)));
  }
  // Without this the former applicants would keep the number of a guild that is gone in their
  // lists.
  for (const Applicant& a : gone.applicants) std::erase(applied_[a.id], gone.id);
}

void Guilds::leave(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  // A leader has to hand over the post or dissolve the guild, so leaving never takes the leader
  // away.
  if (memberOf(*g, ctx.roleId)->post == kLeader) return tip(ctx, kMsgLeaderStays);
  removeMember(ctx.world, *g, ctx.roleId, seconds(ctx));
}

// Moves a player's money into the guild's funds and credits offer, one point per full unit: a gift
// of five units adds 5. Only whole units are taken, so the division leaves no remainder.
void Guilds::donate(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  const int64_t amount = arg(m, 0);
  if (amount <= 0 || amount % kDonateUnit != 0 || arg(m, 1) != 0) return tip(ctx, kMsgBadAmount);
  Member* me = memberOf(*g, ctx.roleId);
  const int64_t today = seconds(ctx) / 86400;
  // The day's total is reset at the first donation attempt of a new day, not by a timer;
  // userRecord covers the time before that by comparing the days.
  if (me->donateDay != today) {
    me->donateDay = today;
    me->donatedToday = 0;
  }
  // Compares with what is left of the day's limit, so a donation that would pass it is refused
  // whole and not cut down.
  if (amount > kDayDonateLimit - me->donatedToday) return tip(ctx, kMsgDayLimit);
  World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId);
  if (!p || p->money < amount) return tip(ctx, kMsgNoMoney);
  p->money -= amount;
  ctx.send("role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_MONEY), L(p->money)});
  me->donatedToday += amount;
  me->offer += amount / kDonateUnit;
  g->money += amount;
  ctx.send("user_guild_id", userRecord(g, ctx.roleId, seconds(ctx)));
  toMembers(ctx.world, *g, "update_guild_member_info", updateRecord(ctx.world, *me));
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
}

// Pays from the guild's funds, not the leader's purse. The price stands in the row of the level to
// be reached, so a guild at level 2 pays what row 3 says; without such a row it is at the top.
void Guilds::uplevel(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post != kLeader) return tip(ctx, kMsgNoRight);
  if (!hasLevel(g->level + 1)) return tip(ctx, kMsgTopLevel);
  const int64_t cost = levelCost(g->level + 1);
  if (g->money < cost) return tip(ctx, kMsgNoFunds);
  g->money -= cost;
  ++g->level;
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
}

void Guilds::setBulletin(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post != kLeader) return tip(ctx, kMsgNoRight);
  // noticeTime holds the moment from which the next notice is allowed, not when the last one was
  // written. Exactly at that second the change goes through.
  if (seconds(ctx) < g->noticeTime) return tip(ctx, kMsgNoticeGate);
  const std::string text = textArg(m, 0);
  if (static_cast<int64_t>(chars(text)) > kNoticeMaxChars) return tip(ctx, kMsgNoticeLong);
  g->notice = text;
  g->noticeTime = seconds(ctx) + kNoticeSeconds;
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
}

void Guilds::rename(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post != kLeader) return tip(ctx, kMsgNoRight);
  const std::string name = textArg(m, 0);
  const size_t n = chars(name);
  if (n < 2 || n > 8 || name.find_first_of("<>{}^\n") != std::string::npos) return tip(ctx, kMsgBadName);
  // The guild's own name is compared too, so renaming to the present name is refused before a card
  // is spent.
  for (const auto& [id, other] : guilds_)
    if (other.name == name) return tip(ctx, kMsgNameTaken);
  // Taking the card is the last check, since it already uses the card up; any refusal after it
  // would cost the player the card.
  if (!bag_.takeByType(ctx, kRenameCard, 1)) return tip(ctx, kMsgNoCard);
  g->name = name;
  // The world keeps the guild name per player, so each member present has to be written and
  // announced again.
  for (const Member& mb : g->members) setWorldGuild(ctx.world, mb.id, g);
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
}

// Renames without a card, but only for a leader whose guild has a '!' in its present name. It
// returns 0 or the number of the message for the refusal and sends no tip itself. It takes mu_ on
// its own, so it must not be called from within a handler of this class.
int64_t Guilds::freeRename(FeatureContext& ctx, const std::string& name) {
  std::lock_guard<std::mutex> lock(mu_);
  Guild* g = of(ctx.roleId);
  if (!g) return kMsgNoGuild;
  if (memberOf(*g, ctx.roleId)->post != kLeader || g->name.find('!') == std::string::npos) return kMsgNoRight;
  const size_t n = chars(name);
  // Stricter than rename: ampersand and quotes are refused as well, and so are blanks at either
  // end. The length test comes first, so front() and back() never see an empty name.
  if (n < 2 || n > 8 || name.find_first_of("<>{}^&\"'\n") != std::string::npos || name.front() == ' ' || name.back() == ' ')
    return kMsgBadName;
  for (const auto& [id, other] : guilds_)
    if (other.name == name) return kMsgNameTaken;
  g->name = name;
  for (const Member& mb : g->members) setWorldGuild(ctx.world, mb.id, g);
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
  return 0;
}

void Guilds::activeHalo(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post != kLeader) return tip(ctx, kMsgNoRight);
  // The halo's price, duration and strength come from the row of the guild's level; a level
  // without a row can't light one.
  const Value row = halos_.get(g->level);
  if (!row.isTable()) return tip(ctx, kMsgTopLevel);
  if (g->haloUntilMs > ctx.nowMs) return tip(ctx, kMsgHaloOn);
  const int64_t cost = row.get("spend_money").asInt(), secs = row.get("seconds").asInt();
  if (g->money < cost) return tip(ctx, kMsgNoFunds);
  g->money -= cost;
  // Kept in milliseconds: 3600 seconds started at 1,000,000 end at 4,600,000. The message carries
  // both the duration in seconds and this end.
  g->haloUntilMs = ctx.nowMs + secs * 1000;
  for (const Member& mb : g->members)
    toRole(ctx.world, mb.id, "status_info",
           {L(mb.id), L(kHaloStatus), L(row.get("halo_level").asInt()), L(ctx.roleId), L(0), L(secs), L(0), L(1),
            L(g->haloUntilMs)});
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
}

// Lets any member below the leader take over from one who has been away long enough. The old
// leader falls to plain member, not to vice leader as after a transfer. A guild without a leader
// can be taken over straight away.
void Guilds::impeach(FeatureContext& ctx, const core::NetMessage&) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  Member* me = memberOf(*g, ctx.roleId);
  if (me->post == kLeader) return tip(ctx, kMsgNoRight);
  Member* leader = nullptr;
  for (Member& x : g->members)
    if (x.post == kLeader) leader = &x;
  // A leader who is online or has no offline time counts as present. The absence is measured in
  // whole hours, rounded down, so 7199 seconds are 1 hour.
  if (leader && (online(ctx.world, leader->id) || leader->offlineAt == 0 ||
                 (seconds(ctx) - leader->offlineAt) / 3600 < kImpeachHours))
    return tip(ctx, kMsgLeaderHere);
  // Charged after the other checks, so a refused attempt costs nothing. Without a payIngots
  // function the takeover is free. It runs with mu_ held and must not call back into the methods
  // that lock.
  if (payIngots && !payIngots(ctx, kImpeachIngots)) return tip(ctx, kMsgNoIngots);
  if (leader) leader->post = kMember;
  me->post = kLeader;
  // The old leader may be null here, hence the test in the loop. Both posts are already changed,
  // so the records sent agree with each other.
  for (const Member* x : {static_cast<const Member*>(me), static_cast<const Member*>(leader)}) {
    if (!x) continue;
    toMembers(ctx.world, *g, "update_guild_member_info", updateRecord(ctx.world, *x));
    toRole(ctx.world, x->id, "user_guild_id", userRecord(g, x->id, seconds(ctx)));
  }
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
}

// Declares war for both sides at once, while only the declaring guild pays and uses up one of its
// declarations.
void Guilds::makeHostile(FeatureContext& ctx, const core::NetMessage& m) {
  Guild* g = of(ctx.roleId);
  if (!g) return tip(ctx, kMsgNoGuild);
  if (memberOf(*g, ctx.roleId)->post < kVice) return tip(ctx, kMsgNoRight);
  Guild* target = byId(arg(m, 0));
  if (!target || target->id == g->id) return tip(ctx, kMsgNoGuild);
  if (g->level < 2) return tip(ctx, kMsgWarLevel);
  auto running = g->hostile.find(target->id);
  // A war whose end has passed, or is exactly now, no longer blocks a new one; its old entry is
  // overwritten below. As both guilds hold the entry, a war the other side declared blocks as
  // well.
  if (running != g->hostile.end() && running->second > seconds(ctx)) return tip(ctx, kMsgAtWar);
  if (g->xzNum >= kWarDeclarations) return tip(ctx, kMsgNoDeclarations);
  if (g->money < kWarCost) return tip(ctx, kMsgNoFunds);
  g->money -= kWarCost;
  ++g->xzNum;
  const int64_t end = seconds(ctx) + kWarSeconds;
  // The same end goes into both guilds, so either side's records answer whether they are at war.
  g->hostile[target->id] = end;
  target->hostile[g->id] = end;
  toMembers(ctx.world, *g, "guild_add_hostile", {L(target->id), L(end)});
  toMembers(ctx.world, *target, "guild_add_hostile", {L(g->id), L(end)});
  toMembers(ctx.world, *g, "guild_base_info", baseRecord(*g));
}

// ---------------------------------------------------------------- for the activities

std::optional<Guilds::Standing> Guilds::standing(int64_t roleId) const {
  std::lock_guard<std::mutex> lock(mu_);
  for (const auto& [id, g] : guilds_)
    for (const Member& m : g.members) {
      if (m.id != roleId) continue;
      Standing s{g.id, g.level, m.post, m.offer, m.joined, m.storageScr, g.itemGrade, m.skills, {}};
      for (const Member& x : g.members) s.members.push_back(x.id);
      return s;
    }
  return std::nullopt;
}

// Runs the caller's change on the member under the lock and sends the new records only if it
// returns true. A change that returns false should leave the member untouched, as no one would be
// told. It must not call this class's locking methods. False also means that the role has no
// guild.
bool Guilds::changeMember(World& w, int64_t roleId, int64_t nowS, const std::function<bool(Member&)>& change) {
  std::lock_guard<std::mutex> lock(mu_);
  Guild* g = of(roleId);
  Member* m = g ? memberOf(*g, roleId) : nullptr;
  if (!m || !change(*m)) return false;
  toRole(w, roleId, "user_guild_id", userRecord(g, roleId, nowS));
  toMembers(w, *g, "update_guild_member_info", updateRecord(w, *m));
  return true;
}

}  // namespace gameserver
