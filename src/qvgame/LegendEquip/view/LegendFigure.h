// The player's figure as the legend pages stand it: the looks of the worn
// legend pieces (hat, shield, mask and cloak over body, weapon and wing).
#pragma once

#include "platform/qv/Widget.h"

namespace game {

// Stands the figure in `holder` (its "body" and "hat" parameters name the
// looks); leaves the holder as it is while the scene has no figure of the player.
void drawLegendFigure(qv::Widget* holder);

}  // namespace game
