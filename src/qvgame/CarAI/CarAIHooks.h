// What the escort cart's automatic walk asks of the escort feature, filled by
// that feature in its own hook block (see qvgame/mvc/Hooks.h). Unfilled, no
// cart is escorted: there is no NPC to hand it in to.
#pragma once

#include <cstdint>

#include "qvgame/mvc/Hooks.h"

namespace game::CarAIHooks {

struct Escort {
  HookSlot<int64_t()> handInNpc;                       // the NPC the cart is handed in to
  HookSlot<int64_t()> cartGrade;                       // the cart's grade now
  HookSlot<bool()> insured;                            // the player bought the insurance
  HookSlot<void(int64_t grade, bool insured)> showResult;  // the result window of the hand-in
};
Escort& escort();

}  // namespace game::CarAIHooks
