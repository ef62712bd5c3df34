// The item tiles of the legend pages: a tile remembers the item it shows,
// and a tap opens that item's common tip (with the war-outfit level the
// tile shows, and a "获取" button where the page names where to win it).
#pragma once

#include <cstdint>
#include <string>

#include "qvgame/mvc/BaseView.h"

namespace game {

namespace LegendItemTiles {

// Records what a tile shows; 0 empties it, and a tap on it then opens nothing.
void remember(qv::Widget* tile, int64_t itemType, int64_t warOutfitLevel = 0);
int64_t shown(const qv::Widget* tile);
// Binds a tile's tap to its item's tip; with a link, the tip's left button "获取" follows it.
void bindTip(BaseView& view, qv::Widget* tile, const std::string& getLink = "");

}  // namespace LegendItemTiles

}  // namespace game
