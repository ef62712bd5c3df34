// The inner-power jades, as far as the inventory asks them: the window of a
// full jade.
#pragma once

#include "core/UI.h"
#include "core/base/Value.h"

namespace game {

struct neigongyuController {
  static void openNeiGongYuView(const core::Value& record) {
    core::UI::instance().open("neigongyuView", nullptr, {record});
  }
};

}  // namespace game
