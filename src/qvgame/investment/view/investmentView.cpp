#include "qvgame/investment/view/investmentView.h"

#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Time.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/investment/investmentController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.investment.view.investmentView", investmentView);
CLIENT_REGISTER_UI("investmentView", {.filename = "qvgame.investment.view.investmentView",
                                      .ctrl = "investmentController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace IC = investmentConst;
const qv::ColourValue kGrey = qv::ColourValue::fromBytes(0xcb, 0xba, 0x99);
const qv::ColourValue kRed = qv::ColourValue::fromBytes(0xff, 0x30, 0x30);
}  // namespace

std::string investmentDayState(int64_t day, int64_t planDay, bool bought, bool taken) {
  if (!bought) return "";
  if (taken) return "已领取";
  if (day < planDay) return "已错过";
  if (day == planDay) return "可领取";
  return "";
}

void investmentView::ctor(const ViewOptions&) {
  onClick<investmentView>(*this, widget("closeBtn"), [](investmentView& v) { v.close(); });
  onClick<investmentView>(*this, widget("btn_investment_2"), [](investmentView&) {
    if (investmentController* c = investmentController::instance()) c->pressRingButton();
  });
}

void investmentView::active(const ViewArgs& args) {
  BaseView::active(args);
  if (investmentController* c = investmentController::instance()) c->setActEndTime();
  const Value row = ConfigManager::getConfig("InvestmentData").get(IC::PLAN_RING);
  if (qv::Widget* w = widget("s_desc"))
    w->setText("投资" + std::to_string(row.get("spend_gold").asInt()) + "钻石，连续七天每天领取返利，错过的天数不补");
  for (int64_t i = 1; i <= IC::PLAN_DAYS; ++i) {
    qv::Widget* tile = widget("tj_day" + std::to_string(i));
    if (!tile) continue;
    const Value item = row.get("award_item").get(i), num = row.get("award_item_num").get(i);
    // A day the table lacks shows no reward.
    if (qv::Widget* w = tile->getChild("item"))
      w->setText(item.asInt() > 0 ? ConfigManager::getItemName(item) + "\nx" + std::to_string(num.asInt()) : "");
  }
  refresh();
  elapsed_ = 0;
  countdown();
  enableUpdate(true);
}

void investmentView::deactive() { enableUpdate(false); }

void investmentView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    const int64_t type = r.get("type").asInt();
    if (type != MT::MODULE_TYPE_RING_INVESTMENT && type != MT::MODULE_TYPE_GOLD_INVESTMENT) return;
    if (investmentController* c = investmentController::instance()) c->setActEndTime();
    refresh();
  });
  addGlobalEventHandler(core::Event::IsOtherDayChange, [this](const Value&) { refresh(); });
}

void investmentView::onUpdate(double dt) {
  elapsed_ += dt;
  if (elapsed_ < 1) return;
  elapsed_ = 0;
  countdown();
}

// Days before today are grey, taken or missed; today's tile lights while its rebate waits.
void investmentView::refresh() {
  investmentController* c = investmentController::instance();
  if (!c) return;
  const int64_t ring = MT::MODULE_TYPE_RING_INVESTMENT;
  const bool bought = investmentController::isInvestment(ring);
  const int64_t t = c->todayCanGetAwardIndex(ring);
  for (int64_t i = 1; i <= IC::PLAN_DAYS; ++i) {
    qv::Widget* tile = widget("tj_day" + std::to_string(i));
    if (!tile) continue;
    const bool taken = investmentController::hasTakeAward(ring, i);
    if (qv::Widget* w = tile->getChild("state")) w->setText(investmentDayState(i, t, bought, taken));
    qv::Widget* day = tile->getChild("day");
    const bool grey = bought && (i < t || (i == t && taken));
    if (day) day->setTextColour(grey ? kGrey : qv::ColourValue::White);
  }
  if (qv::Widget* b = widget("btn_investment_2")) {
    if (!bought) {
      b->setText("立即投资");
      b->setTouchEnabled(true);
    } else {
      const bool taken = investmentController::hasTakeAward(ring, t);
      b->setText(taken ? "已领取" : "领取奖励");
      b->setTouchEnabled(!taken && t <= IC::PLAN_DAYS);
    }
  }
}

void investmentView::countdown() {
  investmentController* c = investmentController::instance();
  if (!c) return;
  const double end = static_cast<double>(c->getEndTimeTJ());
  qv::Widget* label = widget("s_titletime_tj");
  qv::Widget* time = widget("s_txt_time");
  if (end > GameData::instance().getCurServerTime()) {
    if (time) time->setText(core::Time::getRemainTime2(end));
    if (label) {
      label->setText("剩余时间：");
      label->setTextColour(qv::ColourValue::White);
    }
  } else {
    if (time) time->setText("");
    if (label) {
      label->setText("活动结束");
      label->setTextColour(kRed);
    }
  }
}

}  // namespace game
