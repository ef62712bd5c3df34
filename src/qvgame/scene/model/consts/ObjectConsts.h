// ObjectConsts: the grid types of scene objects, one bit each, so that types
// add up to a mask.
#pragma once

#include <cstdint>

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

}  // namespace ObjectConsts
