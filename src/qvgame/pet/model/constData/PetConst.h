// Constants and level arithmetic of the combat pet: the beast-soul names by
// tier (and by beast-spirit chapter, which uses the same names), the top level
// of one beast-spirit position, the model offsets of the success popup, and
// the pet's tier and star from its level.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "core/utils/Arith.h"

namespace game::PetConst {

inline constexpr int64_t MaxPetLevel = 100;
inline constexpr int64_t ShouLingMaxLv = 10;
inline constexpr int64_t SLChapters = 15;
inline constexpr int64_t SLPositions = 8;
inline constexpr int64_t SuccessEffect = 79994;
// The features the pet's badges wait for: the pet, its skins, its beast spirits.
inline constexpr int64_t PetSys = 300, PetSkinSys = 303, PetSpiritSys = 304, PetSoulBadgeSys = 8000;
// The new player's pet guide: until it is done the pet page offers the first activation.
inline constexpr int64_t kPetGuide = 300;
// The coin swallow as the swallow page offers it: its price and the experience shown.
inline constexpr int64_t CoinSwallowPrice = 10000000;
inline constexpr int64_t CoinSwallowExp = 50000;
// The swallow page shows and offers the first five candidates.
inline constexpr size_t SwallowSlots = 5;
// Swallowing and the swallow settings open at this combined level (20 rebirths).
inline constexpr int64_t SwallowOpenLevel = 20000;
// The pet's and the master's swallow attribute sets (the master's by profession).
inline constexpr int64_t SwallowPetSet = 1790000000;
inline constexpr int64_t SwallowMasterSet = 1780000000;

// The soul name of tier / chapter t; "穷奇" when there is none.
inline std::string YinHunName(int64_t t) {
  static const char* const kNames[] = {"穷奇", "梼杌", "混沌", "饕餮", "白泽", "麒麟", "朱雀", "玄武",
                                       "青龙", "白虎", "凤凰", "应龙", "烛龙", "鲲鹏", "帝江"};
  return t >= 1 && t <= 15 ? kNames[t - 1] : "穷奇";
}

// The {x, y} offset of a model in the success popup (0, 0 without an entry).
inline std::pair<float, float> UpView_Module_Pos(int64_t model) {
  static const std::map<int64_t, std::pair<float, float>> kPos = {{40001, {0, 40}}, {40002, {0, 40}}};
  auto it = kPos.find(model);
  return it == kPos.end() ? std::pair<float, float>{0, 0} : it->second;
}

// Stars of a pet level: level mod 10, 10 at every tenth level, 0 before the first.
inline constexpr int64_t petStar(int64_t level) {
  if (level <= 0) return 0;
  return level % 10 == 0 ? 10 : level % 10;
}
// ceil(level / 10): 0 before the first level.
inline constexpr int64_t petTierRaw(int64_t level) { return level <= 0 ? 0 : core::divUp(level, 10); }
// The tier the pages show: never less than 1.
inline constexpr int64_t petTier(int64_t level) { return petTierRaw(level) < 1 ? 1 : petTierRaw(level); }
inline constexpr bool petAtTop(int64_t level) { return petTier(level) == 10 && petStar(level) == 10; }
// The level whose row prices the next step (never beyond the last row).
inline constexpr int64_t petNextLevel(int64_t level) { return level + 1 > MaxPetLevel ? MaxPetLevel : level + 1; }
// The soul tier of a beast-soul level: max(1, ceil(level / 10)).
inline constexpr int64_t soulTier(int64_t level) { return petTier(level); }

}  // namespace game::PetConst
