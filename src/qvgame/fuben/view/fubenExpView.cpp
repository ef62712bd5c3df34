/*
 * Offers the waiting experience at several multipliers and sends the player's choice. updateData
 * stores the amount and redraws the rows; until it has run, they are drawn with 0. redraw and
 * choose read the same configuration row and resolve its multiplier in the same way, so what is
 * shown matches what is sent. choose tests the VIP level itself but not the price.
 */
#include "qvgame/fuben/view/fubenExpView.h"

#include "config/TaskDungeonBossData.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/net/Network.h"
#include "qvgame/Festival/FestivalController.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.fuben.view.fubenExpView", fubenExpView);
CLIENT_REGISTER_UI("fubenExpView", {.filename = "qvgame.fuben.view.fubenExpView", .ctrl = "fubenController",
                                    .order = core::UI_ORDER_FRAME});

namespace {
using core::Value;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }
std::string rowName(int64_t multi) { return "row" + std::to_string(multi); }
}  // namespace

void fubenExpView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/fubenExpView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"btnClose", bind(&fubenExpView::onClose)}});
}

void fubenExpView::active(const ViewArgs& args) {
  BaseView::active(args);
  for (int64_t multi = 1; multi <= kRows; ++multi) {
    // The handler captures the row number by value, since the loop variable is gone by the time of
    // a press.
    if (qv::Widget* b = widgetAt("btnList/" + rowName(multi) + "/btn"))
      bindEvent(b, "Clicked", [multi](BaseView& v, const qv::EventArgs&) { static_cast<fubenExpView&>(v).choose(multi); });
  }
  redraw();
}

void fubenExpView::updateData(const Value& values) {
  const Value w = values.get(1);
  // A missing, non-numeric or negative amount counts as 0.
  waiting_ = w.isNumber() ? std::max<int64_t>(0, w.asInt()) : 0;
  redraw();
}

std::string fubenExpView::expLine(int64_t waiting, int64_t multi, int64_t taskDouble) {
  // The product is taken in integers before formatting: 1000 waiting at multiplier 3 with a task
  // factor of 2 gives 6000.
  return "经验:" + core::UIUtil::getFormatNum(static_cast<double>(waiting * multi * taskDouble)).toText();
}

std::string fubenExpView::priceLine(int64_t reqGold) {
  if (reqGold == 0) return "<font color='#fef100'>免费领取</font>";
  return "<img src ='money_zs1.png'  valign = center></img><><font color='#eee2a3'>" + std::to_string(reqGold) + "</font>";
}

void fubenExpView::redraw() {
  if (qv::Widget* t = widget("tips_double")) t->setVisible(FestivalController::is_task_double_open());
  const int64_t taskDouble = FestivalController::get_task_double();
  for (int64_t multi = 1; multi <= kRows; ++multi) {
    const Value row = ConfigManager::getExpStepSpendData(L(multi));
    // The row's own multiplier wins over its position, which only stands in when the row has none.
    // choose must keep the same fallback, or a button would claim something other than its picture
    // shows.
    const int64_t m = row.get("multi").isNumber() ? row.get("multi").asInt() : multi;
    const std::string base = "btnList/" + rowName(multi) + "/";
    if (qv::Widget* p = widgetAt(base + "pic")) p->setPicture("a_exp_b_" + std::to_string(m) + ".png");
    if (qv::Widget* e = widgetAt(base + "exp")) e->setText(expLine(waiting_, m, taskDouble));
    if (qv::Widget* g = widgetAt(base + "price")) g->setText(priceLine(row.get("req_gold").asInt()));
  }
}

bool fubenExpView::choose(int64_t multi) {
  const Value row = ConfigManager::getExpStepSpendData(L(multi));
  const int64_t m = row.get("multi").isNumber() ? row.get("multi").asInt() : multi;
  const int64_t needVip = row.get("req_vip").isNumber() ? row.get("req_vip").asInt() : 0;
  // A level equal to the requirement is enough, and a row without one requires 0.
  if (MainPlayData::instance().getVip() < needVip) {
    TipController::instance().showConfirm(
        "提示", "VIP等级达到VIP" + std::to_string(needVip) + "才可领取", "前往升级", "取  消",
        [] { TransportUtil::instance().split_event_by_str("@use,3,1001,1"); }, nullptr);
    return false;
  }
  // Sends the resolved multiplier, not the number of the pressed row, and closes without waiting
  // for an answer.
  core::Network::instance().sendMsg("take_copy_exp", {L(m)});
  close();
  return true;
}

}  // namespace game
