// Drawing of item tiles: the item's icon, its name in the
// colour of its quality and its pile count, or an empty tile.
#pragma once

#include "core/base/Value.h"
#include "platform/qv/Widget.h"

namespace game::ItemTiles {

// Shows `record` (a bag record) on the tile, or empties it for a nil record.
void draw(qv::Widget* tile, const core::Value& record);
// The pile count of a bag record, 1 when it has none.
int64_t pileOf(const core::Value& record);

}  // namespace game::ItemTiles
