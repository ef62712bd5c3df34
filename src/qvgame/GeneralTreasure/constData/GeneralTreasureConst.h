// The treasure lottery's fixed numbers.
#pragma once

#include <array>
#include <cstdint>

namespace game::GeneralTreasureConst {

inline constexpr int64_t kFeature = 10700;
inline constexpr std::array<int64_t, 3> kOpenings = {1, 10, 20};
inline constexpr double kLockSeconds = 2.0;
inline constexpr int64_t kExchangeItem = 5025301;
inline constexpr int64_t kRecordBadge = 3152;
// The main screen's lottery button by lottery type 1 to 3.
inline constexpr std::array<const char*, 3> kButtonIcons = {"baozang_qisha.png", "baozang_pojun.png", "baozang_tanlang.png"};

}  // namespace game::GeneralTreasureConst
