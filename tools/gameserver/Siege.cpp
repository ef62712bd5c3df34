/*
 * Runs the castle siege and the daily worship of the city lord. A war begins from the table's
 * hours in onTick, from the GM command or from startNow, and places a statue and a throne. The
 * statue's fall opens the paid way into the palace, a finished gather on the throne changes its
 * holder, and finish turns the last holder into the royal guild. War state, royal guild and
 * worship counts are guarded by mu_; the private helpers expect it to be held already. Messages
 * the siege does not own go on to the handler registered before it.
 */
#include "tools/gameserver/Siege.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/utils/Calendar.h"
#include "platform/base/Log.h"
#include "core/net/NetMessage.h"
#include "core/utils/Time.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Gm.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/NpcMenu.h"
#include "tools/gameserver/Records.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
// The royal guild: the first guild the world starts with, its leader the city lord.
constexpr int64_t kRoyalGuild = 1;
constexpr const char* kRoyalName = "青龙会";
constexpr int64_t kLord = 900000001, kRoyalMember = 900000003;

Value texts(const std::vector<std::string>& v) {
  Value a = Value::array();
  for (const auto& x : v) a.push(Value(x));
  return a;
}
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }
// 203000 gives 20 * 3600 + 30 * 60 + 0 = 73800.
int64_t secondsOfDay(int64_t hhmmss) { return hhmmss / 10000 * 3600 + hhmmss / 100 % 100 * 60 + hhmmss % 100; }
core::calendar::Fields local(int64_t nowS) {
  return core::calendar::fieldsAtOffset(static_cast<double>(nowS), DailyTasks::kZoneSeconds);
}
// The fields count Sunday as 1, so Sunday becomes 7 and Monday, 2, becomes 1.
int weekdayOf(const core::calendar::Fields& f) { return f.wday == 1 ? 7 : f.wday - 1; }  // 1 Monday .. 7 Sunday
constexpr int64_t kTeleportEvent = 240, kActiveInteractive = 207, kLeaveMap = 17000;
// A missing or non-numeric argument reads as 0, which the handlers below treat as no id.
int64_t arg(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
}  // namespace

// The world read comes first, because nextStart needs the table's hours and weekdays. The handlers
// wrap those already registered, so what is registered before the siege decides what it passes on
// to.
Siege::Siege(GameServer& server, Records& records)
    : server_(server), records_(records), royalGuild_(kRoyalGuild), lord_(kLord), member_(kRoyalMember) {
  guildNames_[kRoyalGuild] = kRoyalName;
  server.withWorld([this](World& w) {
    const Value shows = tables::read(w.resRoot() + "/config/ActivityShowData.txt", "ActivityShowData").get(int64_t{1});
    for (size_t i = 1; i <= shows.size(); ++i) {
      const Value r = shows.get(static_cast<int64_t>(i));
      // Only the siege's own row counts; its weekdays are collected for nextStart and onTick,
      // where an empty list means every day.
      if (r.get("id").asInt() != kActivityRow) continue;
      startSecs_ = secondsOfDay(r.get("time_start").asInt());
      endSecs_ = secondsOfDay(r.get("time_end").asInt());
      const Value days = r.get("time_day");
      for (size_t d = 1; d <= days.size(); ++d) days_.push_back(days.get(static_cast<int64_t>(d)).asInt());
    }
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) {
      std::lock_guard<std::mutex> lock(mu_);
      onTick(world, nowMs);
    }));
    w.killWatchers.push_back(registrations_.guard([this, &w](World::Player&, const World::Monster& m, int64_t) {
      std::lock_guard<std::mutex> lock(mu_);
      // Matched by actor id, so killing another monster of the same type does not open the gate.
      // After the first fall nothing more is sent.
      if (!war_.running || m.actorId != war_.statue || war_.statueDown) return;
      war_.statueDown = true;
      log("the siege's statue falls: the palace gate opens");
      sendValues(w);
    }));
    w.gatherWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Interactive& i, int64_t) {
      std::lock_guard<std::mutex> lock(mu_);
      // Checked again although the active_mapinteractive handler did so at the start of the
      // gather: by its end the war may be over, or the guild may already hold the throne.
      if (!war_.running || i.id != war_.throne || p.guildId == 0 || p.guildId == war_.holder) return;
      war_.holder = p.guildId;
      war_.holderName = p.guildName;
      war_.capturer = p.roleId;
      // Remembered here because kingWorld looks guild names up only in this map.
      guildNames_[p.guildId] = p.guildName;
      log("guild " + std::to_string(p.guildId) + " takes the throne");
      sendValues(w);
    }));
  });
  {
    std::lock_guard<std::mutex> lock(mu_);
    nextStart_ = nextStart(server.clockMillis() / 1000);
  }
  registrations_.addEnterHook(server, [this](FeatureContext& ctx) {
    std::lock_guard<std::mutex> lock(mu_);
    ctx.send("systemdata_info", kingWorld());
    ctx.send("systemdata_info", {L(kWorshipCounts), wire::uints({1, 2}), wire::uints({worships_, despisals_}),
                                 Value::array(), Value::array()});
  });
  registrations_.addHandler(server, "castellan_worship", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    std::lock_guard<std::mutex> lock(mu_);
    worship(ctx, m);
  });
  // The siege's teleport: into the royal city while the war runs, refused otherwise.
  nextTeleport_ = server.handler("teleport_event");
  // The previous handler is fetched before this registration; fetched afterwards it would be this
  // handler, calling itself without end.
  registrations_.addHandler(server, "teleport_event", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0 || arg(m, 0) != kTeleport) {
      if (nextTeleport_) nextTeleport_(ctx, m);
      return;
    }
    std::lock_guard<std::mutex> lock(mu_);
    if (!war_.running) {
      return ctx.refusedWithText(kTeleportEvent, errorNo(Refusal::ActivityClosed), kMsgNoWar);
    }
    if (nextTeleport_) nextTeleport_(ctx, m);
  });
  // The throne: a member of a guild that does not hold it, during the war.
  nextActive_ = server.handler("active_mapinteractive");
  registrations_.addHandler(server, "active_mapinteractive", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t id = arg(m, 0);
    // A unique_lock, so that it can be released before passing the message on: the gather watcher
    // takes mu_ itself.
    std::unique_lock<std::mutex> lock(mu_);
    // After a war its throne id stays in war_, so a late click on it is still caught here and
    // answered as closed. Id 0 is passed on even if war_.throne is 0.
    if (id == 0 || id != war_.throne) {
      lock.unlock();
      if (nextActive_) nextActive_(ctx, m);
      return;
    }
    const World::Player* p = ctx.world.player(ctx.connection);
    if (!p) return;
    // The first failing check decides the answer: no war, then no guild, then a guild that already
    // holds the throne.
    Refusal why = Refusal::None;
    int64_t msg = 0;
    if (!war_.running) why = Refusal::ActivityClosed, msg = kMsgNoWar;
    else if (p->guildId == 0) why = Refusal::ThroneNoGuild, msg = kMsgNoGuild;
    else if (p->guildId == war_.holder) why = Refusal::ThroneHeld, msg = kMsgHeld;
    if (why != Refusal::None) {
      return ctx.refusedWithText(kActiveInteractive, errorNo(why), msg);
    }
    lock.unlock();
    if (nextActive_) nextActive_(ctx, m);
  });
  // The palace's teleporter.
  NpcMenu::own(
      server,
      [this](FeatureContext& ctx, int64_t npcId) {
        std::lock_guard<std::mutex> lock(mu_);
        return talk(ctx, npcId);
      },
      [this](FeatureContext& ctx, int64_t, int64_t event) {
        if (event != kPalaceEvent) return ctx.refused(NpcMenu::kTaskEvent, Refusal::NoSuchTask);
        std::lock_guard<std::mutex> lock(mu_);
        const Refusal why = enterPalace(ctx);
        if (why == Refusal::ActivityClosed) return ctx.refusedWithText(NpcMenu::kTaskEvent, errorNo(why), kMsgNoWar);
        if (why != Refusal::None) ctx.refused(NpcMenu::kTaskEvent, why);
      });
  // Leaving a siege map goes back to town.
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    const World::Player* p = ctx.world.player(ctx.connection);
    std::unique_lock<std::mutex> lock(mu_);
    // A siege map's players of this war or of the one just over; the palace is a cave on other days.
    if (!p || !isSiegeMap(p->mapId) || (!war_.running && !seenMap_.count(ctx.roleId))) {
      lock.unlock();
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    // After the war this entry is what sends the role to town. Once it is gone, a later leave_map
    // outside a war goes to the next handler.
    seenMap_.erase(ctx.roleId);
    lock.unlock();
    if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, kTownMap, kTownCell); why != Refusal::None)
      ctx.refused(kLeaveMap, why);
  });
}

void Siege::installGmCommand(const std::shared_ptr<Gm>& gm) {
  gm->addCommand("siege", [this](FeatureContext& ctx, const std::vector<std::string>& words) {
    // Text that is no number reads as 0 and is ignored. During a war, start only moves the end to
    // this many seconds from now.
    const int64_t seconds = words.size() >= 2 ? std::atoll(words[1].c_str()) : 0;
    if (seconds <= 0) return;
    std::lock_guard<std::mutex> lock(mu_);
    start(ctx.world, ctx.nowMs / 1000, ctx.nowMs / 1000 + seconds);
  });
}

// Tells which of the two worship windows of nowS's day holds atS: 12:00 to 14:00 is 1, 18:00 to
// 20:00 is 2, both ends included. A time from another day gives 0.
int Siege::window(int64_t nowS, int64_t atS) {
  const int64_t midnight = core::Time::getZoreTime(static_cast<double>(nowS));
  if (atS >= midnight + 12 * 3600 && atS <= midnight + 14 * 3600) return 1;
  if (atS >= midnight + 18 * 3600 && atS <= midnight + 20 * 3600) return 2;
  return 0;
}

void Siege::worship(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t kind = m.at(0).isNumber() ? m.at(0).asInt() : 0;
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
  if (kind != 1 && kind != 2) return refuse(kMsgBadKind);
  const int64_t now = ctx.nowMs / 1000;
  const int current = window(now, now);
  if (current == 0) return refuse(kMsgNotNow);
  ModuleRecord& rec = ctx.module(kWorshipModule);
  const int64_t today = DailyTasks::dayOf(ctx.nowMs);
  // A new day replaces the whole record, which also drops the time and kind of the last worship.
  if (rec.ints[0] != today) rec = {{{0, today}}, {}};
  // One worship per window: after one at 12:30, 13:50 is refused (window 1 again), while 18:10 is
  // allowed because 12:30 lies in window 1 and the current one is 2.
  if (rec.ints[1] != 0 && window(now, rec.ints[1]) == current) return refuse(kMsgDone);
  rec.ints[1] = now;
  rec.ints[2] = kind;
  const bool lucky = ctx.world.roll(100) < kLuckPercent;
  const int64_t coins = lucky ? 2 * kCoins : kCoins;
  if (World::Player* p = ctx.world.mutablePlayerByRole(ctx.roleId)) {
    p->money += coins;
    ctx.send("role_attribute", {L(ctx.roleId), L(AttributeConsts::_ROLEATTRIB_MONEY), L(p->money)});
  }
  (kind == 1 ? worships_ : despisals_) += 1;
  ctx.sendModule(kWorshipModule);
  sendCounts(ctx.world);
  // The lucky flag and the doubled amount are recorded together, so the entry shows the sum
  // actually awarded.
  records_.add(ctx.world, {kWorshipRecord, ctx.role ? ctx.role->name : std::string(),
                           {kind, lucky ? 1 : 0, kAwardCoins, coins}});
}

// Sends the totals to every player with a connection to send on, leaving out scripted ones.
void Siege::sendCounts(World& w) const {
  const std::vector<Value> args = {L(kWorshipCounts), wire::uints({1, 2}), wire::uints({worships_, despisals_}),
                                   Value::array(), Value::array()};
  for (const auto& [conn, p] : w.players())
    if (p.send && !p.scripted) p.send("systemdata_info", args);
}

int64_t Siege::worships() const {
  std::lock_guard<std::mutex> lock(mu_);
  return worships_;
}

int64_t Siege::despisals() const {
  std::lock_guard<std::mutex> lock(mu_);
  return despisals_;
}

}  // namespace gameserver

namespace gameserver {

// ------------------------------------------------------------------ the war

std::vector<Value> Siege::kingWorld() const {
  auto name = [&](int64_t g) {
    auto it = guildNames_.find(g);
    return it == guildNames_.end() ? std::string() : it->second;
  };
  // Keys and values are paired by position, so a new key needs its value at the same place. While
  // a war runs, the next-start key carries that war's own start. The royal guild's name is keyed
  // by the guild's id.
  return {L(kKingWorld),
          wire::uints({kKeyGuild, kKeyLeader, 3, 4, 5, 6, kKeyAward, kKeyTerms, kKeyNextStart}),
          wire::uints({royalGuild_, lord_, member_, 0, 0, 0, 0, terms_, war_.running ? war_.startS : nextStart_}),
          wire::uints({royalGuild_, kKeyFirstName}), texts({name(royalGuild_), kRoyalName})};
}

void Siege::sendKingWorld(World& w) const {
  const auto args = kingWorld();
  for (const auto& [conn, p] : w.players())
    if (p.send && !p.scripted) p.send("systemdata_info", args);
}

// Gives the first start strictly after nowS, or 0 when no listed weekday matches.
int64_t Siege::nextStart(int64_t nowS) const {
  const core::calendar::Fields f = local(nowS);
  const int64_t midnight = nowS - (f.hour * 3600 + f.min * 60 + f.sec);
  int weekday = weekdayOf(f);
  // Eight days, not seven: with only Saturday listed and today's start already past, the next one
  // is the same weekday at d = 7.
  for (int d = 0; d < 8; ++d, weekday = weekday % 7 + 1) {
    const bool runs = days_.empty() || std::any_of(days_.begin(), days_.end(), [&](int64_t x) {
                        return x == 0 || x == weekday;
                      });
    const int64_t at = midnight + d * 86400 + startSecs_;
    if (runs && at > nowS) return at;
  }
  return 0;
}

void Siege::start(World& w, int64_t nowS, int64_t endS) {
  if (war_.running) {
    // A running war keeps its statue, throne and holder; only its end changes.
    war_.endS = endS;
    return sendValues(w);
  }
  War next;
  next.running = true;
  next.startS = nowS;
  next.endS = endS;
  // onTick compares this day before starting a war, so one ended early does not start again within
  // the same hours. A war started by hand also uses up the day.
  next.openedDay = DailyTasks::dayOf(nowS * 1000);
  next.statue = w.placeStayingMonster(kCityMap, kStatueType, kStatueCell);
  World::Interactive throne;
  // nowS = 1700012345 gives 912345; the loop then steps past ids already taken.
  throne.id = 900000 + nowS % 100000;
  while (w.interactives().count(throne.id)) ++throne.id;
  throne.type = kThroneType;
  throne.kind = kThroneKind;
  throne.mapId = kPalaceMap;
  throne.cell = kThroneCell;
  throne.range = 3;
  w.interactives()[throne.id] = throne;
  next.throne = throne.id;
  // Replacing the whole struct drops the previous war's holder, capturer and fallen statue.
  war_ = next;
  // Players already standing in a siege map count as new arrivals, so the next tick sends them
  // this war's values.
  seenMap_.clear();
  log("the castle siege begins, until " + std::to_string(endS));
  sendKingWorld(w);
  w.refreshAllSights();
}

// Expects a running war, which the callers check. Without a holder the royal guild, its lord and
// its terms stay as they were.
void Siege::finish(World& w, int64_t nowS) {
  war_.running = false;
  // The end as it happened: the panels count down to it and leave.
  war_.endS = std::min(war_.endS, nowS);
  const War done = war_;
  if (World::Map* city = w.mutableMap(kCityMap))
    std::erase_if(city->monsters, [&](const World::Monster& m) { return m.actorId == done.statue; });
  w.interactives().erase(done.throne);
  if (done.holder != 0) {
    // Counts terms in a row: the royal guild winning again goes from 2 to 3, while a new guild
    // starts at 1.
    terms_ = done.holder == royalGuild_ ? terms_ + 1 : 1;
    royalGuild_ = done.holder;
    guildNames_[done.holder] = done.holderName;
    // The leader pointer points into `g`, so `g` has to outlive it. Without guild data or a
    // leader, the one who took the throne becomes lord.
    std::optional<Guilds::Guild> g = guilds_ ? guilds_->guild(done.holder) : std::nullopt;
    const Guilds::Member* leader = g ? g->leader() : nullptr;
    lord_ = leader ? leader->id : done.capturer;
    member_ = 0;
    log("the castle siege ends: guild " + std::to_string(done.holder) + " is the royal guild");
  } else {
    log("the castle siege ends with the throne unheld");
  }
  // Has to precede sendKingWorld, which reports nextStart_ now that the war is no longer running.
  nextStart_ = nextStart(nowS);
  for (auto& [conn, p] : w.players()) {
    if (!p.send || p.scripted) continue;
    if (done.holder != 0 && p.guildId == done.holder) p.send("system_msg", {L(kMsgWon), Value::array()});
    if (isSiegeMap(p.mapId)) p.send("map_param", values(p.mapId));
  }
  sendKingWorld(w);
  w.refreshAllSights();
}

// Keys and values are paired by position here too. It reads war_ whether or not the war runs,
// which lets finish send the final state.
std::vector<Value> Siege::values(int64_t mapId) const {
  return {L(mapId), wire::uints({kValueEnd, kValueExp, kValueHolder, kValueStatue}),
          wire::uints({war_.endS, 1, war_.holder, war_.statueDown ? 1 : 0}), wire::uints({kTextHolder}),
          texts({war_.holderName})};
}

void Siege::sendValues(World& w) const {
  for (const auto& [conn, p] : w.players())
    if (p.send && !p.scripted && isSiegeMap(p.mapId)) p.send("map_param", values(p.mapId));
}

void Siege::onTick(World& w, int64_t nowMs) {
  const int64_t nowS = nowMs / 1000;
  // Ending comes first; openedDay then keeps the block below from starting a second war on the
  // same day.
  if (war_.running && nowS >= war_.endS) finish(w, nowS);
  if (!war_.running) {
    // The table's hours, once a day on its weekdays.
    const core::calendar::Fields f = local(nowS);
    const int64_t secs = f.hour * 3600 + f.min * 60 + f.sec;
    const bool today = days_.empty() || std::any_of(days_.begin(), days_.end(), [&](int64_t d) {
                         return d == 0 || d == weekdayOf(f);
                       });
    // The end is counted from midnight, not from the start: with hours 20:00 to 21:00, a server
    // that first ticks at 20:10 runs the war for 75600 - 72600 = 3000 seconds.
    if (today && secs >= startSecs_ && secs < endSecs_ && war_.openedDay != DailyTasks::dayOf(nowMs))
      start(w, nowS, nowS - secs + endSecs_);
    return;
  }
  for (auto& [conn, p] : w.players()) {
    if (!p.send || p.scripted) continue;
    auto seen = seenMap_.find(p.roleId);
    // The siege map whose values the role last got, 0 for none. Going from the city to the palace
    // therefore sends them again, and leaving clears the entry so that a return does too.
    const int told = seen == seenMap_.end() ? 0 : seen->second;
    if (!isSiegeMap(p.mapId)) {
      if (told) seenMap_.erase(p.roleId);
      continue;
    }
    // Arrived in a siege map: its values.
    if (told != p.mapId) {
      seenMap_[p.roleId] = p.mapId;
      p.send("map_param", values(p.mapId));
    }
  }
}

// ------------------------------------------------------------------ the palace's teleporter

std::optional<bool> Siege::talk(FeatureContext& ctx, int64_t npcId) {
  // Nothing means the NPC is not the siege's; false means it is but the talk was refused; true
  // means the menu was shown.
  if (npcId != kPalaceNpc) return std::nullopt;
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !NpcMenu::inReach(ctx.world, *p, npcId)) {
    ctx.refused(NpcMenu::kTriggerNpc, Refusal::TooFar);
    return false;
  }
  NpcMenu::show(ctx, npcId, "皇宫传送员", "雕像倒下之后，付" + std::to_string(kPalacePrice) + "元宝便可进入皇宫。",
                {{kPalaceEvent, ""}});
  return true;
}

// Checks run from the role's own state to the war's and then to the price. The menu's event leads
// here, so the reach is tested again in case the role has walked off since.
Refusal Siege::enterPalace(FeatureContext& ctx) {
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || !p->alive) return Refusal::Dead;
  if (p->mapId != kCityMap || !NpcMenu::inReach(ctx.world, *p, kPalaceNpc)) return Refusal::TooFar;
  if (!war_.running) return Refusal::ActivityClosed;
  if (!war_.statueDown) return Refusal::PalaceShut;
  // The server takes the price from its own balance; the client's is only shown.
  if (!ingotsOf || !payIngots || ingotsOf(ctx.roleId) < kPalacePrice) return Refusal::DiamondsShort;
  // Looked up before paying, so a world without the palace map costs the role nothing.
  const World::Map* palace = ctx.world.map(static_cast<int>(kPalaceMap));
  if (!palace) return Refusal::NoDestination;
  payIngots(ctx, kPalacePrice);
  log("role " + std::to_string(ctx.roleId) + " enters the palace");
  return Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(kPalaceMap), palace->entry);
}

bool Siege::startNow(int64_t seconds) {
  if (seconds <= 0) return false;
  // Read before withWorld, since this is not the locked form of the clock. Inside, mu_ is taken
  // after the world, the same order as in the watchers.
  const int64_t now = server_.clockMillis() / 1000;
  server_.withWorld([&](World& w) {
    std::lock_guard<std::mutex> lock(mu_);
    start(w, now, now + seconds);
  });
  return true;
}

void Siege::endNow() {
  const int64_t now = server_.clockMillis() / 1000;
  server_.withWorld([&](World& w) {
    std::lock_guard<std::mutex> lock(mu_);
    // Without a running war this does nothing, so the last result stands.
    if (war_.running) finish(w, now);
  });
}

bool Siege::running() const {
  std::lock_guard<std::mutex> lock(mu_);
  return war_.running;
}
// Still gives the last war's holder after its end, until the next start replaces war_.
int64_t Siege::holder() const {
  std::lock_guard<std::mutex> lock(mu_);
  return war_.holder;
}
int64_t Siege::royalGuild() const {
  std::lock_guard<std::mutex> lock(mu_);
  return royalGuild_;
}
int64_t Siege::terms() const {
  std::lock_guard<std::mutex> lock(mu_);
  return terms_;
}
// Also outlives the war: the id stays here after finish has removed the throne from the world.
int64_t Siege::throneId() const {
  std::lock_guard<std::mutex> lock(mu_);
  return war_.throne;
}
int64_t Siege::lord() const {
  std::lock_guard<std::mutex> lock(mu_);
  return lord_;
}
int64_t Siege::statueActor() const {
  std::lock_guard<std::mutex> lock(mu_);
  return war_.statue;
}

}  // namespace gameserver
