// Skill constants the skill list, casting and automatic play share; they
// agree with the skill tables and the game server.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace game::SkillConsts {

inline constexpr int64_t MAGIC_NORMALATTACK = 100;  // the normal attack, always known
inline constexpr int64_t MAGIC_REBORN = 53001;        // the rebirth skill
inline constexpr int64_t MAGIC_SHIELD = 200041;

// Job -> skills that can break through, in the order their badge checks them.
inline const std::map<int64_t, std::vector<int64_t>>& TpSkillIDs() {
  static const std::map<int64_t, std::vector<int64_t>> t = {
      {1, {10008, 10009}},
      {2, {20009, 20011}},
      {4, {30009, 30010}},
  };
  return t;
}

// Job skill books -> the number of job changes needed to use them (the
// shipped item table has no job skill book yet).
inline const std::map<int64_t, int64_t>& PRO_SKILL_BOOK_LIMIT() {
  static const std::map<int64_t, int64_t> t;
  return t;
}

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
inline constexpr int64_t MAGICSORT_ATK_BEATBACK = 4;  // strikes that knock the target back
inline constexpr int64_t MAGICSORT_DOUBLE_HIT = 5;    // the combo strikes
inline constexpr int64_t MAGICSORT_LINE = 6;          // aimed along a line from the caster
inline constexpr int64_t MAGICSORT_FAN = 7;           // a sweep around the caster

// A level record's `target_flag`.
inline constexpr int64_t TARGETFLAG_SELF = 1;
inline constexpr int64_t TARGETFLAG_PLAYER = 2;  // other players may be chosen

// Shortcut slots: the slot that carries the warrior's attack type, not a bar slot.
inline constexpr int SHORTCUT_WARRIORMAGIC = 100;
// The profession skills, placed in their own slot of the bar when first learned.
inline const std::set<int64_t>& PRO_SKILL_ID() {
  static const std::set<int64_t> s = {10012, 20012, 30012};
  return s;
}

// --- the skill bar ---
// Toggle skills: a tap flips their automatic-use switch; the texts are the
// tips shown when the switch is now on (0) or off (1).
inline const std::set<int64_t>& SKILL_OPEN() {
  static const std::set<int64_t> s = {10011, 20010, 30008};
  return s;
}
inline const std::map<int64_t, std::vector<const char*>>& SKILL_OPEN_TEXT() {
  static const std::map<int64_t, std::vector<const char*>> t = {
      {10011, {"烈火剑法已开启自动释放", "烈火剑法已关闭自动释放"}},
      {20010, {"魔法盾已开启自动释放", "魔法盾已关闭自动释放"}},
      {30008, {"隐身术已开启自动释放", "隐身术已关闭自动释放"}},
  };
  return t;
}
// Skills a tap only selects (ground skills aimed afterwards).
inline const std::set<int64_t>& SKILL_SELECT() {
  static const std::set<int64_t> s = {20011};
  return s;
}
// Skills cast at once on no target (the caster's own blessings).
inline const std::set<int64_t>& SKILL_ATTACK_IMMEDIATELY() {
  static const std::set<int64_t> s = {10012, 20012, 30012};
  return s;
}
// Skills that need no target and do not take the one they are cast at.
inline const std::set<int64_t>& SKILL_NO_TAGERT() {
  static const std::set<int64_t> s = {10012, 20012, 30012, 30010};
  return s;
}

// Magic types the combat presentation treats by name.
inline constexpr int64_t MAGICWARRIOR_FIRESWORD = 10003;  // charging the fire sword
inline constexpr int64_t MAGICWARRIOR_JUMP = 10013;       // the warrior's jump strike
inline constexpr int64_t MAGICWARRIOR_RUSH = 10004;       // the warrior's charge
inline constexpr int64_t MAGA_THUNDER = 20009;            // the thunder chain
inline constexpr int64_t MAGICPRIEST_FIRE = 30001;        // the fire talisman
inline constexpr int64_t MAGICPRIEST_SUMMON2 = 30011;    // the second summoning

// Skills automatic play chooses by name (the professions: 1 warrior, 2 mage, 4 priest).
inline constexpr int64_t MAGICWARRIOR_ZHURI = 10010;  // sun-chasing strike, reaches 2 cells
inline constexpr int64_t MAGICWARRIOR_LINE = 10006;   // thrust, also hits the cell behind the target
inline constexpr int64_t MAGICWARRIOR_FAN = 10007;    // half-moon sweep around the warrior
inline constexpr int64_t MAGA_SKYDUN = 20012;         // magic shield (damage reduction)
inline constexpr int64_t MAGA_FIRE_WALL = 20007;      // fire wall, a trap on the target's cell
inline constexpr int64_t MAGA_DYLG = 20010;           // area thunder around the mage
inline constexpr int64_t MAGICPRIEST_POSION = 30009;  // poison on the target
inline constexpr int64_t MAGICPRIEST_ARMOUR = 30012;  // holy armour on the priest
// The combo skill of each profession.
inline const std::map<int64_t, int64_t>& MAIN_SKILL_DOUBLE_HIT2() {
  static const std::map<int64_t, int64_t> t = {{1, 50001}, {2, 50002}, {4, 50004}};
  return t;
}
// The always-on skill of each profession.
inline const std::map<int64_t, int64_t>& AUTO_SKILL() {
  static const std::map<int64_t, int64_t> t = {{1, MAGICWARRIOR_FIRE}, {2, MAGA_SKYDUN}};
  return t;
}

// Effect type ids of the skill effect view.
inline constexpr int EFFECT_FLY = 1;
inline constexpr int EFFECT_HIT = 2;
inline constexpr int EFFECT_TERRAIN = 3;
inline constexpr int EFFECT_DIR = 4;

// Magic types that have no attack action: the client sends them at once (the
// server decides where a charge or a leap ends).
inline const std::set<int64_t>& SKILL_SEND() {
  static const std::set<int64_t> s = {MAGICWARRIOR_FIRESWORD, 10012, 20012, MAGICWARRIOR_RUSH, MAGICWARRIOR_JUMP};
  return s;
}
// Magic types aimed in one of the eight directions: they strike only a target
// on the caster's row, column or diagonal.
inline const std::set<int64_t>& SKILL_LINE() {
  static const std::set<int64_t> s = {MAGICWARRIOR_LINE};
  return s;
}
// Magic types that cannot strike a target standing on the caster's own cell:
// the caster first steps to a free cell beside it.
inline const std::set<int64_t>& SKILL_CHONGDIE() {
  static const std::set<int64_t> s = {MAGICWARRIOR_LINE, MAGICWARRIOR_ZHURI};
  return s;
}
inline constexpr int64_t MAGIC_RXWS_SKILL = 1190;      // the hot-blood suit's strike
inline constexpr int64_t MAGICWARRIOR_YANLONG = 10014;  // the warrior's flame-dragon strike, cast where he stands
// Per profession: magic type -> a second magic type whose cooldown starts with it.
inline const std::map<int64_t, std::map<int64_t, int64_t>>& ADVANCE_SKILL_PUBLIC_CD() {
  static const std::map<int64_t, std::map<int64_t, int64_t>> t = {
      {1, {{10008, 10009}, {10009, 10008}}},
      {2, {{20009, 20011}}},
      {4, {{30009, 30001}}},
  };
  return t;
}
// Effect id -> how the effect is placed (0 to 7; none: 0).
inline const std::map<int, int>& SKILL_SCENE_TYPE() {
  static const std::map<int, int> t = {{3101, 2}, {3108, 3}, {3109, 6}, {3112, 7}, {3201, 1}, {3209, 2},
                                       {3211, 0}, {3212, 7}, {3401, 1}, {3409, 1}, {3410, 5}, {3412, 2},
                                       {3901, 4}, {3902, 5}, {3904, 0}};
  return t;
}
// Cast effect id -> a second cast effect shown with it.
inline const std::map<int, int>& SKILL_SHIFA() {
  static const std::map<int, int> t = {{3410, 3412}};
  return t;
}
// Ground effects drawn in front of the actors.
inline const std::set<int>& SKILL_NOBACk() {
  static const std::set<int> s = {3904};
  return s;
}
// Fly effect id -> milliseconds added to its start delay.
inline const std::map<int, int>& SKILL_FLY_DELAY() {
  static const std::map<int, int> t = {{3201, 100}, {3401, 100}};
  return t;
}
// Effect id -> per facing a pixel offset {dx, dy} of a rotation effect.
inline const std::map<int, std::map<int, std::pair<double, double>>>& EFFECT_OFFESET() {
  static const std::map<int, std::map<int, std::pair<double, double>>> t = {
      {3109, {{0, {0, -20}}, {2, {-20, 0}}, {4, {0, 20}}, {6, {20, 0}}}},
  };
  return t;
}
// Per facing: four cell offsets (dx1, dy1 .. dx4, dy4) the half-moon sweep reaches.
inline const std::map<int, std::vector<int>>& SKILL_BANYUE_RANGE() {
  static const std::map<int, std::vector<int>> t = {
      {0, {-1, -1, -1, 0, 1, -1, 1, 0}}, {1, {-2, 0, -1, 1, 0, -2, 1, -1}}, {2, {-1, 1, 0, 1, -1, -1, 0, -1}},
      {3, {-1, -1, -2, 0, 1, 1, 0, 2}},  {4, {-1, 1, -1, 0, 1, 1, 1, 0}},   {5, {-1, 1, 0, 2, 1, -1, 2, 0}},
      {6, {0, 1, 1, 1, 0, -1, 1, -1}},   {7, {-1, -1, 0, -2, 1, 1, 2, 0}},
  };
  return t;
}

}  // namespace game::SkillConsts
