/*
 * Shows each message on its own clone of a hidden template and leaves the movement, removal and
 * end of the clones to the base view's queue. addTips fills the clone and attaches it to the
 * template's parent before queueing it.
 */
#include "qvgame/HudTips/view/HudTextTips.h"

#include "core/UIDefine.h"

namespace game {

void HudTextTips::declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/hudTextNoticeLow.ui"); }

void HudTextTips::ctor(const ViewOptions&) {
  if (qv::Widget* templ = widget("textNotice")) templ->setVisible(false);
}

void HudTextTips::addTips(const std::string& msg) {
  qv::Widget* templ = widget("textNotice");
  if (!templ) return;
  qv::Widget* clone = templ->clone("textNotice_" + std::to_string(queued() + moving_.size() + 1));
  // The template is hidden, so the clone has to be made visible itself.
  clone->stopAllActions();
  clone->setVisible(true);
  if (qv::Widget* label = clone->getChild("normalNotice")) label->setText("<font  align = center>" + msg + "</font>");
  if (qv::Widget* parent = templ->getParentWidget()) parent->addChildWidget(clone);
  // Each call replaces the stored callback, so the view closes once, after the last tip.
  addNewNode(clone, [this] { close(); });
}

CLIENT_REGISTER_VIEW("qvgame.HudTips.view.HudTextTips", HudTextTips);
CLIENT_REGISTER_UI("HudTextTips", {.filename = "qvgame.HudTips.view.HudTextTips", .ctrl = "HudTipsController",
                                   .order = core::UI_ORDER_TIP - 20, .style = core::UI_STYLE::NONE,
                                   .sys_id = std::nullopt});

}  // namespace game
