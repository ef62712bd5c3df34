// The display order a view opens with.
#pragma once

#include "core/UIDefine.h"

namespace core {

class View;

// The row's own order; else, under a parent, just above the parent and its
// other children; else, as a window of its own, the feature windows' order,
// above the main screen and the names over the world.
int openingOrder(const UIRow& row, const View* parent);

}  // namespace core
