/*
 * Draws prizes from a ring of 20 and shows four stage rewards that grow with the number of draws.
 * onOpen() sends the draw and locks the button; the prize slot arrives apart from the fills, as
 * the SWBK_Result event, and onResult() runs the frame to it. rolling_ covers the whole draw from
 * the tap to the stop, running_ only the frame's run, and together they decide who unlocks the
 * button. Fills may arrive at any moment and refresh the counters and boxes without touching a
 * running draw.
 */
#include "qvgame/ActPages/view/ActTypeSWBK.h"

#include <algorithm>

#include "core/UIDefine.h"
#include "core/base/EventBus.h"
#include "core/uiutil/Badges.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ActManager/ActManagerController.h"
#include "qvgame/ActManager/constData/ActManagerConsts.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.ActPages.view.ActTypeSWBK", ActTypeSWBK);
CLIENT_REGISTER_UI("ActTypeSWBK", {.filename = "qvgame.ActPages.view.ActTypeSWBK", .ctrl = "ActManagerController"});

using core::Value;
namespace K = ActDrawKit;
namespace AC = ActManagerConsts;

// Measures a stage from the one before it. With need 50 and previous 20, 35 draws give 15 of 30,
// state 0; 60 draws are capped at 30 of 30, state 1, or 2 when claimed. The inner max keeps the
// clamp's bounds in order when need is below previous; such a stage, like one with equal values,
// counts as reached.
ActTypeSWBK::Box ActTypeSWBK::boxOf(int64_t draws, int64_t need, int64_t previous, bool claimed) {
  Box b;
  b.maximum = need - previous;
  b.value = std::clamp<int64_t>(draws - previous, 0, std::max<int64_t>(b.maximum, 0));
  b.state = b.value < b.maximum ? 0 : claimed ? 2 : 1;
  return b;
}

void ActTypeSWBK::active(const ViewArgs& args) {
  BaseActView2::active(args);
  // While this is 0, cutDownTime() does nothing and onResult() plays no prize.
  actType = 0;
  pos_ = 1;
  rolling_ = running_ = false;
  // Makes the next fill draw the ring again and put the frame back on slot 1.
  ringBuilt_ = false;
  record_ = Value();
  bindEvent(widget("openBtn"), "Clicked", [](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeSWBK&>(v).onOpen(); });
  for (int j = 1; j <= kBoxes; ++j)
    if (qv::Widget* box = widget("probg_" + std::to_string(j)))
      bindEvent(box->getChild("itemNode"), "Clicked", [j](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeSWBK&>(v).onStage(j); });
}

void ActTypeSWBK::addAllGlobalEventHandler() {
  // A message without a result reads as 0, which onResult() rejects as outside the ring.
  addGlobalEventHandler(core::Event::SWBK_Result, [this](const Value& r) { onResult(r.get("result").asInt(0)); });
}

void ActTypeSWBK::cutDownTime() {
  ActManagerController* mgr = ActManagerController::instance();
  if (isnil() || actType == 0 || !mgr) return;
  K::setText(widget("timeDesc"), mgr->getActOpenTime(actType, mgr->getCurSelectIndex(actType)).second);
}

void ActTypeSWBK::moveFrame(int slot) {
  qv::Widget* sel = widget("s_select");
  qv::Widget* s = widget("outSlot" + std::to_string(slot));
  // The frame stays where it is when the slot's widget is missing.
  if (sel && s) sel->setPosition(s->getPositionX(), s->getPositionY());
}

void ActTypeSWBK::_updateViewInfo(int type, const Value& record) {
  BaseActView2::_updateViewInfo(type, record);
  record_ = record;
  // Config row 1 is the ring itself, so the stages begin at row 2.
  const Value ring = configData.get(int64_t{1});
  if (!ringBuilt_) {
    ringBuilt_ = true;
    for (int i = 1; i <= kRing; ++i)
      if (qv::Widget* slot = widget("outSlot" + std::to_string(i))) {
        const auto [item, n] = K::prizeAt(ring, i);
        set_item_view(slot->getChild("tile"), item, static_cast<double>(n), false);
      }
    // Written together with the ring, so later fills leave this number as it was.
    K::setText(widget("eachLab"), std::to_string(record.get("eachNum").asInt(5000)));
    moveFrame(pos_);
  }
  const int64_t has = record.get("hasNum").asInt(0), cost = record.get("costNum").asInt(0), draws = record.get("lotteryNum").asInt(0);
  K::setText(widget("hasLab"), K::colored(std::to_string(has) + "/" + std::to_string(cost), has >= cost));
  K::setText(widget("xb_count"), std::to_string(draws));
  // While a draw is under way the button is locked and must not flash; the draw's end calls this
  // instead.
  if (!rolling_) drawHighlight();
  const int64_t start = record.get("startIndex").asInt(1);
  for (int j = 1; j <= kBoxes; ++j) {
    qv::Widget* box = widget("probg_" + std::to_string(j));
    if (!box) continue;
    // r is the config row and s the stage number, one less because row 1 is the ring. With
    // startIndex 3, the first box shows stage 3 from row 4 and the fourth box stage 6 from row 7.
    const int64_t r = start + j, s = r - 1;
    const Value row = configData.get(r);
    // A box beyond the last stage row is hidden, and shown again if a later fill brings it a row.
    box->setVisible(row.isTable());
    if (!row.isTable()) continue;
    const int64_t need = row.get("condition_value").get(int64_t{1}).asInt(0);
    // Stage 1 counts from 0, because the row before it is the ring and not a stage.
    const int64_t previous = s == 1 ? 0 : configData.get(r - 1).get("condition_value").get(int64_t{1}).asInt(0);
    const Box b = boxOf(draws, need, previous, K::listInt(record.get("getState"), s) == 1);
    if (auto* bar = dynamic_cast<qv::ProgressBar*>(box->getChild("pro"))) {
      // Kept at 1 or more so that a stage with no distance of its own does not give the bar a zero
      // range.
      bar->setMaxValue(static_cast<double>(std::max<int64_t>(b.maximum, 1)));
      bar->setValue(static_cast<double>(b.value));
    }
    K::setText(box->getChild("numLab"), std::to_string(need) + "次可领取");
    if (qv::Widget* tile = box->getChild("itemNode")) {
      // onStage() reads the state and stage number back from the tile, so a tap acts on what was
      // drawn last.
      tile->setIntParam("state", b.state);
      tile->setIntParam("module_index", s);
      const auto [item, n] = K::prizeAt(row, 1);
      set_item_view(tile, item, static_cast<double>(n), false);
      bindEvent(tile, "Clicked", [j](BaseView& v, const qv::EventArgs&) { static_cast<ActTypeSWBK&>(v).onStage(j); });
      if (qv::Widget* tag = tile->getChild("tag")) tag->setVisible(b.state == 2);
      if (qv::Widget* red = tile->getChild("red")) red->setVisible(b.state == 1);
      if (qv::Widget* icon = tile->getChild("icon")) setWidgetEnabled(icon, b.state != 2);
    }
  }
}

void ActTypeSWBK::drawHighlight() {
  qv::Widget* b = widget("openBtn");
  if (!b) return;
  // Taken off first, so a fill that leaves no crystals also ends the flash.
  core::Badges::removeFlashEffect(b);
  if (record_.get("hasNum").asInt(0) > 0) core::Badges::addFlashEffect(b);
}

void ActTypeSWBK::onOpen() {
  // Blocks a second draw until the result has been shown or the wait below has run out.
  if (rolling_) return;
  if (record_.get("hasNum").asInt(0) < record_.get("costNum").asInt(0)) return TipController::instance().showTip("神王晶石不足");
  if (BagController::pakageIsFull()) return TipController::instance().showTip("你背包已满，请整理");
  rolling_ = true;
  if (qv::Widget* b = widget("openBtn")) {
    core::Badges::removeFlashEffect(b);
    setWidgetEnabled(b, false);
  }
  // A draw the server refuses brings no result: the button comes back on its own.
  auto id = std::make_shared<core::TimerId>(core::kNoTimer);
  *id = setTimer(3.0, [id](BaseView& v, double) {
    auto& p = static_cast<ActTypeSWBK&>(v);
    p.killTimer(*id);
    // running_ means the result came in time, and the end of the frame's run unlocks the button;
    // unlocking here would allow a new draw while the frame still moves.
    if (p.isnil() || !p.rolling_ || p.running_) return;
    p.rolling_ = false;
    if (qv::Widget* b = p.widget("openBtn")) p.setWidgetEnabled(b, true);
    p.drawHighlight();
  });
  K::send(AC::HFHD_ACT_TYPE_MODULE_TYPE5, kDrawModule, 1);
}

void ActTypeSWBK::onResult(int64_t result) {
  // A result outside the ring names no prize: nothing is shown and the button comes back.
  if (result < 1 || result > kRing || actType == 0) {
    rolling_ = false;
    if (qv::Widget* b = widget("openBtn")) setWidgetEnabled(b, true);
    drawHighlight();
    return;
  }
  // rolling_ is set again because the three-second wait may have cleared it before a late result.
  rolling_ = running_ = true;
  const int from = pos_, target = static_cast<int>(result);
  // One full lap plus the forward distance. From slot 5 to 8 that is 23 steps; from 8 to 5 it is 5
  // + 20 - 8 + 20 = 37; the same slot gives 40. The result lies between 21 and 40, so the frame
  // circles at least once.
  const int steps = target + kRing - from + (target <= from ? kRing : 0);
  // Recorded at once, while the frame is still on its way; the next draw starts from this slot.
  pos_ = target;
  const Value ring = configData.get(int64_t{1});
  K::runSelector(
      *this, from, steps, kRing, 10, [](BaseView& v, int slot) { static_cast<ActTypeSWBK&>(v).moveFrame(slot); },
      [ring, target](BaseView& v) {
        auto& p = static_cast<ActTypeSWBK&>(v);
        const auto [item, n] = K::prizeAt(ring, target);
        // Announced only when the frame has stopped, so the notice does not run ahead of it.
        K::announce(item, n);
        p.rolling_ = p.running_ = false;
        if (qv::Widget* b = p.widget("openBtn")) p.setWidgetEnabled(b, true);
        p.drawHighlight();
      });
}

void ActTypeSWBK::onStage(int j) {
  qv::Widget* box = widget("probg_" + std::to_string(j));
  qv::Widget* tile = box ? box->getChild("itemNode") : nullptr;
  if (!tile) return;
  // Sends the stage number kept on the tile, not the box number j, since the four boxes can start
  // at a later stage.
  if (tile->getIntParam("state") == 1) return K::send(AC::HFHD_ACT_TYPE_MODULE_TYPE5, kStageModule, tile->getIntParam("module_index"));
  TipController::ItemTip tip;
  tip.item_type = tile->getIntParam("item_type");
  // A tile without an item opens no tip.
  if (tip.item_type > 0) TipController::instance().showItemCommTips(tip);
}

}  // namespace game
