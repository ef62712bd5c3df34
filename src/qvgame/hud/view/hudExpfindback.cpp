/*
 * Shows how much experience the pool holds and sends the request to claim it. The amount is read
 * from HudController when the window becomes active and again on a ModuleInfoChange of the
 * experience type, so this view keeps no copy of it. The drawing is a static method that takes the
 * view, because the experience-stone panel shows the same figure through it.
 */
#include "qvgame/hud/view/hudExpfindback.h"

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "platform/qv/RichText.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/HudHooks.h"

namespace game {

void hudExpfindback::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/hudExpfindback.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"s_getBtn", bind(&hudExpfindback::onGet)},
                                            {"closeBtn", bind(&hudExpfindback::onClose)}});
}

void hudExpfindback::showPoolAmount(BaseView& view, qv::Widget* label, float offset) {
  if (!label) return;
  auto* hud = HudController::instance();
  // Without a HUD controller the pool reads as 0.
  const int64_t amount = hud ? hud->getExpPoolExp(1) : 0;
  const core::Value shown = core::UIUtil::getFormatNum(static_cast<double>(amount));
  label->setText(shown.isNil() ? "0" : shown.toText());
  const float width = qv::estimateTextWidth(label->getText(), label->getFontSize());
  // The label takes the estimated width of its new text, so that the unit picture follows the
  // digits: a label at x 200 with a width of 80 and an offset of 15 puts the picture at 200 + 40 +
  // 15 = 255.
  label->setSize(width, label->getHeight());
  if (qv::Widget* unit = view.widget("pic_wan"))
    unit->setPosition(engine::Vec2(label->getPosition().x + width / 2 + offset, unit->getPosition().y));
}

void hudExpfindback::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void hudExpfindback::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const core::Value& e) {
    if (e.get("type").asInt() == GameConsts::MODULE_TYPE::MODULE_TYPE_EXP_ITME) refresh();
  });
}

void hudExpfindback::refresh() { showPoolAmount(*this, widget("s_canget"), 15); }

void hudExpfindback::onGet(const qv::EventArgs&) {
  // Below the claim level no request goes out. Both branches close the window at once, without
  // waiting for a reply.
  if (MainPlayData::instance().getVip() < kClaimVip)
    HudHooks::openRecharge()();
  else
    core::Network::instance().sendMsg("get_expitem_pool_exp", {});
  close();
}

CLIENT_REGISTER_VIEW("qvgame.hud.view.hudExpfindback", hudExpfindback);
CLIENT_REGISTER_UI("hudExpfindback", {.filename = "qvgame.hud.view.hudExpfindback", .ctrl = "HudController",
                                      .order = core::UI_ORDER_DIALOG, .style = core::UI_STYLE::MODAL,
                                      .sys_id = std::nullopt});

}  // namespace game
