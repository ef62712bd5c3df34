/*
 * Holds the guilds' shared state in memory: ladders, warehouses and records under the guild id,
 * and one pool of packets that each carry their guild. Requests come in through bind, are checked
 * against the asker's standing in guilds_, and only then change that state. Boss damage comes in
 * by a second road, the world's damage watcher, which finds the guild through the boss's actor id.
 * Both roads hold mu_ while they work, so the helpers they share do not lock.
 */
#include "tools/gameserver/GuildActivities.h"

#include <algorithm>
#include <limits>

#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "platform/base/Log.h"
#include "qvgame/bag/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "tools/gameserver/DailyTasks.h"
#include "tools/gameserver/Guilds.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"
#include "tools/gameserver/Wire.h"
#include "tools/gameserver/World.h"

namespace gameserver {

namespace {
using core::Value;
using wire::L;
namespace IT = GameConsts::ITEM_INFO_TYPE;
// A missing or non-numeric argument becomes -1, which fails the range checks of the handlers and
// matches no packet id, since those start at 1.
int64_t arg(const core::NetMessage& m, size_t i) {
  const Value& v = m.at(i);
  return v.isNumber() ? v.asInt() : -1;
}
// An entry that is no number stays in the list as -1, so the handler meets it as an unknown item
// and refuses there instead of skipping it.
std::vector<int64_t> idsArg(const core::NetMessage& m, size_t i) {
  std::vector<int64_t> out;
  if (auto t = m.at(i).asTable())
    for (const Value& v : t->items()) out.push_back(v.isNumber() ? v.asInt() : -1);
  return out;
}
int64_t seconds(const FeatureContext& ctx) { return ctx.nowMs / 1000; }
std::vector<int64_t> list(const Value& v) {
  std::vector<int64_t> out;
  if (auto t = v.asTable())
    for (const Value& e : t->items()) out.push_back(e.asInt());
  return out;
}
void log(const std::string& line) { platform::log::write(platform::log::Level::Info, "game server: " + line); }
}  // namespace

void GuildActivities::tip(FeatureContext& ctx, int64_t msg) { ctx.send("system_msg", {L(msg), Value::array()}); }

GuildActivities::GuildActivities(GameServer& server, Guilds& guilds, Bag& bag, ItemShop& shop, const std::string& resRoot)
    : server_(server), guilds_(guilds), bag_(bag), purse_(shop) {
  const std::string cfg = (resRoot.empty() ? core::ScriptInit::resRoot() : resRoot) + "/config/";
  bossRows_ = tables::read(cfg + "GuildBossData.txt", "GuildBossData");
  passPrizes_ = tables::read(cfg + "GuildBossPassPrizeData.txt", "GuildBossPassPrizeData");
  items_ = tables::read(cfg + "ItemTypeData.txt", "ItemTypeData");
  magic_ = tables::read(cfg + "GuildMagicData.txt", "GuildMagicData");
  // Each request handler of this class is registered through this wrapper, which drops connections
  // without a role and holds mu_ for the whole call. The mutex is not recursive, so a handler must
  // not call boss(), packets() or storage(), which lock it themselves.
  auto bind = [&](const char* name, void (GuildActivities::*h)(FeatureContext&, const core::NetMessage&)) {
    registrations_.addHandler(server, name, [this, h](FeatureContext& ctx, const core::NetMessage& m) {
      if (ctx.roleId == 0) return;
      std::lock_guard<std::mutex> lock(mu_);
      (this->*h)(ctx, m);
    });
  };
  bind("queryGuildBossData", &GuildActivities::queryBoss);
  bind("enter_guild_boss_map", &GuildActivities::enterBossMap);
  bind("takeGuildBossPassPrize", &GuildActivities::takePassPrize);
  bind("guild_querry_redpaper_info", &GuildActivities::queryPackets);
  bind("guild_send_redpaper", &GuildActivities::sendPacket);
  bind("guild_get_redpaper", &GuildActivities::grabPacket);
  bind("query_guild_storage", &GuildActivities::queryStorage);
  bind("guild_check_in", &GuildActivities::checkIn);
  bind("guild_check_out", &GuildActivities::checkOut);
  bind("guild_skill_uplevel", &GuildActivities::skillUp);
  // The earlier handler has to be fetched before ours is bound to the same name, because
  // queryRecords passes foreign record types on to it and must not end up calling itself.
  nextRecord_ = server.handler("query_record");
  bind("query_record", &GuildActivities::queryRecords);
  server.withWorld([this](World& w) {
    w.damageWatchers.push_back(registrations_.guard([this, &w](World::Player& p, const World::Monster& m, int64_t damage, int64_t nowMs) {
      std::lock_guard<std::mutex> lock(mu_);
      // Hits on monsters that are not in bossActors_ are ignored. The damage goes to the ladder of
      // the guild that owns the actor, whichever guild the attacker is in.
      auto it = bossActors_.find(m.actorId);
      if (it == bossActors_.end()) return;
      const int64_t guild = it->second;
      lockedDamage(w, guild, currentBoss(bosses_[guild]), p.roleId, damage, nowMs);
    }));
  });
}

// ---------------------------------------------------------------- the boss ladder

int64_t GuildActivities::currentBoss(const Bosses& b) const {
  // The current boss is the lowest id not yet killed, and a boss nobody has touched has no entry
  // and counts as alive. With bosses 1 and 2 killed the answer is 3; 0 means the ladder is
  // finished or the table is empty.
  for (int64_t id = 1; id <= bossCount(); ++id) {
    auto it = b.bosses.find(id);
    if (it == b.bosses.end() || it->second.killTime == 0) return id;
  }
  return 0;
}

std::vector<Value> GuildActivities::bossRecord(int64_t bossId, const Boss& b) const {
  return {L(bossId), L(b.damage), L(b.killTime)};
}

// Sends two parallel lists, roles and their damage, in order of role id because dealt is a map.
// They are not sorted by damage.
std::vector<Value> GuildActivities::rankRecord(int64_t bossId, const Boss& b) const {
  std::vector<int64_t> ids, damages;
  for (const auto& [role, d] : b.dealt) {
    ids.push_back(role);
    damages.push_back(d);
  }
  return {L(bossId), wire::uints(ids), wire::uints(damages)};
}

// Reaches only members who are connected now. Membership is looked up at the time of sending, so
// somebody who has just left the guild gets nothing.
void GuildActivities::toMembers(World& w, int64_t guildId, const std::string& name, const std::vector<Value>& args) const {
  for (const auto& [conn, p] : w.players())
    if (p.send && !p.scripted && guilds_.guildOf(p.roleId) == guildId) p.send(name, args);
}

// Does not take mu_: the damage watcher already holds it when it calls here, and a second lock
// would hang. A boss id of 0, which currentBoss gives for a finished ladder, is dropped by the
// first check.
void GuildActivities::lockedDamage(World& w, int64_t guildId, int64_t bossId, int64_t roleId, int64_t damage,
                                   int64_t nowMs) {
  if (bossId <= 0 || bossId > bossCount()) return;
  Boss& b = bosses_[guildId].bosses[bossId];
  if (b.killTime != 0) return;
  const int64_t maxHp = bossRows_.get(bossId).get("max_hp").asInt();
  // Only the health that is left can be counted: with 1000 health and 950 damage taken, a hit of
  // 200 adds 50. This keeps the sum of the members' shares equal to the boss's damage.
  const int64_t dealt = std::min(damage, maxHp - b.damage);
  b.damage += dealt;
  b.dealt[roleId] += dealt;
  if (b.damage >= maxHp) {
    // The kill time is in seconds and also serves as the killed mark, since 0 means alive
    // throughout this class.
    b.killTime = nowMs / 1000;
    log("guild " + std::to_string(guildId) + " kills guild boss " + std::to_string(bossId));
    Bosses& all = bosses_[guildId];
    if (all.actor != 0) {
      // The ladder decides the death, so the standing monster is put down by hand to match it. The
      // far-off respawn time keeps this actor from coming back; the next boss is placed by
      // spawnBoss under a new actor id.
      if (auto [map, mo] = w.findMonster(all.actor); mo) {
        mo->hp = 0;
        mo->alive = false;
        mo->goneAtMs = nowMs;
        mo->respawnAtMs = std::numeric_limits<int64_t>::max();
      }
      // Both sides of the link are cleared together. A late hit on the old actor then finds no
      // guild, and actor 0 lets spawnBoss place the next boss.
      bossActors_.erase(all.actor);
      all.actor = 0;
    }
  }
  toMembers(w, guildId, "guild_boss_base_info", bossRecord(bossId, b));
  toMembers(w, guildId, "guild_boss_rank_info", rankRecord(bossId, b));
}

void GuildActivities::spawnBoss(World& w, int64_t guildId, Bosses& b) {
  const int64_t id = currentBoss(b);
  // One boss per guild stands at a time, so members who enter later join the fight against the one
  // already there.
  if (id == 0 || b.actor != 0) return;
  World::Map* map = w.mutableMap(static_cast<int>(kBossMap));
  const Value row = bossRows_.get(id);
  const World::MonsterType* t = w.monsterType(row.get("boss_id").asInt());
  if (!map || !t) return;
  World::Monster mo;
  mo.actorId = w.newActorId();
  mo.monsterType = row.get("boss_id").asInt();
  // Three cells along x from the entry, or the entry itself where that cell cannot be walked on.
  World::Cell c{map->entry.x + 3, map->entry.y};
  if (!map->walkable(c)) c = map->entry;
  mo.cell = mo.home = c;
  // Damage already on the ladder is taken off: 1000 health with 400 dealt spawns with 600. The
  // floor of 1 keeps the monster from starting dead.
  mo.hp = std::max<int64_t>(1, row.get("max_hp").asInt() - b.bosses[id].damage);
  mo.staysPut = true;
  map->monsters.push_back(mo);
  b.actor = mo.actorId;
  // Without this entry the damage watcher would not know the actor, and hits on it would not reach
  // the ladder.
  bossActors_[mo.actorId] = guildId;
}

void GuildActivities::queryBoss(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t guild = guilds_.guildOf(ctx.roleId);
  if (guild == 0) return tip(ctx, kMsgNoGuild);
  const int64_t id = arg(m, 0), kind = arg(m, 1);
  if (id < 1 || id > bossCount() || (kind != 1 && kind != 2)) return tip(ctx, kMsgNoBoss);
  // Indexing creates an empty record for a boss not fought yet, so the client gets zeros as its
  // answer and not a refusal.
  const Boss& b = bosses_[guild].bosses[id];
  ctx.send(kind == 1 ? "guild_boss_base_info" : "guild_boss_rank_info", kind == 1 ? bossRecord(id, b) : rankRecord(id, b));
}

void GuildActivities::enterBossMap(FeatureContext& ctx, const core::NetMessage&) {
  const int64_t guild = guilds_.guildOf(ctx.roleId);
  if (guild == 0) return tip(ctx, kMsgNoGuild);
  Bosses& b = bosses_[guild];
  if (currentBoss(b) == 0) return tip(ctx, kMsgAllKilled);
  ModuleRecord& rec = ctx.module(kBossModule);
  const int64_t today = DailyTasks::dayOf(ctx.nowMs);
  // There is no timer for the new day: the first entry on a different day resets the count. The
  // claimed prizes in ints[2] are left alone, as they do not expire with the day.
  if (rec.ints[0] != today) {
    rec.ints[0] = today;
    rec.ints[1] = 0;
  }
  if (rec.ints[1] >= kFightsPerDay) return tip(ctx, kMsgNoFights);
  const World::Map* map = ctx.world.map(static_cast<int>(kBossMap));
  if (!map) return tip(ctx, kMsgNoBoss);
  if (Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(kBossMap), map->entry) != Refusal::None)
    return tip(ctx, kMsgNoBoss);
  // Counted only once the teleport has worked, so a refused entry costs no fight.
  ++rec.ints[1];
  ctx.sendModule(kBossModule);
  spawnBoss(ctx.world, guild, b);
  // Comes after spawnBoss, so that the refresh can take in a boss placed a moment ago.
  if (World::Player* in = ctx.world.mutablePlayer(ctx.connection)) ctx.world.refreshSight(*in);
  log("role " + std::to_string(ctx.roleId) + " enters the guild boss map");
}

void GuildActivities::takePassPrize(FeatureContext& ctx, const core::NetMessage& m) {
  const auto me = guilds_.standing(ctx.roleId);
  if (!me) return tip(ctx, kMsgNoGuild);
  const int64_t id = arg(m, 0);
  if (id < 1 || id > bossCount()) return tip(ctx, kMsgNoBoss);
  const Boss& b = bosses_[me->guildId].bosses[id];
  if (b.killTime == 0) return tip(ctx, kMsgNotKilled);
  // A role that joined in the very second of the kill counts as too late, as both times are whole
  // seconds.
  if (b.killTime <= me->joined) return tip(ctx, kMsgJoinedLate);
  ModuleRecord& rec = ctx.module(kBossModule);
  // Boss 1 uses bit value 1, boss 2 uses 2 and boss 3 uses 4, so claims 1 and 3 together are
  // stored as 5.
  const int64_t bit = int64_t{1} << (id - 1);
  if (rec.ints[2] & bit) return tip(ctx, kMsgClaimed);
  const Value row = passPrizes_.get(id);
  const auto ids = list(row.get("prize_ids")), counts = list(row.get("prize_amouts"));
  // Ids and amounts are paired by position up to the shorter list, and ids without a row in the
  // item table are passed over. A true result from giveItem means here that the item did not fit.
  for (size_t i = 0; i < ids.size() && i < counts.size(); ++i)
    if (ids[i] > 0 && items_.get(ids[i]).isTable() && bag_.giveItem(ctx, ids[i], counts[i])) return tip(ctx, kMsgBagFull);
  rec.ints[2] |= bit;
  ctx.sendModule(kBossModule);
}

// ---------------------------------------------------------------- red packets

std::vector<Value> GuildActivities::packetRecord(const Packet& p) const {
  return {L(p.id),         L(p.guild),        L(p.sender),        Value(p.senderName), L(p.total),
          L(p.shares),     L(p.remainGold),   L(p.remainShares),  L(p.timeout),        wire::uints(p.takers)};
}

// Both record types share one list of 50 per guild, so many grabs can push out the older sendings.
// The oldest entry stands at the front and goes first.
void GuildActivities::record(World& w, int64_t guildId, int64_t type, const std::string& name, int64_t gold) {
  auto& kept = records_by_guild_[guildId];
  kept.push_back({type, name, gold});
  if (kept.size() > 50) kept.erase(kept.begin());
  toMembers(w, guildId, "record_info", {L(type), Value(name), wire::uints({gold}), Value(std::string())});
}

void GuildActivities::queryPackets(FeatureContext& ctx, const core::NetMessage&) {
  const int64_t guild = guilds_.guildOf(ctx.roleId);
  if (guild == 0) return tip(ctx, kMsgNoGuild);
  // Expired and emptied packets stay in packets_ and are only filtered out here. A packet is still
  // open in the second of its timeout, the same limit grabPacket uses.
  for (const auto& [id, p] : packets_)
    if (p.guild == guild && p.timeout >= seconds(ctx) && p.remainShares > 0) ctx.send("guild_redpaper_info", packetRecord(p));
}

void GuildActivities::queryRecords(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t type = arg(m, 0);
  // This class answers only its own two record types; the rest go to the handler that was
  // registered before, if there was one.
  if (type != kRecordSend && type != kRecordTake) {
    if (nextRecord_) nextRecord_(ctx, m);
    return;
  }
  const int64_t guild = guilds_.guildOf(ctx.roleId);
  if (guild == 0) return;
  for (const Record& r : records_by_guild_[guild])
    if (r.type == type) ctx.send("record_info", {L(r.type), Value(r.name), wire::uints({r.gold}), Value(std::string())});
}

void GuildActivities::sendPacket(FeatureContext& ctx, const core::NetMessage& m) {
  const auto me = guilds_.standing(ctx.roleId);
  if (!me) return tip(ctx, kMsgNoGuild);
  const int64_t gold = arg(m, 0), shares = arg(m, 1);
  if (gold < kRedMin || gold > kRedMax) return tip(ctx, kMsgRedAmount);
  // There may be no more shares than members, and no more than ingots, so that each share can hold
  // at least one. grabPacket relies on this from its first split.
  if (shares < 1 || shares > static_cast<int64_t>(me->members.size()) || shares > gold) return tip(ctx, kMsgRedShares);
  // Unbound ingots only: bound ones cannot be given away.
  const int64_t have = purse_.ingots(ctx.roleId);
  if (have < gold) return tip(ctx, kMsgNoIngots);
  // The whole sum leaves the sender's purse now, and the packet holds it from here on; grabs are
  // paid out of remainGold.
  purse_.setIngots(ctx.world, ctx.roleId, have - gold);
  Packet p;
  p.id = nextPacket_++;
  p.guild = me->guildId;
  p.sender = ctx.roleId;
  p.senderName = ctx.role ? ctx.role->name : std::string();
  p.total = p.remainGold = gold;
  p.shares = p.remainShares = shares;
  p.timeout = seconds(ctx) + kRedSeconds;
  packets_[p.id] = p;
  toMembers(ctx.world, p.guild, "guild_redpaper_info", packetRecord(p));
  record(ctx.world, p.guild, kRecordSend, p.senderName, gold);
}

void GuildActivities::grabPacket(FeatureContext& ctx, const core::NetMessage& m) {
  const int64_t guild = guilds_.guildOf(ctx.roleId);
  if (guild == 0) return tip(ctx, kMsgNoGuild);
  auto it = packets_.find(arg(m, 0));
  if (it == packets_.end() || it->second.guild != guild) return tip(ctx, kMsgRedGone);
  Packet& p = it->second;
  if (p.timeout < seconds(ctx) || p.remainShares <= 0 || p.remainGold <= 0) return tip(ctx, kMsgRedGone);
  if (std::find(p.takers.begin(), p.takers.end(), ctx.roleId) != p.takers.end()) return tip(ctx, kMsgRedTaken);
  // The last share takes the rest; the others a fair share with a little chance in it.
  int64_t share = p.remainGold;
  // With 100 ingots in 4 shares, fair is 25 and the share starts at 12 plus the roll.
  if (p.remainShares > 1) {
    const int64_t fair = p.remainGold / p.remainShares;
    share = std::max<int64_t>(1, fair / 2 + ctx.world.roll(static_cast<int>(std::max<int64_t>(1, fair))));
    // Leaves one ingot for each share still to come: with 10 ingots and 4 shares at most 7 can go,
    // which keeps 3 for the other three. The last share needs no cap.
    share = std::min(share, p.remainGold - (p.remainShares - 1));
  }
  p.remainGold -= share;
  --p.remainShares;
  p.takers.push_back(ctx.roleId);
  purse_.setIngots(ctx.world, ctx.roleId, purse_.ingots(ctx.roleId) + share);
  toMembers(ctx.world, guild, "guild_redpaper_info", packetRecord(p));
  record(ctx.world, guild, kRecordTake, ctx.role ? ctx.role->name : std::string(), share);
}

// ---------------------------------------------------------------- the warehouse

std::vector<Value> GuildActivities::storageSync(int kind, int64_t roleId, int64_t grid, const Bag::Item& item) const {
  // The data is a flat list of key and value in turn. The pile count comes first because the item
  // keeps it in its own field, outside item.data.
  Value data = Value::array({L(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM), L(item.count)});
  for (const auto& [key, value] : item.data) {
    data.push(L(key));
    data.push(L(value));
  }
  return {L(kind), L(roleId), L(kPackage), L(grid), L(item.id), L(item.type), L(item.flag), data, Value::array()};
}

void GuildActivities::queryStorage(FeatureContext& ctx, const core::NetMessage&) {
  const int64_t guild = guilds_.guildOf(ctx.roleId);
  if (guild == 0) return tip(ctx, kMsgNoGuild);
  const auto& grids = storage_[guild];
  // The size sent is the number of grids in use, not the capacity of kStorageSlots.
  ctx.send("package_size_begin", {L(kPackage), L(static_cast<int64_t>(grids.size()))});
  for (const auto& [g, item] : grids) ctx.send("synchro_item_info", storageSync(IT::ITEM_INFO_SYNCHRO, ctx.roleId, g, item));
  ctx.send("package_size_end", {L(kPackage)});
}

void GuildActivities::checkIn(FeatureContext& ctx, const core::NetMessage& m) {
  const auto me = guilds_.standing(ctx.roleId);
  if (!me) return tip(ctx, kMsgNoGuild);
  auto& grids = storage_[me->guildId];
  // Items are handled one by one and the first refusal ends the request. Those before it stay in
  // the warehouse with their points paid.
  for (int64_t itemId : idsArg(m, 0)) {
    const auto held = bag_.itemOf(ctx.roleId, GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, itemId);
    if (!held) return tip(ctx, kMsgNoItem);
    const Value row = items_.get(held->second.type);
    const int64_t offer = row.get("offer").asInt();
    // The table's offer is both the entry ticket and the price: an item worth no points is
    // refused, as is one flagged against exchange.
    if (offer <= 0 || (held->second.flag & game::BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE))
      return tip(ctx, kMsgNotEquip);
    // The lowest free grid is used, so gaps left by checkOut fill up first: with 1, 2 and 4 taken
    // the item goes to 3.
    int64_t grid = 1;
    while (grids.count(grid)) ++grid;
    if (grid > kStorageSlots) return tip(ctx, kMsgStorageFull);
    auto item = bag_.takeOut(ctx, itemId, held->second.count);
    if (!item) return tip(ctx, kMsgNoItem);
    // The item gets a new id from the warehouse's own counter. checkOut looks items up by this id,
    // so the one it had in the bag no longer finds it.
    item->id = nextItem_++;
    grids[grid] = *item;
    guilds_.changeMember(ctx.world, ctx.roleId, seconds(ctx), [offer](Guilds::Member& x) {
      x.storageScr += offer;
      return true;
    });
    // toMembers does not fit here, because each message carries the receiver's own role id.
    for (const auto& [conn, p] : ctx.world.players())
      if (p.send && !p.scripted && guilds_.guildOf(p.roleId) == me->guildId)
        p.send("synchro_item_info", storageSync(IT::ITEM_INFO_ADD, p.roleId, grid, *item));
  }
}

void GuildActivities::checkOut(FeatureContext& ctx, const core::NetMessage& m) {
  const auto me = guilds_.standing(ctx.roleId);
  if (!me) return tip(ctx, kMsgNoGuild);
  auto& grids = storage_[me->guildId];
  for (int64_t itemId : idsArg(m, 0)) {
    // The grids are keyed by position and the client names an item id, hence the search through
    // the values.
    auto it = std::find_if(grids.begin(), grids.end(), [itemId](const auto& e) { return e.second.id == itemId; });
    if (it == grids.end()) return tip(ctx, kMsgNoItem);
    const Value row = items_.get(it->second.type);
    const int64_t offer = row.get("offer").asInt();
    // From the exchange grade up (reincarnations of the item's level), only elites and higher.
    if (me->itemGrade > 0 && row.get("level_require").asInt() / 100 >= me->itemGrade && me->post < kEliteOrAbove)
      return tip(ctx, kMsgGrade);
    // The points are read afresh for each item, as me dates from before the loop. With 50 points
    // and two items at 30, the second finds 20 left and is refused.
    const auto now = guilds_.standing(ctx.roleId);
    if (!now || now->storageScr < offer) return tip(ctx, kMsgNoPoints);
    if (bag_.freeGrids(ctx.roleId) <= 0) return tip(ctx, kMsgBagFull);
    const int64_t grid = it->first;
    // Copied because the erase below destroys the stored item, while the messages to the members
    // still need it. The erase waits for putIn, so a full bag leaves the warehouse unchanged.
    Bag::Item item = it->second;
    if (!bag_.putIn(ctx, item)) return tip(ctx, kMsgBagFull);
    grids.erase(it);
    guilds_.changeMember(ctx.world, ctx.roleId, seconds(ctx), [offer](Guilds::Member& x) {
      x.storageScr -= offer;
      return true;
    });
    for (const auto& [conn, p] : ctx.world.players())
      if (p.send && !p.scripted && guilds_.guildOf(p.roleId) == me->guildId)
        p.send("synchro_item_info", storageSync(IT::ITEM_INFO_DEL, p.roleId, grid, item));
  }
}

// ---------------------------------------------------------------- skills

void GuildActivities::skillUp(FeatureContext& ctx, const core::NetMessage& m) {
  const auto me = guilds_.standing(ctx.roleId);
  if (!me) return tip(ctx, kMsgNoGuild);
  const int64_t type = arg(m, 0);
  if (type < 1 || type > kSkillTypes) return tip(ctx, kMsgNoSkill);
  auto lv = me->skills.find(type);
  const int64_t level = lv == me->skills.end() ? 0 : lv->second;
  if (level >= kSkillMax) return tip(ctx, kMsgSkillTop);
  // The tens of look select the job: 21 gives job 2. Without a role record job 1 is assumed.
  const int64_t job = ctx.role ? ctx.role->look / 10 : 1;
  // Type, job and target level make up the row key: type 2, job 1, from level 4 to 5 reads row
  // 2010005. A missing row is treated as the top level.
  const Value row = magic_.get(type * 1000000 + job * 10000 + level + 1);
  if (!row.isTable()) return tip(ctx, kMsgSkillTop);
  if (me->guildLevel < row.get("req_guild_level").asInt()) return tip(ctx, kMsgGuildLevel);
  // The price is the table's, never the client's.
  const int64_t cost = row.get("req_offer").asInt();
  if (me->offer < cost) return tip(ctx, kMsgNoOffer);
  // Price and level change in one step on the member record, so contribution is not spent without
  // the level being gained.
  guilds_.changeMember(ctx.world, ctx.roleId, seconds(ctx), [type, level, cost](Guilds::Member& x) {
    x.offer -= cost;
    x.skills[type] = level + 1;
    return true;
  });
}

// ---------------------------------------------------------------- for tests

std::optional<GuildActivities::Boss> GuildActivities::boss(int64_t guildId, int64_t bossId) const {
  // Looks up with find so that a question creates no entry, and returns a copy that stays valid
  // after the lock is released.
  std::lock_guard<std::mutex> lock(mu_);
  auto g = bosses_.find(guildId);
  if (g == bosses_.end()) return std::nullopt;
  auto b = g->second.bosses.find(bossId);
  if (b == g->second.bosses.end()) return std::nullopt;
  return b->second;
}

std::vector<GuildActivities::Packet> GuildActivities::packets(int64_t guildId) const {
  std::lock_guard<std::mutex> lock(mu_);
  std::vector<Packet> out;
  // Includes expired and emptied packets, which queryPackets leaves out.
  for (const auto& [id, p] : packets_)
    if (p.guild == guildId) out.push_back(p);
  return out;
}

std::map<int64_t, Bag::Item> GuildActivities::storage(int64_t guildId) const {
  std::lock_guard<std::mutex> lock(mu_);
  auto it = storage_.find(guildId);
  return it == storage_.end() ? std::map<int64_t, Bag::Item>{} : it->second;
}

}  // namespace gameserver
