// Skill constants the skill list, casting and automatic play share; they
// agree with the skill tables and the game server.
#pragma once

#include <cstdint>
#include <set>

namespace game::SkillConsts {

inline constexpr int64_t MAGIC_NORMALATTACK = 100;  // the normal attack, always known
inline constexpr int64_t MAGIC_REBORN = 53001;        // the rebirth skill
inline constexpr int64_t MAGIC_SHIELD = 200041;

// The combo skills (cast on a target in range only, never walked into).
inline const std::set<int64_t>& MAIN_SKILL_DOUBLE_HIT() {
  static const std::set<int64_t> s = {50001, 50002, 50004};
  return s;
}
inline constexpr int64_t MAGICPRIEST_SUMMON = 30010;  // the priest's summon
inline constexpr int64_t MAGICWARRIOR_FIRE = 10011;   // the warrior's fire sword: no public cooldown
// Public cooldowns (ms) after a skill: a warrior's, any other profession's.
inline constexpr int64_t WARRIOR_SKILL_PUBLIC_CD = 900;
inline constexpr int64_t NORMAL_SKILL_PUBLIC_CD = 1200;
// The skill under which the server's plain attack report is shown.
inline constexpr int64_t SERVER_ATTACK_SHOW_SKILL = 40001;

// Bits of a level record's `flag`.
inline constexpr int64_t MAGICFLAG_GROUND = 1;  // cast on a place
inline constexpr int64_t MAGICFLAG_BUFF = 2;

// A level record's `sort`.
inline constexpr int64_t MAGICSORT_ATTACK = 1;
inline constexpr int64_t MAGICSORT_HEAL = 2;
inline constexpr int64_t MAGICSORT_MULTI_HEAL = 3;

// A level record's `target_flag`.
inline constexpr int64_t TARGETFLAG_SELF = 1;

// Shortcut slots: the slot that carries the warrior's attack type, not a bar slot.
inline constexpr int SHORTCUT_WARRIORMAGIC = 100;
// The profession skills, placed in their own slot of the bar when first learned.
inline const std::set<int64_t>& PRO_SKILL_ID() {
  static const std::set<int64_t> s = {10012, 20012, 30012};
  return s;
}

}  // namespace game::SkillConsts
