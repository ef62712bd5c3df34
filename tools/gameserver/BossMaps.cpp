/*
 * Admits roles to boss maps against conditions and a price, and limits how long they stay. The
 * constructor builds maps_ from the tables and places the listed bosses; enter checks, teleports,
 * charges and notes where the role came from. The stay itself begins in onTick, which finds the
 * role on a boss map, records the end and the way back, and later sends it home through leave. The
 * records in roles_ tie these steps together and also hold each role's token count.
 */
#include "tools/gameserver/BossMaps.h"

#include <algorithm>

#include "platform/base/Log.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Purse.h"
#include "tools/gameserver/Tables.h"
#include "tools/gameserver/Teleport.h"

namespace gameserver {

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
constexpr int64_t kEnterBossMap = 21000, kLeaveMap = 17000, kEnterCrossBossMap = 54300;
// The lists of the cursed land.
constexpr int64_t kCursedList = 1700;
// Maps whose bosses belong to the role that enters (personal and experience bosses).
constexpr int64_t kPersonalMap = 410, kExpMap = 411;
// Where a role that came from no other map goes back to.
constexpr int kTown = 101;
void log(const std::string& text) { platform::log::write(platform::log::Level::Info, "game server: " + text); }

// Each boss record of a list: a list of records or one record.
template <class F>
void eachBoss(const Value& list, F f) {
  // A single record is known by having its own bossid; anything else is walked as a list counted
  // from 1.
  if (!list.get("bossid").isNil()) return f(list);
  for (size_t i = 1; i <= list.size(); ++i) f(list.get(static_cast<int64_t>(i)));
}
}  // namespace

BossMaps::BossMaps(GameServer& server, Bag& bag, Side side) : server_(server), bag_(bag) {
  std::string root;
  // Only the path is fetched inside the world callback; the tables are then read outside it.
  server.withWorld([&](World& w) { root = w.resRoot(); });
  std::set<int64_t> crossMaps;
  tables::eachRow(tables::read(root + "/config/MapData.txt", "MapData"), [&](const core::Key& k, const Value& row) {
    // Gathered before the boss table is read, as each of its rows is sorted by this set.
    if (k.isInt() && row.get("type").asInt() == kCrossBossMapKind) crossMaps.insert(k.asInt());
  });
  std::map<int64_t, int64_t> spend;
  tables::eachRow(tables::read(root + "/config/BossSpendTypeData.txt", "BossSpendTypeData"),
                  [&](const core::Key&, const Value& row) { spend[row.get("map_id").asInt()] = row.get("spend_num").asInt(); });
  const Value lists = tables::read(root + "/config/BossSuoyinData.txt", "BossSuoyinData");
  tables::eachRow(lists, [&](const core::Key& k, const Value& list) {
    const int64_t id = k.isInt() ? k.asInt() : 0;
    // Dividing by ten makes a range of it: lists 1700 to 1709 all count as cursed.
    if (id == kCursedList || id / 10 == kCursedList / 10)
      eachBoss(list, [&](const Value& b) { cursedMaps_.insert(b.get("mapid").asInt()); });
  });
  tables::eachRow(tables::read(root + "/config/BossData.txt", "BossData"), [&](const core::Key&, const Value& row) {
    Map m;
    m.mapId = row.get("mapId").asInt();
    m.kind = row.get("type").asInt();
    // Maps left out here are unknown to bossMap, so enter refuses them and no stay is started on
    // them.
    if (m.kind == kKindPersonal || m.mapId == kExpMap) return;
    // Keeps a row only when the map's kind fits this side: the cross side takes just the cross
    // maps, any other side just the rest.
    if ((crossMaps.count(m.mapId) > 0) != (side == Side::Cross)) return;
    m.reqLevel = row.get("req_level").asInt();
    m.minCondition = row.get("min_condition").asInt();
    m.item = row.get("req_itemtype").asInt();
    m.itemCount = row.get("req_itemtype_num").asInt();
    m.coins = row.get("req_money").asInt();
    m.reqVip = row.get("req_vip_level").asInt();
    m.mergeDays = row.get("req_merge_days").asInt();
    m.spiritTotal = row.get("req_zl_level").asInt();
    m.diamonds = row.get("gold").asInt();
    // A map without a row in the spending table costs no tokens.
    m.tokens = spend.count(m.mapId) ? spend[m.mapId] : 0;
    m.cursed = cursedMaps_.count(m.mapId) > 0;
    m.entry = {static_cast<int>(row.get("pos_x").asInt()), static_cast<int>(row.get("pos_y").asInt())};
    maps_[m.mapId] = m;
  });

  // The listed bosses stand on their maps.
  server.withWorld([&](World& w) {
    std::set<std::pair<int64_t, int64_t>> placed;
    tables::eachRow(lists, [&](const core::Key&, const Value& list) {
      eachBoss(list, [&](const Value& b) {
        const int64_t mapId = b.get("mapid").asInt(), type = b.get("bossid").asInt();
        // The insert comes last on purpose, so that only bosses of kept maps enter the set, which
        // is counted below. A boss listed twice for one map is placed once.
        if (mapId == kPersonalMap || mapId == kExpMap || !maps_.count(mapId) || !placed.insert({mapId, type}).second) return;
        const World::Map* map = w.map(static_cast<int>(mapId));
        if (!map) return;
        // Near the map's entry, a few cells apart.
        const int n = static_cast<int>(std::count_if(placed.begin(), placed.end(), [&](auto& p) { return p.first == mapId; }));
        for (World::Cell c : {World::Cell{map->entry.x + 4 * n, map->entry.y + 2}, World::Cell{map->entry.x + 2, map->entry.y + 2 * n},
                              map->entry})
          if (w.placeStayingMonster(static_cast<int>(mapId), type, c)) break;
      });
    });
    w.tickWatchers.push_back(registrations_.guard([this](World& world, int64_t nowMs) { onTick(world, nowMs); }));
    w.killWatchers.push_back(registrations_.guard([this](World::Player& p, const World::Monster& m, int64_t) { onKill(p, m); }));
  });

  registrations_.addHandler(server, "enter_boss_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    // An empty message or a value that is no number is read as map 0.
    const int64_t mapId = !m.values.empty() && m.values[0].isNumber() ? m.values[0].asInt() : 0;
    if (Refusal why = enter(ctx, mapId); why != Refusal::None) ctx.refused(kEnterBossMap, why);
  });
  // The cross-server NPCs' entry: judged the same, on the server the role stands on.
  registrations_.addHandler(server, "enterCrossBossMap", [this](FeatureContext& ctx, const core::NetMessage& m) {
    if (ctx.roleId == 0) return;
    const int64_t mapId = !m.values.empty() && m.values[0].isNumber() ? m.values[0].asInt() : 0;
    if (Refusal why = enter(ctx, mapId); why != Refusal::None) ctx.refused(kEnterCrossBossMap, why);
  });
  // Fetched before our handler takes the name, so that roles without a stay still reach the
  // feature that had it before.
  nextLeave_ = server.handler("leave_map");
  registrations_.addHandler(server, "leave_map", [this](FeatureContext& ctx, const core::NetMessage& m) {
    auto it = roles_.find(ctx.roleId);
    if (ctx.roleId == 0 || it == roles_.end() || !it->second.stay) {
      if (nextLeave_) nextLeave_(ctx, m);
      return;
    }
    if (Refusal why = leave(ctx.world, ctx.connection, it->second); why != Refusal::None)
      ctx.refused(kLeaveMap, why);
  });
  // The token count goes with the boss states of the start-up query.
  nextQuery_ = server.handler("query_battle_boss");
  registrations_.addHandler(server, "query_battle_boss", [this](FeatureContext& ctx, const core::NetMessage& m) {
    // The earlier handler answers first, then the token count follows.
    if (nextQuery_) nextQuery_(ctx, m);
    if (const World::Player* p = ctx.roleId ? ctx.world.player(ctx.connection) : nullptr) tellTokens(*p, roles_[ctx.roleId]);
  });
}

const BossMaps::Map* BossMaps::bossMap(int64_t mapId) const {
  auto it = maps_.find(mapId);
  return it == maps_.end() ? nullptr : &it->second;
}

void BossMaps::tellTokens(const World::Player& p, const Role& r) const {
  if (p.send) p.send("role_attribute", {L(p.roleId), L(kTokenAttr), L(r.tokens)});
}

// Every condition is judged before the teleport and every price is taken after it, so a refused
// entry costs nothing. Keep new checks above the teleport and new charges below it.
Refusal BossMaps::enter(FeatureContext& ctx, int64_t mapId) {
  const Map* m = bossMap(mapId);
  World::Player* p = ctx.world.mutablePlayer(ctx.connection);
  if (!p) return Refusal::Dead;
  if (!m || !ctx.world.map(static_cast<int>(mapId))) return Refusal::NoDestination;
  Role& r = roles_[ctx.roleId];
  if (r.stay && r.stay->mapId == mapId) return Refusal::TaskRunning;
  // Rebirths and level are folded into one number to match the table: 2 rebirths at level 80 give
  // 2080. Each hook that is not set counts as 0, here and in the checks below.
  const int64_t level = (rebirthsOf ? rebirthsOf(ctx.roleId) : 0) * 1000 + p->level;
  if (level < m->reqLevel) return Refusal::LevelTooLow;
  // What the minimum condition is measured against depends on the map's kind; the fixed VIP
  // requirement further down applies to maps of every kind.
  if (m->kind == kKindVip && (vipOf ? vipOf(ctx.roleId) : 0) < m->minCondition) return Refusal::VipTooLow;
  if (m->kind == kKindKillGod && (killGodOf ? killGodOf(ctx.roleId) : 0) < m->minCondition) return Refusal::KillGodTooLow;
  if (m->kind == kKindStarLodge &&
      !lodgeReaches(lodgeOf ? lodgeOf(ctx.roleId) : std::pair<int64_t, int64_t>{0, 0}, m->minCondition))
    return Refusal::StarLodgeTooLow;
  if (m->kind == kKindOfficial && (officialOf ? officialOf(ctx.roleId) : 0) < m->minCondition)
    return Refusal::OfficialTooLow;
  if (m->reqVip > 0 && (vipOf ? vipOf(ctx.roleId) : 0) < m->reqVip) return Refusal::VipTooLow;
  if (m->mergeDays > 0 && GameServer::dayOfDate(server_.mergeDate(), ctx.nowMs) < m->mergeDays)
    return Refusal::BossMapBeforeMerge;
  if (m->spiritTotal > 0 && (spiritTotalOf ? spiritTotalOf(ctx.roleId) : 0) < m->spiritTotal)
    return Refusal::SpiritTotalTooLow;
  // The paying hook must be set as well, because it is called without a test after the teleport.
  if (m->diamonds > 0 && (!payDiamonds || (diamondsOf ? diamondsOf(ctx.roleId) : 0) < m->diamonds))
    return Refusal::DiamondsShort;
  // One record with two uses: slot 1 is the curse, which onKill raises, and the slot numbered like
  // the map holds a time in seconds.
  ModuleRecord& bound = ctx.module(kBindMapRecord);
  if (m->cursed && bound.ints[1] >= kCurseMax) return Refusal::CurseTooHigh;
  if (r.tokens < m->tokens) return Refusal::TooFewTokens;
  // While the map's stamp lies ahead the entry item is not asked for. Coins, diamonds and tokens
  // are still charged.
  const bool waived = bound.ints[mapId] > ctx.nowMs / 1000;
  const bool payItem = !waived && m->item > 0 && m->itemCount > 0;
  if (payItem && bag_.countOf(ctx.roleId, m->item) < m->itemCount) return Refusal::TooFewMaterials;
  if (m->coins > 0 && p->money < m->coins) return Refusal::NotEnoughMoney;
  const World::Map* dest = ctx.world.map(static_cast<int>(mapId));
  // The table's cell is used if it can be walked on, else the map's own entry.
  World::Cell cell = dest->walkable(m->entry) ? m->entry : dest->entry;
  // Copied before the teleport, which changes the player's place.
  const int fromMap = p->mapId;
  const World::Cell fromCell = p->cell;
  if (Refusal why = Teleport::to(ctx.world, ctx.connection, 0, static_cast<int>(mapId), cell); why != Refusal::None)
    return why;
  if (payItem) bag_.takeItems(ctx, {{m->item, m->itemCount}});
  if (m->coins > 0) Purse::setCoins(ctx.world, ctx.roleId, Purse::coins(ctx.world, ctx.roleId) - m->coins);
  if (m->diamonds > 0) payDiamonds(ctx, m->diamonds);
  if (m->tokens > 0) {
    r.tokens -= m->tokens;
    if (const World::Player* in = ctx.world.player(ctx.connection)) tellTokens(*in, r);
  }
  // The stay starts with the arrival, seen by the next tick; the way back is the map asked from.
  r.lastMap = fromMap;
  // Map and cell are written now rather than left to the last tick, so the way back is the exact
  // spot the role entered from.
  r.lastCell = fromCell;
  log("role " + std::to_string(ctx.roleId) + " enters boss map " + std::to_string(mapId));
  return Refusal::None;
}

// The code packs kind and level: 30005 is kind 3, level 5. Reached (3,5) passes and so does (4,1),
// since a higher kind beats any level; (3,4) does not.
bool BossMaps::lodgeReaches(std::pair<int64_t, int64_t> reached, int64_t code) {
  const int64_t kind = code / 10000, level = code % 1000;
  return reached.first > kind || (reached.first == kind && reached.second >= level);
}

Refusal BossMaps::leave(World& w, int connection, Role& r) {
  // Copied first, because the reset wipes the return place needed for the teleport. The caller
  // must make sure that a stay exists.
  const Stay stay = *r.stay;
  r.stay.reset();
  log("boss map " + std::to_string(stay.mapId) + " left");
  return Teleport::to(w, connection, 0, stay.returnMap, stay.returnCell);
}

void BossMaps::onTick(World& w, int64_t nowMs) {
  // Roles whose time is up are gathered and sent home after the loop, so that nobody is teleported
  // while the players are being walked.
  std::vector<std::pair<int, int64_t>> due;
  for (auto& [conn, p] : w.players()) {
    if (p.roleId == 0) continue;
    Role& r = roles_[p.roleId];
    if (r.stay && p.mapId != r.stay->mapId) r.stay.reset();  // moved away by other means
    const Map* m = bossMap(p.mapId);
    // Starts a stay for an arrival by any route, not only through enter: it is enough to stand on
    // a boss map that was not the last map noted.
    if (m && !r.stay && r.lastMap != p.mapId) {
      Stay s;
      s.mapId = p.mapId;
      s.endSecs = nowMs / 1000 + kStaySecs;
      // A role that came from another boss map, or has no earlier map, returns to the town
      // instead. The cell below follows the same choice.
      s.returnMap = r.lastMap && !bossMap(r.lastMap) ? r.lastMap : kTown;
      s.returnCell = r.lastMap && !bossMap(r.lastMap) ? r.lastCell : w.map(s.returnMap) ? w.map(s.returnMap)->entry : World::Cell{};
      // A VIP floor's stay ends with the role's VIP boss time at the latest.
      if (m->kind == kKindVip) {
        ModuleRecord& vip = server_.lockedModule(p.roleId, kVipBossRecord);
        // A window that has run out starts anew; one still running is kept, so going out and in
        // again wins no time. With 60 seconds left in it, the new stay lasts at most 60 seconds.
        if (vip.ints[0] <= nowMs / 1000) vip.ints[0] = nowMs / 1000 + kVipSecs;
        s.endSecs = std::min(s.endSecs, vip.ints[0]);
        server_.lockedSendModule(p.roleId, kVipBossRecord);
      }
      r.stay = s;
      if (p.send) p.send("boss_map_timeout", {L(s.mapId), L(s.endSecs)});
    }
    if (!r.stay) {
      // The last place is followed only while no stay runs. During one it keeps the spot from
      // before the entry.
      r.lastMap = p.mapId;
      r.lastCell = p.cell;
    } else if (nowMs / 1000 >= r.stay->endSecs) {
      due.emplace_back(conn, p.roleId);
    }
  }
  for (auto& [conn, roleId] : due) {
    Role& r = roles_[roleId];
    log("role " + std::to_string(roleId) + "'s time on boss map " + std::to_string(r.stay->mapId) + " is up");
    // Each role gathered above still has its stay here, as leave resets only the one it is given.
    leave(w, conn, r);
  }
}

void BossMaps::onKill(World::Player& p, const World::Monster&) {
  const Map* m = bossMap(p.mapId);
  if (!m || !m->cursed) return;
  ModuleRecord& bound = server_.lockedModule(p.roleId, kBindMapRecord);
  // Capped at the maximum, the very value at which enter starts to refuse cursed maps.
  bound.ints[1] = std::min(kCurseMax, bound.ints[1] + kCursePerKill);
  server_.lockedSendModule(p.roleId, kBindMapRecord);
}

// Takes the whole amount or nothing. A payment of 0 succeeds without a message to the player.
Refusal BossMaps::payTokens(World& w, int64_t roleId, int64_t n) {
  Role& r = roles_[roleId];
  if (r.tokens < n) return Refusal::TooFewTokens;
  r.tokens -= n;
  if (const World::Player* p = w.playerByRole(roleId); p && n > 0) tellTokens(*p, r);
  return Refusal::None;
}

int64_t BossMaps::tokens(int64_t roleId) const {
  // A role without a record is reported with the full count, and asking does not create one.
  int64_t n = kTokenMax;
  server_.withWorld([&](World&) {
    auto it = roles_.find(roleId);
    if (it != roles_.end()) n = it->second.tokens;
  });
  return n;
}

void BossMaps::setTokens(int64_t roleId, int64_t n) {
  server_.withWorld([&](World& w) {
    Role& r = roles_[roleId];
    // Stored for an absent role too; only the message needs the player to be present.
    r.tokens = n;
    if (const World::Player* p = w.playerByRole(roleId)) tellTokens(*p, r);
  });
}

std::vector<int64_t> BossMaps::bossesOn(int64_t mapId) const {
  std::vector<int64_t> out;
  server_.withWorld([&](World& w) {
    if (const World::Map* m = w.map(static_cast<int>(mapId)))
      for (const World::Monster& mo : m->monsters)
        if (mo.staysPut) out.push_back(mo.actorId);
  });
  return out;
}

}  // namespace gameserver
