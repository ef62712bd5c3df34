/*
 * Reads one shop row the first time the view is activated and works from that copy afterwards. The
 * list draws its lines from the row, and a tap on a line's buy button passes the same row, its
 * number and the entry to the purchase, so the lot bought is the lot drawn. Global events keep the
 * money labels and the bag count current without rebuilding the list.
 */
#include "qvgame/bag/view/newBagShop.h"

#include <tuple>

#include "config/AttributeConsts.h"
#include "core/UIDefine.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/view/bagShopLine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.bag.view.newBagShop", newBagShop);
CLIENT_REGISTER_UI("newBagShop", {.filename = "qvgame.bag.view.newBagShop", .ctrl = "BagController"});

namespace {
using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;

// Drops the fraction instead of rounding, so 1234.9 shows as 1234.
std::string amount(double v) { return std::to_string(static_cast<int64_t>(v)); }
bool isMoneyKey(int64_t key) {
  namespace A = AttributeConsts;
  return key == A::_ROLEATTRIB_GOLD || key == A::_ROLEATTRIB_GOLD_BIND || key == A::_ROLEATTRIB_MONEY ||
         key == A::_ROLEATTRIB_MONEY_BIND;
}
}  // namespace

void newBagShop::active(const ViewArgs& args) {
  BaseView::active(args);
  // 0 means that no row has been read yet. Any other number keeps the row for the life of the
  // view, so the entries captured by the buy buttons stay valid.
  if (rowNumber_ == 0) std::tie(row_, rowNumber_) = BagController::getShopConfig();
  if (auto* list = dynamic_cast<qv::ListView*>(widget("shopList"))) {
    bindEvent(list, "ItemAdd", [](BaseView& v, const qv::EventArgs& e) {
      if (e.item && e.index >= 0) static_cast<newBagShop&>(v).fillLine(e.item, e.index);
    });
    // The ItemAdd handler is bound by now, so lines added by these calls reach fillLine. Going
    // through zero makes the second call a change even when the goods count is the same as before.
    list->setItemCount(0);
    list->setItemCount(static_cast<int>(goodsCount()));
  }
  bindEvent(widget("btn_add_1"), "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTipsGetItem(1); });
  bindEvent(widget("btn_add_2"), "Clicked", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTipsGetItem(0); });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    if (isMoneyKey(e.get("key").asInt())) drawMoney();
  });
  // A record without a package_type counts as one of the normal package.
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& r) {
    if (r.get("package_type").asInt(PT::PACKAGE_TYPE_NORMAL) == PT::PACKAGE_TYPE_NORMAL) drawBagCount();
  });
  // A payload that is not a number also redraws the count; a number must name the normal package.
  addGlobalEventHandler(core::Event::BagMoudel_SynchroEnd, [this](const Value& type) {
    if (!type.isNumber() || type.asInt() == PT::PACKAGE_TYPE_NORMAL) drawBagCount();
  });
  drawMoney();
  drawBagCount();
}

int64_t newBagShop::goodsCount() const { return bagShopGoodsCount(row_); }

void newBagShop::fillLine(qv::Widget* line, int index) {
  // List indexes start at 0 and lots at 1, so index 0 draws entry 1.
  const int64_t entry = index + 1;
  if (entry > goodsCount()) return;
  const BagShopLot lot = bagShopLot(row_, entry);
  // The click handler outlives this call, so it captures the item type by value and not the local
  // lot.
  const int64_t itemType = lot.itemType;
  drawBagShopLine(line, lot, GameConsts::AWARD_BG_ICON(lot.currency));
  if (qv::Widget* frame = line->getChild("itemFrame")) {
    bindEvent(frame, "Clicked", [itemType](BaseView&, const qv::EventArgs&) {
      TipController::ItemTip tip;
      tip.item_type = itemType;
      TipController::instance().showItemCommTips(tip);
    });
  }
  if (qv::Widget* btn = line->getChild("btn_buy"))
    bindEvent(btn, "Clicked", [entry](BaseView& v, const qv::EventArgs&) { static_cast<newBagShop&>(v).buy(entry); });
}

void newBagShop::buy(int64_t entry) { buyBagShopLot(rowNumber_, row_, entry); }

void newBagShop::drawMoney() {
  const MainPlayData& me = MainPlayData::instance();
  if (qv::Widget* gold = widget("lab_gold")) gold->setText(amount(me.getGold()));
  if (qv::Widget* money = widget("lab_money")) money->setText(amount(me.getMoney()));
}

void newBagShop::drawBagCount() {
  BagController* bag = BagController::instance();
  if (!bag) return;
  if (qv::Widget* label = widget("cur_item_num"))
    label->setText(std::to_string(bag->getPakageCount()) + "/" + std::to_string(bag->getClientCapacity()));
}

}  // namespace game
