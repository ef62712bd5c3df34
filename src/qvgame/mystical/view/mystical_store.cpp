/*
 * Fills the store window from the slots, prices and free-refresh count that mysticalController
 * works out, and turns clicks into server requests. fillCells copies the slots and records each
 * cell's price and price type, which buy later tests against the player's balance. Neither request
 * changes the goods or the money here; the window redraws when a module, day or attribute event
 * arrives. The countdown runs apart from this, through onUpdate and tick.
 */
#include "qvgame/mystical/view/mystical_store.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "core/UIDefine.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Color.h"
#include "core/utils/Common.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.mystical.view.mystical_store", mystical_store);
CLIENT_REGISTER_UI("mystical_store", {.filename = "qvgame.mystical.view.mystical_store", .ctrl = "mysticalController",
                                      .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace MC = mysticalConst;
double gold() { return MainPlayData::instance().attr("gold").asNumber(); }
double bindGold() { return MainPlayData::instance().getBindGold(); }
}  // namespace

void mystical_store::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/mystical_store.ui");
  v.set("UI_BASE_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "神秘商店");
}

void mystical_store::ctor(const ViewOptions&) {
  onClick<mystical_store>(*this, widget("btn_frush"), [](mystical_store& v) { v.frush(); });
}

void mystical_store::active(const ViewArgs& args) {
  BaseBigView2::active(args);
  if (mysticalController* c = mysticalController::instance()) {
    // Without a controller next_ keeps its earlier value, so it has to be set before the tick
    // below draws the countdown from it.
    next_ = c->getShowTimeStamp();
    c->clearEffectFlag();
  }
  if (qv::Widget* w = widget("s_goldicon")) w->setPicture(std::string(GameConsts::AWARD_BG_ICON(0)));
  if (qv::Widget* w = widget("s_bindgoldicon")) w->setPicture(std::string(GameConsts::AWARD_BG_ICON(5)));
  if (qv::Widget* w = widget("s_des")) w->setText(core::Common::lang(69));
  fillCells();
  drawCounts();
  drawMoney();
  // Draws the countdown at once; onUpdate would leave the label as it was until elapsed_ reaches
  // 1.
  tick();
  elapsed_ = 0;
  enableUpdate(true);
}

void mystical_store::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    const int64_t type = r.get("type").asInt();
    // Deposits count as well as the store's own changes, because the number of free refreshes
    // depends on today's recharge.
    if (type != MC::MODULE_TYPE_MYSTICAL_STORE && type != MT::MODULE_TYPE_DEPOSIT) return;
    fillCells();
    drawCounts();
  });
  // The free refreshes are counted per day, so a new day needs a redraw even when the store itself
  // has not changed.
  addGlobalEventHandler(core::Event::IsOtherDayChange, [this](const Value&) {
    fillCells();
    drawCounts();
  });
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    const int64_t key = e.get("key").asInt();
    if (key == AttributeConsts::_ROLEATTRIB_GOLD || key == AttributeConsts::_ROLEATTRIB_GOLD_BIND) drawMoney();
  });
}

// Gathers frame times until they reach 1, then starts again from 0 and drops the remainder: steps
// of 0.4 tick at 1.2. No drift builds up, as tick works from the server clock and not from the
// number of calls.
void mystical_store::onUpdate(double dt) {
  elapsed_ += dt;
  if (elapsed_ < 1) return;
  elapsed_ = 0;
  tick();
}

// Takes the time left from the server clock. Once it is zero or less the label keeps its last
// text, and each further tick asks the controller for the time again until that lies in the
// future.
void mystical_store::tick() {
  const double left = static_cast<double>(next_) - GameData::instance().getCurServerTime();
  if (left > 0) {
    if (qv::Widget* w = widget("s_frushtime")) w->setText(core::Time::getHMSByTime(left));
  } else if (mysticalController* c = mysticalController::instance()) {
    next_ = c->getShowTimeStamp();
  }
}

void mystical_store::drawCounts() {
  const int64_t free = mysticalController::getTodayFreeCnt();
  if (qv::Widget* w = widget("leftcnt")) w->setText(std::to_string(free));
  // The button's picture tells whether the next refresh is free or costs gold, the same split that
  // frush makes before it sends.
  if (qv::Widget* w = widget("pic_btn")) w->setPicture(free > 0 ? "smsd_frush_freed.png" : "smsd_frush_gold.png");
}

void mystical_store::drawMoney() {
  if (qv::Widget* w = widget("s_gold_num")) w->setText(std::to_string(static_cast<int64_t>(gold())));
  if (qv::Widget* w = widget("s_bindgold_num")) w->setText(std::to_string(static_cast<int64_t>(bindGold())));
}

// Rebuilds the whole list and the prices with it. prices_ gets one entry per slot before the list
// is looked up, so its size matches slots_ even when the list or its template is missing, and an
// empty slot keeps {0, 0}.
void mystical_store::fillCells() {
  slots_ = mysticalController::getSellItems();
  prices_.assign(slots_.size(), {0, 0});
  auto* list = dynamic_cast<qv::ListView*>(widget("s_pageview"));
  qv::Widget* templ = list ? list->getItemTemplate() : nullptr;
  if (!templ) return;
  list->removeAllItems();
  for (size_t i = 0; i < slots_.size(); ++i) {
    const MysticalSlot& s = slots_[i];
    // Slots count from 1 in the requests and in shownPrice, while the vectors count from 0: index
    // 0 is slot 1.
    const auto slot = static_cast<int64_t>(i) + 1;
    qv::Widget* cell = templ->clone("slot" + std::to_string(slot));
    list->pushBackCustomItem(cell);
    cell->setVisible(s.itemType != 0);
    // An item type of 0 marks an empty slot; its cell stays in the list but hidden, and nothing
    // more is looked up for it.
    if (s.itemType == 0) continue;
    const auto [priceType, count] = mysticalController::getItemGoldType(s.row);
    const Value item = ConfigManager::getItemData(Value(s.itemType));
    // Price type 0 charges gold and reads price_gold; any other type charges bound gold and reads
    // price_gold_bind. The icon below and the balance test in buy must follow the same split.
    const int64_t full = item.get(priceType == 0 ? "price_gold" : "price_gold_bind").asInt();
    const int64_t price = mysticalPrice(full, s.discount, count);
    prices_[i] = {price, priceType};
    if (qv::Widget* w = cell->getChild("price")) w->setText(std::to_string(price));
    if (qv::Widget* b = cell->getChild("btn_buy")) {
      b->setText(s.bought ? "已购买" : "购买");
      setWidgetEnabled(b, !s.bought);
      // The slot is captured by value, since the click comes long after this loop has ended.
      onClick<mystical_store>(*this, b, [slot](mystical_store& v) { v.buy(slot); });
    }
    if (qv::Widget* tile = cell->getChild("item")) {
      if (qv::Widget* w = tile->getChild("unsell_tag")) w->setVisible(mysticalController::isDiableSellItem(s.itemType));
      if (qv::Widget* w = tile->getChild("sale_tag")) {
        // The tag is chosen by a tenth of the discount, so 50 asks for the icon of 5. An empty
        // name means there is no tag for it, and the widget is hidden.
        const std::string tag = MC::Sale_Icon(s.discount / 10);
        w->setVisible(!tag.empty());
        if (!tag.empty()) w->setPicture(tag);
      }
      if (qv::Widget* w = tile->getChild("icon")) {
        core::AwardFormats::setItemIcon(w, s.itemType);
        w->setTouchEnabled(true);
        // Copied out because s refers into slots_, which the next fillCells replaces while the
        // handler may still be held.
        const int64_t type = s.itemType;
        onClick<mystical_store>(*this, w, [type](mystical_store&) {
          TipController::ItemTip tip;
          tip.item_type = type;
          TipController::instance().showItemCommTips(tip);
        });
      }
      if (qv::Widget* w = tile->getChild("count")) w->setText(std::to_string(count));
    }
    if (qv::Widget* w = cell->getChild("name")) {
      w->setText(item.get("name").asString());
      // Keeps the colour index within 1 to 7 whatever the item data holds: 0 becomes 1 and 9
      // becomes 7.
      w->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(item.get("name_color").asInt(), 1, 7)]);
    }
    if (qv::Widget* w = cell->getChild("res_icon")) w->setPicture(std::string(GameConsts::AWARD_BG_ICON(priceType == 0 ? 0 : 5)));
  }
}

// Slot 3 reads prices_[2]. A slot out of range gives 0, the same answer as an empty slot.
int64_t mystical_store::shownPrice(int64_t slot) const {
  return slot >= 1 && slot <= static_cast<int64_t>(prices_.size()) ? prices_[static_cast<size_t>(slot - 1)].first : 0;
}

// Checks in order: the cost, then the goods about to be lost, then the request. Gold matters only
// when no free refresh is left, and testing it first spares the player a confirmation for a
// refresh that cannot be paid.
void mystical_store::frush() {
  if (mysticalController::getTodayFreeCnt() <= 0 && gold() < static_cast<double>(MC::PaidRefreshGold)) {
    TipController::instance().showCZTips();
    return;
  }
  if (mysticalController::isHas50PercentSale()) {
    // The confirm handler captures nothing of the window, so it does not depend on the window
    // still being open when the player answers.
    TipController::instance().showConfirm("提示", "当前还有超值商品未购买，确定刷新吗？", "确定", "取消",
                                          [] { core::Network::instance().sendMsg("mystical_store_flush", {}); }, nullptr);
    return;
  }
  core::Network::instance().sendMsg("mystical_store_flush", {});
}

// Tests the balance against the price recorded when the cell was filled, so the test agrees with
// what the player sees. A lack of gold leads to the recharge tip, a lack of bound gold only to a
// text. The request carries the slot number, not the price or the item.
void mystical_store::buy(int64_t slot) {
  if (slot < 1 || slot > static_cast<int64_t>(prices_.size())) return;
  const auto [price, priceType] = prices_[static_cast<size_t>(slot - 1)];
  if (priceType == 0 && gold() < static_cast<double>(price)) {
    TipController::instance().showCZTips();
    return;
  }
  if (priceType != 0 && bindGold() < static_cast<double>(price)) {
    TipController::instance().showTip("钻石不足");
    return;
  }
  core::Network::instance().sendMsg("mystical_store_buy", {Value(slot)});
}

}  // namespace game
