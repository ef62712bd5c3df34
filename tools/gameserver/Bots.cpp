/*
 * Puts scripted roles into the world as players without a client and drives them from the tick. On
 * its turn a bot looks for a monster near its home, strikes it when adjacent, else steps toward
 * it, and wanders when there is no target or no path. nextActMs, set after each act, paces the
 * bots one by one. The role ids that populate hands out are the keys by which looksOf finds a
 * bot's gear.
 */
#include "tools/gameserver/Bots.h"

#include <limits>

#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "tools/gameserver/Chat.h"
#include "tools/gameserver/Combat.h"
#include "tools/gameserver/Monsters.h"

namespace gameserver {

using core::Value;
using Cell = World::Cell;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

struct Script {
  const char* name;
  int64_t look;
  int64_t level;
  int mapId;
  Cell home;
  int64_t guildId;
  const char* guildName;
  int64_t titleId;
};

// The direction is taken from the old cell, so it must be worked out before the cell changes.
// Nothing is checked here: the caller has to know that the target cell is free.
void walk(World& w, World::Player& p, Cell to) {
  p.direction = Monsters::directionOf(p.cell, to);
  p.cell = to;
  w.toWatchers(p.roleId, "move_to",
               {L(p.roleId), L(to.x), L(to.y), L(p.direction), L(BattleConsts::ROLE_MOVE_TYPE_RUN), L(0)});
}

// Two distances count: the one from home limits the hunt, the one from the bot picks the target. A
// monster 7 cells from home is passed over even when it stands beside the bot, as kHuntCells is 6.
// On a tie the earlier one in the list wins; null when none fits.
World::Monster* nearestMonster(World::Map& m, Cell home, Cell at) {
  World::Monster* best = nullptr;
  int bestDistance = std::numeric_limits<int>::max();
  for (World::Monster& mo : m.monsters) {
    // A monster an operator placed to stay is there for someone else to fight.
    if (!mo.alive || mo.staysPut || World::distance(mo.cell, home) > Bots::kHuntCells) continue;
    const int d = World::distance(mo.cell, at);
    if (d < bestDistance) {
      best = &mo;
      bestDistance = d;
    }
  }
  return best;
}

}  // namespace

void Bots::populate(World& w) {
  const Script scripts[] = {
      {"云游客", 11, 3, 101, {14, 16}, 1, "青龙会", 1},
      {"风铃儿", 22, 4, 101, {30, 12}, 2, "白虎堂", 2},
      {"青衫剑", 11, 5, 102, {14, 18}, 1, "青龙会", 3},
      {"铁手", 31, 5, 102, {38, 15}, 0, "", 0},
  };
  int connection = -1;
  int64_t roleId = 900000001;
  for (const Script& s : scripts) {
    const World::Map* m = w.map(s.mapId);
    // A skipped entry uses up neither a connection nor a role id, so the ids run on without gaps
    // in the order of the list. Changing that order gives the bots other looks.
    if (!m || !m->walkable(s.home)) continue;
    w.describe(connection, s.name, s.look, s.level);
    // Bots take negative connection numbers, counting down from -1, and an empty send function;
    // code that sends to players directly must test send first.
    w.enter(connection, roleId, 0, s.mapId, 0, s.home, World::Send{});
    World::Player* p = w.mutablePlayer(connection);
    p->scripted = true;
    p->home = s.home;
    p->guildId = s.guildId;
    p->guildName = s.guildName;
    p->titleId = s.titleId;
    --connection;
    ++roleId;
  }
}

const Bots::Looks* Bots::looksOf(int64_t roleId) {
  namespace PT = GameConsts::PACKAGE_TYPE;
  // The warrior of the town, and the mage beside him; the field's players wear the warrior's.
  static const std::map<int64_t, Looks> looks = [] {
    Looks warrior;
    warrior.packages[PT::PACKAGE_TYPE_EQUIP_NORMAL] = {{1, 1001051}, {2, 1002051}, {3, 1003051}, {5, 1005051}, {6, 1006051}};
    warrior.packages[PT::PACKEGE_TYPE_lEGEND_EQUIP] = {{1, 1101061}, {22, 1422001}};
    warrior.levels[PT::PACKAGE_TYPE_EQUIP_NORMAL][1] = {.advance = 3, .lucky = 2, .battle = 1};
    warrior.levels[PT::PACKEGE_TYPE_lEGEND_EQUIP][1] = {.super = 2};
    warrior.packages[PT::PACKAGE_TYPE_WING_EQUIP] = {{1, 6051011}, {2, 6052011}, {3, 6013010}, {4, 6014010}};
    warrior.packages[PT::PACKEGE_TYPE_HORSE_EQUIP] = {{1, 6111010}, {2, 6112010}, {3, 6113010}, {4, 6114010}};
    warrior.packages[PT::PACKEGE_TYPE_STAMP_EQUIP] = {{1, 4100101}, {2, 4100102}};
    warrior.packages[PT::PACKEGE_TYPE_TEXTURE] = {{1, 4210101}, {2, 4210102}};
    warrior.packages[PT::PACKAGE_TYPE_GOD_STARS] = {{1, 4220101}};
    warrior.packages[PT::PACKAGE_TYPE_STARS] = {{1, 4220102}, {2, 4220103}};
    warrior.packages[PT::PACKAGE_TYPE_ATK_WUHUN] = {{1, 4310501}};
    warrior.packages[PT::PACKAGE_TYPE_DEF_WUHUN] = {{1, 4320301}};
    warrior.packages[PT::PACKEGE_TYPE_MASSACRE_EQUIP] = {{1, 7022001}};
    warrior.packages[PT::PACKAGE_TYPE_DRAGON_STAMP] = {{1, 7012001}};
    warrior.packages[PT::PACKAGE_TYPE_SJ_QL] = {{1, 7011001}};
    warrior.packages[PT::PACKAGE_TYPE_SH_QL] = {{1, 10101010}};
    warrior.skins = {{1, 2}, {4, 1}};
    warrior.wornSkins = {1, 4};
    warrior.horseLevel = 12;
    warrior.wingLevel = 8;
    warrior.killGodLevel = 25;
    warrior.wuhunLevel = 11;
    warrior.stoveLevels[0] = 15;
    warrior.books[1] = {{1, {5101010, 2}}};
    warrior.books[2] = {{2, {5102010, 1}}};
    warrior.constellations = {{1, 21}, {2, 20}};
    warrior.artifacts = {{1, 3}};
    // Starts as a full copy, so what is not replaced below stays the warrior's, the piece levels
    // and skill books included. An assigned package is replaced whole: the mage's normal gear has
    // grids 1 to 3 and no longer 5 and 6.
    Looks mage = warrior;
    mage.packages[PT::PACKAGE_TYPE_EQUIP_NORMAL] = {{1, 1001054}, {2, 1002054}, {3, 1003054}};
    mage.packages[PT::PACKEGE_TYPE_lEGEND_EQUIP] = {{1, 1101064}};
    mage.skins = {{3, 1}};
    mage.wornSkins = {3};
    mage.horseLevel = 0;
    return std::map<int64_t, Looks>{{900000001, warrior}, {900000002, mage}, {900000003, warrior}, {900000004, warrior}};
  }();
  auto it = looks.find(roleId);
  return it == looks.end() ? nullptr : &it->second;
}

void Bots::tick(World& w, int64_t now) {
  for (auto& [c, p] : w.players()) {
    if (!p.scripted || !p.alive || now < p.nextActMs) continue;
    World::Map* m = w.mutableMap(p.mapId);
    if (!m) continue;
    const int64_t self = p.roleId;
    const int mapId = p.mapId;
    auto blocked = [&](Cell cell) { return Monsters::occupied(w, mapId, cell, self); };
    if (World::Monster* mo = nearestMonster(*m, p.home, p.cell)) {
      // Distance 0, the same cell, counts as in reach too.
      if (World::distance(mo->cell, p.cell) <= 1) {
        Combat::cast(w, p, mo->actorId, Combat::kNormalAttack, 1, now, true);
        p.nextActMs = now + kBlowMs;
        continue;
      }
      // Without a step the code falls through to the walk below, so a bot cut off from its target
      // keeps moving.
      if (auto s = Monsters::nextStep(*m, p.cell, mo->cell, 1, blocked)) {
        walk(w, p, *s);
        p.nextActMs = now + kStepMs;
        continue;
      }
    }
    // Walk about: one step in a direction that stays near home.
    const int dir = w.roll(8);
    const auto [dx, dyUp] = BattleConsts::DIR_DELTA[dir];
    // The delta's second part counts upward while the map's y grows downward, hence the minus:
    // from {14, 16} a delta of (0, 1) leads to {14, 15}.
    const Cell to{p.cell.x + dx, p.cell.y - dyUp};
    // A diagonal step needs both cells beside it walkable, so that a bot does not cut across a
    // wall's corner.
    const bool corner = dx != 0 && dyUp != 0 && (!m->walkable({p.cell.x + dx, p.cell.y}) || !m->walkable({p.cell.x, p.cell.y - dyUp}));
    if (m->walkable(to) && !corner && !blocked(to) && World::distance(to, p.home) <= kWanderCells) walk(w, p, to);
    // Set even when the step was turned down, so a blocked bot waits like the others: 600 to 2099
    // ms, the random part keeping them out of step.
    p.nextActMs = now + kStepMs + w.roll(1500);
  }
  Chat::botTalk(w, now);
}

}  // namespace gameserver
