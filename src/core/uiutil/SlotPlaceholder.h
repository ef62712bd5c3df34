// The mark of an empty slot's silhouette.
#pragma once

namespace core {

// The widget parameter marking a picture as the silhouette an empty slot
// shows in place of what it would hold (1 while the slot is empty): the cell
// holds nothing a tap could show.
inline constexpr const char* kSlotPlaceholderParam = "placeholder";

}  // namespace core
