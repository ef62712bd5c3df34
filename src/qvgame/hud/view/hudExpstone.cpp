/*
 * Keeps the pool's figure on a small panel up to date and opens the claim window on a tap. The
 * figure is drawn by hudExpfindback::showPoolAmount, so both views read the same source and format
 * it alike.
 */
#include "qvgame/hud/view/hudExpstone.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/view/hudExpfindback.h"

namespace game {

void hudExpstone::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudExpstone.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"wt1", bind(&hudExpstone::onTap)}});
}

void hudExpstone::active(const ViewArgs& args) {
  BaseView::active(args);
  // This skin needs its own "exp_num" and "pic_wan" widgets; the unit picture sits 5 beyond the
  // number's half width, against 15 in the claim window.
  hudExpfindback::showPoolAmount(*this, widget("exp_num"), 5);
}

void hudExpstone::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const core::Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_ITME)
      hudExpfindback::showPoolAmount(*this, widget("exp_num"), 5);
  });
}

void hudExpstone::onTap(const qv::EventArgs&) { core::UI::instance().open("hudExpfindback"); }

CLIENT_REGISTER_VIEW("qvgame.hud.view.hudExpstone", hudExpstone);
CLIENT_REGISTER_UI("hudExpstone", {.filename = "qvgame.hud.view.hudExpstone", .ctrl = "HudController",
                                   .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::PROP,
                                   .sys_id = std::nullopt});

}  // namespace game
