// Drawing of item tiles: the item's icon with its marks (advance marks,
// stars, quality frame), its job, level and stage tags, its name in the
// colour of its quality and its pile count, or an empty tile.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "core/base/Value.h"
#include "platform/qv/Widget.h"

namespace game {
class BaseView;
}

namespace game::ItemTiles {

// Shows `record` (a bag record) on the tile, or empties it for a nil record.
void draw(qv::Widget* tile, const core::Value& record);
// The marks of a bag record on an item icon (advance marks, stars, quality
// frame, rune stars), or none on an emptied icon (a nil record).
void drawMarks(qv::Widget* icon, const core::Value& record);
// The pile count of a bag record, 1 when it has none.
int64_t pileOf(const core::Value& record);
// Shows an award (an item type and its count; none for type 0) on a slot of
// `view`: the icon, which shows the item's tips when tapped, the name in the
// colour of its quality and "x<count>".
void drawAward(BaseView& view, qv::Widget* slot, int64_t itemType, int64_t count);
// Shows an item type on a tile of `view` (an empty tile for type 0) whose
// tap, while it shows one, opens the item's common tip.
void drawTappable(BaseView& view, qv::Widget* tile, int64_t itemType);
// An award strip of (item type, count) pairs: one tile per award, 100 apart
// and centred on the anchor, beside it in the anchor's parent. Tiles of an
// earlier strip are reused place by place and those past the list hidden; a
// tile shows its item, its count above 1, and opens the item's tip when tapped.
// The tiles are named "<anchor>_<n>" from 1.
void drawStrip(BaseView& view, qv::Widget* anchor, const std::vector<std::pair<int64_t, int64_t>>& awards);

}  // namespace game::ItemTiles
