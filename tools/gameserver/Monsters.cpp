/*
 * Drives the monsters of every map: each tick revives the dead ones that are due, then lets the
 * living keep or choose a target, attack it, step towards it or walk home. Movement goes one cell
 * at a time through a breadth-first search, repeated for each step because players and other
 * monsters block cells and move. Targets are held as role ids and looked up anew on each tick, so
 * a player who has gone is simply not found.
 */
#include "tools/gameserver/Monsters.h"

#include <deque>
#include <limits>
#include <map>

#include "core/utils/GridConsts.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "tools/gameserver/Combat.h"

namespace gameserver {

using core::Value;
using Cell = World::Cell;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

// Moves a monster one cell and tells those who see it.
void walk(World& w, World::Monster& mo, Cell to) {
  // The direction needs the old cell, so it is taken before the cell changes.
  mo.direction = Monsters::directionOf(mo.cell, to);
  mo.cell = to;
  w.toWatchers(mo.actorId, "move_to",
               {L(mo.actorId), L(to.x), L(to.y), L(mo.direction), L(BattleConsts::ROLE_MOVE_TYPE_RUN), L(0)});
}

// The nearest living player on the map within `range` cells, or none.
World::Player* nearestPlayer(World& w, int mapId, Cell at, int range) {
  World::Player* best = nullptr;
  int bestDistance = std::numeric_limits<int>::max();
  for (auto& [c, p] : w.players()) {
    // Dead players and those in a safe cell are not picked; of equally near ones the first met
    // stays, as the comparison is strict.
    if (!p.alive || p.mapId != mapId || w.map(mapId)->safe(p.cell)) continue;
    const int d = World::distance(p.cell, at);
    if (d <= range && d < bestDistance) {
      best = &p;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

// Map y grows downwards while the delta table counts up as positive, so (5,5) to (6,4) is looked
// up as {1, 1}. Cells that are not neighbours give 0.
int Monsters::directionOf(Cell from, Cell to) {
  const int dx = to.x - from.x, dyUp = from.y - to.y;
  for (int d = 0; d < 8; ++d)
    if (BattleConsts::DIR_DELTA[d] == std::pair<int, int>{dx, dyUp}) return d;
  return 0;
}

bool Monsters::occupied(const World& w, int mapId, Cell c, int64_t self) {
  for (const auto& [c2, p] : w.players())
    if (p.mapId == mapId && p.alive && p.roleId != self && p.cell == c) return true;
  if (const World::Map* m = w.map(mapId))
    for (const World::Monster& mo : m->monsters)
      if (mo.alive && mo.actorId != self && mo.cell == c) return true;
  return false;
}

// Gives the first cell of a shortest path that ends within reach of the goal. An empty result
// means either already close enough or no way found, and the caller has to tell them apart.
std::optional<Cell> Monsters::nextStep(const World::Map& m, Cell from, Cell goal, int reach,
                                       const std::function<bool(Cell)>& blocked) {
  if (World::distance(from, goal) <= reach) return std::nullopt;
  // Distinct for cells whose y stays within 0 to 99999.
  auto key = [](Cell c) { return static_cast<int64_t>(c.x) * 100000 + c.y; };
  std::map<int64_t, Cell> parent;
  std::deque<Cell> open{from};
  parent[key(from)] = from;
  while (!open.empty()) {
    const Cell c = open.front();
    open.pop_front();
    if (World::distance(c, goal) <= reach) {
      // Back to the first step.
      Cell at = c;
      while (!(parent[key(at)] == from)) at = parent[key(at)];
      // The start cell was ruled out by the first check, so the walk back always ends on a
      // neighbour of it.
      return at;
    }
    for (int d = 0; d < 8; ++d) {
      const auto [dx, dyUp] = BattleConsts::DIR_DELTA[d];
      const Cell n{c.x + dx, c.y - dyUp};
      if (World::distance(n, from) > kSearchCells || parent.count(key(n))) continue;
      if (!m.walkable(n) || blocked(n)) continue;
      // No cutting corners: a diagonal from (5,5) to (6,4) needs both (6,5) and (5,4) walkable,
      // though someone standing there does not hinder it.
      if (dx != 0 && dyUp != 0 && (!m.walkable({c.x + dx, c.y}) || !m.walkable({c.x, c.y - dyUp}))) continue;
      parent[key(n)] = c;
      open.push_back(n);
    }
  }
  return std::nullopt;
}

void Monsters::tick(World& w, int64_t now) {
  for (auto& entry : w.maps()) {
    const int mapId = entry.first;
    World::Map& map = entry.second;
    for (World::Monster& mo : map.monsters) {
      const World::MonsterType* t = w.monsterType(mo.monsterType);
      if (!t) continue;
      if (!mo.alive) {
        if (now >= mo.respawnAtMs) {
          mo.alive = true;
          mo.hp = t->hp;
          mo.cell = mo.home;
          mo.targetRole = 0;
          mo.returning = false;
          mo.nextStepMs = mo.nextAttackMs = now;
        }
        continue;
      }
      World::Player* target = mo.targetRole ? w.mutablePlayerByRole(mo.targetRole) : nullptr;
      // The leash is measured from the monster's home, not from where it stands, so a chase cannot
      // draw it ever further away.
      if (mo.targetRole && (!target || !target->alive || target->mapId != mapId || map.safe(target->cell) ||
                            World::distance(target->cell, mo.home) > kLeashCells)) {
        // The player left: back home.
        mo.targetRole = 0;
        target = nullptr;
        mo.returning = !(mo.cell == mo.home);
      }
      // A monster on its way home ignores players until it stops returning.
      if (!target && !mo.returning) {
        target = nearestPlayer(w, mapId, mo.cell, t->viewRange);
        if (target && World::distance(target->cell, mo.home) > kLeashCells) target = nullptr;
        if (target) mo.targetRole = target->roleId;
      }
      auto blocked = [&](Cell c) { return occupied(w, mapId, c, mo.actorId); };
      if (target) {
        // Within range it holds its place even while the attack is cooling down.
        if (World::distance(target->cell, mo.cell) <= t->attackRange) {
          if (now >= mo.nextAttackMs) {
            mo.nextAttackMs = now + t->attackCdMs;
            Combat::monsterAttack(w, mo, *t, *target, now);
          }
        } else if (!mo.staysPut && now >= mo.nextStepMs) {
          if (auto s = nextStep(map, mo.cell, target->cell, t->attackRange, blocked)) {
            walk(w, mo, *s);
            mo.nextStepMs = now + t->moveMs;
          }
        }
      } else if (mo.returning && now >= mo.nextStepMs) {
        if (auto s = nextStep(map, mo.cell, mo.home, 0, blocked)) {
          walk(w, mo, *s);
          mo.nextStepMs = now + t->moveMs;
        } else {
          mo.returning = false;  // home, or no way there: it stays
        }
        if (mo.cell == mo.home) {
          mo.returning = false;
          // Life is refilled only on arrival, and the watchers are told so that their view
          // matches.
          mo.hp = t->hp;
          w.toWatchers(mo.actorId, "role_attributes", Combat::monsterAttributes(w, mo));
        }
      }
    }
  }
}

}  // namespace gameserver
