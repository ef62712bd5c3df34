// The tab filter of an activity window: only the tabs whose family open
// check passes are shown, stacked from the top in tab order, and the
// selection moves to the first shown tab when the selected one is hidden.
#pragma once

namespace game {

class BaseActView;

namespace ActTabFilter {
// Returns the number of tabs shown.
int apply(BaseActView& view);
}  // namespace ActTabFilter

}  // namespace game
