// Fixed numbers of the combo strike and its suit.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace game::LianJiConst {

// The combo equipment fragment: the material that raises a suit piece a tier,
// and what decomposing a combo-suit piece yields.
inline constexpr int64_t LJ_PICES_ID = 4050204;
inline constexpr int kSlots = 10, kTopTier = 10;
// Tier names, 1 to 10, as the suit title shows them.
inline const std::array<std::string, 10> STAGE_TO_LEVLE = {"一阶", "二阶", "三阶", "四阶", "五阶",
                                                           "六阶", "七阶", "八阶", "九阶", "十阶"};
// The tier-1 piece of each slot tile, by widget index 1 to 10 (widget 2 the
// helmet, widget 3 the clothes), shown greyed where nothing is worn.
inline constexpr std::array<int64_t, 10> STAGE_FIRST_EQUIP_ID = {1110010, 1130010, 1120010, 1140010, 1150010,
                                                                 1150010, 1160010, 1160010, 1170010, 1180010};
// The bonus lines: heading colour, label colour, value colour, bonus on
// players (per cent), label colour, value colour, bonus on monsters.
inline constexpr const char* HEAD_STR =
    "<br/><font color='%s'>套装特效</font><br/><font color='%s'>连击技能对玩家伤害:</font><font color='%s'> +%s%</font><br/>"
    "<font color='%s'>连击技能对怪物伤害:</font><font color='%s'> +%s%</font>";
// The slot names by grid 1 to 10.
inline const std::array<std::string, 10> SLOT_NAMES = {"武器", "衣服", "头盔", "项链", "护腕",
                                                       "护腕", "戒指", "戒指", "腰带", "鞋子"};

}  // namespace game::LianJiConst
