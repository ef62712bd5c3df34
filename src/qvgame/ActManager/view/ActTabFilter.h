// The tab filter of an activity window: only the tabs whose family open
// check passes are shown, stacked from the top in tab order, and the
// selection moves to the first shown tab when the selected one is hidden.
// Also the windows' tab lists, built from a family's tab rows.
#pragma once

#include "qvgame/viewBase/TabPages.h"

namespace game {

class BaseActView;

namespace ActTabFilter {
// Returns the number of tabs shown.
int apply(BaseActView& view);

// A window's PAGECONFIG from a family's tab rows, each with its title
// (`tilte`), page (`uiName`) and badge id (`red_dot`), in tab order.
template <class Rows>
PageConfig pageConfigOf(const Rows& rows) {
  PageConfig out;
  for (const auto& t : rows) {
    PageRow r;
    r.tilte = t.tilte;
    r.uiName = t.uiName;
    r.red_dot = t.red_dot;
    out.push_back(std::move(r));
  }
  return out;
}
}  // namespace ActTabFilter

}  // namespace game
