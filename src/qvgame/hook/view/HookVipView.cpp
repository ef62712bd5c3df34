#include "qvgame/hook/view/HookVipView.h"

#include "core/UIDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hook/HookController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.hook.view.HookVipView", HookVipView);
CLIENT_REGISTER_UI("HookVipView", {.filename = "qvgame.hook.view.HookVipView", .ctrl = "HookController",
                                   .order = core::UI_ORDER_FRAME + 1});

void HookVipView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/HookVipView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

// One row a VIP level, from level 1 up to the first without a bonus: the
// level and its offline-experience bonus; the player's own level marked.
void HookVipView::active(const ViewArgs& args) {
  BaseView::active(args);
  const auto& bonus = HookConsts::HOOK_VIPEXP();
  const int64_t own = MainPlayData::instance().getVip();
  for (int i = 1; i <= kRows; ++i) {
    qv::Widget* row = widget("row" + std::to_string(i));
    if (!row) continue;
    const bool has = static_cast<size_t>(i) <= bonus.size();
    row->setVisible(has);
    if (!has) continue;
    const std::string& text = bonus[static_cast<size_t>(i - 1)];
    if (qv::Widget* w = row->getChild("txt_lv")) w->setText(std::to_string(i) + "级");
    if (qv::Widget* w = row->getChild("exp_extra"))
      w->setText(i == own ? "<font color='#00ff00'>" + text + "（当前）</font>" : text);
  }
}

}  // namespace game
