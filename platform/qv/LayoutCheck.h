// A check of a window's layout on the screen: the widgets a player can touch
// (buttons, check boxes, edit boxes, sliders) that show lie on the screen and
// not over one another. A widget inside another that can be touched (a button
// on a row that can be tapped) is not counted as lying over it; a widget
// clipped away by a scrolled list shows only where the list shows it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/Geometry.h"

namespace qv {

class Widget;

// One fault per line: "<path> (<x>,<y> <w>x<h>) lies over <path> (...)" or
// "<path> (...) falls off the screen", with the rectangles as they show;
// empty when the layout is sound. `screen` is the screen's size in
// design points, its origin at the bottom left.
std::vector<std::string> layoutFaults(const Widget& window, const engine::Size& screen);
// The same over the widgets of several trees at once (a window and the
// pages it shows in holders of their own).
std::vector<std::string> layoutFaults(const std::vector<const Widget*>& windows, const engine::Size& screen);

}  // namespace qv
