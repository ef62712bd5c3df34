// Ground drops, as far as their value objects report: a drop whose
// protection ended is offered for pickup (the pickup rules come with the drop
// feature; until then the offer is counted only).
#pragma once

#include <cstdint>

class DropVo;

namespace game {

struct DropController {
  static void addCanGet(DropVo* /*drop*/) { ++offers(); }
  static int64_t& offers() {
    static int64_t n = 0;
    return n;
  }
};

}  // namespace game
