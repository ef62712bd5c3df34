/*
 * Lets the player pick a strengthening level from a list and hands the pick to a callback. The
 * service's showHuiShouSet() opens the window and passes the callback and current level to
 * showView(), which fills the list. Row taps and the default button both end in choose().
 */
#include "qvgame/tip/view/TipHuiShouSetView.h"

#include "core/UI.h"
#include "core/UIDefine.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.tip.view.TipHuiShouSetView", TipHuiShouSetView);
CLIENT_REGISTER_UI("TipHuiShouSetView", {.filename = "qvgame.tip.view.TipHuiShouSetView", .ctrl = "TipController",
                                         .order = core::UI_ORDER_TIP - 20, .style = core::UI_STYLE::MODAL});

void TipHuiShouSetView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  bindEvent(widget("btn_default"), "Clicked",
            [](BaseView& v, const qv::EventArgs&) { static_cast<TipHuiShouSetView&>(v).choose(std::nullopt); });
  if (auto* list = dynamic_cast<qv::ListView*>(widget("level_list"))) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<TipHuiShouSetView&>(v).fillRow(e.item, e.index);
    });
  }
}

void TipHuiShouSetView::showView(Action action, int64_t current) {
  action_ = std::move(action);
  current_ = current;
  if (auto* list = dynamic_cast<qv::ListView*>(widget("level_list"))) {
    // The callback and current level are set before the count changes, because fillRow() reads
    // current_ to place the mark. Going through zero has the rows added anew.
    list->setItemCount(0);
    // One more than the highest level, as +0 has a row too: indices 0 to 15 make 16 rows.
    list->setItemCount(kMaxLevel + 1);
  }
}

void TipHuiShouSetView::fillRow(qv::Widget* row, int index) {
  const int64_t level = index;
  if (qv::Widget* lab = row->getChild("lab")) lab->setText("强化+" + std::to_string(level) + "及以下");
  if (qv::Widget* mark = row->getChild("select")) mark->setVisible(level == current_);
  bindEvent(row, "Clicked", [level](BaseView& v, const qv::EventArgs&) { static_cast<TipHuiShouSetView&>(v).choose(level); });
}

void TipHuiShouSetView::choose(std::optional<int64_t> level) {
  // The callback is moved to a local and the member cleared before closing. After close() no
  // member is touched, so the callback may open this window again and set a new action_.
  Action action = std::move(action_);
  action_ = nullptr;
  close();
  if (action) action(level);
}

void TipController::showHuiShouSet(std::function<void(std::optional<int64_t>)> action, int64_t current) {
  auto* win = dynamic_cast<TipHuiShouSetView*>(core::UI::instance().open("TipHuiShouSetView").get());
  if (win) win->showView(std::move(action), current);
}

}  // namespace game
