// Constants of the growth guide: its feature id and the page pictures.
#pragma once

#include <array>
#include <cstdint>

namespace game::chengzhangbdConst {

inline constexpr int64_t kFeature = 2400;
// Page p (1-6) shows "ui/jpg/bianqian_<n>.jpg" with n from this list.
inline constexpr std::array<int, 6> kPagePictures = {2, 1, 3, 4, 5, 6};

}  // namespace game::chengzhangbdConst
