/*
 * Carries out two kinds of digging. A corpse dig is judged and settled within one call. A treasure
 * dig is spread over several: using a map writes a site into the role's treasure-map record, a fly
 * request brings the role near that site, a dig request starts a timer in digging_, and the
 * world's tick pays out once the time is up. The record carries the site between these steps, so a
 * client names just a level and the place is read from the server's side.
 */
#include "tools/gameserver/Dig.h"

#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "core/net/NetMessage.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Investment.h"
#include "tools/gameserver/LockedContext.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

using core::Value;

namespace {

// int64_t is long on some platforms and long long on others; the cast settles on one type for
// Value's constructor.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// The sure entries of a drop table (item type, count).
std::vector<std::pair<int64_t, int64_t>> sureItems(const World& w, int64_t dropId) {
  // The table is read once per resource root and kept for the life of the process. The lock is
  // held across the read too, so two callers can't load the same root at once or change the map
  // under each other.
  static std::mutex mu;
  static std::map<std::string, Value> byRoot;
  std::lock_guard<std::mutex> lock(mu);
  auto it = byRoot.find(w.resRoot());
  if (it == byRoot.end())
    it = byRoot.emplace(w.resRoot(), tables::read(w.resRoot() + "/config/MonsterDropData.txt", "MonsterDropData")).first;
  std::vector<std::pair<int64_t, int64_t>> out;
  const Value entries = it->second.get(dropId).get("drops");
  for (size_t i = 1; i <= entries.size(); ++i) {
    const Value e = entries.get(static_cast<int64_t>(i));
    // Nothing is rolled here: a rate of 10000 is taken, one of 9999 is left out. An entry without
    // a number counts as one item.
    if (e.get("rate").asInt() >= 10000) out.emplace_back(e.get("itemtype").asInt(), e.get("num").asInt(1));
  }
  return out;
}

}  // namespace

// The checks run before anything is handed out. The count and the digger's mark come after the
// items, so a refusal for a full bag uses up no dig.
Refusal Dig::dig(World& w, World::Player& p, int64_t corpseId, ModuleRecord& record, int64_t now) {
  if (!p.alive) return Refusal::Dead;
  auto [map, mo] = w.findMonster(corpseId);
  if (!map || !mo || map->id != p.mapId) return Refusal::UnknownTarget;
  const World::MonsterType* t = w.monsterType(mo->monsterType);
  // A corpse is gone from the very millisecond goneAtMs names. The test for a missing row stands
  // before the flag test and also covers the use of t->dropId below.
  if (mo->alive || now >= mo->goneAtMs || !t || !(t->flag & kDigFlag)) return Refusal::NotDiggable;
  if (World::distance(mo->cell, p.cell) > kReachCells) return Refusal::TooFar;
  if (mo->diggers.count(p.roleId)) return Refusal::DugAlready;
  // A reference into the record, so ++used further down writes the new count. At 19 a dig still
  // passes and makes it 20; the next one is refused.
  int64_t& used = record.ints[kCountKey];
  if (used >= kDailyDigs) return Refusal::DigsUsedUp;
  for (const auto& [item, count] : sureItems(w, t->dropId))
    if (w.grantItem)
      if (auto full = w.grantItem(p, item, count)) return Refusal::BagFull;
  ++used;
  mo->diggers.insert(p.roleId);
  // The digging status: its flag first, then its record naming the corpse,
  // so that the record is there when the digger's look changes.
  const int64_t until = now + kDiggingMs;
  // Must be set before the word is built, because the loop below reads this same map.
  p.statusUntilMs[ObjectConsts::STATUS_TYPE::STATUS_BUFF_GRUB] = until;
  // One bit per status number: statuses 3 and 5 together give 8 + 32 = 40.
  int64_t word = 0;
  for (const auto& [flag, lapse] : p.statusUntilMs) word |= int64_t{1} << flag;
  w.toWatchers(p.roleId, "status_mask", {L(p.roleId), Value::array({L(word)})});
  w.toWatchers(p.roleId, "status_info",
               {L(p.roleId), L(ObjectConsts::STATUS_TYPE::STATUS_BUFF_GRUB), L(1), L(p.roleId), L(0),
                L(kDiggingMs / 1000), L(0), L(mo->actorId), L(until)});
  // The digger was inserted above, so the list already names it.
  Value who = Value::array();
  for (int64_t role : mo->diggers) who.push(L(role));
  w.toWatchers(mo->actorId, "grub_info", {L(mo->actorId), who});
  // A digger that doesn't have the corpse among its seen actors is told directly, so it still
  // learns of its own dig.
  if (!p.seenActors.count(mo->actorId) && p.send) p.send("grub_info", {L(mo->actorId), who});
  return Refusal::None;
}

void Dig::install(GameServer& server) {
  server.addHandler("grub", [](FeatureContext& ctx, const core::NetMessage& m) {
    World::Player* p = ctx.world.mutablePlayer(ctx.connection);
    if (!p) return;
    // A message without values asks for corpse 0 and is judged like any other id.
    const int64_t id = m.values.empty() ? 0 : m.values[0].asInt();
    ModuleRecord& record = ctx.module(kRecordType);
    if (Refusal r = dig(ctx.world, *p, id, record, ctx.nowMs); r != Refusal::None) {
      ctx.refused(m.id, r);
      return;
    }
    // Sent after a successful dig, when the count has changed.
    ctx.sendModule(kRecordType);
  });
}

}  // namespace gameserver

namespace gameserver {

namespace {
namespace MT = GameConsts::MODULE_TYPE;
// Anything but a number reads as 0, which the level checks refuse because levels start at 1.
int64_t argOf(const core::NetMessage& m, size_t i) { return m.at(i).isNumber() ? m.at(i).asInt() : 0; }
// The prize of a dug site of a level: coins and experience pills.
constexpr int64_t kPrizeCoins = 5000, kPrizeItem = 4190002;
}  // namespace

TreasureDig::TreasureDig(GameServer& server, Bag& bag) : server_(server), bag_(bag) {
  // Level and item type run in step: level 3 is type 5025103. The hook copies the level, since the
  // loop variable is gone by the time a map is used.
  for (int64_t level = 1; level <= kLevels; ++level)
    bag.setKeepingUseHook(kFirstMap + level - 1, [this, level](FeatureContext& ctx) { return onUse(ctx, level); });
  registrations_.addEnterHook(server, [](FeatureContext& ctx) { ctx.sendModule(MT::MODULE_TYPE_TREASURE_MAP_INFO); });
  registrations_.addHandler(server, "fly_to_treasure_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onFly(ctx, argOf(m, 0));
  });
  registrations_.addHandler(server, "start_grub_treasure", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return ctx.failed(m.id, 1);
    onDig(ctx, argOf(m, 0));
  });
  // This watcher goes into the world's own list, so guard is what ties it to the life of
  // registrations_.
  server.withWorld([this](World& w) { w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { finish(world, nowMs); })); });
}

// Searches from the far ring inwards and takes the first walkable cell. From (10,10) with distance
// 3 it tries (13,10), (7,10), (10,13), (10,7), (13,13) and (7,7), then the same six directions at
// 2 and at 1.
World::Cell TreasureDig::siteNear(const World::Map& map, World::Cell from, int distance) {
  for (int d = distance; d >= 1; --d)
    for (const World::Cell c : {World::Cell{from.x + d, from.y}, World::Cell{from.x - d, from.y},
                                World::Cell{from.x, from.y + d}, World::Cell{from.x, from.y - d},
                                World::Cell{from.x + d, from.y + d}, World::Cell{from.x - d, from.y - d}})
      if (map.walkable(c)) return c;
  return from;
}

// Returns 0 for a refusal that was already told by system_msg, and nullopt once the site is
// written.
std::optional<int64_t> TreasureDig::onUse(FeatureContext& ctx, int64_t level) {
  auto refuse = [&](int64_t msg) -> std::optional<int64_t> {
    ctx.send("system_msg", {L(msg), Value::array()});
    return 0;
  };
  const int64_t today = dayStamp(ctx.nowMs);
  // The start date itself is day 1, so a difference of 4 days gives 5 and opens the maps.
  if (Investment::daysBetween(server_.startDate(), today) + 1 < kOpenDay) return refuse(kMsgTooEarly);
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_TREASURE_MAP_INFO);
  // Key 0 holds the day the count belongs to. A new day drops the count but leaves assigned sites
  // in place.
  if (rec.ints[0] != today) {
    rec.ints[0] = today;
    rec.ints.erase(kDigsKey);
  }
  const int64_t type = kFirstMap + level - 1;
  if (type != kSuperMap && type != kLegendMap && rec.ints[kDigsKey] >= kDailyDigs) return refuse(kMsgNoneLeft);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  const World::Map* map = p ? ctx.world.map(p->mapId) : nullptr;
  if (!p || !map) return refuse(kMsgNoSite);
  // Level 2 fills keys 2, 12 and 22. Another map of the same level overwrites its site. A cell at
  // x 45, y 120 is stored as 120045, so x has to stay below 1000.
  rec.ints[level] = p->mapId;
  rec.ints[10 + level] = cellKey(siteNear(*map, p->cell, kSiteDistance));
  rec.ints[20 + level] = type;
  ctx.sendModule(MT::MODULE_TYPE_TREASURE_MAP_INFO);
  return std::nullopt;
}

void TreasureDig::onFly(FeatureContext& ctx, int64_t level) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_TREASURE_MAP_INFO);
  // The range is tested before the record is indexed, since a larger number would reach keys with
  // another meaning, such as 10, the digs of the day.
  if (level < 1 || level > kLevels || rec.ints[level] <= 0) return refuse(kMsgNoSite);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p) return refuse(kMsgNoSite);
  if (p->mapId == rec.ints[level]) return refuse(kMsgSameMap);
  const World::Map* map = ctx.world.map(static_cast<int>(rec.ints[level]));
  if (!map) return refuse(kMsgNoSite);
  const World::Cell site = cellOf(rec.ints[10 + level]);
  // Lands two cells off the site where it can, so the role still has a step to walk before onDig
  // accepts it.
  if (Teleport::to(ctx.world, ctx.connection, 0, map->id, siteNear(*map, site, 2)) != Refusal::None) refuse(kMsgNoSite);
}

// Starts the timer and takes nothing; the map is taken in finish.
void TreasureDig::onDig(FeatureContext& ctx, int64_t level) {
  auto refuse = [&](int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); };
  ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_TREASURE_MAP_INFO);
  if (level < 1 || level > kLevels || rec.ints[level] <= 0 || bag_.countOf(ctx.roleId, rec.ints[20 + level]) <= 0)
    return refuse(kMsgNoSite);
  if (digging_.count(ctx.roleId)) return refuse(kMsgDigging);
  const World::Player* p = ctx.world.player(ctx.connection);
  if (!p || p->mapId != rec.ints[level] || World::distance(p->cell, cellOf(rec.ints[10 + level])) > 1)
    return refuse(kMsgNotThere);
  digging_[ctx.roleId] = {level, ctx.nowMs + kDigMs};
  ctx.send("treasure_dig_state", {L(1)});
}

// Digs whose time is up pay out; a digger who left the world loses the dig.
void TreasureDig::finish(World& w, int64_t nowMs) {
  for (auto it = digging_.begin(); it != digging_.end();) {
    const int64_t roleId = it->first;
    const Digging dig = it->second;
    if (nowMs < dig.doneAtMs) {
      ++it;
      continue;
    }
    // Erased before the payout, so a dig is settled once whatever follows. This destroys the
    // entry, which is why dig is a copy.
    it = digging_.erase(it);
    int connection = -1;
    // Looked up by role because the connection may have changed during the five seconds.
    for (auto& [c, pl] : w.players())
      if (pl.roleId == roleId && !pl.scripted) connection = c;
    World::Player* p = connection >= 0 ? w.mutablePlayer(connection) : nullptr;
    if (!p || !p->send) continue;
    FeatureContext ctx = lockedContext(server_, w, connection, roleId, nowMs);
    ModuleRecord& rec = ctx.module(MT::MODULE_TYPE_TREASURE_MAP_INFO);
    const int64_t level = dig.level;
    // The map may have left the bag since onDig looked, so taking it here decides whether the
    // prize is paid. Level 3 pays 15000 coins and 3 of the prize item.
    if (bag_.takeByType(ctx, rec.ints[20 + level], 1)) {
      if (bag_.giveItem(ctx, kPrizeItem, level)) ctx.send("system_msg", {L(kMsgBagFull), Value::array()});
      Purse::setCoins(w, roleId, Purse::coins(w, roleId) + kPrizeCoins * level);
      rec.ints[kDigsKey] += 1;
      // Has to come after takeByType, which reads the map's type from key 20 + level.
      for (int64_t k : {level, 10 + level, 20 + level}) rec.ints.erase(k);
      ctx.sendModule(MT::MODULE_TYPE_TREASURE_MAP_INFO);
      ctx.send("treasure_dig_state", {L(0)});
      if (onDugOut) onDugOut(w, roleId, level);
      continue;
    }
    // Without a map nothing is paid and the site stays, but the client must still be told that
    // digging has ended.
    ctx.send("treasure_dig_state", {L(0)});
  }
}

}  // namespace gameserver
