// Fixed numbers of item synthesis.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "qvgame/LianJi/constData/LianJiConst.h"

namespace game::heChengConsts {

// Reincarnation level from which the advance page's button shows.
inline constexpr int64_t ShowJinJieView_ZsLv = 21;
// The combo fragment: what decomposing a combo-suit piece yields.
inline constexpr int64_t LJPIECES_ID = LianJiConst::LJ_PICES_ID;
inline constexpr int64_t CombineNeedMinLv = 60;
inline constexpr int64_t CombineNeedMaxLv = 90;
// A skill-book formula's produced item is its key modulo this.
inline constexpr int64_t kFormulaBase = 10000000;
// Advance menu tier -> the reincarnation tiers of the rows it covers.
inline const std::map<int64_t, std::vector<int64_t>> showZs = {
    {3, {3, 4}}, {5, {5, 6}}, {7, {7, 8}}, {9, {9, 10}}, {11, {11, 12}}};

}  // namespace game::heChengConsts
