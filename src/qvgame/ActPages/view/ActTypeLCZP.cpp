/*
 * Runs a seven-slot prize wheel whose result is read from the difference between two fills.
 * onDraw() only sends the request; the next _updateViewInfo() compares the won flags with
 * previous_ and sets now_index_, and draw() turns the arrow from old_index_ to it. When the turn
 * ends, a short timer announces the prize, lights the slot and unlocks the start button through
 * updateSlots(). The first fill after active() only sets the baseline and places the arrow without
 * a turn.
 */
#include "qvgame/ActPages/view/ActTypeLCZP.h"

#include "core/UIDefine.h"
#include "core/uiutil/Badges.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/hud/TransportUtil.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeLCZP", ActTypeLCZP);
CLIENT_REGISTER_UI("ActTypeLCZP", {.filename = "qvgame.ActPages.view.ActTypeLCZP", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;
namespace AC = ActManagerConsts;

// Slots are 360/7, about 51.43 degrees, apart. From slot 2 to 5 the turn is 360 + 154.29 = 514.29;
// from 5 to 2 the target lies behind, so 720 - 205.71 + 51.43 = 565.71, a full turn plus four
// slots forward. The same slot gives 360.
double ActTypeLCZP::turnDegrees(int from, int to) {
  const double target = 360.0 / kSlots * (to - 1), current = slotAngle(from);
  return current > target ? 720 - current + target : 360 - current + target;
}

// Flags missing from the earlier list count as 0. {1,0,0} followed by {1,0,1} gives 3; if several
// flags differ, the lowest slot is returned.
int ActTypeLCZP::newlyWon(const std::vector<int64_t>& before, const std::vector<int64_t>& now) {
  for (size_t i = 0; i < now.size(); ++i)
    if ((i < before.size() ? before[i] : 0) != now[i]) return static_cast<int>(i) + 1;
  return 0;
}

void ActTypeLCZP::active(const ViewArgs& args) {
  BaseActView2::active(args);
  record_ = Value();
  previous_.clear();
  // With hasPrevious_ cleared, prizes won before the page opened are not taken for a new win by
  // the first fill.
  hasPrevious_ = filled_ = spinning_ = false;
  now_index_ = 0;
  // -1 means the arrow has no resting slot yet, which makes draw() place it directly.
  old_index_ = -1;
  if (qv::Widget* l = widget("turnlight")) l->setVisible(false);
  bindEvent(widget("s_startBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeLCZP&>(v).onDraw(); });
  bindEvent(widget("getBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeLCZP&>(v).onGrand(); });
}

void ActTypeLCZP::onHide() {
  BaseActView2::onHide();
  if (qv::Widget* l = widget("turnlight")) l->setVisible(false);
  // Forgets the arrow's place, so the first fill after hiding sets the arrow at once and does not
  // animate.
  old_index_ = -1;
}

void ActTypeLCZP::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (isnil() || !filled_ || !mgr) return;
  K::setText(widget("act_time2"), mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

int ActTypeLCZP::grandState() const {
  // Below seven days the claim flag is not looked at.
  if (record_.get("rechargeDay").asInt(0) < 7) return 0;
  return record_.get("lq_state").asInt(0) == 0 ? 1 : 2;
}

void ActTypeLCZP::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  filled_ = true;
  // Starts from the arrow's own slot, so a fill without a new win leaves both indexes equal and
  // nothing turns.
  now_index_ = old_index_ > 0 ? old_index_ : 1;
  std::vector<int64_t> flags;
  for (int i = 1; i <= kSlots; ++i) flags.push_back(K::listInt(record.get("getTabs"), i));
  if (hasPrevious_)
    if (const int won = newlyWon(previous_, flags); won > 0) now_index_ = won;
  // Updated before draw(), since updateSlots() takes the won tags from previous_.
  previous_ = flags;
  hasPrevious_ = true;
  draw();
}

void ActTypeLCZP::draw() {
  // The prizes come from config rows, so the tiles are filled on the first draw only; the counters
  // and the button below are refreshed each time.
  if (!tilesDrawn_) {
    tilesDrawn_ = true;
    for (int i = 1; i <= kSlots; ++i)
      if (qv::Widget* slot = widget("aItem_" + std::to_string(i))) {
        const auto [item, n] = K::prizeAt(configData.get(int64_t{i}), 1);
        if (qv::Widget* tile = slot->getChild("tile")) tile->setPicture("item_a2.png");
        set_item_view(slot->getChild("tile"), item, static_cast<double>(n), true);
      }
    // Rows 1 to 7 are the wheel's slots; row 8 holds the grand prize.
    const auto [item, n] = K::prizeAt(configData.get(int64_t{8}), 1);
    set_item_view(widget("awardItem"), item, static_cast<double>(n), true);
  }
  K::setText(widget("s_leftCnt"), std::to_string(record_.get("remain").asInt(0)));
  K::setText(widget("rechargeLab"), "今日累计充值:" + std::to_string(record_.get("rechargeNum").asInt(0)) + "元");
  const int64_t days = record_.get("rechargeDay").asInt(0);
  K::setText(widget("dayLab"), K::colored(std::to_string(days) + "/7", days >= 7));
  const int g = grandState();
  if (qv::Widget* b = widget("getBtn")) {
    static const char* kText[] = {"前往充值", "领取奖励", "已领取"};
    K::setText(b->getChild("lab"), kText[g]);
    setWidgetEnabled(b, g != 2);
    core::Badges::removeFlashEffect(b);
    if (g == 1) core::Badges::addFlashEffect(b);
  }
  qv::Widget* arrow = widget("s_arrow");
  // No turn is played on a first placement, without a change of slot or without an arrow widget.
  // The index is still recorded, so the next fill compares against it.
  if (old_index_ < 0 || old_index_ == now_index_ || !arrow) {
    old_index_ = now_index_;
    if (arrow) arrow->setRotation(static_cast<float>(slotAngle(std::max(now_index_, 1))));
    updateSlots();
    return;
  }
  const double turn = turnDegrees(old_index_, now_index_);
  const int won = now_index_;
  // Moved on before the animation ends, so a fill that arrives during the turn does not start the
  // same turn again. The won slot is kept in its own variable because now_index_ may change
  // meanwhile.
  old_index_ = now_index_;
  spinning_ = true;
  // The page may be gone when the rotation ends; a weak pointer lets the callback notice that
  // without keeping the page alive.
  std::weak_ptr<BaseView> self = weak_from_this();
  core::Badges::runRotation(arrow, 0.7, turn, [self, won] {
    auto page = std::dynamic_pointer_cast<ActTypeLCZP>(self.lock());
    if (!page || page->isnil()) return;
    if (page->delay_ != core::kNoTimer) page->killTimer(page->delay_);
    // The timer's id is known only after setTimer() returns, so the callback reads it through this
    // shared holder to stop itself.
    auto id = std::make_shared<core::TimerId>(core::kNoTimer);
    page->delay_ = *id = page->setTimer(0.5, [id, won](BaseView& v, double) {
      auto& p = static_cast<ActTypeLCZP&>(v);
      p.killTimer(*id);
      p.delay_ = core::kNoTimer;
      if (p.isnil()) return;
      const auto [item, n] = K::prizeAt(p.configData.get(int64_t{won}), 1);
      K::announce(item, n);
      if (qv::Widget* l = p.widget("turnlight")) l->setVisible(true);
      p.spinning_ = false;
      // The won tag appears only now, after the notice, so the turn does not give the prize away.
      p.updateSlots();
    });
  });
}

void ActTypeLCZP::updateSlots() {
  for (int i = 1; i <= kSlots; ++i)
    if (qv::Widget* slot = widget("aItem_" + std::to_string(i)))
      if (qv::Widget* tag = slot->getChild("gettag")) tag->setVisible(!previous_.empty() && previous_[static_cast<size_t>(i - 1)] != 0);
  if (qv::Widget* b = widget("s_startBtn")) setWidgetEnabled(b, true);
  // The light needs no rotation at slot 4: slot 5 gives about 51.43 degrees and slot 1 about
  // -154.29.
  if (qv::Widget* l = widget("turnlight")) l->setRotation(static_cast<float>(360.0 / kSlots * (now_index_ - 4)));
}

void ActTypeLCZP::onDraw() {
  if (record_.get("remain").asInt(0) <= 0) return TipController::instance().showTip("抽奖次数不足");
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  // Locked before sending, so a second tap cannot ask for another draw while this one is pending.
  if (qv::Widget* b = widget("s_startBtn")) setWidgetEnabled(b, false);
  // A draw the server refuses brings no fill: the button comes back on its own.
  K::unlockLater(*this, "s_startBtn", [](BaseView& v) { return !static_cast<ActTypeLCZP&>(v).spinning(); });
  K::send(K::eventOr(record_, AC::HFHD_ACT_TYPE_MOUDEL_TYPE), K::moduleId(), 1);
}

// Follows the three button labels: 0 leads to recharging, 1 claims, 2 does nothing. The bag is
// checked only for a claim, as recharging needs no room.
void ActTypeLCZP::onGrand() {
  const int g = grandState();
  if (g == 0) return TransportUtil::instance().split_event_by_str("@use,3,1002,0");
  if (g == 2) return;
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  // The last argument separates the two requests: 1 asks for a draw, 2 for the grand prize.
  K::send(AC::HFHD_ACT_TYPE_MOUDEL_TYPE, K::moduleId(), 2);
}

}  // namespace game
