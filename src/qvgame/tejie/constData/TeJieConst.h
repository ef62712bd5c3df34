// The special rings' fixed numbers: the seven rings with the names the ring
// page shows, the feature that opens their badges, the badges and the
// success effect of an upgrade.
#pragma once

#include <array>
#include <cstdint>

namespace game::TeJieConst {

inline constexpr int64_t kRings = 7;
inline constexpr int64_t kFeature = 800;     // opens the rings' badges
inline constexpr int64_t kPageBadge = 46500;  // the ring page's tab; its children are the rings 1-6
inline constexpr int64_t kUpEffect = 79994;

// The badge of ring 1-6 (ring 7 carries none).
inline constexpr int64_t ringBadge(int64_t ring) { return kPageBadge + ring; }

inline const std::array<const char*, 7>& names() {
  static const std::array<const char*, 7> t = {"麻痹", "技能", "免伤", "护体", "诅咒", "复活", "主宰"};
  return t;
}
inline const char* name(int64_t ring) { return ring >= 1 && ring <= kRings ? names()[static_cast<size_t>(ring - 1)] : ""; }

}  // namespace game::TeJieConst
