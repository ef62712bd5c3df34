// Constants of the kill-god feature that other features read.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace game::killerConst {

// The magic type of the kill-god suit skill.
inline constexpr int64_t killerSuitMagicType = 75001;

// The highest signet stage.
inline constexpr int64_t Max_YinJi_Jie = 10;
// The paired slots of the killer suit.
inline constexpr int64_t KILLER_EQUIP_POSITION_HAND_L = 5;
inline constexpr int64_t KILLER_EQUIP_POSITION_HAND_R = 6;
inline constexpr int64_t KILLER_EQUIP_POSITION_RING_L = 7;
inline constexpr int64_t KILLER_EQUIP_POSITION_RING_R = 8;

// The quality effect of a rune of rune page 1 to 3 (and of a war soul, page
// 1), by item quality; qualities below 3 play none.
inline std::optional<int64_t> SHENWEN_COLOR_EFFECT(int64_t quality, int64_t page) {
  if (quality < 3 || quality > 7 || page < 1 || page > 3) return std::nullopt;
  return 100006100 + quality * 10 + page;
}
// The premium attributes at which a rune of a quality is full: one fewer than
// its quality from green up (a white rune is full with one).
inline int64_t SHENWEN_COLOR_MAX(int64_t quality) { return quality >= 2 && quality <= 7 ? quality - 1 : 1; }
// The names of the six rune slots.
inline const std::array<const char*, 7> SHENWEN_PART_NAMES = {"", "天纹", "地纹", "玄纹", "黄纹", "宇纹", "宙纹"};

// The names of the three rune types.
inline const std::array<const char*, 4> SHENWEN_TYPE_NAMES = {"", "天罡", "地煞", "玄冥"};
// The rune compose menu; an entry's index is the key of its formula.
struct ComposeEntry {
  const char* name;
  const char* iconpath;
};
inline const std::vector<ComposeEntry> SHENWEN_COMPOSE_MENUE = {
    {"天罡神纹", "sw_1.png"}, {"地煞神纹", "sw_2.png"}, {"玄冥神纹", "sw_3.png"}};
// The decompose page's quality choices (names and the highest quality
// colour each lets go) and star choices (names and the most stars an
// attribute may have); choice 5 and choice 1 when the player chose none.
inline const std::array<const char*, 6> SHEN_WEN_STAGE_NAME = {"", "白色及以下", "绿色及以下", "蓝色及以下", "紫色及以下", "橙色及以下"};
inline const std::array<int64_t, 6> SHEN_WEN_STAGE_VALUE = {0, 1, 2, 3, 4, 5};
inline const std::array<const char*, 5> SHEN_WEN_STAR_NAME = {"", "1星及以下", "5星及以下", "9星及以下", "14星及以下"};
inline const std::array<int64_t, 5> SHEN_WEN_STAR_VALUE = {0, 1, 5, 9, 14};
inline constexpr int64_t SHEN_WEN_STAGE_DEFAULT = 5;
inline constexpr int64_t SHEN_WEN_STAR_DEFAULT = 1;
// The signet skill, whose number of levels caps the signet skill level.
inline constexpr int64_t SIGNET_MAGIC_TYPE = 54000;
// The signet upgrade material, and the lucky charm of rune composes.
inline constexpr int64_t SIGNET_STONE = 4081001;
inline constexpr int64_t SHENWEN_CHARM = 5025002;
// The suit-exchange materials.
inline const std::array<int64_t, 3> exchangeIds = {4080121, 4080130, 4081001};
// The kill-god feature, its slaughter suit and its runes.
inline constexpr int64_t SYS_KILLER = 10600, SYS_KILLER_SUIT = 10603, SYS_SHENWEN = 10605;
// The cost of one rune attribute replacement: rune essence and coins.
inline constexpr int64_t REPLACE_REQ_EXP = 100, REPLACE_REQ_MONEY = 50000;
// The rune store's size.
inline constexpr int64_t SHENWEN_STORE_SIZE = 200;

// The slaughter suit's family digits, its two part suits (1 armour, 2
// jewellery) by the slots they take, and the part suit of a slot (none for
// the weapon, which counts for the whole suit only).
inline constexpr int64_t KILLER_SUIT_FAMILY = 16;
inline const std::map<int64_t, std::vector<int64_t>> TYPE_TO_PART = {{1, {2, 3, 9, 10}}, {2, {4, 5, 6, 7, 8}}};
inline std::optional<int64_t> PART_TO_TYPE(int64_t slot) {
  for (const auto& [type, slots] : TYPE_TO_PART)
    for (int64_t s : slots)
      if (s == slot) return type;
  return std::nullopt;
}
// The effect played on a slaughter piece's big icon, by slot and piece level.
inline const std::map<int64_t, std::vector<int64_t>> KILLER_EFFECTS = {
    {1, {79955, 79955, 79955, 79956, 79956, 79956, 79997, 79997, 79997, 79998}},
    {2, {79955, 79955, 79955, 79956, 79956, 79956, 79997, 79997, 79997, 79998}},
    {3, {79901, 79901, 79901, 79955, 79955, 79955, 79956, 79956, 79956, 79999}},
    {4, {79901, 79901, 79901, 79955, 79955, 79955, 79956, 79956, 79956, 79999}},
    {5, {79834, 79834, 79834, 79901, 79901, 79901, 79955, 79955, 79955, 79999}},
    {7, {79834, 79834, 79834, 79901, 79901, 79901, 79955, 79955, 79955, 79999}},
    {9, {79901, 79901, 79901, 79955, 79955, 79955, 79956, 79956, 79956, 79999}},
    {10, {79901, 79901, 79901, 79955, 79955, 79955, 79956, 79956, 79956, 79999}}};
// Where a slot's effect sits on the big icon; slots without a row take (10, 0).
inline const std::map<int64_t, std::pair<float, float>> EFFECT_OFFSET = {{1, {0, 10}}, {2, {0, 0}}};
// The slaughter page's tiles 1 to 16 and the grid each shows: 1 to 10 the
// slaughter suit (the left column weapon, helmet, necklace, bracelet and
// ring, the right one armour, belt, boots and the second bracelet and ring),
// 11 to 16 the dragon seals.
inline const std::array<int64_t, 17> KILLER_VIEW_CHANGE_POS_TAB = {0, 1, 3, 4, 5, 7, 2, 9, 10, 6, 8, 1, 2, 3, 4, 5, 6};
// The six dragon-seal positions in display order, and the seal (the red-flame one) that names the seals' suit.
inline const std::array<int64_t, 6> ROLE_KILLER_VIEW_CHANGE_POS_TAB = {1, 2, 3, 4, 5, 6};
inline constexpr int64_t KILLER_LONGYIN_CHIYAN = 4;
// The slaughter page's help texts and ways to obtain, for the suit and the seals.
inline constexpr int64_t KILLER_EQUIP_HELP = 189, LONGYIN_EQUIP_HELP = 205;
inline constexpr int64_t KILLER_EQUIP_GETWAY = 134, LONGYIN_EQUIP_GETWAY = 142;
// The suit-exchange page's help text and ways to obtain.
inline constexpr int64_t SUIT_EXCHANGE_HELP = 190, SUIT_EXCHANGE_GETWAY = 135;
// The signet page's help text and ways to obtain, and its slots' names.
inline constexpr int64_t SIGNET_HELP = 184, SIGNET_GETWAY = 133;
inline constexpr std::array<const char*, 6> SIGNET_SLOT_NAMES = {"天の印记", "人の印记", "地の印记",
                                                                 "鬼の印记", "魔の印记", "修罗の印记"};
// The kill-god level page's help text, and the badges of its cultivate and exchange buttons.
inline constexpr int64_t KILL_GOD_HELP = 180, KILL_GOD_UP_RED = 2901, KILL_GOD_EXCHANGE_RED = 2902;
// The level page's figure, the energy bar's full effect and the worn-signet slots.
inline constexpr int64_t KILL_GOD_FIGURE_EFFECT = 100006001, KILL_GOD_FULL_EFFECT = 79985;
inline constexpr int SIGNET_SLOTS = 6;
// The dice of the dungeon and event pages, by kind (1 normal, 2 gold): the rolling die's
// effect, and the face effect of each number thrown, 1 to 6.
// (The event pages' own dice, ActPagesConst and FestivalConst, use the normal kind's ids.)
inline const std::map<int64_t, int64_t> KILLER_DICE_BEFFECT = {{1, 79940}, {2, 79947}};
inline const std::map<int64_t, std::array<int64_t, 6>> KILLER_DICE_EFFECTS = {
    {1, {79941, 79942, 79943, 79944, 79945, 79946}}, {2, {79948, 79949, 79950, 79951, 79952, 79953}}};

}  // namespace game::killerConst
