/*
 * Opens a dialog whose two pictures are chosen by one type number, taken from the first argument
 * or 1 when none is given; a click on bg closes it.
 */
#include "qvgame/NoviceGuide/view/guide_force_active.h"

#include <string>

#include "core/UI.h"
#include "core/UIDefine.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.NoviceGuide.view.guide_force_active", guide_force_active);
CLIENT_REGISTER_UI("guide_force_active", {.filename = "qvgame.NoviceGuide.view.guide_force_active",
                                          .ctrl = "ShengZhuangController",
                                          .order = core::UI_ORDER_DIALOG});

void guide_force_active::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("bg"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  showType(args.empty() ? 1 : args[0].asInt());
}

void guide_force_active::showType(int64_t type) {
  type_ = type;
  // The number goes straight into the file names: type 3 asks for ygsz_icon_3.png and
  // ygsz_desc_3.png, so a new type needs both pictures.
  const std::string n = std::to_string(type);
  if (qv::Widget* w = widget("icon")) w->setPicture("ygsz_icon_" + n + ".png");
  if (qv::Widget* w = widget("desc")) w->setPicture("ygsz_desc_" + n + ".png");
}

}  // namespace game
