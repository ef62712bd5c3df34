/*
 * Runs the life of ground items: a kill rolls them onto the map, a pick-up hands them to a player,
 * and a timer clears the rest. The shared state is the world's drop map, which onKill fills and
 * both pick and tick erase from. After changing it, each of them refreshes all sights so that
 * players' views follow the map. The two message handlers go through one helper into pick, so
 * single and batch pick-ups are judged by the same rules.
 */
#include "tools/gameserver/Drops.h"

#include <map>
#include <mutex>
#include <set>

#include "config/AttributeConsts.h"
#include "platform/base/Log.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

using core::Value;
using namespace AttributeConsts;
using Cell = World::Cell;
namespace DT = SceneConsts::DROP_TYPE;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

Value list(const std::vector<int64_t>& v) {
  Value t = Value::array();
  for (int64_t x : v) t.push(L(x));
  return t;
}

// The drop tables of one resource folder: table id -> its entries.
const Value& dropTable(const World& w) {
  // Each resource folder is read once and kept for the life of the process. The returned reference
  // outlives the lock, which holds because entries are never erased and a std::map does not move
  // its nodes on insertion.
  static std::mutex mu;
  static std::map<std::string, Value> tablesByRoot;
  std::lock_guard<std::mutex> lock(mu);
  auto it = tablesByRoot.find(w.resRoot());
  if (it == tablesByRoot.end())
    it = tablesByRoot.emplace(w.resRoot(), tables::read(w.resRoot() + "/config/MonsterDropData.txt", "MonsterDropData"))
             .first;
  return it->second;
}

// The first free walkable cell around `at`: the cell itself, then ring by ring.
std::optional<Cell> freeCell(World& w, const World::Map& map, Cell at) {
  auto taken = [&](Cell c) {
    for (const auto& [id, d] : w.drops())
      if (d.mapId == map.id && d.cell == c) return true;
    return false;
  };
  for (int r = 0; r <= 4; ++r)
    for (int dx = -r; dx <= r; ++dx)
      for (int dy = -r; dy <= r; ++dy) {
        // Only the edge of the square is tested, since the inner cells were tried in earlier
        // rings. With r = 2, the offset (1, 0) is skipped and (2, 0) is tried. Up to r = 4 this
        // covers at most 81 cells.
        if (std::max(std::abs(dx), std::abs(dy)) != r) continue;
        const Cell c{at.x + dx, at.y + dy};
        if (map.walkable(c) && !taken(c)) return c;
      }
  return std::nullopt;
}

// A connection without a player gets the same answer as a dead one.
Refusal answerOf(World& w, FeatureContext& ctx, int64_t id) {
  World::Player* p = w.mutablePlayer(ctx.connection);
  return p ? Drops::pick(w, *p, id, ctx.nowMs) : Refusal::Dead;
}

}  // namespace

bool Drops::gathersItself(int mapId) {
  static const std::set<int> maps = {408, 410, 411, 412, 413, 414, 415, 416, 417, 418, 420,
                                     424, 427, 430, 431, 432, 433, 434, 442, 481};
  return maps.count(mapId) > 0;
}

int Drops::kindOf(int64_t itemType) {
  for (const auto& [kind, type] : SceneConsts::DROP_TYPE_ITME())
    if (type == itemType) return kind;
  return DT::DT_ITEM;
}

void Drops::onKill(World& w, const World::Map& map, const World::Monster& mo, const World::MonsterType& t,
                   int64_t killer, int64_t now) {
  if (t.dropId == 0) return;
  const Value entries = dropTable(w).get(t.dropId).get("drops");
  // Entries are numbered from 1. Each rolls on its own, so one kill can leave several drops or
  // none.
  for (size_t i = 1; i <= entries.size(); ++i) {
    const Value e = entries.get(int64_t(i));
    if (w.roll(10000) >= e.get("rate").asInt()) continue;
    const auto cell = freeCell(w, map, mo.cell);
    // The search starts from the monster's cell for every entry, so once it finds nothing the
    // remaining entries are given up too.
    if (!cell) break;
    World::Drop d;
    d.id = w.newDropId();
    d.mapId = map.id;
    d.cell = *cell;
    d.itemType = e.get("itemtype").asInt();
    d.type = kindOf(d.itemType);
    d.count = std::max<int64_t>(1, e.get("num").asInt(1));
    d.owner = killer;
    // Both times count from the kill: at now = 1000 the protection ends at 31000 and the drop
    // expires at 121000, leaving 90 seconds in which others may take it.
    d.ownerUntilMs = now + kOwnerMs;
    d.expireAtMs = now + kLifetimeMs;
    d.dropper = mo.actorId;
    // Stored before the next entry is handled, so that freeCell sees this cell as taken and two
    // drops do not share it.
    w.drops()[d.id] = d;
  }
  w.refreshAllSights();
}

Refusal Drops::pick(World& w, World::Player& p, int64_t id, int64_t now) {
  if (!p.alive) return Refusal::Dead;
  auto it = w.drops().find(id);
  // A drop on another map is answered like one that no longer exists.
  if (it == w.drops().end() || it->second.mapId != p.mapId) return Refusal::DropGone;
  // A copy, because the erase below invalidates the iterator while the drop's fields are still
  // needed.
  const World::Drop d = it->second;
  if (!gathersItself(p.mapId) && World::distance(d.cell, p.cell) > kPickCells) return Refusal::TooFar;
  // Owner 0 means no protection, and at exactly ownerUntilMs the drop is already open to others.
  if (d.owner != 0 && d.owner != p.roleId && now < d.ownerUntilMs) return Refusal::NotOwner;
  const bool intoBag = d.type == DT::DT_ITEM && w.grantItem && p.send;
  // The grant comes before the erase, so a refused grant leaves the drop untouched for another
  // try.
  if (intoBag && w.grantItem(p, d.itemType, d.count)) return Refusal::BagFull;  // it stays on the ground
  w.drops().erase(it);
  w.refreshAllSights();  // it leaves every view
  platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(p.roleId) + " picks up drop " +
                                                       std::to_string(d.id) + " (item " + std::to_string(d.itemType) +
                                                       " x" + std::to_string(d.count) + ")");
  // The client shows what was picked flying into the bag.
  if (p.send) p.send("fly_item_to_bag", {L(0), list({d.itemType}), list({1})});
  // An item that went through grantItem is finished here; going on would add it a second time.
  if (!p.send || intoBag) return Refusal::None;
  if (d.type == DT::DT_ITEM) {
    // A new stack in the bag.
    p.send("synchro_item_info", {L(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD), L(p.roleId), L(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL),
                                 L(p.nextGrid++), L(p.roleId * 1000 + p.nextItemId++), L(d.itemType), L(0),
                                 list({kPileNumKey, d.count}), list({})});
  } else {
    p.money += d.count;
    // Carries the new total, not the amount gained.
    p.send("role_attribute", {L(p.roleId), L(_ROLEATTRIB_MONEY), L(p.money)});
  }
  return Refusal::None;
}

void Drops::tick(World& w, int64_t now) {
  bool gone = false;
  for (auto it = w.drops().begin(); it != w.drops().end();) {
    if (now >= it->second.expireAtMs) {
      // Erase returns the next element, so the loop advances the iterator only when nothing was
      // removed.
      it = w.drops().erase(it);
      gone = true;
    } else {
      ++it;
    }
  }
  if (gone) w.refreshAllSights();
}

void Drops::install(GameServer& server) {
  server.addHandler("pick_item", [](FeatureContext& ctx, const core::NetMessage& m) {
    const int64_t id = m.values.empty() ? 0 : m.values[0].asInt();
    if (Refusal r = answerOf(ctx.world, ctx, id); r != Refusal::None) ctx.refused(m.id, r);
  });
  // Several at once: each is judged alone; one refusal answers for those refused.
  server.addHandler("quick_pick", [](FeatureContext& ctx, const core::NetMessage& m) {
    Refusal first = Refusal::None;
    const Value ids = m.values.empty() ? Value() : m.values[0];
    for (size_t i = 1; i <= ids.size(); ++i) {
      const Refusal r = answerOf(ctx.world, ctx, ids.get(int64_t(i)).asInt());
      // Keeps the first refusal while the remaining ids are still tried: if the second of three is
      // too far and the third is gone, the first is picked up and the answer is TooFar.
      if (first == Refusal::None) first = r;
    }
    if (first != Refusal::None) ctx.refused(m.id, first);
  });
}

}  // namespace gameserver
