// The combo strike, as far as the scene's players ask it so far: the suit
// is not active while its equipment is not kept.
#pragma once

#include <cstdint>
#include <string>

namespace game {

struct LianJiController {
  struct SuitAttr {
    std::string text;
    bool active = false;
    int64_t itemType = 0;
    int stage = 1;
  };
  static SuitAttr getSuitAttr() { return {}; }
};

}  // namespace game
