/*
 * Draws the shop window and its item page, and starts purchases. The frame holds a single tab,
 * whose page asks MallController for the rows on offer and lays them out as tiles on cloned grid
 * pages. A tile keeps its position rather than its row, and a click reads the list again before
 * opening the buy dialog. Confirming only sends a message; the page redraws when the
 * purchase-count record changes.
 */
#include "qvgame/mall/view/MallBaseView.h"

#include <algorithm>
#include <cmath>

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Color.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mall/MallController.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.mall.view.MallBaseView", MallBaseView);
CLIENT_REGISTER_UI("MallBaseView", {.filename = "qvgame.mall.view.MallBaseView", .ctrl = "MallController",
                                    .order = core::UI_ORDER_FRAME});
CLIENT_REGISTER_VIEW("qvgame.mall.view.MallDetialView", MallDetialView);
// The frame's tab finds this page by the registered name, so it must match the uiName set in
// declareClassValues.
CLIENT_REGISTER_UI("MallDetialView", {.filename = "qvgame.mall.view.MallDetialView", .ctrl = "MallController"});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace MB = MallBaseConst;
int64_t field(const Value& row, const char* name) { return row.get(name).asInt(); }
constexpr int64_t kBindGoldCurrency = 5;
}  // namespace

// The remainder can be zero or negative once the limit is reached, which buy tests for. A limit of
// 10 with 4 bought gives a maximum of 6; on the bind-gold page the minimum is then 6 too, so the
// remainder is bought as a whole.
MallBuyBounds mallBuyBounds(int64_t page, int64_t limit, int64_t bought) {
  MallBuyBounds b;
  b.max = limit > 0 ? limit - bought : MB::MaxPerBuy;
  if (page == MallDefine::MallPageConst::Page_BindGold) b.min = b.max;
  return b;
}

void MallBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin4.ui");
  v.set("TITLE_NAME", "商 城");
  PageConfig rows(1);
  rows[0].tilte = "热 销";
  rows[0].uiName = "MallDetialView";
  rows[0].red_dot = 32;
  v.setTyped("PAGECONFIG", rows);
}

void MallBaseView::active(const ViewArgs& args) {
  BaseBigView4::active(args);
  // Page 1 is the only tab; the test avoids selecting it again when it is already current.
  if (curSelcetIndex() != 1) selectPage(1);
}

// Whatever index is clicked, the window ends up on page 1.
void MallBaseView::onClickPageIndex(int) {
  if (curSelcetIndex() != 1) selectPage(1);
}

// --- the item page ---

void MallDetialView::ctor(const ViewOptions&) {
  onClick<MallDetialView>(*this, widget("btn_chare"), [](MallDetialView& v) {
    tequanController::openTequanView(tequanConst::PAGECZ);
    // Closes the frame by its name, since this page is only a tab inside it.
    core::UI::instance().close("MallBaseView");
    (void)v;
  });
  // Remembers where the layout places the dots. showViewDetail shifts from this base each time, so
  // repeated redraws do not make them drift.
  if (qv::Widget* w = widget("pageindex")) dotsX_ = w->getPositionX();
}

void MallDetialView::active(const ViewArgs& args) {
  BaseView::active(args);
  showViewDetail(MB::ShownPage);
  drawMoney();
  // onUpdate needs this to follow the scrolling.
  enableUpdate(true);
}

void MallDetialView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    // Other module records do not touch the grid; only the purchase counts rebuild it.
    if (r.get("type").asInt() == MT::MODULE_TYPE_USER_MALL_BUY_LIMIT) updateLimit();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value&) { drawMoney(); });
}

void MallDetialView::onUpdate(double) {
  auto* grid = dynamic_cast<qv::ScrollView*>(widget("pageview"));
  if (!grid || grid->getWidth() <= 0) return;
  // The nearest page counts as current: with a width of 600, an offset of 290 is page 0 and 350 is
  // page 1. The width test above keeps this from dividing by zero.
  const int p = static_cast<int>(std::lround(grid->getScrollOffset() / grid->getWidth()));
  // The dots are redrawn only when the page changes, because drawDots fetches the row list again.
  if (p != gridPage_) drawDots(p);
}

void MallDetialView::drawMoney() {
  const MainPlayData& me = MainPlayData::instance();
  if (qv::Widget* w = widget("res1")) {
    if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(std::string(GameConsts::AWARD_BG_ICON(0)));
    if (qv::Widget* n = w->getChild("num")) n->setText(std::to_string(static_cast<int64_t>(me.getGold())));
  }
  if (qv::Widget* w = widget("res2")) {
    if (qv::Widget* icon = w->getChild("icon")) icon->setPicture(std::string(GameConsts::AWARD_BG_ICON(kBindGoldCurrency)));
    if (qv::Widget* n = w->getChild("num")) n->setText(std::to_string(static_cast<int64_t>(me.getBindGold())));
  }
}

// Rebuilds the whole grid from the current rows, one clone of the list's template for each grid
// page. Without a controller the list is empty.
void MallDetialView::showViewDetail(int64_t page) {
  page_ = page;
  MallController* c = MallController::instance();
  const std::vector<Value> rows = c ? c->getPageItemData(page) : std::vector<Value>{};
  const int64_t pages = mallGridPages(static_cast<int64_t>(rows.size()));
  auto* grid = dynamic_cast<qv::ListView*>(widget("pageview"));
  qv::Widget* templ = grid ? grid->getItemTemplate() : nullptr;
  if (grid && templ) {
    grid->removeAllItems();
    for (int64_t p = 0; p < pages; ++p) {
      qv::Widget* gp = templ->clone("gridpage" + std::to_string(p + 1));
      gp->setVisible(true);
      for (int k = 1; k <= MB::PerGridPage; ++k) {
        // Positions run from 1 across all grid pages: if a page held 8 tiles, tile 3 of the second
        // page (p = 1) would be position 11.
        const size_t position = static_cast<size_t>(p * MB::PerGridPage + k);
        qv::Widget* tile = gp->getChild("itemNode" + std::to_string(k));
        if (!tile) continue;
        tile->setName("tile" + std::to_string(position));
        fillTile(tile, position, rows);
      }
      grid->pushBackCustomItem(gp);
    }
    grid->jumpToTop();
  }
  if (qv::Widget* dots = widget("pageindex")) dots->setPositionX(dotsX_ + mallDotShift(pages));
  gridPage_ = -1;
  // The grid has just jumped back to its start, so the dots start at page 0 as well.
  drawDots(0);
}

void MallDetialView::fillTile(qv::Widget* tile, size_t position, const std::vector<Value>& rows) {
  // The last grid page is cloned with all its tiles, and those beyond the last row are hidden
  // here.
  if (position < 1 || position > rows.size()) {
    tile->setVisible(false);
    return;
  }
  const Value& row = rows[position - 1];
  const int64_t item = MallController::rowItem(row);
  const Value conf = ConfigManager::getItemData(Value(item));
  tile->setVisible(true);
  if (qv::Widget* w = tile->getChild("icon")) {
    core::AwardFormats::setItemIcon(w, item);
    w->setTouchEnabled(true);
    // The item number is captured by value, so the tip does not depend on the row list, which is
    // gone by the time of the click.
    onClick<MallDetialView>(*this, w, [item](MallDetialView&) {
      TipController::ItemTip tip;
      tip.item_type = item;
      TipController::instance().showItemCommTips(tip);
    });
  }
  // The row's price: the one the server charges.
  if (qv::Widget* w = tile->getChild("res_num")) w->setText(std::to_string(field(row, "price_nums")));
  if (qv::Widget* w = tile->getChild("itemtitle")) {
    w->setText(conf.get("name").asString());
    // The clamp keeps the colour index within 1 to 7 whatever the item table holds.
    w->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(conf.get("name_color").asInt(), 1, 7)]);
  }
  if (qv::Widget* w = tile->getChild("resicon")) w->setPicture(std::string(GameConsts::AWARD_BG_ICON(field(row, "price_type"))));
  const MallController* c = MallController::instance();
  // Without a controller nothing counts as left, so the tile shows as sold out and its button is
  // disabled.
  const int64_t left = c ? c->getCanBuyNum(page_, row) : 0;
  const bool soldOut = left <= 0;
  if (qv::Widget* w = tile->getChild("limitNum")) {
    w->setVisible(true);
    w->setText(soldOut ? "已售罄" : "");
  }
  if (qv::Widget* b = tile->getChild("btn_buy")) {
    setWidgetEnabled(b, !soldOut);
    // Only the position is captured; buy looks the row up again on the click.
    onClick<MallDetialView>(*this, b, [position](MallDetialView& v) { v.buy(position); });
  }
}

// Each dot is a pair of widgets. With 3 pages and page 1 current, page0 to page2 are shown and of
// the select widgets only select1. Pages beyond MB::Dots get no dot.
void MallDetialView::drawDots(int gridPage) {
  gridPage_ = gridPage;
  MallController* c = MallController::instance();
  const int64_t pages = mallGridPages(c ? static_cast<int64_t>(c->getPageItemData(page_).size()) : 0);
  for (int i = 0; i < MB::Dots; ++i) {
    const bool shown = i < pages;
    if (qv::Widget* w = widget("page" + std::to_string(i))) w->setVisible(shown);
    if (qv::Widget* w = widget("select" + std::to_string(i))) w->setVisible(shown && i == gridPage);
  }
}

// A full redraw is needed because a purchase can change which rows are offered, not just what is
// left of one. It also brings the grid back to its first page.
void MallDetialView::updateLimit() { showViewDetail(page_); }

// The position is checked against a freshly read list, so a click whose row is no longer there is
// dropped.
void MallDetialView::buy(size_t position) {
  MallController* c = MallController::instance();
  const std::vector<Value> rows = c ? c->getPageItemData(page_) : std::vector<Value>{};
  if (position < 1 || position > rows.size()) return;
  const Value row = rows[position - 1];
  const int64_t limit = field(row, "limit_nums");
  const int64_t bought = MallController::getLimmitCount(page_ * 100 + field(row, "id"));
  const MallBuyBounds b = mallBuyBounds(page_, limit, bought);
  if (b.max <= 0) return TipController::instance().showTip("该商品已售完，请明天再来");
  const int64_t unit = field(row, "price_nums"), item = MallController::rowItem(row), type = field(row, "price_type");
  const bool used = field(row, "used") == 1;
  const int64_t page = page_, id = field(row, "id");
  TipController::BuyItemTip tip;
  tip.itemTypeId = item;
  tip.onePrice = static_cast<double>(unit);
  tip.price_type = type;
  tip.pageIndex = static_cast<int>(page);
  // The cap is applied in 64 bits before narrowing to int, so a large remainder is never cut off
  // by the cast.
  tip.buyMaxNum = static_cast<int>(std::min<int64_t>(b.max, MB::MaxPerBuy));
  tip.buyMinNum = static_cast<int>(std::min(b.min, b.max));
  tip.okTxt = used ? "购买使用" : "确定";
  // Everything is captured by value and neither the view nor the row is referenced, so confirming
  // works even after the page was redrawn or closed.
  tip.callback = [page, id, item, unit, type, used](int amount) {
    // No price is sent: the message names only the page, the row and the amount.
    core::Network::instance().sendMsg("buy_mall_item", {Value(page), Value(id), Value(static_cast<int64_t>(amount))});
    const auto balance = MainPlayData::instance().getPlayerMoneyByType(type);
    // The balance decides only whether the use effect plays, as the request has already gone out.
    // At a price of 30, an amount of 4 needs a balance of at least 120.
    if (used && balance && mallAffords(*balance, unit, amount)) TipController::instance().showUserItemEffect(item, amount);
  };
  TipController::instance().showBuyItemTips(tip);
}

}  // namespace game
