/*
 * Redraws the window at two rates: refresh sets the day tiles and the button on opening, on a
 * change of a plan's record and on a new day, while countdown rewrites the time labels once a
 * second. Both ask investmentController for their numbers and keep no copy, so its end times have
 * to be brought up to date before countdown reads them. The description and the rewards come from
 * the config table and are drawn once per active call. A tap on the button goes to
 * pressRingButton, and the tiles follow when the plan's record changes.
 */
#include "qvgame/investment/view/investmentView.h"

#include "config/ItemData.h"
#include "core/RedDot/RedDotManager.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Color.h"
#include "core/utils/Time.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/investment/investmentController.h"
#include "qvgame/viewBase/Clicks.h"
#include "qvgame/viewBase/ItemTiles.h"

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

// The order of the checks matters: taken comes before the day comparison, so a past day that was
// taken is not called missed. With planDay 3, day 1 taken reads as taken, day 2 untaken as missed,
// day 3 untaken as ready, and day 4 gets no text.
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
  onClick<investmentView>(*this, widget("rb2"), [](investmentView& v) { v.selectPage(IC::PLAN_RING); });
}

// Only the ring plan's page is offered: the diamond plan's tab stays hidden.
void investmentView::selectPage(int64_t plan) {
  if (qv::Widget* w = widget("s_page1")) w->setVisible(plan == IC::PLAN_GOLD);
  if (qv::Widget* w = widget("s_page2")) w->setVisible(plan == IC::PLAN_RING);
  if (qv::Widget* w = widget("topbg")) w->setPicture("ui/jpg/invest_ring_1.png");
  for (int64_t tab = IC::PLAN_GOLD; tab <= IC::PLAN_RING; ++tab) {
    qv::Widget* w = widget("rb" + std::to_string(tab));
    if (!w) continue;
    w->setTextColour(tab == plan ? core::Color::COLOR_HPBTN1_S : core::Color::COLOR_HPBTN1_N);
    w->setEnabled(tab != plan);  // the tab of the page shown is a switch already on
  }
}

void investmentView::active(const ViewArgs& args) {
  BaseView::active(args);
  // Comes first because countdown, further down, can close the window on the stored end times.
  if (investmentController* c = investmentController::instance()) c->setActEndTime();
  const Value row = ConfigManager::getConfig("InvestmentData").get(IC::PLAN_RING);
  if (qv::Widget* w = widget("s_desc"))
    w->setText("投资" + std::to_string(row.get("spend_gold").asInt()) + "钻石，连续七天每天领取返利，错过的天数不补");
  for (int64_t i = 1; i <= IC::PLAN_DAYS; ++i) {
    qv::Widget* tile = widget("tj_day" + std::to_string(i));
    if (!tile) continue;
    // A day the table lacks shows no reward.
    ItemTiles::drawAward(*this, tile->getChild("item"), row.get("award_item").get(i).asInt(),
                         row.get("award_item_num").get(i).asInt());
  }
  if (qv::Widget* w = widget("rb1")) w->setVisible(false);
  selectPage(IC::PLAN_RING);
  if (qv::Widget* w = widget("img13")) w->setPicture("ui/jpg/invest_bg.jpg");
  if (qv::Widget* w = widget("pillor_gold")) w->setPicture("ui/jpg/invest_gold_2.png");
  if (qv::Widget* w = widget("pillor_ring")) w->setPicture("ui/jpg/invest_ring_2.png");
  refresh();
  // The labels are filled by a direct countdown call and the timer starts from 0, so the next
  // countdown comes a full second later.
  elapsed_ = 0;
  countdown();
  enableUpdate(true);
}

void investmentView::deactive() { enableUpdate(false); }

void investmentView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    const int64_t type = r.get("type").asInt();
    if (type != MT::MODULE_TYPE_RING_INVESTMENT && type != MT::MODULE_TYPE_GOLD_INVESTMENT) return;
    // The controller handles the same event, but this call has the new end time ready for
    // countdown whichever handler runs first.
    if (investmentController* c = investmentController::instance()) c->setActEndTime();
    refresh();
  });
  addGlobalEventHandler(core::Event::IsOtherDayChange, [this](const Value&) { refresh(); });
}

void investmentView::onUpdate(double dt) {
  elapsed_ += dt;
  if (elapsed_ < 1) return;
  // Set to 0 rather than lowered by 1, so a frame of 2.5 seconds gives one countdown, not two.
  elapsed_ = 0;
  countdown();
}

// Days before today are grey, taken or missed; today's tile lights while its rebate waits.
void investmentView::refresh() {
  investmentController* c = investmentController::instance();
  if (!c) return;
  const int64_t ring = MT::MODULE_TYPE_RING_INVESTMENT;
  const bool bought = investmentController::isInvestment(ring);
  // An unbought plan gives 1 here, so t means something below only where bought is true.
  const int64_t t = c->todayCanGetAwardIndex(ring);
  for (int64_t i = 1; i <= IC::PLAN_DAYS; ++i) {
    qv::Widget* tile = widget("tj_day" + std::to_string(i));
    if (!tile) continue;
    const bool taken = investmentController::hasTakeAward(ring, i);
    if (qv::Widget* w = tile->getChild("state")) w->setText(investmentDayState(i, t, bought, taken));
    qv::Widget* day = tile->getChild("day");
    // With t = 3, days 1 and 2 are grey, day 3 turns grey once taken, and days 4 to 7 stay white.
    // With t = 8 all seven are grey.
    const bool grey = bought && (i < t || (i == t && taken));
    if (day) day->setTextColour(grey ? kGrey : qv::ColourValue::White);
    // A day gone by greys its reward; today's stays lit while its rebate waits.
    qv::Widget* item = tile->getChild("item");
    // Icons of days to come, and all icons before a purchase, are left as drawAward set them up.
    if (qv::Widget* icon = item ? item->getChild("icon") : nullptr)
      if (bought && i <= t) setWidgetEnabled(icon, i == t && !taken);
  }
  if (qv::Widget* b = widget("btn_investment_2")) {
    qv::Widget* lab = b->getChild("lab1");
    if (!bought) {
      // Not bought: the button keeps its skin's offer.
      b->setText("立即投资");
      if (lab) lab->setVisible(false);
      b->setTouchEnabled(true);
    } else {
      const bool taken = investmentController::hasTakeAward(ring, t);
      b->setText("");
      if (lab) {
        lab->setVisible(true);
        lab->setPicture(taken ? "ylingqujiangli.png" : "lingqujiangli.png");
      }
      // hasTakeAward is false for a day past 7, so the range check is what disables the button
      // once the seven days are over.
      b->setTouchEnabled(!taken && t <= IC::PLAN_DAYS);
    }
  }
}

// Each plan's time left, once a second. The window goes when the ring plan's
// sale is over while the diamond plan's still runs; with both over it stays
// and says so for both.
void investmentView::countdown() {
  investmentController* c = investmentController::instance();
  if (!c) return;
  // Two unbought plans share one end time, four days from the open stamp, so this close needs a
  // bought diamond plan that ends later than the ring plan.
  if (!c->checkIsOnAct_TJ() && c->checkIsOnAct_ZS()) return close();
  showTimeLeft(widget("s_titletime_zs"), c->getEndTimeZS());
  showTimeLeft(widget("s_titletime_tj"), c->getEndTimeTJ());
}

void investmentView::showTimeLeft(qv::Widget* label, int64_t endTime) {
  const double end = static_cast<double>(endTime);
  qv::Widget* time = label ? label->getChild("s_txt_time") : nullptr;
  // An end time equal to the current time counts as over, as in checkIsOnAct_TJ. Both branches set
  // text and colour, so nothing of the label's earlier state remains.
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
