// Numbers that belong to features and that the scene reads as it draws actors
// and maps. They live here, beneath the features; each feature's own constant
// header names them from here, so the scene includes no feature for a number.
#pragma once

#include <cstdint>
#include <set>

#include "qvgame/global/model/constData/killerConst.h"

namespace game::FeatureConsts {

// The display settings' hide toggles sit at 221..230 (the key minus this base is the toggle).
inline constexpr int64_t kShowToggleBase = 220;
inline constexpr int64_t kShowGuildToggle = kShowToggleBase + 2;
// Drop config ids shown as experience jade.
inline const std::set<int64_t>& experienceJadeDrops() {
  static const std::set<int64_t> s = {2990001, 2990002, 2990003};
  return s;
}
// Maps where every player is drawn in full, whatever the display settings
// and the quick hide say: the training ground's arena.
inline const std::set<int64_t>& fullDisplayMaps() {
  static const std::set<int64_t> maps = {505};
  return maps;
}
// Maps whose drops fly to the player and are collected automatically: the
// personal and experience bosses' maps, the tower, the secret realms, the god
// tower and the library (map 422 is none of them).
inline const std::set<int64_t>& flyingDropMaps() {
  static const std::set<int64_t> s = {408, 410, 411, 412, 413, 414, 415, 416, 417, 418, 420,
                                      424, 427, 430, 431, 432, 433, 434, 442, 481};
  return s;
}
// The magic type of the kill-god suit skill.
inline constexpr int64_t kKillerSuitMagicType = killerConst::killerSuitMagicType;
// The equipment position standing for the supreme legend-suit look.
inline constexpr int kLegendSuitPosition = 100;
// The royal city (with the statue) and the palace (with the throne).
inline constexpr int64_t kRoyalCityMap = 200;
inline constexpr int64_t kPalaceMap = 201;
// The status of the combo strike's buff (no teleport while it holds).
inline constexpr int64_t kComboBuffStatus = 9001;
// floor(item type / 1000) of the teleport items.
inline constexpr int64_t kTeleportItemKind = 2101;

}  // namespace game::FeatureConsts

// The kinds of a task's link: the tracker builds them, the scene walks them.
namespace game::TaskLinkType {
inline constexpr int AskNpc = 111;    // map, NPC, cell
inline constexpr int Kill = 112;
inline constexpr int movepath = 113;  // walk a path on a map
inline constexpr int callfunc = 114;  // call a feature's function
inline constexpr int caiji = 115;     // gather
}  // namespace game::TaskLinkType

namespace game::FeatureConsts {

}  // namespace game::FeatureConsts
