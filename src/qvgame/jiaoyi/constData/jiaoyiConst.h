// Numbers of face-to-face trade.
#pragma once

#include <cstdint>

namespace game::jiaoyiConst {

// Operation kinds of trade_operator.
inline constexpr int64_t Operator_Lock = 0;
inline constexpr int64_t Operator_UnLock = 1;
inline constexpr int64_t Operator_Trade = 2;
// Kinds of trade_create.
inline constexpr int64_t Create_Apply = 0;
inline constexpr int64_t Create_Agree = 1;
inline constexpr int64_t Create_Refuse = 2;
// Kinds of trade_set_item.
inline constexpr int64_t Item_Up = 0;
inline constexpr int64_t Item_Down = 1;
inline constexpr int64_t JiaoYiNeedLevel = 80;
// Items each side may put up.
inline constexpr int kSlots = 4;
// Coins are entered in units of ten thousand.
inline constexpr int64_t kCoinUnit = 10000;

}  // namespace game::jiaoyiConst
