// ObjectConsts: the grid types of scene objects (one bit each, so that types
// add up to a mask), their volumes, the events of the scene's value objects,
// the status ids the client reacts to and what the value objects do with
// attribute and status changes. The stand-in game server reads the same
// header, so both sides agree on the types, volumes and status numbers.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <unordered_map>

#include "core/base/Event.h"

namespace ObjectConsts {

namespace ObjectType {
inline constexpr uint32_t None = 0;
inline constexpr uint32_t Player = 1u << 0;
inline constexpr uint32_t MainPlayer = 1u << 1;
inline constexpr uint32_t Monster = 1u << 2;
inline constexpr uint32_t Npc = 1u << 3;
inline constexpr uint32_t Pet = 1u << 4;
inline constexpr uint32_t Summon = 1u << 5;
inline constexpr uint32_t Trap = 1u << 6;
inline constexpr uint32_t Car = 1u << 7;
inline constexpr uint32_t Interactive = 1u << 8;
inline constexpr uint32_t Exit = 1u << 9;
inline constexpr uint32_t SceneEffect = 1u << 10;
inline constexpr uint32_t Collect = 1u << 11;
inline constexpr uint32_t CollectBuff = 1u << 12;
inline constexpr uint32_t JumpPoint = 1u << 13;
inline constexpr uint32_t Others = 1u << 14;
inline constexpr uint32_t All = 0xffffffffu;
}  // namespace ObjectType

// The kinds the main player may attack (its own kind is not one of them).
inline constexpr uint32_t CAN_ATT_TYPE =
    ObjectType::Player | ObjectType::Monster | ObjectType::Pet | ObjectType::Summon | ObjectType::Car;

// Body radii in volume units (times BattleConsts::GRID_LENGTH for pixels).
// MaxObjVolume is the largest radius of any object (monster rows included).
inline constexpr double MaxObjVolume = 4;
inline constexpr double PlayerVolume = 1;
inline constexpr double PetVolume = 1;

// Events that the value objects fire on themselves.
namespace Events {
enum : core::EventId {
  UnRegisterToAoi = 1,
  Wajue,
  BossShield,
  HpChange,
  MaxHpChange,
  MpChange,
  SpChange,
  CampChange,
  GuildIDChange,
  GuildInfoChange,
  NameChange,
  RankChange,
  LevelChange,
  WingChange,
  ArmsChange,
  DressIDChange,
  RideChange,
  GuanZhiChange,
  JueWeiChange,
  TitleChange,
  TeamUpdate,
  HuanLing,
  AwardChange,
  ZuJiChange,
  ReXueZhiZunChange,
  BelongerChange,
  onTopNameChange,
  WajueFinish,
  ShenQiChange,
  AvatarChange,
  PetSkinChange,
  ZhuanZhiChange,
  NameColorChange,
  DieStateChange,
  MoveStopChange,
  HideChange,
  // A status arrived (its id), or the invisible flag changed (the flag).
  AddBuff,
  // The palsy, poison and stiffness flags changed (the new flag).
  Palsy,
  Poison,
  Stiff,
  // The magic shield's damage reduction came or went (the new flag).
  DamageDec,
  // Invincibility and the killer god's possession came or went (the new flag).
  Unatkable,
  MoShenFuTi,
  // The player's gathering came or went (the new flag).
  CaiJi,
};
}  // namespace Events

// The player's magic shield effect (plus 1000 per breakthrough level of its skill).
inline constexpr int HUDUN_EFEECT_ID = 99925;
// The glow around an actor that cannot be attacked.
inline constexpr int UNATKABLE_EFEECT_ID = 99927;

// Status ids of the server's status messages (bit s of the status mask).
namespace STATUS_TYPE {
inline constexpr int STATUS_DIE = 1;
inline constexpr int STATUS_CRIME = 2;
inline constexpr int STATUS_YELLOWNAME = 3;
inline constexpr int STATUS_REDNAME = 4;
inline constexpr int STATUS_PALSY = 5;
inline constexpr int STATUS_STIFF = 6;
inline constexpr int STATUS_FROZEN_BODY = 7;
inline constexpr int STATUS_BUFF_GRUB = 8;
inline constexpr int STATUS_BOSS_SHIELD = 9;
inline constexpr int STATUS_SPEED_UP = 10;
inline constexpr int STATUS_SPEED_DOWN = 11;
inline constexpr int STATUS_HIDE = 12;
inline constexpr int STATUS_EXP = 13;
inline constexpr int STATUS_FIRESWORD = 14;  // the fire sword is charged
inline constexpr int STATUS_DAMAGE_DEC = 15;  // damage reduction (the magic shield)
inline constexpr int STATUS_POISON = 16;
inline constexpr int STATUS_HOLY_ARMOR = 17;
inline constexpr int STATUS_INVISIBLE = 18;
inline constexpr int STATUS_UNATKABLE = 19;  // cannot be attacked (a revived player's grace)
inline constexpr int STATUS_MS_APPEND = 20;  // possessed by the killer god
inline constexpr int STATUS_INTERACTIVE = 21;  // gathering an object (its record's state: the object's id)
}  // namespace STATUS_TYPE

// Attribute type -> the event an attribute update of it fires (on every update).
const std::unordered_map<int, core::EventId>& EventsKey();
// Status id -> the event a change of its status flag fires, with the new flag.
const std::unordered_map<int, core::EventId>& STATUS_EVENTS();
// Status id -> the step-time rate it applies (negative: faster), times power / 100.
const std::unordered_map<int, double>& STATUS_MOVESPD();

// Maps whose players are shown without their identity, and maps that hide names.
const std::set<int64_t>& HIDE_SCENE();
const std::set<int64_t>& HIDE_SCENENAME();

// Title id -> pixels its title animation stands higher than the others (tall looks).
const std::map<int64_t, int>& TIELE_POS_FIX();

// Interaction kinds (`type` of the interactive type table, which the game
// server reads too: 1 chest, 2 herb, 3 ore, 4 portal, 5 tombstone, 6 a hired
// miner, 7 the championship's drop, 8 the experience spring).
inline constexpr int MAPINTERACTIVE_TYPE_TOMBSTONE = 5;
inline constexpr int MAPINTERACTIVE_TYPE_MINERAL = 6;
inline constexpr int MAPINTERACTIVE_TYPE_CHAMPIONSHIP = 7;
inline constexpr int MAPINTERACTIVE_TYPE_TRANS = 4;
inline constexpr int MAPINTERACTIVE_TYPE_EXP = 8;
inline constexpr int MAPINTERACTIVE_TYPE_THRONE = 16;
inline constexpr int MAPINTERACTIVE_TYPE_TRANS2 = 19;
inline constexpr int MAPINTERACTIVE_TYPE_FREE_MINE = 99;
// Kinds used by standing within their range rather than by a touch.
const std::set<int>& MAPINTERACTIVE_CLICK();

}  // namespace ObjectConsts
