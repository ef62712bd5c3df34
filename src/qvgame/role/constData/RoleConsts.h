// Constants of the character feature that other features read.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace game::RoleConsts {

// The equipment position standing for the supreme legend-suit look.
inline constexpr int ReXue_SELF_DEFINE = 100;
// The top reincarnation level.
inline constexpr int64_t MaxMetemlLevel = 10;
// The aptitude items, in their display order.
inline constexpr int64_t ZiZhiItems[3] = {5080001, 5080002, 5080003};
// War souls: eight slots, the history of hunts kept, and the keys of the soul-experience record.
inline constexpr int64_t SoulSlots = 8;
inline constexpr size_t SoulHistoryMax = 14;
inline constexpr int64_t SoulExpPool = 1000;
inline constexpr int64_t SoulHuntedLast = 1001;
inline constexpr int64_t SoulHuntsUsed = 100;
inline constexpr int64_t SoulHuntBox = 0;
// Coins a soul hunt needs before its badge lights.
inline constexpr double SoulHuntCoins = 20000000;
// The reincarnation's seen mark among the temporary badge marks, and the
// acknowledgement key of the client's tag record.
inline constexpr int64_t ZhuanShengSysId = 103;
inline constexpr int64_t ZhuanShengTagKey = 2;
// The rename card.
inline constexpr int64_t RenameCard = 5023024;

// A war soul's slot and quality from its item type (4090000 + 100 x slot + quality).
inline constexpr int64_t soulSlot(int64_t itemType) { return itemType / 100 % 10; }
inline constexpr int64_t soulQuality(int64_t itemType) { return itemType % 10; }

// Job -> skills that can break through, in the order their badge checks them.
inline const std::map<int64_t, std::vector<int64_t>>& TpSkillIDs() {
  static const std::map<int64_t, std::vector<int64_t>> t = {
      {1, {10008, 10009}},
      {2, {20009, 20011}},
      {4, {30009, 30010}},
  };
  return t;
}

}  // namespace game::RoleConsts
