// The ways to get a material, drawn from a row of the get-way table: one
// green underlined line per way; a tapped line follows its jump link, or
// sends the player to its activity teleport point.
#pragma once

#include <cstdint>

#include "platform/qv/Widget.h"

namespace game {
class BaseView;
}

namespace game::GetWays {

// Fills the rich-text `widget` of `view` with the ways of get-way row `row`
// and binds its taps; a missing widget does nothing.
void setAndBindTheDes(BaseView& view, int64_t row, qv::Widget* widget);

}  // namespace game::GetWays
