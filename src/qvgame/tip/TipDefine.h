// Constants of the tip service that features hand to one another.
#pragma once

#include <cstdint>

namespace game::TipDefine {

// The two looks of the drop-down selection list (SelectTip::showType): the
// plain list, and the list whose entries stand on framed rows.
inline constexpr int SELECT_TYPE_1 = 1;
inline constexpr int SELECT_TYPE_2 = 2;

// Which page of the warehouse window a touched tile belongs to: a bag tile's
// tip offers to store the item, a warehouse tile's tip to take it out.
inline constexpr int TIPS_ITEMVIEW_BAG = 1;
inline constexpr int TIPS_ITEMVIEW_CANGKU = 2;
// The button of each page's tip.
inline constexpr const char* kStoreButton = "存  入";
inline constexpr const char* kTakeOutButton = "取  出";
inline constexpr const char* itemViewButton(int page) {
  return page == TIPS_ITEMVIEW_CANGKU ? kTakeOutButton : kStoreButton;
}

// The recommendation page of ways to grow stronger, offered when a tower
// challenge is lost.
inline constexpr int64_t JumpView_Id_112 = 112;

}  // namespace game::TipDefine
