/*
 * Rebuilds a list of buttons from the tip service's menu set on each activation. The entries are
 * filtered by availability, cloned from the list's template and bound to send their choice back to
 * the service.
 */
#include "qvgame/tip/view/PlayerMenuView.h"

#include "core/UIDefine.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tip.view.PlayerMenuView", PlayerMenuView);
CLIENT_REGISTER_UI("playMenu", {.filename = "qvgame.tip.view.PlayerMenuView", .ctrl = "TipController",
                                .order = core::UI_ORDER_TIP - 25});

void PlayerMenuView::ctor(const ViewOptions&) {
  bindEvent(widget("btn_close"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
}

void PlayerMenuView::active(const ViewArgs& args) {
  BaseView::active(args);
  refresh();
}

void PlayerMenuView::refresh() {
  TipController& tips = TipController::instance();
  if (qv::Widget* name = widget("lab_name")) name->setText(tips.menuPlayerName());
  shown_.clear();
  for (PlayerMenuUI::Entry e : PlayerMenuUI::entries(tips.menuSet()))
    if (PlayerMenuUI::available(e)) shown_.push_back(e);
  auto* list = dynamic_cast<qv::ListView*>(widget("menuList"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  // Without a list or template no button is drawn, but shown_ is already filled by then, so
  // shownEntries() still reports the available entries.
  if (!templ) return;
  list->removeAllItems();
  for (PlayerMenuUI::Entry e : shown_) {
    qv::Widget* entry = templ->clone("entry" + std::to_string(static_cast<int>(e)));
    entry->setVisible(true);
    if (qv::Widget* title = entry->getChild("title")) title->setText(PlayerMenuUI::entryName(e));
    list->pushBackCustomItem(entry);
    // The entry is captured by value because the tap comes after the loop has ended.
    bindEvent(entry, "Clicked", [e](BaseView& v, const qv::EventArgs&) {
      TipController::instance().playMenuAction(e);
      v.close();
    });
  }
}

}  // namespace game
