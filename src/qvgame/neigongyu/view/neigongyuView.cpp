/*
 * Shows one jade type with its capacity and its full and total counts, and requests the experience
 * of one full jade per click. The type is set by showType and kept in between; everything else is
 * asked of neigongyuController anew. The controller calls showType again after a jade changes,
 * which updates the counts or closes the window.
 */
#include "qvgame/neigongyu/view/neigongyuView.h"

#include "core/UIDefine.h"
#include "core/net/Network.h"
#include "core/utils/Color.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.neigongyu.view.neigongyuView", neigongyuView);
CLIENT_REGISTER_UI("neigongyuView", {.filename = "qvgame.neigongyu.view.neigongyuView", .ctrl = "neigongyuController",
                                     .order = core::UI_ORDER_FRAME + 1});

// Shortens by cutting off, not rounding: 123456789 becomes 1.2亿, 100000 becomes 10万, and 99999
// stays as it is.
std::string neigongyuView::amountText(int64_t amount) {
  if (amount > 99999999) return std::to_string(amount / 100000000) + "." + std::to_string(amount / 10000000 % 10) + "亿";
  if (amount > 99999) return std::to_string(amount / 10000) + "万";
  return std::to_string(amount);
}

void neigongyuView::active(const ViewArgs& args) {
  BaseView::active(args);
  bindEvent(widget("btn_get"), "Clicked", [](BaseView& v, const qv::EventArgs&) {
    const auto type = static_cast<neigongyuView&>(v).shownType();
    if (!type) return;
    // The ids are read at the click, not when the window was drawn, so a jade that has since left
    // the bag is not requested.
    const auto ids = neigongyuController::getFullExpItemId(*type);
    if (!ids.empty()) core::Network::instance().sendMsg("take_sp_item_exp", {core::Value(ids.front())});
  });
  bindEvent(widget("btn_help"), "Clicked", [](BaseView&, const qv::EventArgs&) {
    TipController::instance().showTextTips("内功玉存满内功经验后，可在此取出经验提升内功。");
  });
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  // Opened with nothing full to show, the window goes once it has come up.
  std::weak_ptr<BaseView> self = weak_from_this();
  // Waiting a frame also lets the opener name a type first; the call without a type then keeps
  // that choice.
  core::TimerManager::instance().delayToNextFrame([self](double) {
    if (auto v = std::dynamic_pointer_cast<neigongyuView>(self.lock())) v->showType(std::nullopt);
  });
}

// A given type replaces the current one; without one the current type stays, and only a window
// that has none picks the highest full type. When the current type has no full jade left the
// window closes, without moving on to another type.
void neigongyuView::showType(std::optional<int64_t> type) {
  if (type) type_ = type;
  if (!type_) type_ = neigongyuController::getCanShowItemtype();
  if (!type_) return close();
  const auto [full, all] = neigongyuController::getFullSpirtExpItemNum(*type_);
  if (full == 0) return close();
  if (qv::Widget* w = widget("title")) w->setPicture("ngy_name_" + std::to_string(*type_) + ".png");
  if (qv::Widget* w = widget("amount")) w->setText(amountText(neigongyuController::getFullItemExp(*type_)));
  if (qv::Widget* w = widget("count")) {
    w->setText(std::to_string(full) + "/" + std::to_string(all));
    w->setTextColour(core::Color::parseStr("#00ff00"));
  }
}

}  // namespace game
