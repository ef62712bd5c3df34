/*
 * Runs the timed events, each bound to one map. onTick() opens and closes them by their table
 * hours, and a command, openNow() or endNow() does so by hand. open() resets the run and places
 * monsters or chests, enter() records the player and where he came from, and kills, gathered
 * chests and hand-ins then raise scores and push new values to the field. close() ends the run and
 * sets the time at which moveBack() returns those still inside. The state lives in hosted_ and
 * entries_, which the public calls reach inside withWorld(); the locked methods expect their
 * caller to be there already.
 */
#include "tools/gameserver/Activities.h"

#include <algorithm>
#include <sstream>

#include "core/utils/Calendar.h"
#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/HolySpirits.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
using core::Value;
// The kills that clear each temple wave, indexed by wave - 1: 12 for the first wave, 1 for the
// third and the sixth.
constexpr int64_t kTempleBosses[] = {12, 12, 1, 12, 12, 1};
// These go to ctx.refused() in the place where other handlers pass m.id, to name the request that
// was refused.
constexpr int64_t kTeleportEvent = 240, kLeaveMap = 17000, kTakeChest = 22000, kInspire = 22001;
constexpr int64_t kEnterFlagCapture = 19008;
constexpr int64_t kTaskEvent = NpcMenu::kTaskEvent, kTriggerNpc = NpcMenu::kTriggerNpc;
// The claim's event at a spirit and its refusals' texts (system messages).
constexpr int64_t kClaimEvent = 1;
constexpr int64_t kMsgNotYours = 45000, kMsgTaken = 45001, kMsgPhaseOver = 45002, kMsgNoChest = 45004;
// The row whose first prize item becomes the temple's pick-up.
constexpr int64_t kTemplePrizeRow = 11;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
Value ints(const std::vector<int64_t>& v) {
  Value a = Value::array();
  for (int64_t n : v) a.push(L(n));
  return a;
}
Value texts(const std::vector<std::string>& v) {
  Value a = Value::array();
  for (const auto& s : v) a.push(Value(s));
  return a;
}
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// An argument that is not a number becomes -1, which is neither a valid chest tier nor a valid
// inspire kind.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
// HHMMSS read from the right, as seconds of the day.
int64_t secondsOfDay(int64_t hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }
// Calendar fields at the fixed offset kZoneSeconds, by which the opening hours and weekdays are
// judged.
core::calendar::Fields local(int64_t nowMs) {
  return core::calendar::fieldsAtOffset(static_cast<double>(nowMs) / 1000.0, DailyTasks::kZoneSeconds);
}
// The calendar counts from Sunday as 1, the table from Monday: 1 becomes 7, 2 becomes 1 and 7
// becomes 6.
int weekdayOf(const core::calendar::Fields& f) { return f.wday == 1 ? 7 : f.wday - 1; }  // 1 Monday .. 7 Sunday
}  // namespace

// Loads the event rows and puts the handlers in place. Where a message already has a handler, the
// new one takes its own cases and passes the rest on.
Activities::Activities(GameServer& server, Bag& bag) : server_(server), bag_(bag) {
  server.withWorld([this](World& w) {
    const std::string root = w.resRoot() + "/config/";
    const Value shows = tables::read(root + "ActivityShowData.txt", "ActivityShowData").get(int64_t{1});
    livenessTasks_ = tables::read(root + "LivenessData.txt", "LivenessData");
    tables::eachRow(tables::read(root + "NpcData.txt", "NpcData"), [&](const core::Key& k, const Value& row) {
      if (!k.isInt()) return;
      const int64_t id = k.asInt();
      // Keeps the names of the hand-in character and of the spirits, which are numbered kSpiritNpc
      // + 1 to kSpiritNpc + kSpiritPlaces; talk() shows them as the menu's name.
      if (id == kHandInNpc || (id > kSpiritNpc && id <= kSpiritNpc + kSpiritPlaces)) npcNames_[id] = row.get("name").toText();
    });
    for (size_t i = 1; i <= shows.size(); ++i)
      if (shows.get(static_cast<int64_t>(i)).get("id").asInt() == kTemplePrizeRow)
        templePrize_ = shows.get(static_cast<int64_t>(i)).get("prize_item").get(int64_t{1}).asInt();
    chests_ = tables::read(root + "LivenessPrizeData.txt", "LivenessPrizeData");
    // Ties a table row to its map, ranking type and rules. A rank of 0 means that no ranking is
    // sent for the event.
    struct Plan {
      int64_t row, map, rank;
      Kind kind;
    };
    const Plan plans[] = {{kWorldBossRow, kWorldBossMap, kWorldBossRank, Kind::WorldBoss},
                          {kGatherRow, kGatherMap, kGatherRank, Kind::Gathering},
                          {kFlagRow, kFlagMap, kFlagRank, Kind::FlagCapture},
                          {kRealmRow, kRealmMap, 0, Kind::SecretRealm},
                          {kTempleRow, kTempleMap, 0, Kind::SunTemple},
                          {kSpiritRow, kSpiritMap, kSpiritRank, Kind::HolySpirit},
                          {kBladeRow, kBladeMap, 0, Kind::CityBlade},
                          {kNightRow, kNightMap, kNightRank, Kind::NightBattle},
                          {kChestRow, kChestMap, 0, Kind::SkillChests},
                          {kChampionRow, kChampionMap, kChampionRank, Kind::Championship},
                          {kCarnivalRow, kCarnivalMap, 0, Kind::Carnival}};
    for (size_t i = 1; i <= shows.size(); ++i) {
      const Value r = shows.get(static_cast<int64_t>(i));
      const Plan* plan = nullptr;
      for (const Plan& sp : plans)
        if (sp.row == r.get("id").asInt()) plan = &sp;
      // Table rows without a plan are not hosted here. A plan whose row is missing from the table
      // gives no event either, so hosted() finds nothing for it.
      if (!plan) continue;
      Hosted h;
      h.kind = plan->kind;
      h.row = plan->row;
      h.map = plan->map;
      // The teleport id that leads into an event is the same number as its map.
      h.teleport = plan->map;
      h.rankType = plan->rank;
      // The table writes 19:30:00 as 193000, which becomes 19 * 3600 + 30 * 60 = 70200 seconds.
      h.startSecs = secondsOfDay(r.get("time_start").asInt());
      h.endSecs = secondsOfDay(r.get("time_end").asInt());
      const Value days = r.get("time_day");
      for (size_t d = 1; d <= days.size(); ++d) h.days.push_back(days.get(static_cast<int64_t>(d)).asInt());
      h.level = r.get("level_limit").asInt();
      h.livenessId = r.get("liveness_id").asInt();
      // The list is filled here and nowhere else, so the pointers that the three finders return
      // stay valid afterwards.
      hosted_.push_back(h);
    }
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t) { onKill(w, p, m); }));
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
    w.gatherWatchers.push_back(registrations_.guard(
        [this, &w](World::Player& p, const World::Interactive& i, int64_t) { onGathered(w, p, i); }));
  });
  // A skill chest is not begun once the player's chests are at the cap.
  nextGather_ = server.handler("active_mapinteractive");
  // mayGather() answers None for whatever is not a skill chest of an event, so other objects go
  // straight on to the earlier handler.
  registrations_.addHandler(server, "active_mapinteractive", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (const Refusal why = mayGather(ctx, arg(m, 0)); why != Refusal::None) return ctx.refused(m.id, why);
    if (nextGather_) nextGather_(ctx, m);
  });
  // The handler in place must be fetched before the name is registered again. Fetched afterwards,
  // it would be the new one, which would then pass requests on to itself.
  nextTeleport_ = server.handler("teleport_event");
  registrations_.addHandler(server, "teleport_event", [this](FeatureContext& ctx, const core::NetMessage& m) {
    // A connection without a role and a teleport that belongs to no event both go to the earlier
    // handler.
    Hosted* h = ctx.roleId ? byTeleport(arg(m, 0)) : nullptr;
    if (!h) {
      if (nextTeleport_) nextTeleport_(ctx, m);
      return;
    }
    const Refusal why = enter(ctx, *h);
    // The guild's refusal has its text in the system message table; the others are bare refusals.
    if (why == Refusal::NotInGuild)
      ctx.send("system_msg", {L(errorNo(why)), Value::array()});
    else if (why != Refusal::None)
      ctx.refused(kTeleportEvent, why);
  });
  // The guild window's flag-capture button asks for the field by name, not by
  // teleport: the same entry and the same refusals.
  registrations_.addHandler(server, "enter_guild_ctf", [this](FeatureContext& ctx, const core::NetMessage&) {
    if (ctx.roleId == 0) return;
    Hosted* h = nullptr;
    for (Hosted& each : hosted_)
      if (each.kind == Kind::FlagCapture) h = &each;
    // Without a hosted flag-capture event the button gets the same answer as for a closed one.
    const Refusal why = h ? enter(ctx, *h) : Refusal::ActivityClosed;
    if (why == Refusal::NotInGuild)
      ctx.send("system_msg", {L(errorNo(why)), Value::array()});
    else if (why != Refusal::None)
      ctx.refused(kEnterFlagCapture, why);
  });
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.world.player(ctx.connection);
    Hosted* h = p ? byMap(p->mapId) : nullptr;
    // The empty iterator stands in when there is no event on the map. It must not be compared,
    // which the test of h first in the next condition ensures.
    auto entry = h ? entries_[h->row].find(ctx.roleId) : std::map<int64_t, Entry>::iterator{};
    if (!h || entry == entries_[h->row].end() || !entry->second.inside) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    entry->second.inside = false;
    // The way back passes level 0 where enter() passes the event's own limit.
    const Refusal why = Teleport::to(ctx.world, ctx.connection, 0, entry->second.returnMap, entry->second.returnCell);
    if (why != Refusal::None) ctx.refused(kLeaveMap, why);
  });
  // The first callback answers a talk to a character, the second a choice from the menu that
  // talk() has shown.
  NpcMenu::own(
      server, [this](FeatureContext& ctx, int64_t npcId) { return talk(ctx, npcId); },
      [this](FeatureContext& ctx, int64_t npcId, int64_t event) {
        if (event != kClaimEvent) return ctx.refused(kTaskEvent, Refusal::NoSuchTask);
        if (npcId == kHandInNpc) {
          if (handIn(ctx) == Refusal::NotReached) ctx.send("system_msg", {L(kMsgNoChest), Value::array()});
          return;
        }
        // The difference is the place in the final order, so the spirit kSpiritNpc + 1 belongs to
        // the winner.
        const Refusal why = claimSpirit(ctx, npcId - kSpiritNpc);
        // Three refusals have a text of their own in the system messages; for the others msg stays
        // 0 and a bare refusal is sent.
        const int64_t msg = why == Refusal::SpiritNotYours   ? kMsgNotYours
                            : why == Refusal::SpiritTaken    ? kMsgTaken
                            : why == Refusal::ClaimPhaseOver ? kMsgPhaseOver
                                                             : 0;
        if (msg)
          ctx.send("system_msg", {L(msg), Value::array()});
        else if (why != Refusal::None)
          ctx.refused(kTaskEvent, why);
      });
  registrations_.addHandler(server, "user_Inspire", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = inspire(ctx, arg(m, 0)); why != Refusal::None) ctx.refused(kInspire, why);
  });
  registrations_.addHandler(server, "take_active_prize", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    if (Refusal why = takeChest(ctx, arg(m, 0)); why != Refusal::None) ctx.refused(kTakeChest, why);
  });
  // The day's liveness records come with the world, brought to today.
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) { sendLiveness(ctx); });
}

// Wraps the talk handler and leaves the judging of a command to the handler below it. The handler
// is fetched once, here, so this must run after the one it wraps is registered. The captured
// pointer keeps gm alive as long as the handler.
void Activities::installGmCommand(std::shared_ptr<Gm> gm) {
  nextTalk_ = server_.handler("talk");
  registrations_.addHandler(server_, "talk", [this, gm](FeatureContext& ctx, const core::NetMessage& m) {
    // Whether the words were accepted as a command is read from the growth of the accepted list,
    // so its size must be taken before the message is passed on.
    const size_t before = gm->accepted().size();
    if (nextTalk_) nextTalk_(ctx, m);
    const auto accepted = gm->accepted();
    if (accepted.size() == before) return;  // refused, or no command
    std::istringstream in(accepted.back().words);
    std::string word;
    // A missing or unreadable number leaves 0, and 0 seconds is dropped below. "@openact 5 60"
    // opens row 5 for 60 seconds, 60000 ms from now.
    int64_t row = 0, seconds = 0;
    in >> word >> row >> seconds;
    if (word != "@openact" || seconds <= 0) return;
    Hosted* h = hosted(row);
    if (!h) {
      // Rows that this class does not host are offered to the hook, with the same start and end.
      if (openElsewhere) openElsewhere(ctx.world, row, ctx.nowMs, ctx.nowMs + seconds * 1000);
      return;
    }
    open(ctx.world, *h, ctx.nowMs, ctx.nowMs + seconds * 1000);
  });
}

Activities::Hosted* Activities::hosted(int64_t rowId) {
  for (Hosted& h : hosted_)
    if (h.row == rowId) return &h;
  return nullptr;
}
Activities::Hosted* Activities::byTeleport(int64_t id) {
  for (Hosted& h : hosted_)
    if (h.teleport == id) return &h;
  return nullptr;
}
Activities::Hosted* Activities::byMap(int64_t mapId) {
  for (Hosted& h : hosted_)
    if (h.map == mapId) return &h;
  return nullptr;
}

// False for a row that is not hosted and for a length of 0 or less. Used on an open event, it
// moves the end and keeps the run.
bool Activities::openNow(int64_t rowId, int64_t seconds) {
  bool done = false;
  const int64_t now = server_.clockMillis();
  server_.withWorld([&](World& w) {
    Hosted* h = hosted(rowId);
    if (!h || seconds <= 0) return;
    open(w, *h, now, now + seconds * 1000);
    done = true;
  });
  return done;
}

// Ends the run through close(), with the same ranking and way back as a timed end. The table's
// hours do not open it again that day, because openedDay stays set.
void Activities::endNow(int64_t rowId) {
  const int64_t now = server_.clockMillis();
  server_.withWorld([&](World& w) {
    Hosted* h = hosted(rowId);
    if (h && h->open) close(w, *h, now);
  });
}

// withWorld() is not const, hence the cast; the function passed in only reads.
bool Activities::isOpen(int64_t rowId) const {
  bool open = false;
  const_cast<GameServer&>(server_).withWorld([&](World&) {
    for (const Hosted& h : hosted_)
      if (h.row == rowId) open = h.open;
  });
  return open;
}

int64_t Activities::score(int64_t roleId) const {
  int64_t s = 0;
  const_cast<GameServer&>(server_).withWorld([&](World&) { s = lockedScore(roleId); });
  return s;
}

int64_t Activities::lockedScore(int64_t roleId) const { return lockedScoreIn(kWorldBossRow, roleId); }

// Looks up with find() rather than [], so asking about a role that has not entered gives 0 and
// creates no entry.
int64_t Activities::lockedScoreIn(int64_t rowId, int64_t roleId) const {
  const auto roles = entries_.find(rowId);
  if (roles == entries_.end()) return 0;
  const auto it = roles->second.find(roleId);
  return it == roles->second.end() ? 0 : it->second.score;
}

std::vector<int64_t> Activities::lockedChests() const {
  for (const Hosted& h : hosted_)
    if (h.kind == Kind::SkillChests) return h.chests;
  return {};
}

// Once a run has been opened this gives three names in the order of the flags, with "" for a flag
// that no guild holds.
std::vector<std::string> Activities::flagHolders() const {
  std::vector<std::string> names;
  const_cast<GameServer&>(server_).withWorld([&](World&) {
    for (const Hosted& h : hosted_)
      if (h.kind == Kind::FlagCapture)
        for (int64_t g : h.flags) names.push_back(guildNameOf(h, g));
  });
  return names;
}

// ------------------------------------------------------------------ the run

void Activities::open(World& w, Hosted& h, int64_t nowMs, int64_t endMs) {
  // Opening an open event just moves its end; scores, entries and monsters are kept.
  if (h.open) {
    h.endMs = endMs;
    return;
  }
  World::Map* map = w.mutableMap(static_cast<int>(h.map));
  const World::MonsterType* t = w.monsterType(kMonsterType);
  // Leaves before any state is changed, so the event stays closed and onTick() tries again while
  // its hours last. The skill chests place no monsters and can do without the monster type.
  if (!map || (!t && h.kind != Kind::SkillChests)) return;
  h.open = true;
  h.endMs = endMs;
  // Cancels a move back still pending from the previous run, which would otherwise send the new
  // run's players away.
  h.moveBackAtMs = 0;
  // Set for runs opened by hand too, so one of those replaces the timed opening of the same day.
  h.openedDay = DailyTasks::dayOf(nowMs);
  entries_[h.row].clear();
  h.guildPoints.clear();
  // Three flags, held by guild 0, which stands for nobody.
  h.flags.assign(3, 0);
  // Waves count from 1; the temple's table is read at wave - 1.
  h.wave = 1;
  h.kills = h.rewards = h.waveKills = 0;
  h.finalOrder.clear();
  h.claimed.clear();
  if (h.kind == Kind::SkillChests) placeChests(w, h);
  for (int i = 0; i < kMonsters && h.kind != Kind::SkillChests; ++i) {
    World::Monster mo;
    mo.actorId = w.newActorId();
    mo.monsterType = kMonsterType;
    // Two columns, one row further down for each monster: on a map 40 high the first three stand
    // at 10,19, then 12,20, then 10,21.
    World::Cell c{10 + (i % 2) * 2, map->height / 2 - 1 + i};
    // The open fields keep their monsters just outside the entry's safe camp.
    if (isField(h.kind)) c = {map->entry.x + 8 + (i % 2) * 2, map->entry.y + i};
    if (!map->walkable(c)) c = map->entry;
    mo.cell = mo.home = c;
    mo.hp = t->hp;
    map->monsters.push_back(mo);
    // The order is kept, since in the flag capture the first three monsters of this list are the
    // flags.
    h.monsters.push_back(mo.actorId);
  }
  log("activity " + std::to_string(h.row) + " opens on map " + std::to_string(h.map));
}

void Activities::close(World& w, Hosted& h, int64_t nowMs) {
  // Cleared first, because the methods called below and later requests read it to tell a running
  // event from an ended one.
  h.open = false;
  // The holy-spirit war's players stay for the claim phase.
  h.moveBackAtMs = nowMs + (h.kind == Kind::HolySpirit ? kClaimPhaseMs : kMoveBackMs);
  if (World::Map* map = w.mutableMap(static_cast<int>(h.map)))
    std::erase_if(map->monsters, [&](const World::Monster& mo) {
      // Takes away the run's own monsters and leaves others on the map. The list is cleared only
      // afterwards, as this test reads it.
      return std::find(h.monsters.begin(), h.monsters.end(), mo.actorId) != h.monsters.end();
    });
  h.monsters.clear();
  removeChests(w, h);
  if (h.rankType) sendRanking(w, h);
  // An open field's end comes now however early: its players' countdowns end with it.
  if (isField(h.kind)) {
    // Must come before the values are sent, because they carry endMs as the end of the countdown.
    h.endMs = nowMs;
    sendGuildValuesToAll(w, h);
  }
  if (h.kind == Kind::HolySpirit) {
    // The fight ends now: its end stamp starts the players' claim phase.
    h.endMs = nowMs;
    // The order is fixed here for the claim phase; claimSpirit() compares against this copy and
    // not against the live scores.
    h.finalOrder = placesOf(h);
    sendGuildValuesToAll(w, h);
  }
  for (auto& [conn, p] : w.players()) {
    if (p.mapId != h.map || !p.send) continue;
    // The boss map's counter goes to 0, the same value that sendValues() gives for a closed event.
    if (h.kind == Kind::WorldBoss)
      p.send("map_param", {L(h.map), ints({kValueCounter}), ints({0}), Value::array(), Value::array()});
    w.refreshSight(p);
  }
  log("activity " + std::to_string(h.row) + " ends");
}

void Activities::moveBack(World& w, Hosted& h) {
  // Reset first, so that onTick() runs this once for each run.
  h.moveBackAtMs = 0;
  for (auto& [role, e] : entries_[h.row]) {
    if (!e.inside) continue;
    e.inside = false;
    const World::Player* p = w.playerByRole(role);
    // Someone who is offline or already on another map stays where he is; only his inside flag is
    // cleared.
    if (!p || p->mapId != h.map) continue;
    // Teleport::to() wants a connection, while the entries are kept by role, so the player is
    // searched by role id.
    for (auto& [conn, pl] : w.players())
      if (pl.roleId == role) Teleport::to(w, conn, 0, e.returnMap, e.returnCell);
  }
}

// The checks run in a fixed order and the first that fails names the refusal: dead, closed, level,
// guild, map. The player's entry is created after them.
Refusal Activities::enter(FeatureContext& ctx, Hosted& h) {
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (!h.open) return Refusal::ActivityClosed;
  if (p->level < h.level) return Refusal::LevelTooLow;
  const bool guildEvent = h.kind == Kind::Gathering || h.kind == Kind::FlagCapture || h.kind == Kind::SecretRealm;
  if (guildEvent && p->guildId == 0) return Refusal::NotInGuild;
  const World::Map* map = ctx.world.map(static_cast<int>(h.map));
  if (!map) return Refusal::NoDestination;
  Entry& e = entries_[h.row][ctx.roleId];
  // A player already on the event's map keeps the return place noted before. Noting it again would
  // make the event map itself his way back.
  if (p->mapId != h.map) {
    e.returnMap = p->mapId;
    e.returnCell = p->cell;
  }
  // A refused teleport leaves before the player is marked as inside, so nothing is counted, ranked
  // or sent for him.
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, h.level, static_cast<int>(h.map), map->entry);
      why != Refusal::None)
    return why;
  // The hook hears of an entry only when the player was not inside yet, so using the teleport
  // twice without leaving counts once.
  if (!e.inside && entered) entered(ctx.world, ctx.roleId);
  e.inside = true;
  // The guild is copied at entry: later kills earn points for this guild until the player enters
  // again.
  e.guildId = p->guildId;
  e.guildName = p->guildName;
  if (h.kind == Kind::WorldBoss)
    sendValues(ctx.send, h, e);
  else
    sendGuildValues(ctx.world, h, ctx.roleId, ctx.send);
  // The night battle matches the camps anew as a player comes in and draws him two statuses, once.
  if (h.kind == Kind::NightBattle)
    ctx.send("map_param", {L(h.map), ints({2, 3, 4}), ints({ctx.nowMs / 1000, kNightStatuses[0], kNightStatuses[1]}),
                           Value::array(), Value::array()});
  // The newcomer is sent what the others already hold; later changes reach him through
  // sendPickUpsToMap().
  if (h.kind == Kind::SunTemple)
    for (const auto& [role, other] : entries_[h.row])
      if (other.inside && role != ctx.roleId) ctx.send("module_info", pickUpRecord(role, other));
  // Repeated entries are harmless to the day's points, since the count stops at the task's need.
  countLiveness(ctx, h);
  if (h.rankType) sendRanking(ctx.world, h);
  log("role " + std::to_string(ctx.roleId) + " joins activity " + std::to_string(h.row));
  return Refusal::None;
}

// A kill counts when it happens on an open event's map, the monster belongs to the run and the
// killer has entered through enter(). Other kills leave without effect.
void Activities::onKill(World& w, World::Player& p, const World::Monster& m) {
  Hosted* h = byMap(p.mapId);
  if (!h || !h->open) return;
  if (std::find(h->monsters.begin(), h->monsters.end(), m.actorId) == h->monsters.end()) return;
  auto it = entries_[h->row].find(p.roleId);
  if (it == entries_[h->row].end() || !it->second.inside) return;
  Entry& e = it->second;
  e.score += kScorePerKill;
  // The world boss keeps personal scores alone; guild points, waves and the field's values belong
  // to the other kinds.
  if (h->kind != Kind::WorldBoss) {
    h->guildPoints[e.guildId] += kScorePerKill;
    if (h->kind == Kind::FlagCapture) {
      // The first three monsters are the flags: a kill hands the flag over.
      const auto at = std::find(h->monsters.begin(), h->monsters.end(), m.actorId) - h->monsters.begin();
      // Monsters 0 to 2 of the list are flags 0 to 2. The kill of a later one brings points and
      // leaves the flags alone.
      if (at < 3) h->flags[static_cast<size_t>(at)] = e.guildId;
    }
    if (h->kind == Kind::SunTemple) {
      // A cleared wave is sent as cleared (the players' pause); the next kill belongs to the next wave.
      if (h->waveKills >= kTempleBosses[h->wave - 1] && h->wave < 6) {
        // The twelfth kill leaves wave 1 at 12 of 12. The thirteenth moves to wave 2 with 0, and
        // the step below makes that 1.
        ++h->wave;
        h->waveKills = 0;
      }
      // Held at the wave's target, so further kills in the sixth wave still show 1 of 1.
      if (h->waveKills < kTempleBosses[h->wave - 1]) ++h->waveKills;
      holdPickUp(w, *h, p.roleId, e, w.lastTick());
    }
    if (h->kind == Kind::HolySpirit) ++e.streak;
    ++e.kills;
    if (h->kind == Kind::Carnival) {
      // As the temple's: a cleared wave is sent as cleared, the next kill opens the next one.
      const auto target = [](int64_t wave) { return wave == 5 || wave == 10 ? int64_t{1} : kCarnivalWaveKills; };
      // Waves 5 and 10 are cleared by a single kill, the others by kCarnivalWaveKills. The last
      // wave stays at its target when it is done.
      if (h->waveKills >= target(h->wave) && h->wave < kCarnivalWaves) {
        ++h->wave;
        h->waveKills = 0;
      }
      if (h->waveKills < target(h->wave)) ++h->waveKills;
    }
    if (h->kind == Kind::NightBattle && e.kills % kStreakEvery == 0) {
      // A kill streak is announced to everyone on the field, once.
      const int64_t grade = std::min<int64_t>(kStreakGrades, e.kills / kStreakEvery);
      for (auto& [conn, other] : w.players())
        if (other.mapId == h->map && other.send)
          other.send("map_param", {L(h->map), ints({5, 7}), ints({p.look, grade}), ints({6}), texts({p.name})});
    }
    if (h->kind == Kind::Gathering) {
      // The kill's chest is carried until it is handed in.
      ++e.chests;
      // The status carries the seconds left in the run, held at 0 when the end has passed, and the
      // number of chests now carried.
      if (p.send)
        p.send("status_info", {L(p.roleId), L(kChestStatus), L(1), L(0), L(0),
                               L(std::max<int64_t>(0, (h->endMs - w.lastTick()) / 1000)), L(e.chests), L(1), L(h->endMs)});
    }
    // Kills are counted for the whole field, so kMonsters kills by different players together
    // finish a wave. The increment stands after the kind test, so other events do not move it, and
    // it still runs in the last wave.
    if (h->kind == Kind::SecretRealm && ++h->kills % kMonsters == 0 && h->wave < kRealmWaves) {
      ++h->wave;
      ++h->rewards;
    }
    // Sent after the changes above, so one message shows points, flags and waves in step.
    sendGuildValuesToAll(w, *h);
  }
  if (h->rankType) sendRanking(w, *h);
}

// Most points first, and the lower id first on a tie: guild 3 with 30, guild 5 with 50 and guild 7
// with 30 come out as 5, 3, 7.
std::vector<int64_t> Activities::guildOrder(const Hosted& h) const {
  std::vector<std::pair<int64_t, int64_t>> byPoints(h.guildPoints.begin(), h.guildPoints.end());
  std::stable_sort(byPoints.begin(), byPoints.end(),
                   [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
  std::vector<int64_t> ids;
  for (const auto& [id, points] : byPoints) ids.push_back(id);
  return ids;
}

// The name is the one copied when a member entered. Guild 0 and a guild without an entry in this
// run give "".
std::string Activities::guildNameOf(const Hosted& h, int64_t guildId) const {
  if (guildId == 0) return "";
  const auto roles = entries_.find(h.row);
  if (roles != entries_.end())
    for (const auto& [role, e] : roles->second)
      if (e.guildId == guildId) return e.guildName;
  return "";
}

void Activities::sendGuildValues(World& w, const Hosted& h, int64_t roleId, const World::Send& send) const {
  if (!send) return;
  const auto roles = entries_.find(h.row);
  if (roles == entries_.end()) return;
  const auto it = roles->second.find(roleId);
  // A role without an entry in this run gets nothing.
  if (it == roles->second.end()) return;
  const Entry& e = it->second;
  if (isField(h.kind)) return sendFieldValues(w, h, roleId, e, send);
  const std::vector<int64_t> order = guildOrder(h);
  const auto place = std::find(order.begin(), order.end(), e.guildId);
  // Places count from 1; 0 means that the guild has no points yet.
  const int64_t own = place == order.end() ? 0 : (place - order.begin()) + 1;
  const int64_t points = h.guildPoints.count(e.guildId) ? h.guildPoints.at(e.guildId) : 0;
  const int64_t end = h.endMs / 1000;
  auto param = [&](std::vector<int64_t> types, std::vector<int64_t> values, std::vector<int64_t> strTypes,
                   std::vector<std::string> strs) {
    send("map_param", {L(h.map), ints(types), ints(values), ints(strTypes), texts(strs)});
  };
  switch (h.kind) {
    case Kind::Gathering:
      // The player is in (a value under the own role id), then one message per guild of the first three.
      param({kValueEnd, 2, roleId}, {end, e.score, 1}, {}, {});
      // Up to three messages follow, one for each leading guild, and fewer when fewer guilds have
      // points.
      for (size_t i = 0; i < order.size() && i < 3; ++i)
        param({roleId, 3, 4, 5}, {1, h.guildPoints.at(order[i]), static_cast<int64_t>(i) + 1, order[i]}, {order[i]},
              {guildNameOf(h, order[i])});
      break;
    case Kind::FlagCapture: {
      // Flags that nobody holds carry 0. They do not match here, since enter() turns away players
      // without a guild.
      const int64_t held = std::count(h.flags.begin(), h.flags.end(), e.guildId);
      param({kValueEnd, 2, 3, 4}, {end, points, held, own}, {1, 2, 3},
            {guildNameOf(h, h.flags[0]), guildNameOf(h, h.flags[1]), guildNameOf(h, h.flags[2])});
      break;
    }
    case Kind::SecretRealm: {
      // Level 1 is sent when no guild feature is attached or it has no standing for the role.
      int64_t level = 1;
      if (guilds_)
        if (const auto me = guilds_->standing(roleId)) level = std::max<int64_t>(1, me->guildLevel);
      param({kValueEnd, 2, 3, 4}, {end, level, h.wave, h.rewards}, {}, {});
      break;
    }
    case Kind::SunTemple:
      param({kValueEnd, 2, 3}, {end, h.wave, h.waveKills}, {}, {});
      break;
    case Kind::HolySpirit:
      // Monster kills score; the points of a player kill (value 4) stay 0 here.
      param({kValueEnd, 2, 3, 4}, {end, e.score, e.streak, 0}, {}, {});
      break;
    // The world boss has its own message in sendValues().
    default:
      break;
  }
  (void)w;
}

void Activities::sendGuildValuesToAll(World& w, const Hosted& h) const {
  const auto roles = entries_.find(h.row);
  if (roles == entries_.end()) return;
  for (const auto& [role, e] : roles->second) {
    // Players who left through the exit or stand on another map are passed over, though their
    // entries and scores remain.
    const World::Player* p = e.inside ? w.playerByRole(role) : nullptr;
    if (p && p->mapId == h.map) sendGuildValues(w, h, role, p->send);
  }
}

// Ranks everyone with an entry in the run, including those who have left it or scored nothing. On
// a tie the lower role id goes first, so the order is the same each time.
std::vector<int64_t> Activities::placesOf(const Hosted& h) const {
  std::vector<std::pair<int64_t, int64_t>> rows;  // role, score
  const auto roles = entries_.find(h.row);
  if (roles != entries_.end())
    for (const auto& [role, e] : roles->second) rows.emplace_back(role, e.score);
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return a.second != b.second ? a.second > b.second : a.first < b.first; });
  std::vector<int64_t> ids;
  for (const auto& [role, score] : rows) ids.push_back(role);
  return ids;
}

void Activities::sendRanking(World& w, const Hosted& h) {
  struct Row {
    int64_t id, value, profession, sex, level;
    std::string name, guild;
  };
  std::vector<Row> rows;
  for (const auto& [role, e] : entries_[h.row]) {
    const World::Player* p = w.playerByRole(role);
    // look holds two digits: 32 gives profession 3 and sex 2. A role no longer in the world keeps
    // its rank and score, with 1 for these and the level and empty names.
    rows.push_back({role, e.score, p ? p->look / 10 : 1, p ? p->look % 10 : 1, p ? p->level : 1, p ? p->name : "",
                    p ? p->guildName : ""});
  }
  std::stable_sort(rows.begin(), rows.end(),
                   [](const Row& a, const Row& b) { return a.value != b.value ? a.value > b.value : a.id < b.id; });
  // Parallel lists: the same index in each of them describes the same row.
  std::vector<int64_t> ids, orders, profs, values, levels, sexes;
  std::vector<std::string> names, guilds;
  for (size_t i = 0; i < rows.size(); ++i) {
    ids.push_back(rows[i].id);
    orders.push_back(static_cast<int64_t>(i) + 1);
    profs.push_back(rows[i].profession);
    values.push_back(rows[i].value);
    levels.push_back(rows[i].level);
    sexes.push_back(rows[i].sex);
    names.push_back(rows[i].name);
    guilds.push_back(rows[i].guild);
  }
  // The first message is the same for everyone, so it is built once and copied for each receiver;
  // user_rank_info then adds his own place.
  const Value page[] = {L(h.rankType), L(1), L(1), ints(ids), ints(orders), texts(names), ints(profs), texts(guilds),
                        ints(values), ints(levels), ints(sexes)};
  for (size_t i = 0; i < rows.size(); ++i) {
    // Ranked players are told wherever they are, even after leaving the event's map.
    const World::Player* p = w.playerByRole(rows[i].id);
    if (!p || !p->send) continue;
    p->send("rank_info", std::vector<Value>(std::begin(page), std::end(page)));
    p->send("user_rank_info", {L(h.rankType), L(rows[i].id), L(static_cast<int64_t>(i) + 1), Value(rows[i].name),
                               L(rows[i].profession), Value(rows[i].guild), L(rows[i].value), L(1), L(rows[i].level)});
  }
}

void Activities::onTick(World& w, int64_t nowMs) {
  const core::calendar::Fields f = local(nowMs);
  const int64_t secs = f.hour * 3600 + f.min * 60 + f.sec;
  // Midnight of the local day on the server's clock. At 19:30:05.250 it is nowMs less 70205 * 1000
  // and less 250.
  const int64_t midnightMs = nowMs - secs * 1000 - (nowMs % 1000);
  for (Hosted& h : hosted_) {
    // Runs before the closing and the move back, because an item is given only to a holder who is
    // still on the map.
    if (h.kind == Kind::SunTemple) endHolds(w, h, nowMs);
    // An event ended here is moved back on a later tick, once its waiting time is over.
    if (h.open && nowMs >= h.endMs) close(w, h, nowMs);
    if (!h.open && h.moveBackAtMs > 0 && nowMs >= h.moveBackAtMs) moveBack(w, h);
    // The table's hours: opened once a day, on its weekdays.
    const bool today = h.days.empty() || std::any_of(h.days.begin(), h.days.end(), [&](int64_t d) {
                         return d == 0 || d == weekdayOf(f);
                       });
    // The end second no longer opens the event. The end is taken from the table and not from the
    // moment of opening, so a server started in the middle of the hours still ends the run on
    // time.
    if (!h.open && today && h.openedDay != DailyTasks::dayOf(nowMs) && secs >= h.startSecs && secs < h.endSecs)
      open(w, h, nowMs, midnightMs + h.endSecs * 1000);
  }
}

void Activities::sendValues(const World::Send& send, const Hosted& h, const Entry& e) const {
  if (!send) return;
  // The size of the run's monster list, and 0 once the event is closed.
  const int64_t counter = h.open ? static_cast<int64_t>(h.monsters.size()) : 0;
  send("map_param", {L(h.map), ints({kValueEnd, kValueBonus, kValueCounter, kValueUses1, kValueUses2}),
                     ints({h.endMs / 1000, (e.uses1 + e.uses2) * kInspireBonus, counter, e.uses1, e.uses2}),
                     Value::array(), Value::array()});
}

// Nothing is paid until the event, the player's entry, the kind, the limit and the money have been
// checked. Kind 1 costs coins, kind 2 ingots.
Refusal Activities::inspire(FeatureContext& ctx, int64_t kind) {
  const World::Player* p = ctx.world.player(ctx.connection);
  Hosted* h = p ? byMap(p->mapId) : nullptr;
  if (!h || h->kind != Kind::WorldBoss) return Refusal::NoDestination;
  if (!h->open) return Refusal::ActivityClosed;
  auto it = entries_[h->row].find(ctx.roleId);
  if (it == entries_[h->row].end() || !it->second.inside) return Refusal::NoDestination;
  Entry& e = it->second;
  if (kind != 1 && kind != 2) return Refusal::BadCount;
  // A reference, so that the limit below and the increment after the payment both apply to the
  // chosen kind. The two kinds have separate limits.
  int64_t& uses = kind == 1 ? e.uses1 : e.uses2;
  if (uses >= kInspireMost) return Refusal::UseLimit;
  if (kind == 1) {
    const int64_t coins = Purse::coins(ctx.world, ctx.roleId);
    if (coins < kInspireCoins) return Refusal::NotEnoughMoney;
    Purse::setCoins(ctx.world, ctx.roleId, coins - kInspireCoins);
  } else {
    // Ingots are reached through the shop; without one attached the player is treated as having
    // none.
    if (!shop_) return Refusal::NotEnoughMoney;
    Purse purse(*shop_);
    if (purse.ingots(ctx.roleId) < kInspireIngots) return Refusal::NotEnoughMoney;
    purse.setIngots(ctx.world, ctx.roleId, purse.ingots(ctx.roleId) - kInspireIngots);
  }
  // Counted after the payment, so that the values sent next already show the new bonus: 2 uses of
  // one kind and 1 of the other give 3 * kInspireBonus.
  ++uses;
  sendValues(ctx.send, *h, e);
  return Refusal::None;
}

// ------------------------------------------------------------------ the five fields

void Activities::sendFieldValues(World& w, const Hosted& h, int64_t roleId, const Entry& e,
                                 const World::Send& send) const {
  (void)roleId;
  const int64_t end = h.endMs / 1000;
  auto param = [&](std::vector<int64_t> types, std::vector<int64_t> values, std::vector<int64_t> strTypes,
                   std::vector<std::string> strs) {
    send("map_param", {L(h.map), ints(types), ints(values), ints(strTypes), texts(strs)});
  };
  switch (h.kind) {
    case Kind::CityBlade:
      param({kValueEnd, 2, 3, 4}, {end, e.score, e.kills, e.kills * kExpPerKill}, {}, {});
      break;
    case Kind::NightBattle:
      // Only the end: the battle's other values are one-shot signals, sent as they happen.
      param({kValueEnd}, {end}, {}, {});
      break;
    // The player's own chests of the three grades, then those still standing of grades 1 and 2.
    // Grade 0 comes back during the run and is left out.
    case Kind::SkillChests:
      param({kValueEnd, 2, 3, 4, 5, 6},
            {end, e.gathered[0], e.gathered[1], e.gathered[2], chestsLeft(w, h, 1), chestsLeft(w, h, 2)}, {}, {});
      break;
    case Kind::Championship: {
      const std::vector<int64_t> places = placesOf(h);
      // The leader may have gone offline; an empty name is sent then.
      const World::Player* first = places.empty() ? nullptr : w.playerByRole(places.front());
      param({kValueEnd, 2, 3}, {end, e.kills * kExpPerKill, e.score}, {1}, {first ? first->name : ""});
      break;
    }
    case Kind::Carnival:
      param({kValueEnd, 2, 3}, {end, h.wave, h.waveKills}, {}, {});
      break;
    default:
      break;
  }
}

void Activities::placeChests(World& w, Hosted& h) {
  // Removes what an earlier placing left, so that the chests do not double.
  removeChests(w, h);
  const World::Map* map = w.map(static_cast<int>(h.map));
  if (!map) return;
  // The numbering starts at a block of 100 for the map and skips ids in use, because storing under
  // one of those would replace another object.
  int64_t id = kFirstChestId + h.map * 100;
  // Runs on across the grades and gives the cell: six chests to a row, two cells apart. Number 7
  // stands 5 cells east of the entry and 2 down.
  int n = 0;
  for (int grade = 0; grade < 3; ++grade)
    for (int k = 0; k < kChestsOfGrade[grade]; ++k, ++n) {
      World::Interactive chest;
      while (w.interactives().count(id)) ++id;
      chest.id = id;
      chest.type = kChestTypes[grade];
      chest.kind = 1;
      chest.mapId = static_cast<int>(h.map);
      // A row of chests east of the entry, a cell apart.
      chest.cell = {map->entry.x + 3 + (n % 6) * 2, map->entry.y + (n / 6) * 2};
      if (!map->walkable(chest.cell)) chest.cell = map->entry;
      // The first grade returns after kBronzeBackMs; the other two take kGoneForTheRunMs.
      chest.restMs = grade == 0 ? kBronzeBackMs : kGoneForTheRunMs;
      w.interactives()[chest.id] = chest;
      h.chests.push_back(chest.id);
    }
  for (auto& [conn, p] : w.players())
    if (p.mapId == h.map) w.refreshSight(p);
}

void Activities::removeChests(World& w, Hosted& h) {
  for (int64_t id : h.chests) w.interactives().erase(id);
  // The next sight of the field's players drops them.
  if (!h.chests.empty())
    for (auto& [conn, p] : w.players())
      if (p.mapId == h.map) w.refreshSight(p);
  // Cleared last, since both steps above read the list.
  h.chests.clear();
}

int64_t Activities::chestsLeft(World& w, const Hosted& h, int grade) const {
  int64_t left = 0;
  for (int64_t id : h.chests) {
    const auto it = w.interactives().find(id);
    // A gathered chest keeps its object in the world while it rests, so it has to be present to
    // count as left.
    if (it != w.interactives().end() && it->second.present && it->second.type == kChestTypes[grade]) ++left;
  }
  return left;
}

Refusal Activities::mayGather(FeatureContext& ctx, int64_t interactiveId) {
  const World::Player* p = ctx.world.player(ctx.connection);
  Hosted* h = p ? byMap(p->mapId) : nullptr;
  // None here means that the event has no objection: another map, another kind of event or another
  // object goes on to the usual handling.
  if (!h || h->kind != Kind::SkillChests) return Refusal::None;
  if (std::find(h->chests.begin(), h->chests.end(), interactiveId) == h->chests.end()) return Refusal::None;
  if (!h->open) return Refusal::ActivityClosed;
  auto it = entries_[h->row].find(ctx.roleId);
  if (it == entries_[h->row].end() || !it->second.inside) return Refusal::NoDestination;
  const auto& g = it->second.gathered;
  // The cap is on the sum of the three grades: with a cap of 10, counts of 6, 3 and 1 already
  // refuse the next chest.
  if (g[0] + g[1] + g[2] >= kChestCap) return Refusal::ChestCapReached;
  return Refusal::None;
}

void Activities::onGathered(World& w, World::Player& p, const World::Interactive& i) {
  Hosted* h = byMap(p.mapId);
  if (!h || h->kind != Kind::SkillChests || !h->open) return;
  // The conditions are tested again because the event may have closed, or the player left it,
  // between the beginning and the end of the gathering.
  if (std::find(h->chests.begin(), h->chests.end(), i.id) == h->chests.end()) return;
  auto it = entries_[h->row].find(p.roleId);
  if (it == entries_[h->row].end() || !it->second.inside) return;
  Entry& e = it->second;
  auto& g = e.gathered;
  // The cap holds however the gathering was begun.
  if (g[0] + g[1] + g[2] >= kChestCap) return;
  for (int grade = 0; grade < 3; ++grade)
    if (i.type == kChestTypes[grade]) ++g[static_cast<size_t>(grade)];
  // A chest scores as much as a kill, whatever its grade.
  e.score += kScorePerKill;
  // Every player on the field sees the chests left.
  sendGuildValuesToAll(w, *h);
  log("role " + std::to_string(p.roleId) + " gathers a skill chest");
}

// ------------------------------------------------------------------ the temple's pick-ups

std::vector<Value> Activities::pickUpRecord(int64_t roleId, const Entry& e) const {
  // Slot i uses two keys: i for the item and 10 + i for the second at which its hold began. Slot 2
  // fills keys 2 and 12, and an empty slot sends 0 for both.
  std::vector<int64_t> keys, vals;
  for (int64_t i = 1; i <= kPickUpSlots; ++i) {
    const size_t at = static_cast<size_t>(i - 1);
    keys.push_back(i);
    vals.push_back(e.heldItem[at]);
    keys.push_back(10 + i);
    vals.push_back(e.heldItem[at] > 0 ? e.heldAtMs[at] / 1000 : 0);
  }
  return {L(roleId), L(kPickUpType), ints(keys), ints(vals), Value::array(), Value::array()};
}

void Activities::sendPickUpsToMap(World& w, const Hosted& h, int64_t roleId, const Entry& e) const {
  const std::vector<Value> rec = pickUpRecord(roleId, e);
  // Goes to everyone on the map, the holder included.
  for (auto& [conn, p] : w.players())
    if (p.mapId == h.map && p.send) p.send("module_info", rec);
}

void Activities::holdPickUp(World& w, const Hosted& h, int64_t roleId, Entry& e, int64_t nowMs) {
  if (templePrize_ <= 0) return;
  // An item of 0 marks a free slot, and the first free one is taken. Without a configured prize
  // nothing is held at all.
  const auto free = std::find(e.heldItem.begin(), e.heldItem.end(), 0);
  if (free == e.heldItem.end()) return;  // six held already
  const size_t at = static_cast<size_t>(free - e.heldItem.begin());
  e.heldItem[at] = templePrize_;
  e.heldAtMs[at] = nowMs;
  sendPickUpsToMap(w, h, roleId, e);
}

void Activities::endHolds(World& w, Hosted& h, int64_t nowMs) {
  for (auto& [role, e] : entries_[h.row]) {
    bool changed = false;
    for (size_t i = 0; i < e.heldItem.size(); ++i) {
      if (e.heldItem[i] <= 0 || nowMs < e.heldAtMs[i] + kHoldMs) continue;
      const int64_t item = e.heldItem[i];
      // The slot is emptied before the holder is looked up, so an item whose holder has died or
      // left is lost and the slot can be used again.
      e.heldItem[i] = e.heldAtMs[i] = 0;
      changed = true;
      // The item is the holder's when he is still there, alive, at the end of the hold.
      int connection = -1;
      for (auto& [c, pl] : w.players())
        if (pl.roleId == role && !pl.scripted && pl.mapId == h.map && pl.alive) connection = c;
      World::Player* p = connection >= 0 ? w.mutablePlayer(connection) : nullptr;
      if (!p || !p->send || !e.inside) continue;
      // A tick has no request behind it, so the context that giveItem() needs is put together
      // here. Its module functions use the server's locked versions, since this already runs
      // inside the world. The role is copied into them by value.
      FeatureContext ctx{connection, role, nowMs, w, p->send};
      ctx.module = [this, r = role](int64_t type) -> ModuleRecord& { return server_.lockedModule(r, type); };
      ctx.sendModule = [this, r = role](int64_t type) { server_.lockedSendModule(r, type); };
      bag_.giveItem(ctx, item, 1);
    }
    // Sent once after the slots are done, however many of them ended in this tick.
    if (changed) sendPickUpsToMap(w, h, role, e);
  }
}

// ------------------------------------------------------------------ the characters

std::optional<bool> Activities::talk(FeatureContext& ctx, int64_t npcId) {
  // No value means that this character or map is not the event's concern, false that the player
  // was refused for distance, true that the menu was shown.
  const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr;
  const bool spirit = npcId > kSpiritNpc && npcId <= kSpiritNpc + kSpiritPlaces;
  if (!p || (!spirit && npcId != kHandInNpc)) return std::nullopt;
  const Hosted* h = byMap(p->mapId);
  // The spirits answer on the holy-spirit map and the hand-in character on the gathering map;
  // elsewhere they are left to others.
  if (!h || (spirit && h->kind != Kind::HolySpirit) || (!spirit && h->kind != Kind::Gathering)) return std::nullopt;
  if (!NpcMenu::inReach(ctx.world, *p, npcId)) {
    ctx.refused(kTriggerNpc, Refusal::TooFar);
    return false;
  }
  const std::string name = npcNames_.count(npcId) ? npcNames_.at(npcId) : "";
  if (spirit)
    NpcMenu::show(ctx, npcId, name, "圣灵只追随最强者。", {{kClaimEvent, std::to_string(npcId - kSpiritNpc)}});
  else
    NpcMenu::show(ctx, npcId, name, "采得的宝箱交给我，计入行会积分。", {{kClaimEvent, "1"}});
  log("role " + std::to_string(ctx.roleId) + " talks to " + std::to_string(npcId));
  return true;
}

Refusal Activities::claimSpirit(FeatureContext& ctx, int64_t place) {
  const World::Player* p = ctx.world.player(ctx.connection);
  Hosted* h = p ? byMap(p->mapId) : nullptr;
  // Claims are taken between close() and the move back: the event must be closed, with its
  // move-back time set and not yet reached.
  if (!h || h->kind != Kind::HolySpirit || h->open || h->moveBackAtMs == 0 || ctx.nowMs >= h->moveBackAtMs)
    return Refusal::ClaimPhaseOver;
  // Places count from 1 and the list from 0: place 1 is finalOrder[0]. The range is tested first,
  // so the index cannot run past the list.
  if (place < 1 || place > static_cast<int64_t>(h->finalOrder.size()) ||
      h->finalOrder[static_cast<size_t>(place - 1)] != ctx.roleId)
    return Refusal::SpiritNotYours;
  if (h->claimed.count(place)) return Refusal::SpiritTaken;
  if (!NpcMenu::inReach(ctx.world, *p, kSpiritNpc + place)) return Refusal::TooFar;
  // Noted by place, so a second claim of the same spirit is refused as taken.
  h->claimed[place] = ctx.roleId;
  if (spirits_) spirits_->lockedGive(ctx.world, place, {ctx.roleId, 1, p->name});
  log("role " + std::to_string(ctx.roleId) + " claims holy spirit " + std::to_string(place));
  return Refusal::None;
}

Refusal Activities::handIn(FeatureContext& ctx) {
  const World::Player* p = ctx.world.player(ctx.connection);
  Hosted* h = p ? byMap(p->mapId) : nullptr;
  if (!h || h->kind != Kind::Gathering || !h->open) return Refusal::ActivityClosed;
  auto it = entries_[h->row].find(ctx.roleId);
  // Having no chests gives NotReached, the one result for which the menu's callback sends the
  // no-chest message.
  if (it == entries_[h->row].end() || !it->second.inside || it->second.chests <= 0) return Refusal::NotReached;
  if (!NpcMenu::inReach(ctx.world, *p, kHandInNpc)) return Refusal::TooFar;
  Entry& e = it->second;
  // Three chests bring 3 * kScorePerKill, to the player and to his guild alike. This comes on top
  // of the points that the kills themselves gave.
  const int64_t worth = e.chests * kScorePerKill;
  e.score += worth;
  h->guildPoints[e.guildId] += worth;
  log("role " + std::to_string(ctx.roleId) + " hands in " + std::to_string(e.chests) + " chests");
  // Emptied after the worth is added and logged, so the same chests cannot be handed in twice.
  e.chests = 0;
  // The chests leave the carrier: his chest status ends now.
  if (p->send)
    p->send("status_info", {L(ctx.roleId), L(kChestStatus), L(1), L(0), L(0), L(0), L(0), L(1), L(ctx.nowMs)});
  sendGuildValuesToAll(ctx.world, *h);
  if (h->rankType) sendRanking(ctx.world, *h);
  return Refusal::None;
}

// ------------------------------------------------------------------ liveness

void Activities::livenessToday(FeatureContext& ctx) {
  const int64_t today = DailyTasks::dayOf(ctx.nowMs);
  for (int64_t type : {kLivenessTasks, kLiveness}) {
    ModuleRecord& r = ctx.module(type);
    // Key 0 is the day stamp. On another day the whole record is replaced by the new stamp alone,
    // which drops yesterday's counts, points and taken chests together.
    if (r.ints[0] != today) r = {{{0, today}}, {}};
  }
}

void Activities::sendLiveness(FeatureContext& ctx) {
  livenessToday(ctx);
  ctx.sendModule(kLivenessTasks);
  ctx.sendModule(kLiveness);
}

void Activities::countLiveness(FeatureContext& ctx, const Hosted& h) {
  const Value task = livenessTasks_.get(h.livenessId);
  // An event without a liveness task counts nothing.
  if (!task.isTable()) return;
  livenessToday(ctx);
  ModuleRecord& tasks = ctx.module(kLivenessTasks);
  ModuleRecord& points = ctx.module(kLiveness);
  // Key 0 holds the day stamp: a task without a model id counts under its own id.
  const int64_t model = task.get("model_id").asInt();
  const int64_t key = model != 0 ? model : task.get("id").asInt();
  const int64_t need = task.get("condtion").asInt();
  if (tasks.ints[key] >= need) return;  // done today already
  // The points come once, on the entry that reaches the need: with a need of 3 the first two
  // entries only count, the third adds exp and a fourth has already left above.
  if (++tasks.ints[key] == need) points.ints[kPointsKey] += task.get("exp").asInt();
  ctx.sendModule(kLivenessTasks);
  ctx.sendModule(kLiveness);
}

Refusal Activities::takeChest(FeatureContext& ctx, int64_t tier) {
  if (tier < 1 || tier > kChests) return Refusal::BadCount;
  const Value chest = chests_.get(tier);
  if (!chest.isTable()) return Refusal::BadCount;
  // Brings the records to today first, so yesterday's points cannot open a chest.
  livenessToday(ctx);
  ModuleRecord& points = ctx.module(kLiveness);
  if (points.ints[kPointsKey] < chest.get("req_exp").asInt()) return Refusal::NotReached;
  // The flag of tier n stands at kPointsKey + n, next to the points themselves, so it is cleared
  // with them on a new day.
  if (points.ints[kPointsKey + tier] == 1) return Refusal::AlreadyClaimed;
  const Value items = chest.get("prize_item"), nums = chest.get("prize_num");
  for (size_t i = 1; i <= items.size() && i <= nums.size(); ++i)
    if (bag_.giveItem(ctx, items.get(static_cast<int64_t>(i)).asInt(), nums.get(static_cast<int64_t>(i)).asInt()))
      return Refusal::BagFull;
  points.ints[kPointsKey + tier] = 1;
  ctx.sendModule(kLiveness);
  log("role " + std::to_string(ctx.roleId) + " takes liveness chest " + std::to_string(tier));
  return Refusal::None;
}

}  // namespace gameserver
