/*
 * Registers the window under its view path and its UI name, both of which lead to the same class.
 */
#include "qvgame/RiChangFuBen/view/FubenEnterView.h"

#include "core/UIDefine.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.RiChangFuBen.view.FubenEnterView", FubenEnterView);
CLIENT_REGISTER_UI("FubenEnterView", {.filename = "qvgame.RiChangFuBen.view.FubenEnterView",
                                      .ctrl = "RiChangFuBenController", .order = core::UI_ORDER_FRAME});

}  // namespace game
