// The six holy spirits: their skills and effects, and the NPCs that stand for them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace game::shenglingConst {

inline constexpr int64_t kSpirits = 6;
inline constexpr std::array<int64_t, 6> SKILLID = {1000301, 1000302, 1000303, 1000304, 1000305, 1000306};
inline constexpr int64_t SHENGLING_EFFECT(int64_t n) { return 99848 - n; }
inline constexpr int64_t kSpiritNpcBase = 98000;

// The spirit an NPC stands for (the NPC id's last digit), nothing when the
// digit names none of the six.
inline std::optional<int64_t> spiritOfNpc(int64_t npcId) {
  if (npcId <= 0) return std::nullopt;
  const int64_t n = npcId % 10;
  if (n < 1 || n > kSpirits) return std::nullopt;
  return n;
}
inline int64_t skillOf(int64_t n) { return SKILLID[static_cast<size_t>(n - 1)]; }

}  // namespace game::shenglingConst
