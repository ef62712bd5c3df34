/*
 * Draws the eight value-gift offers, keeps the countdown running and sends purchases. Each new
 * record passes through _updateViewInfo, which stores it and redraws the rows from the page's
 * configuration and the purchase counts. A click goes to buy, which checks locally, locks the
 * button and sends the request; the row is not advanced there but waits for the next redraw. The
 * timer started in ctor lives until dtor, independently of whether the page is active.
 */
#include "qvgame/OpenServerAct/view/ActTypeCZLB.h"

#include <cmath>
#include <cstdio>

#include "config/ItemData.h"
#include "core/UIDefine.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Time.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/OpenServerAct/OpenServerActController.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"
#include "core/utils/Arith.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.OpenServerAct.view.ActTypeCZLB", ActTypeCZLB);
CLIENT_REGISTER_UI("ActTypeCZLB", {.filename = "qvgame.OpenServerAct.view.ActTypeCZLB", .ctrl = "ActManagerController"});

namespace {
using core::Value;
void setText(qv::Widget* w, const std::string& t) {
  if (w) w->setText(t);
}
}  // namespace

// Gives tenths of the former price: 50 against 100 is 5.0. Replacing a former price of 0 by 1
// avoids a division by zero.
std::string ActTypeCZLB::discountText(int64_t current, int64_t former) {
  const double ratio = static_cast<double>(current) / static_cast<double>(former == 0 ? 1 : former) * 10;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.1f", ratio);
  return buf;
}

void ActTypeCZLB::ctor(const ViewOptions&) {
  for (int n = 1; n <= kOffers; ++n)
    if (qv::Widget* row = widget("row_" + std::to_string(n)))
      onClick<ActTypeCZLB>(*this, row->getChild("btn_lq"), [n](ActTypeCZLB& v) { v.buy(n); });
  timer_ = core::TimerManager::instance().addTimer([this](double) { cutDownTime(); }, 1.0);
}

void ActTypeCZLB::dtor() {
  // The timer's callback holds this view's pointer, so it must be gone before the view is.
  // Resetting the id afterwards makes a second removal impossible.
  if (timer_ != core::kNoTimer) core::TimerManager::instance().removeTimer(timer_);
  timer_ = core::kNoTimer;
  BaseActView2::dtor();
}

void ActTypeCZLB::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // Marks red slot 3, this page's slot, as visited.
  if (OpenServerActController* f = OpenServerActController::instance()) f->setTheItemIsClicked(3);
  // Fills the countdown at once instead of leaving it blank until the first tick.
  cutDownTime();
}

void ActTypeCZLB::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  // Kept for buy, which later looks up enoughEvent in it. It must be stored even though the rows
  // are drawn from other members.
  own_ = record;
  for (int n = 1; n <= kOffers; ++n) drawRow(n);
}

void ActTypeCZLB::drawRow(int n) {
  qv::Widget* row = widget("row_" + std::to_string(n));
  if (!row) return;
  const Value offer = configData.isTable() ? configData.get(int64_t{n}) : Value();
  row->setVisible(offer.isTable());
  if (!offer.isTable()) return;
  // Offers 1 to 4 share the count under key 4 and offers 5 to 8 the one under key 5, while p is
  // the place within the group: offer 6 is place 2 of the second group.
  const int64_t bought = moudleData.isTable() ? moudleData.get(int64_t{n <= 4 ? 4 : 5}).asInt() : 0;
  const int p = ((n - 1) % 4) + 1;
  const int64_t vip = offer.get("condition_value").get(int64_t{1}).asInt();
  if (qv::Widget* limit = row->getChild("limitBG")) {
    limit->setVisible(vip != 0);
    setText(limit->getChild("buyLimit"), std::to_string(vip));
  }
  const int64_t current = offer.get("condition_value1").asInt(), former = offer.get("condition_value2").asInt();
  const std::string sale = discountText(current, former);
  if (qv::Widget* badge = row->getChild("saleBG")) {
    // A current price of 0 yields this text, so a free offer shows no discount badge; a ratio that
    // rounds down to 0.0 hides it as well.
    badge->setVisible(sale != "0.0");
    setText(badge->getChild("sale_txt"), sale);
  }
  if (qv::Widget* tile = row->getChild("itemBG")) {
    const int64_t type = offer.get("prize_item").get(int64_t{1}).asInt();
    tile->setIntParam("item_type", type);
    if (qv::Widget* icon = tile->getChild("icon")) core::AwardFormats::setItemIcon(icon, type);
    setText(tile->getChild("count"), std::to_string(offer.get("prize_num").get(int64_t{1}).asInt()));
    setText(tile->getChild("name"), ConfigManager::getItemName(Value(type)));
  }
  qv::Widget* btn = row->getChild("btn_lq");
  if (btn) {
    // Only the offer right after the last purchase is live. With 2 bought, places 1 and 2 are grey
    // and read as bought, place 3 can be clicked, and place 4 is grey but still carries its claim
    // label.
    const bool next = p == bought + 1;
    btn->setEnabled(next);
    btn->setGrey(!next);
    setText(btn->getChild("lab"), p == 4 ? (p > bought ? "领 取" : "已领取") : (p > bought ? "购 买" : "已购买"));
  }
  if (qv::Widget* paid = row->getChild("price_base")) {
    paid->setVisible(p != 4);
    if (qv::Widget* g1 = paid->getChild("goldpic_1")) setText(g1->getChild("value"), std::to_string(former));
    if (qv::Widget* g2 = paid->getChild("goldpic_2")) setText(g2->getChild("value"), std::to_string(current));
  }
  if (qv::Widget* free = row->getChild("price_free")) free->setVisible(p == 4);
}

// Checked here first (bag, VIP, ingots); the server sells the group's next offer.
void ActTypeCZLB::buy(int n) {
  const Value offer = configData.isTable() ? configData.get(int64_t{n}) : Value();
  if (!offer.isTable()) return;
  TipController& tips = TipController::instance();
  if (BagController::pakageIsFull()) return tips.showTip("你背包已满，请整理");
  MainPlayData& p = MainPlayData::instance();
  if (p.getVip() < offer.get("condition_value").get(int64_t{1}).asInt()) {
    tips.showVipNotEnough();
    return;
  }
  // The free fourth offer passes this test by its price, provided its condition_value1 is 0; there
  // is no special case for it here.
  if (p.getGold() < static_cast<double>(offer.get("condition_value1").asInt())) {
    tips.showCZTips();
    return;
  }
  if (qv::Widget* row = widget("row_" + std::to_string(n)))
    if (qv::Widget* btn = row->getChild("btn_lq")) {
      // Locked before the request goes out, so a second click cannot send another one. The button
      // stays locked until drawRow runs again and decides from the new count.
      btn->setEnabled(false);
      btn->setGrey(true);
    }
  ActManagerController* mgr = ActManagerController::instance();
  const int64_t module = mgr ? mgr->getCurMoudleIndex() : 0;
  // A family may name the event its packs are sold under (the merge weeks' packs have their own).
  const int64_t event = own_.get("enoughEvent").asInt(0);
  // The request carries the group, not the offer: (n + 3) / 4 in whole numbers is 1 for offers 1
  // to 4 and 2 for offers 5 to 8.
  core::Network::instance().sendMsg("executeSpecialEvent", {Value(event > 0 ? event : ActManagerController::claimEventOf(actType)),
                                                            Value(module), Value(int64_t{(n + 3) / 4}), Value("")});
}

// The day's remaining hours and minutes, to the midnight that ends the server day.
void ActTypeCZLB::cutDownTime() {
  GameData& g = GameData::instance();
  const double end = static_cast<double>(core::plusTimes(g.getOpenTimeStamp(), g.getServerStartDay(), core::kSecondsPerDay));
  // Clamped at 0 because the clock can pass the end while the server day still holds its old
  // number; the text then stays at 0 hours and 0 minutes instead of going negative.
  const auto span = core::Time::getDHMSByTime(std::max(0.0, end - g.getCurServerTime()));
  char buf[96];
  std::snprintf(buf, sizeof buf, "<font color='#00ff00'>剩余%lld时%lld分结束</font>", static_cast<long long>(span.hours),
                static_cast<long long>(span.minutes));
  set_activity_time(buf);
}

}  // namespace game
