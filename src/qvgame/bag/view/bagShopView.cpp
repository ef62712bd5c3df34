/*
 * Fills a side panel with the lines of one shop row and sends purchases from it. Activation
 * fetches the row if none is held, refills the list through its ItemAdd event and places the panel
 * beside its host; deactivation gives that place up. Drawing and buying use the same entry number
 * on the same held row.
 */
#include "qvgame/bag/view/bagShopView.h"

#include <tuple>

#include "core/UIDefine.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/view/bagShopLine.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.bag.view.bagShopView", bagShopView);
CLIENT_REGISTER_UI("bagShopView", {.filename = "qvgame.bag.view.bagShopView", .ctrl = "BagController", .order = core::UI_ORDER_FRAME_CHILD});

void bagShopView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Row number 0 means nothing was read yet, so a fetch that gave 0 is repeated at the next
  // activation.
  if (rowNumber_ == 0) std::tie(row_, rowNumber_) = BagController::getShopConfig();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("shopList"))) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<bagShopView&>(v).fillLine(e.item, e.index);
    });
    // Going through 0 makes the list add its lines anew, with the handler above already bound.
    list->setItemCount(0);
    list->setItemCount(static_cast<int>(goodsCount()));
  }
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  side_.place(*this, BagSideWindow::hostView(*this, args));
}

void bagShopView::deactive() { side_.leave(getName()); }

int64_t bagShopView::goodsCount() const { return bagShopGoodsCount(row_); }

void bagShopView::fillLine(qv::Widget* line, int index) {
  // List indexes start at 0 and entries at 1: index 0 draws entry 1.
  const int64_t entry = index + 1;
  if (entry > goodsCount()) return;
  const BagShopLot lot = bagShopLot(row_, entry);
  drawBagShopLine(line, lot, GameConsts::AWARD_ICON(lot.currency));
  // Copied for the click handler, which runs after lot is gone.
  const int64_t itemType = lot.itemType;
  if (qv::Widget* frame = line->getChild("itemFrame"))
    bindEvent(frame, "Clicked", [itemType](BaseView&, const qv::EventArgs&) { TipController::instance().showItemTips(itemType); });
  for (const char* name : {"btn_buy1", "btn_buy2"})
    if (qv::Widget* btn = line->getChild(name))
      bindEvent(btn, "Clicked", [entry](BaseView& v, const qv::EventArgs&) { static_cast<bagShopView&>(v).buy(entry); });
}

void bagShopView::buy(int64_t entry) { buyBagShopLot(rowNumber_, row_, entry); }

}  // namespace game
