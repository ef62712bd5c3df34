/*
 * Runs a wheel that is paid for by recharging, along with its milestone list and pool figure. A
 * press goes through start_lottery, which checks the last record and asks for a draw. The result
 * event then reaches startRotate, a timer eases the arrow round, and finishSpin sends the collect
 * request. Each new record passes through _updateViewInfo, which redraws the counts and releases
 * the rolling_ lock set by the press. The record must arrive first, because startRotate ignores
 * results until filled_ is set.
 */
#include "qvgame/ActPages/view/ActTypeXYLP.h"

#include <algorithm>
#include <cstdio>

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/uiutil/Badges.h"
#include "core/utils/Common.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/ActPages/view/ActPages.h"
#include "qvgame/SecondMergeAct/constData/SecondMergeActConst.h"
#include "qvgame/global/model/SystemData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeXYLP", ActTypeXYLP);
CLIENT_REGISTER_UI("ActTypeXYLP", {.filename = "qvgame.ActPages.view.ActTypeXYLP", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;
namespace ST = GameConsts::SYSTEM_TYPE;

// Integer division drops an unfinished step: with 170 recharged and 2 spins used, 170 / 50 gives
// 3, so 1 spin is left.
int64_t ActTypeXYLP::spinsLeft(int64_t recharge, int64_t used) {
  return std::max<int64_t>(0, recharge / SecondMergeActConst::LOTTERY_RECHARGE_ADD - used);
}

// The eased value is multiplied by s again, so the result is not capped at 1 and the caller has to
// stop there. At s = 1, x is 0.5, e is 0.5 and the share is 0.5; at s = 1.32 it is already about
// 1.015.
double ActTypeXYLP::easedShare(double s) {
  const double x = s / 2;
  const double e = x < 0.5 ? 2 * x * x : 1 - 2 * (1 - x) * (1 - x);
  return s * e;
}

// The milestones are a list: a row coming into view is drawn, its button bound again.
void ActTypeXYLP::ctor(const ViewOptions&) {
  ActPageList::bind(*this, "awardList", [](BaseView& v, int k, qv::Widget* row) { static_cast<ActTypeXYLP&>(v).drawMilestone(k, row); });
}

int ActTypeXYLP::milestoneRows() const {
  auto* list = dynamic_cast<qv::ListView*>(widget("awardList"));
  return list ? list->getItemCount() : 0;
}

void ActTypeXYLP::active(const ViewArgs& args) {
  BaseActView2::active(args);
  record_ = Value();
  // Until the next record arrives, the countdown stays untouched and a draw result is refused.
  filled_ = false;
  setViewType(3);
  K::setText(widget("tipLabs"), core::Common::lang(217));
  curIdx_ = 1;
  if (qv::Widget* a = widget("arrow")) a->setRotation(0);
  if (qv::Widget* b = widget("btnStart")) {
    b->setIntParam("module_index", kDrawIndex);
    bindEvent(b, "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeXYLP&>(v).start_lottery(); });
  }
}

void ActTypeXYLP::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ActLunPanResult, [this](const Value& r) { startRotate(r.get("index").asInt(0)); });
  addGlobalEventHandler(core::Event::SystemInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() == ST::SYSTEMDATA_TYPE_MERGE_GOLD_POOL) drawPool();
  });
}

void ActTypeXYLP::onShow() {
  BaseActView2::onShow();
  // finishSpin leaves the arrow on the drawn slot, so it has to run before the arrow and curIdx_
  // go back to slot 1.
  if (spin_ != core::kNoTimer) finishSpin();
  curIdx_ = 1;
  if (qv::Widget* a = widget("arrow")) a->setRotation(0);
}

// Leaving the tab mid-spin still hands the drawn prize over: the collect goes now.
void ActTypeXYLP::onHide() {
  BaseActView2::onHide();
  if (spin_ != core::kNoTimer) finishSpin();
}

void ActTypeXYLP::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (isnil() || !filled_ || !mgr) return;
  K::setText(widget("timeDesc"), mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeXYLP::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  filled_ = true;
  module_ = K::moduleId();
  const Value wheel = record.get("zpData");
  // The prizes are drawn with the first record this view gets; active does not reset the flag, so
  // later records leave the slots as they are.
  if (!slotsDrawn_) {
    slotsDrawn_ = true;
    for (int i = 1; i <= kSlots; ++i) {
      qv::Widget* slot = widget("slot" + std::to_string(i));
      const auto [item, n] = K::prizeAt(wheel, i);
      if (!slot || item <= 0) continue;
      set_item_view(slot->getChild("tile"), item, static_cast<double>(n), false);
    }
  }
  ActPageList::fill(*this, "awardList", static_cast<int>(K::count(configData)));
  const int64_t left = spinsLeft(record.get("rechargeValue").asInt(0), record.get("usedNum").asInt(0));
  K::setText(widget("numLab"), "<font align='center'>剩余次数:" + K::colored(std::to_string(left) + "次", left > 0) + "</font>");
  K::setText(widget("moneyLab"), "<font align='center'>累计充值:" + K::colored(std::to_string(record.get("rechargeValue").asInt(0)) + "元", true) + "</font>");
  if (qv::Widget* b = widget("btnStart")) b->setGrey(false);
  // This is the one place that lifts the lock set in start_lottery, so the start button answers
  // again once a record has come in.
  rolling_ = false;
  drawPool();
}

void ActTypeXYLP::drawPool() {
  const int64_t pool = SystemData::instance().getSystemInfo(ST::SYSTEMDATA_TYPE_MERGE_GOLD_POOL).get("IntValues").get(int64_t{1}).asInt(0);
  char buf[32];
  // Pads to eight digits, so 12345 shows as 00012345. A longer number is not cut, and a negative
  // one shows as zeros.
  std::snprintf(buf, sizeof buf, "%08lld", static_cast<long long>(std::max<int64_t>(pool, 0)));
  K::setText(widget("poolLab"), buf);
}

void ActTypeXYLP::drawMilestone(int k, qv::Widget* row) {
  const Value cfg = configData.get(int64_t{k});
  if (!row || !cfg.isTable()) return;
  row->setVisible(true);
  const int64_t need = cfg.get("condition_value").get(int64_t{1}).asInt(0), used = record_.get("usedNum").asInt(0);
  const int64_t id = cfg.get("module_type_id").asInt(0);
  // State 1 is not reached, 2 claimable, 3 already claimed. The claim flags are indexed by
  // module_type_id less one, as in onMilestone: with need 10, used 12 and id 3, entry 2 decides
  // between 2 and 3.
  const int state = used < need ? 1 : K::listInt(record_.get("lqStateTab"), id - 1) == 1 ? 3 : 2;
  const auto [item, n] = K::prizeAt(cfg, 1);
  set_item_view(row->getChild("item"), item, static_cast<double>(n), false);
  if (qv::Widget* b = row->getChild("btn")) {
    b->setGrey(state != 2);
    b->setTouchEnabled(true);
    bindEvent(b, "Clicked", [k](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeXYLP&>(v).onMilestone(k); });
    K::setText(b->getChild("lab"), state == 3 ? "已领取" : "领取");
  }
  if (qv::Widget* red = row->getChild("red")) red->setVisible(state == 2);
  // Progress is capped at the target, so 12 spins against 10 read 10/10.
  K::setText(row->getChild("pro"), "<font align='center'>" + K::colored(std::to_string(std::min(used, need)) + "/" + std::to_string(need), used >= need) + "</font>");
}

void ActTypeXYLP::start_lottery() {
  if (rolling_) return TipController::instance().showTip("点击太快");
  if (spinsLeft(record_.get("rechargeValue").asInt(0), record_.get("usedNum").asInt(0)) <= 0)
    return TipController::instance().showTip("剩余次数不足");
  // Locked before the request goes out, so a second press gets the tip instead of sending another
  // draw.
  rolling_ = true;
  qv::Widget* b = widget("btnStart");
  if (b) b->setGrey(true);
  qv::EventArgs a;
  a.sender = b;
  req_get_award(a);
}

void ActTypeXYLP::startRotate(int64_t drawn) {
  // A slot outside the wheel is refused, not shown.
  if (drawn < 1 || drawn > kSlots || !filled_) return;
  qv::Widget* arrow = widget("arrow");
  const int old = curIdx_;
  curIdx_ = static_cast<int>(drawn);
  // From slot 3 to 5 the arrow travels 14 + 2 = 16 slots, about 411 degrees; from 5 to 3 it
  // travels 28 - 2 = 26. Drawing the same slot again gives two full turns.
  angle_ = slotsToTravel(old, curIdx_) * 360.0 / kSlots;
  startRotation_ = arrow ? arrow->getRotation() : 0;
  elapsed_ = 0;
  if (spin_ != core::kNoTimer) killTimer(spin_);
  spin_ = setTimer(0.0, [](BaseView& v, double dt) {
    auto& p = static_cast<ActTypeXYLP&>(v);
    p.elapsed_ += dt;
    const double f = easedShare(p.elapsed_);
    if (f >= 1) return p.finishSpin();
    if (qv::Widget* a = p.widget("arrow")) a->setRotation(static_cast<float>(p.startRotation_ + p.angle_ * f));
  });
}

void ActTypeXYLP::finishSpin() {
  if (spin_ != core::kNoTimer) killTimer(spin_);
  spin_ = core::kNoTimer;
  // Snaps to the slot's own angle within one turn. This corrects the overshoot of the last step,
  // keeps the rotation from growing from spin to spin, and puts the arrow in place when a spin is
  // cut short.
  if (qv::Widget* a = widget("arrow")) a->setRotation(static_cast<float>(slotRotation(curIdx_)));
  K::send(ActManagerController::claimEventOf(actType), module_, kCollectIndex);
}

// The row number is only a position in the list; the claim index comes from that row's
// module_type_id, so an id of 3 sends 2.
void ActTypeXYLP::onMilestone(int k) {
  const Value cfg = configData.get(int64_t{k});
  if (!cfg.isTable()) return;
  // Sent whatever the row's state: the server refuses what is not claimable.
  K::send(ActManagerController::claimEventOf(actType), module_, cfg.get("module_type_id").asInt(0) - 1);
}

}  // namespace game
