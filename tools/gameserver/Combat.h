// Fights on the stand-in game server, judged as a real server judges them:
// an attack or a cast is refused for a dead or unknown attacker or target,
// a target beyond the skill's reach (the skill tables the client ships), a
// running skill cooldown or public cooldown, too little mana, or a skill the
// role has not learned. An accepted one is reported to everyone who sees the
// attacker (attack and show_damage for the normal attack, magic_attack and
// magic_effect for a skill), the target's HP follows, a kill gives the
// killer its experience and the drop. Monsters hit back; a player who dies
// stands again at the map's revival point after a while; HP and MP recover
// slowly.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/base/Value.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/World.h"

namespace gameserver {

class GameServer;

class Combat {
 public:
  // The normal attack: one cell, no mana, no public cooldown, at most one per spacing.
  static constexpr int64_t kNormalAttack = 100;
  static constexpr int64_t kNormalAttackSpacingMs = 500;
  // Cooldowns end this much early, for the time a message takes on the way.
  static constexpr int64_t kLatencyMs = 100;
  // A killed monster's body stays in view this long.
  static constexpr int64_t kCorpseMs = 1500;
  static constexpr int64_t kReviveMs = 10000;
  // A revived player cannot be attacked this long.
  static constexpr int64_t kReviveGraceMs = 3000;
  static constexpr int64_t kRegenMs = 3000;
  // The magic shield stands this long on its caster (longer than its cooldown,
  // so it can be kept up), and poison this long on a monster.
  static constexpr int64_t kMagicShield = 20012, kPoison = 30009;
  static constexpr int64_t kShieldMs = 40000, kPoisonMs = 10000;
  // The warrior's charge and leap carry the caster along its facing, the
  // charge up to its first blocked cell, the leap over blocked cells onto the
  // farthest walkable one in reach.
  static constexpr int64_t kRush = 10004, kJump = 10013;
  static constexpr int kRushCells = 3, kJumpCells = 4;

  // One level of a skill as the tables give it.
  struct SkillLevel {
    int64_t id = 0, level = 1;
    int type = 1;          // 1 hits a target, other kinds act on the caster
    int distance = 1;      // cells
    int64_t cdMs = 0, useMp = 0;
    int64_t publicCdMs = 0;  // of its shared cooldown group
  };
  static std::optional<SkillLevel> skill(const World& w, int64_t id, int64_t level);
  // The skills a profession starts with (level 1 of each).
  static std::vector<int64_t> startingSkills(const World& w, int64_t profession);

  // Experience earned outside a kill (a sweep, a claim), with the levels it brings.
  static void addExperience(World& w, World::Player& p, int64_t exp);
  // HP, MP and the rest from the player's level (full HP and MP).
  static void initFightValues(World::Player& p);
  static int64_t attackOf(const World::Player& p) { return 15 + 5 * p.level; }
  static int64_t defenceOf(const World::Player& p) { return 2 + p.level; }
  // role_attributes of a player (level, exp, HP, MP, money) or a monster (HP).
  static std::vector<core::Value> playerAttributes(const World::Player& p);
  static std::vector<core::Value> monsterAttributes(const World& w, const World::Monster& m);

  // Judges and, when accepted, carries out a player's attack. `normal` is the
  // normal attack (skill and level ignored).
  static Refusal cast(World& w, World::Player& attacker, int64_t targetId, int64_t skillId, int64_t level,
                      int64_t nowMs, bool normal);
  // Only the target rules (the announcement before an attack).
  static Refusal judgeTarget(World& w, const World::Player& attacker, int64_t targetId);
  static void monsterAttack(World& w, World::Monster& m, const World::MonsterType& t, World::Player& p,
                            int64_t nowMs);
  // Revivals and recovery.
  static void tick(World& w, int64_t nowMs);

  // The fight messages and what a role learns on entering the world.
  static void install(GameServer& server);
};

}  // namespace gameserver
