/*
 * Draws the exchange rows and turns a press on a row's button into a conversion request, a
 * purchase offer or a refusal tip. The rows are held in config_, which active() fills before the
 * first draw and a level change reads again; updateView() redraws from that copy, while money,
 * experience and the count left are fetched at each draw. Nothing is deducted here: onTranslate()
 * and showBuy() only send requests through the controller, and the numbers change when a later
 * module event triggers a redraw.
 */
#include "qvgame/killer/view/killerExchange.h"

#include <algorithm>

#include "config/AttributeConsts.h"
#include "config/ItemData.h"
#include "config/SceneTables.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/utils/Color.h"
#include "core/utils/Utility.h"
#include "platform/qv/Widget.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tequan/tequanController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.killer.view.killerExchange", killerExchange);
CLIENT_REGISTER_UI("killerExchange", {.filename = "qvgame.killer.view.killerExchange", .ctrl = "killerController",
                                      .order = core::UI_ORDER_FRAME + 4});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
// Passed to showTipsGetItem when coins are short.
constexpr int64_t kCoinGetWay = 1;
MainPlayData& me() { return MainPlayData::instance(); }
std::string num(int64_t v) { return std::to_string(v); }
// Goes through double, so values above 2^53 would lose their last digits; the result is for
// display only and is not compared.
std::string formatted(int64_t v) { return core::UIUtil::getFormatNum(static_cast<double>(v)).toText(); }
void setText(qv::Widget* w, const std::string& text) {
  if (w) w->setText(text);
}
// Accepts null and returns null, as setText() does, so nested lookups such as child(child(cell,
// "btn_tran"), "lab1") need no checks of their own when a layout lacks a widget.
qv::Widget* child(qv::Widget* w, const char* name) { return w ? w->getChild(name) : nullptr; }
}  // namespace

void killerExchange::active(const ViewArgs& args) {
  BaseView::active(args);
  // Must come before updateView() below, since drawCell() hides a cell that has no row in config_.
  config_ = killerController::getExchangeData();
  bindEvent(widget("closeBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { v.close(); });
  for (int i = 1; i <= kCells; ++i) {
    qv::Widget* cell = widget("cell_" + num(i));
    if (qv::Widget* b = child(cell, "btn_tran")) {
      b->setIntParam("index", i);
      // The index is captured by value because the loop variable is gone by the time of a click.
      // The cast holds because the handler is bound on this view and is handed it back.
      bindEvent(b, "Clicked", [i](BaseView& v, const qv::EventArgs&) { static_cast<killerExchange&>(v).onTranslate(i); });
    }
  }
  updateView();
}

void killerExchange::addAllGlobalEventHandler() {
  // The event is shared by the modules, so the type is compared first and other modules' changes
  // cause no redraw here.
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& e) {
    if (e.get("type").asInt() == MT::MODULE_TYPE_KILL_GOD_EXP_TURN) updateView();
  });
  // A new level may fall in another band: the rows are read again, shown at the next redraw.
  addGlobalEventHandler(core::Event::PlayerDataUpdate, [this](const Value& e) {
    // The event carries a numeric attribute key; the table gives its name. Unknown keys and
    // attributes other than the level leave config_ alone.
    auto it = AttributeConsts::ATTR_DATA_LIST.find(static_cast<int>(e.get("key").asInt()));
    if (it != AttributeConsts::ATTR_DATA_LIST.end() && it->second == "level") config_ = killerController::getExchangeData();
  });
}

void killerExchange::updateView() {
  for (int i = 1; i <= kCells; ++i) drawCell(i);
}

// Cell numbers start at 1 and rows at 0, so cell 1 shows config_[0]. With no rows the cell is
// hidden and the function returns before indexing.
void killerExchange::drawCell(int index) {
  qv::Widget* cell = widget("cell_" + num(index));
  if (!cell) return;
  const bool shown = index <= static_cast<int>(config_.size());
  cell->setVisible(shown);
  if (!shown) return;
  const Value& row = config_[static_cast<size_t>(index - 1)];
  const int64_t reqMoney = row.get("req_money").asInt(), reqExp = row.get("req_exp").asInt();
  if (qv::Widget* icon = child(cell, "icon"))
    icon->setPicture(index == 1 ? "nengliang.png"
                                : core::UIUtil::getItemIcon(row.get("item_type").isNil() ? 7 : row.get("item_type").asInt()));
  setText(child(cell, "add_energet"), core::utility::fillPlaceholders("增加<font color='#00ff00'>%s</font>能量",
                                                                     {num(row.get("add_power").asInt())}));
  qv::Widget* money = child(cell, "moneybg");
  // A row that costs no coins hides the whole coin group; its text is still set but not seen.
  if (money) money->setVisible(reqMoney > 0);
  const std::string cost = formatted(reqMoney);
  setText(child(money, "cost_money_num"),
          me().getMoney() >= static_cast<double>(reqMoney) ? core::Color::getGreenTxt(Value(cost)) : core::Color::getRedTxt(Value(cost)));
  // The count left drives three things together: at 0 or below the number turns red and the button
  // reads as buying, otherwise it is green and the button reads as converting.
  const int64_t left = killerController::getLeftExchageCnt();
  const std::string colour = left <= 0 ? "#ff0000" : "#00ff00";
  setText(child(child(cell, "btn_tran"), "lab1"), left <= 0 ? "购 买" : "转 化");
  setText(child(cell, "s_leftcnt"), core::utility::fillPlaceholders("今日还可以兑换<font color=%s>%s</font>次", {colour, num(left)}));
  // Too little experience only turns the cost red. The button stays usable and onTranslate() does
  // not test for it.
  const int64_t exp = me().attr("exp").asInt();
  setText(child(cell, "cost_exp_txt"), core::utility::fillPlaceholders("消耗经验：<font color = %s>%s</font>",
                                                                      {exp < reqExp ? "#ff0000" : "#00ff00", formatted(reqExp)}));
  if (qv::Widget* b = child(cell, "btn_tran")) {
    // The dot is removed as well as added, so a redraw after the last conversion clears the one
    // drawn earlier.
    if (index == 1 && killerController::isCanTranslate().ok) core::UIUtil::instance().addRedDot(b, -2, -2);
    else core::UIUtil::instance().removeRedDot(b);
  }
}

void killerExchange::onTranslate(int index) {
  // Checked again at the click, because money, level or count may have changed since the last
  // draw. Code 1 leads to the purchase and keeps this window open; codes 2 and 3 give a tip and
  // close it.
  const killerRules::ConversionCheck check = killerController::isCanTranslate();
  if (check.code == 1) return showBuy();
  if (check.code == 2) {
    TipController::instance().showTipsGetItem(kCoinGetWay);
    return close();
  }
  if (check.code == 3) {
    TipController::instance().showTip("等级不足，无法转化");
    return close();
  }
  // The experience cost is the server's to judge.
  if (index == 1)
    if (killerController* c = killerController::instance()) c->sendConvert();
}

void killerExchange::showBuy() {
  const int64_t vip = me().getVip();
  const Value table = ConfigManager::getShippedConfig("KillPowerBuyCountData", Value());
  if (vip < 1) {
    const std::string text = core::utility::fillPlaceholders(
        "成为<font color='#00ff00'>VIP1</font>，即可购买<font color='#00ff00'>%s次</font>能量转化次数",
        {num(table.get(int64_t{1}).get("day_tatol_times").asInt())});
    // The confirm box may outlive this window, so it holds a weak pointer: the privilege page
    // opens either way, and the window is closed only if it still exists.
    std::weak_ptr<BaseView> self = weak_from_this();
    TipController::instance().showConfirm("提示", text, "提升VIP", "取 消",
                                          [self] {
                                            tequanController::openTequanView(tequanConst::PAGETQ);
                                            if (auto v = self.lock()) v->close();
                                          },
                                          nullptr);
    return;
  }
  const Value row = table.get(vip);
  // A VIP level without a row in the table ends here, with no message.
  if (!row.isTable()) return;
  const int64_t price = row.get("req_gold").asInt(), allowance = row.get("day_tatol_times").asInt();
  const int64_t bought = killerController::getVipHasBuyCnt();
  // With an allowance of 5 and 5 bought, the tip is shown; with 2 bought, the dialog opens. This
  // also keeps the dialog from opening with nothing left to buy.
  if (bought >= allowance) return TipController::instance().showTip("剩余转化次数不足");
  // The next VIP level's row; the highest row quotes itself.
  const Value next = table.get(vip + 1).isTable() ? table.get(vip + 1) : row;
  TipController::VipBuyCnt buy;
  buy.req_money = static_cast<double>(price);
  // Handed over with its placeholders unfilled, unlike dest2, which is completed here.
  buy.dest1 =
      "<font align='center'>确定花费<font color=%s>%d元宝</font>购买<font color='#00ff00'>%d</font>次能量转化次数<br/>"
      "VIP%d每日可购买：%s</font>";
  buy.dest2 = "下级VIP每日可购买次数:" + num(next.get("day_tatol_times").asInt());
  buy.curBuy = static_cast<int>(bought);
  buy.buyMinNum = 1;
  // Only what is left of the day's allowance may be bought; the server counts again.
  buy.buyMaxNum = static_cast<int>(killerRules::buyableConversions(allowance, bought));
  // Captures nothing of the view and looks the controller up when called, so it does not depend on
  // this window staying open.
  buy.callBack = [](int count) {
    if (killerController* c = killerController::instance()) c->sendBuyCount(count);
  };
  TipController::instance().showVipBuyCnt(buy);
}

}  // namespace game
