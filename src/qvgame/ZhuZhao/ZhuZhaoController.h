// The forging feature, as far as the inventory asks it so far: it is told of
// every record the item store keeps (nothing is forged on the client yet),
// and reports no strengthened worn pieces.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Value.h"

namespace game {

namespace ZhuZhaoConsts {
inline constexpr int64_t EQUIP_FUSION_MAX_LV = 10;
}

struct ZhuZhaoController {
  static void UpdateItem(const core::Value&) {}
  static std::vector<int64_t> getQiangHuaLevels() { return {}; }
  static int64_t getQHSuitLevel() { return 0; }
  static int64_t getJLSuitLevel() { return 0; }
};

}  // namespace game
