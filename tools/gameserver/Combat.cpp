/*
 * Carries out fights on the world's own records: the handlers turn a message into a judged cast,
 * which changes HP, mana, cooldowns and statuses and tells the watchers. A monster's death runs
 * through the kill watchers, then experience and drops; a player's death only sets a time, and the
 * tick later revives him. The same tick ends lapsed statuses and restores HP and MP. Skill,
 * cooldown and level tables come from a cache shared by the whole process, while all fight state
 * lives in the players and monsters passed in.
 */
#include "tools/gameserver/Combat.h"

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>

#include "config/AttributeConsts.h"
#include "platform/base/Log.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "tools/gameserver/Dig.h"
#include "tools/gameserver/Drops.h"
#include "tools/gameserver/GameServer.h"
#include "tools/gameserver/Tables.h"

namespace gameserver {

using core::Value;
using namespace AttributeConsts;

namespace {

Value L(int64_t v) { return Value(static_cast<long long>(v)); }

Value list(const std::vector<int64_t>& v) {
  Value t = Value::array();
  for (int64_t x : v) t.push(L(x));
  return t;
}

// The fight tables of one resource folder, read once.
struct Book {
  std::map<int64_t, std::vector<Value>> skills;  // id -> level records from 1
  std::map<int64_t, int64_t> publicCd;           // shared group -> ms
  std::map<int64_t, int64_t> levelExp;           // level -> experience to the next
};

// The first call for a folder reads its tables under the lock; later calls return the same book,
// so a changed table file is not noticed while the process runs. A book is not altered once built
// and stays at its address, which lets callers keep reading it after the lock is released.
const Book& bookOf(const std::string& root) {
  static std::mutex mu;
  static std::map<std::string, std::unique_ptr<Book>> books;
  std::lock_guard<std::mutex> lock(mu);
  auto& b = books[root];
  if (b) return *b;
  b = std::make_unique<Book>();
  const std::string cfg = root + "/config/";
  tables::eachRow(tables::read(cfg + "MagicTypeData.txt", "MagicTypeData"), [&](const core::Key& k, const Value& levels) {
    auto& out = b->skills[k.asInt()];
    // Pushed in level order, so level n sits at index n - 1.
    for (size_t i = 1; i <= levels.size(); ++i) out.push_back(levels.get(int64_t(i)));
  });
  tables::eachRow(tables::read(cfg + "commoncd.txt", "commoncd"),
                  [&](const core::Key& k, const Value& r) { b->publicCd[k.asInt()] = r.get("cd").asInt(); });
  tables::eachRow(tables::read(cfg + "LevelExpData.txt", "LevelExpData"),
                  [&](const core::Key& k, const Value& r) { b->levelExp[k.asInt()] = r.get("exp").asInt(); });
  return *b;
}

// A field of a level record; higher levels read what they lack from level 1.
Value field(const std::vector<Value>& levels, size_t level, const char* name) {
  // The level must lie between 1 and the number of records; skill() checks that before it reads
  // any field.
  Value v = levels[level - 1].get(name);
  return v.isNil() ? levels[0].get(name) : v;
}

// The player hears all its attributes; the players who see it only what
// they show of it (its experience and money are its own).
void sendAttributes(World& w, const World::Player& p) {
  if (p.send) p.send("role_attributes", Combat::playerAttributes(p));
  const std::vector<Value> shown = {L(p.roleId), list({_ROLEATTRIB_LEVEL, _ROLEATTRIB_HP, _ROLEATTRIB_MAXHP}),
                                    list({p.level, p.hp, p.maxHp})};
  for (auto& [c, o] : w.players())
    if (o.roleId != p.roleId && o.send && o.seenActors.count(p.roleId)) o.send("role_attributes", shown);
}

// The killer's reward: experience, and levels when it is enough.
void giveExperience(World& w, World::Player& p, int64_t exp) {
  p.exp += exp;
  const Book& book = bookOf(w.resRoot());
  // One reward can bring several levels. If the next two levels ask 100 and 150, a role with 0
  // that earns 270 climbs twice and keeps 20. A level with no row, or one that asks nothing, ends
  // the climb, and experience then just piles up. Each level gained also refills HP and MP.
  for (auto it = book.levelExp.find(p.level); it != book.levelExp.end() && it->second > 0 && p.exp >= it->second;
       it = book.levelExp.find(p.level)) {
    p.exp -= it->second;
    ++p.level;
    Combat::initFightValues(p);
  }
  sendAttributes(w, p);
}

void kill(World& w, World::Map& map, World::Monster& mo, World::Player& killer, int64_t now) {
  const World::MonsterType* t = w.monsterType(mo.monsterType);
  mo.alive = false;
  mo.hp = 0;
  mo.targetRole = 0;
  mo.returning = false;
  // A body that can be dug stays for the digging time instead of the short one. A monster of
  // unknown type gets the short time and comes back after 15 seconds.
  mo.goneAtMs = now + (t && (t->flag & Dig::kDigFlag) ? Dig::kCorpseMs : Combat::kCorpseMs);
  mo.diggers.clear();
  mo.respawnAtMs = now + (t ? t->reliveMs : 15000);
  w.toWatchers(mo.actorId, "be_kill", {L(mo.actorId), L(killer.roleId), L(mo.cell.x), L(mo.cell.y)});
  platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(killer.roleId) +
                                                       " kills monster " + std::to_string(mo.actorId) + " (type " +
                                                       std::to_string(mo.monsterType) + ")");
  // A watcher may add monsters to the map (a dungeon's next wave), which can
  // move the map's monsters: everything after this reads a copy.
  const World::Monster dead = mo;
  for (const auto& watch : w.killWatchers) watch(killer, dead, now);
  // Without a type there is neither experience nor drop to give, though the watchers have already
  // heard of the kill.
  if (!t) return;
  giveExperience(w, killer, t->exp);
  Drops::onKill(w, map, dead, *t, killer.roleId, now);
}

// Leaves the player where he fell; the tick stands him up again once reviveAtMs has passed.
void die(World& w, World::Player& p, int64_t killerId, int64_t now) {
  p.alive = false;
  p.hp = 0;
  p.reviveAtMs = now + Combat::kReviveMs;
  // The dead carry no statuses.
  if (!p.statusUntilMs.empty()) {
    p.statusUntilMs.clear();
    w.toWatchers(p.roleId, "status_mask", {L(p.roleId), list({0})});
  }
  w.toWatchers(p.roleId, "be_kill", {L(p.roleId), L(killerId), L(p.cell.x), L(p.cell.y)});
}

// Sends the answer of a refused fight message.
void answer(FeatureContext& ctx, const core::NetMessage& m, Refusal r) {
  // Acceptance gets no answer of its own: an accepted cast has already reported itself to the
  // watchers, and an accepted announcement stays silent.
  if (r != Refusal::None) ctx.refused(m.id, r);
}

// A value the message lacks reads as 0, so a short message goes through the usual rules instead of
// being read past its end.
int64_t arg(const core::NetMessage& m, size_t i) { return i < m.values.size() ? m.values[i].asInt() : 0; }

// The status flags an actor carries, as the one word of its status mask.
void sendStatusMask(World& w, int64_t actorId, const std::map<int, int64_t>& statuses) {
  // Each flag is a bit number: flags 2 and 5 give 4 + 32 = 36. The word always holds the whole
  // set, so an empty map sends 0 and clears what was shown before.
  int64_t word = 0;
  for (const auto& [flag, until] : statuses) word |= int64_t{1} << flag;
  w.toWatchers(actorId, "status_mask", {L(actorId), list({word})});
}

// Drops the statuses that lapsed; true when one did.
bool lapse(std::map<int, int64_t>& statuses, int64_t now) {
  // A status ends at its very millisecond, not one later. Callers send a new mask only when this
  // returns true, which keeps quiet ticks free of messages.
  return std::erase_if(statuses, [now](const auto& s) { return s.second <= now; }) > 0;
}

}  // namespace

std::optional<Combat::SkillLevel> Combat::skill(const World& w, int64_t id, int64_t level) {
  const Book& book = bookOf(w.resRoot());
  auto it = book.skills.find(id);
  // The level is tested for being below 1 before it is cast to an unsigned size, where a negative
  // one would turn huge.
  if (it == book.skills.end() || level < 1 || static_cast<size_t>(level) > it->second.size()) return std::nullopt;
  const auto& levels = it->second;
  const size_t lv = static_cast<size_t>(level);
  SkillLevel s;
  s.id = id;
  s.level = level;
  s.type = static_cast<int>(field(levels, lv, "type").asInt(1));
  s.distance = static_cast<int>(field(levels, lv, "distance").asInt(1));
  s.cdMs = field(levels, lv, "cd_ms").asInt();
  s.useMp = field(levels, lv, "use_mp").asInt();
  const int64_t group = field(levels, lv, "gcd").asInt();
  // A group without a row leaves publicCdMs at 0, and the skill then starts no shared cooldown.
  if (auto g = book.publicCd.find(group); g != book.publicCd.end()) s.publicCdMs = g->second;
  return s;
}

std::vector<int64_t> Combat::startingSkills(const World& w, int64_t profession) {
  // The skill families go warrior 1, mage 2, priest 3; the priest's wire number is 4.
  const int64_t family = profession == 4 ? 3 : profession;
  std::vector<int64_t> out;
  // The family is the id without its last four digits: 30009 belongs to family 3, the priest's.
  for (const auto& [id, levels] : bookOf(w.resRoot()).skills)
    if (id / 10000 == family) out.push_back(id);
  return out;
}

// Level 10 gives 450 HP and 210 MP. Call it after the level has changed, since everything is
// worked out from it; it also marks the player alive.
void Combat::initFightValues(World::Player& p) {
  p.maxHp = 150 + 30 * p.level;
  p.maxMp = 60 + 15 * p.level;
  p.hp = p.maxHp;
  p.mp = p.maxMp;
  p.alive = true;
}

std::vector<Value> Combat::playerAttributes(const World::Player& p) {
  // Two lists run side by side, attribute numbers and their values, so an entry added to one needs
  // its partner at the same place in the other.
  return {L(p.roleId),
          list({_ROLEATTRIB_LEVEL, _ROLEATTRIB_EXP, _ROLEATTRIB_HP, _ROLEATTRIB_MAXHP, _ROLEATTRIB_MP,
                _ROLEATTRIB_MAXMP, _ROLEATTRIB_MONEY}),
          list({p.level, p.exp, p.hp, p.maxHp, p.mp, p.maxMp, p.money})};
}

std::vector<Value> Combat::monsterAttributes(const World& w, const World::Monster& m) {
  const World::MonsterType* t = w.monsterType(m.monsterType);
  // With no type to give a maximum, the current HP stands in for it.
  return {L(m.actorId), list({_ROLEATTRIB_HP, _ROLEATTRIB_MAXHP}), list({m.hp, t ? t->hp : m.hp})};
}

// The attacker's own death is judged first. Only monsters of his map can be hit; another player or
// an NPC there is known but not attackable, while an id found nowhere on that map, even that of a
// player elsewhere, is unknown.
Refusal Combat::judgeTarget(World& w, const World::Player& a, int64_t targetId) {
  if (!a.alive) return Refusal::Dead;
  World::Monster* mo = w.monster(a.mapId, targetId);
  if (!mo) {
    const World::Player* p = w.playerByRole(targetId);
    if (p && p->mapId == a.mapId) return Refusal::NotAttackable;
    if (const World::Map* m = w.map(a.mapId))
      for (const World::Npc& n : m->npcs)
        if (n.actorId == targetId) return Refusal::NotAttackable;
    return Refusal::UnknownTarget;
  }
  return mo->alive ? Refusal::None : Refusal::DeadTarget;
}

namespace {
// The charge or the leap of a caster along its facing; the players who see
// it (and the caster) hear where it ends, which may be where it stands.
void displace(World& w, World::Player& a, bool leap) {
  const World::Map* m = w.map(a.mapId);
  // A direction outside 0 to 7 would read past the delta table, so it counts as 0.
  const int dir = a.direction >= 0 && a.direction < 8 ? a.direction : 0;
  const auto [dx, dy] = BattleConsts::DIR_DELTA[dir];
  World::Cell end = a.cell;
  const int reach = leap ? Combat::kJumpCells : Combat::kRushCells;
  // With cells 1 and 3 walkable and 2 and 4 blocked, a charge ends on cell 1 and a leap on cell 3.
  // Without a map the caster stays where it is.
  for (int i = 1; m && i <= reach; ++i) {
    // Server cells count rows from the top; the direction deltas are along y up.
    const World::Cell c{a.cell.x + dx * i, a.cell.y - dy * i};
    if (m->walkable(c))
      end = c;
    else if (!leap)
      break;
  }
  a.cell = end;
  // The move is told before the sights are worked out anew from the new cell.
  w.toWatchers(a.roleId, leap ? "jump" : "rush", {L(a.roleId), L(end.x), L(end.y), L(dir)});
  w.refreshAllSights();
}
}  // namespace

Refusal Combat::cast(World& w, World::Player& a, int64_t targetId, int64_t skillId, int64_t level, int64_t now,
                     bool normal) {
  // Every rule is checked before anything is changed, so a refused cast costs no mana and starts
  // no cooldown.
  if (!a.alive) return Refusal::Dead;
  SkillLevel s;
  if (normal) {
    // The fields not set here keep their defaults: type 1, so a target is needed, and no mana or
    // public cooldown.
    s.id = kNormalAttack;
    s.distance = 1;
    s.cdMs = kNormalAttackSpacingMs;
  } else {
    auto learned = a.skills.find(skillId);
    // A role may cast below what it has learned: with level 3 learned, 1 to 3 pass.
    if (learned == a.skills.end() || level < 1 || level > learned->second) return Refusal::NotLearned;
    auto row = skill(w, skillId, level);
    if (!row) return Refusal::NotLearned;
    s = *row;
  }
  World::Map* map = w.mutableMap(a.mapId);
  World::Monster* mo = nullptr;
  const bool onSelf = s.type != 1;
  if (!onSelf) {
    if (Refusal r = judgeTarget(w, a, targetId); r != Refusal::None) return r;
    // Cannot be null here, as judgeTarget accepts only a living monster of this map.
    mo = w.monster(a.mapId, targetId);
    if (World::distance(a.cell, mo->cell) > s.distance) return Refusal::OutOfRange;
  }
  // With a cooldown until 5000, a cast at 4900 passes and one at 4899 is refused.
  if (auto cd = a.skillCdUntilMs.find(s.id); cd != a.skillCdUntilMs.end() && now + kLatencyMs < cd->second)
    return Refusal::SkillCooldown;
  if (!normal && now + kLatencyMs < a.publicCdUntilMs) return Refusal::PublicCooldown;
  if (a.mp < s.useMp) return Refusal::NoMana;

  // Accepted.
  platform::log::write(platform::log::Level::Info, "game server: role " + std::to_string(a.roleId) + " casts skill " +
                                                       std::to_string(s.id) + " at " + std::to_string(targetId));
  a.skillCdUntilMs[s.id] = now + s.cdMs;
  if (!normal && s.publicCdMs > 0) a.publicCdUntilMs = now + s.publicCdMs;
  if (s.useMp > 0) {
    a.mp -= s.useMp;
    w.toWatchers(a.roleId, "role_attribute", {L(a.roleId), L(_ROLEATTRIB_MP), L(a.mp)});
  }
  // These end here, after cooldown and mana are spent, even if the way was blocked and the caster
  // did not move.
  if (s.id == kRush || s.id == kJump) {
    displace(w, a, s.id == kJump);
    return Refusal::None;
  }
  if (onSelf) {
    // Blessings and heals act on the caster.
    const int64_t heal = std::min(a.maxHp - a.hp, 3 * s.useMp);
    a.hp += heal;
    w.toWatchers(a.roleId, "magic_attack",
                 {L(a.roleId), L(a.roleId), L(a.cell.x), L(a.cell.y), L(s.id), L(s.level)});
    w.toWatchers(a.roleId, "magic_effect",
                 {L(a.roleId), L(a.cell.x), L(a.cell.y), L(s.id), L(s.level), list({a.roleId}), list({heal}),
                  list({BattleConsts::DAMAGE_HEAL})});
    w.toWatchers(a.roleId, "role_attribute", {L(a.roleId), L(_ROLEATTRIB_HP), L(a.hp)});
    if (s.id == kMagicShield) {
      // Casting again restarts the time rather than adding to it.
      a.statusUntilMs[ObjectConsts::STATUS_TYPE::STATUS_DAMAGE_DEC] = now + kShieldMs;
      sendStatusMask(w, a.roleId, a.statusUntilMs);
    }
    return Refusal::None;
  }
  const World::MonsterType* t = w.monsterType(mo->monsterType);
  // At player level 10 the attack is 65; a skill of level 3 makes it 65 * 150 / 100 = 97, rounded
  // down. Against defence 40 that leaves 57. A hit takes at least 1 and never more than the HP
  // left, so HP stops at exactly 0.
  const int64_t power = normal ? attackOf(a) : attackOf(a) * (120 + 10 * s.level) / 100;
  const int64_t damage = std::min(mo->hp, std::max<int64_t>(1, power - (t ? t->defence : 0)));
  mo->hp -= damage;
  // The watchers see the HP already lowered. The monster is still used below, so they must not add
  // monsters to its map, which could move it.
  for (const auto& watch : w.damageWatchers) watch(a, *mo, damage, now);
  if (normal) {
    w.toWatchers(a.roleId, "attack", {L(a.roleId), L(mo->actorId), L(mo->cell.x), L(mo->cell.y)});
    w.toWatchers(a.roleId, "show_damage", {L(a.roleId), L(mo->actorId), L(damage), L(BattleConsts::DAMAGE_NORMAL)});
  } else {
    w.toWatchers(a.roleId, "magic_attack",
                 {L(a.roleId), L(mo->actorId), L(mo->cell.x), L(mo->cell.y), L(s.id), L(s.level)});
    w.toWatchers(a.roleId, "magic_effect",
                 {L(a.roleId), L(mo->cell.x), L(mo->cell.y), L(s.id), L(s.level), list({mo->actorId}), list({damage}),
                  list({BattleConsts::DAMAGE_NORMAL})});
  }
  w.toWatchers(mo->actorId, "role_attribute", {L(mo->actorId), L(_ROLEATTRIB_HP), L(mo->hp)});
  if (mo->hp > 0 && s.id == kPoison) {
    mo->statusUntilMs[ObjectConsts::STATUS_TYPE::STATUS_POISON] = now + kPoisonMs;
    sendStatusMask(w, mo->actorId, mo->statusUntilMs);
  }
  if (mo->hp <= 0) {
    // The dead carry no statuses.
    if (!mo->statusUntilMs.empty()) {
      mo->statusUntilMs.clear();
      sendStatusMask(w, mo->actorId, mo->statusUntilMs);
    }
    // Nothing may touch the monster after this call, since a kill watcher can move the map's
    // monsters. A monster that already has a target keeps it when someone else hits it.
    kill(w, *map, *mo, a, now);
  } else if (mo->targetRole == 0) {
    // Hit: it turns on the attacker.
    mo->targetRole = a.roleId;
    mo->returning = false;
  }
  return Refusal::None;
}

// Reach and timing are left to the caller; this only turns away the dead and those in their grace
// after a revival. Attack 50 against a level 10 player, whose defence is 12, takes 38.
void Combat::monsterAttack(World& w, World::Monster& mo, const World::MonsterType& t, World::Player& p, int64_t now) {
  if (!p.alive || !mo.alive || p.statusUntilMs.count(ObjectConsts::STATUS_TYPE::STATUS_UNATKABLE)) return;
  const int64_t damage = std::min(p.hp, std::max<int64_t>(1, t.attack - defenceOf(p)));
  p.hp -= damage;
  w.toWatchers(mo.actorId, "attack", {L(mo.actorId), L(p.roleId), L(p.cell.x), L(p.cell.y)});
  w.toWatchers(mo.actorId, "show_damage", {L(mo.actorId), L(p.roleId), L(damage), L(BattleConsts::DAMAGE_NORMAL)});
  w.toWatchers(p.roleId, "role_attribute", {L(p.roleId), L(_ROLEATTRIB_HP), L(p.hp)});
  if (p.hp <= 0) die(w, p, mo.actorId, now);
}

void Combat::tick(World& w, int64_t now) {
  for (auto& [id, map] : w.maps())
    for (World::Monster& mo : map.monsters)
      if (lapse(mo.statusUntilMs, now)) sendStatusMask(w, mo.actorId, mo.statusUntilMs);
  for (auto& [c, p] : w.players()) {
    // Lapsed statuses go before the revival below, so the grace given there lasts beyond this
    // tick.
    if (lapse(p.statusUntilMs, now)) sendStatusMask(w, p.roleId, p.statusUntilMs);
    if (!p.alive) {
      if (now < p.reviveAtMs) continue;
      // Stands again at the map's revival point, whole.
      p.alive = true;
      p.hp = p.maxHp;
      p.mp = p.maxMp;
      // Counted anew from the revival, so a time left over from before the death does not apply.
      p.regenAtMs = now + kRegenMs;
      if (const World::Map* m = w.map(p.mapId)) w.place(p, m->entry);
      sendAttributes(w, p);
      // A moment's grace in which nothing may strike him.
      p.statusUntilMs[ObjectConsts::STATUS_TYPE::STATUS_UNATKABLE] = now + kReviveGraceMs;
      sendStatusMask(w, p.roleId, p.statusUntilMs);
      continue;
    }
    // Zero means not yet scheduled: the first tick only sets the time, and recovery begins one
    // interval later.
    if (p.regenAtMs == 0) p.regenAtMs = now + kRegenMs;
    if (now < p.regenAtMs) continue;
    p.regenAtMs = now + kRegenMs;
    // The next time is already set, so a player at full strength skips this round without a
    // message.
    if (p.hp >= p.maxHp && p.mp >= p.maxMp) continue;
    // A twentieth of the HP and a tenth of the MP, at least 1: with 450 and 210 that is 22 and 21
    // each round.
    p.hp = std::min(p.maxHp, p.hp + std::max<int64_t>(1, p.maxHp / 20));
    p.mp = std::min(p.maxMp, p.mp + std::max<int64_t>(1, p.maxMp / 10));
    sendAttributes(w, p);
  }
}

void Combat::install(GameServer& server) {
  server.addEnterHook([](FeatureContext& ctx) {
    World::Player* p = ctx.world.mutablePlayer(ctx.connection);
    if (!p) return;
    // The profession is the look without its last digit: look 41 gives 4.
    for (int64_t id : startingSkills(ctx.world, p->look / 10)) {
      // A skill already held keeps its level, since emplace does not overwrite; the message below
      // sends the level kept.
      p->skills.emplace(id, 1);
      ctx.send("magic_info", {L(p->roleId), L(id), L(p->skills[id]), L(0), L(0)});
    }
    ctx.send("role_attributes", playerAttributes(*p));
  });
  // The announcement before a normal attack: only the target is judged.
  server.addHandler("pre_attack", [](FeatureContext& ctx, const core::NetMessage& m) {
    World::Player* p = ctx.world.mutablePlayer(ctx.connection);
    if (!p) return;
    answer(ctx, m, judgeTarget(ctx.world, *p, arg(m, 0)));
  });
  server.addHandler("attack", [](FeatureContext& ctx, const core::NetMessage& m) {
    World::Player* p = ctx.world.mutablePlayer(ctx.connection);
    if (!p) return;
    answer(ctx, m, cast(ctx.world, *p, arg(m, 0), kNormalAttack, 1, ctx.nowMs, true));
  });
  server.addHandler("magic_attack", [](FeatureContext& ctx, const core::NetMessage& m) {
    World::Player* p = ctx.world.mutablePlayer(ctx.connection);
    if (!p) return;
    // Reads the target from value 0, the skill from 3 and its level from 4; the values between are
    // not used.
    answer(ctx, m, cast(ctx.world, *p, arg(m, 0), arg(m, 3), arg(m, 4), ctx.nowMs, false));
  });
}

// Shares the path of a kill's reward, so levels, refills and messages come out the same.
void Combat::addExperience(World& w, World::Player& p, int64_t exp) { gameserver::giveExperience(w, p, exp); }

}  // namespace gameserver
