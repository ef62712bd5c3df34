// The play-feature constants, as far as the scene and the mine ask them so far.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "qvgame/scene/model/consts/FeatureConsts.h"

namespace game::wanfaConst {

// Maps where every player is drawn in full, whatever the display settings
// and the quick hide say: the arena's maps.
inline const std::set<int64_t>& JINJI_MAP() { return FeatureConsts::fullDisplayMaps(); }

// The mine's states: 1 idle, 2 mining, 3 a reward waiting. The name line's
// texts and the hint texts by state; the mining one takes the time left.
inline const std::vector<std::string>& WaKuangState() {
  static const std::vector<std::string> t = {"空闲中", "挖矿中", "挖矿完成"};
  return t;
}
inline const std::vector<std::string>& WaKuangState2() {
  static const std::vector<std::string> t = {"点击开始挖矿，前往最近的空闲矿点", "剩余%s，点击快速完成", "挖矿完成，请领取奖励"};
  return t;
}

}  // namespace game::wanfaConst
