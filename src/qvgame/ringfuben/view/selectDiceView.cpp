/*
 * Binds the six face buttons to the message the ordinary die also uses, with the face where that
 * one sends 0; the price and floor checks are made by the panel before it opens this window.
 */
#include "qvgame/ringfuben/view/selectDiceView.h"

#include "core/UIDefine.h"
#include "core/net/Network.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ringfuben.view.selectDiceView", selectDiceView);
CLIENT_REGISTER_UI("selectDice", {.filename = "qvgame.ringfuben.view.selectDiceView", .ctrl = "fubenController",
                                  .order = core::UI_ORDER_FRAME + 1});

void selectDiceView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/selectDiceView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&selectDiceView::onClose)}});
}

void selectDiceView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (long long face = 1; face <= 6; ++face)
    if (qv::Widget* b = widget("dice" + std::to_string(face)))
      bindEvent(b, "Clicked", [face](BaseView& v, const qv::EventArgs&) {
        core::Network::instance().sendMsg("throw_ring_fb_dice", {core::Value(face)});
        // The window closes at once, without waiting for the result.
        v.close();
      });
}

}  // namespace game
