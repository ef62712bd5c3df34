// The display order a view opens with.
#pragma once

#include "core/UIDefine.h"

namespace core {

class View;

// The row's own order; else, under a parent, just above the parent and its
// other children; else, as a window of its own, the feature windows' order,
// above the main screen and the names over the world.
int openingOrder(const UIRow& row, const View* parent);

// The layer an order stands in: the lower bound of its order group (the
// feature windows' from UI_ORDER_FRAME up, the dialogs' from UI_ORDER_DIALOG
// up, ...). A window opened last stands above the others of its layer.
int orderGroup(int order);

}  // namespace core
