// The holiday events' constants: the three slots (the container window, the
// badge rows and the jump id of the event at each position of the slot
// list), the module types other features single out, the page of each
// module type, the badge id of each tab of each slot and the jump id of each
// slot.
#pragma once

#include <cstdint>
#include <string>

namespace game {
namespace FestivalConst {

inline constexpr int FESTIVAL_TYPE_1 = 1;
inline constexpr int FESTIVAL_TYPE_2 = 2;
inline constexpr int FESTIVAL_TYPE_3 = 3;
inline constexpr int SLOTS = 3;
// The module of the holiday boss (its badge is its boss state).
inline constexpr int64_t MODULE_TYPE_BOSS = 9;
// The module whose openness doubles daily rewards (the returning players' double dailies).
inline constexpr int64_t MODULE_TYPE_DOULBE_TASK = 22;
inline constexpr int64_t MODULE_TYPE_MAX = 30;

// The page (UI name) of a module type: "FestivalTypeNN"; "" for a type without
// a page (16, and anything outside 1..30).
std::string MODULE_TO_UI(int64_t moduleType);

// The badge id of tab n (1..20) of a slot (1..3), 0 outside those ranges.
// Slot k's tab badges hang under the badge of the slot's main-screen button.
inline constexpr int RED_DOT_TABS = 20;
int64_t RED_DOT_FESTIVAL(int slot, int tab);
int64_t RED_DOT_SLOT(int slot);  // the slot's button badge (the tabs' parent)
inline constexpr int64_t RED_DOT_BOSS_NOTICE = 13390;

// The feature id of each slot's window in a jump link "@use,3,<id>,<module>";
// 0 outside 1..3.
int64_t JUMP_IDS(int slot);

// The dice hunt's die: the effect of each face 1..6 (0 for any other number).
int64_t DICE_EFFECTS(int64_t face);

// The three container windows by slot ("" outside 1..3).
std::string SLOT_VIEW(int slot);

}  // namespace FestivalConst
}  // namespace game
