/*
 * Drives the worn weapon's blessing window, leaving each decision to LuckyRules. A press or a
 * timer tick packs the current fields into a State, the rules return a Step, and the view carries
 * it out by sending, asking, waiting or stopping. The server's answer arrives as an item update,
 * which rereads the weapon, clears the in-flight flag and redraws. Automatic blessing must end
 * through removeLuckyViewTimer, which resets the timer, both run flags and the button label
 * together.
 */
#include "qvgame/lucky/view/LuckyView.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "core/managers/ConfigManager.h"
#include "core/utils/Common.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/lucky/LuckyController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.lucky.view.LuckyView", LuckyView);
CLIENT_REGISTER_UI("LuckyView", {.filename = "qvgame.lucky.view.LuckyView", .ctrl = "LuckyController", .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace LR = LuckyRules;
namespace PT = GameConsts::PACKAGE_TYPE;
std::string num(int64_t v) { return std::to_string(v); }
}  // namespace

void LuckyView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/luckyvalueView.ui");
  // The label and both checkbox pictures lead to the same toggle, because only one of btn_1 and
  // btn_sel_1 is visible at a time and either must take the click.
  v.setTyped("EVENT_BINDINGS",
             ViewBindings{{"btn1", [](BaseView& b, const qv::EventArgs&) { static_cast<LuckyView&>(b).onClickZhuFu(); }},
                          {"btn_auto", [](BaseView& b, const qv::EventArgs&) { static_cast<LuckyView&>(b).onClickAutoZhuFu(); }},
                          {"lab1", [](BaseView& b, const qv::EventArgs&) { static_cast<LuckyView&>(b).onClickSeleBtn(); }},
                          {"btn_1", [](BaseView& b, const qv::EventArgs&) { static_cast<LuckyView&>(b).onClickSeleBtn(); }},
                          {"btn_sel_1", [](BaseView& b, const qv::EventArgs&) { static_cast<LuckyView&>(b).onClickSeleBtn(); }},
                          {"btn_help", [](BaseView&, const qv::EventArgs&) { TipController::instance().showTextTips(core::Common::lang(5)); }},
                          {"closeBtn", [](BaseView& b, const qv::EventArgs&) { b.close(); }}});
}

void LuckyView::active(const ViewArgs& args) {
  BaseView::active(args);
  // A numeric first argument picks the oil type; without one the default oil is used. The checkbox
  // pictures and the button label below are then set to match the flags just cleared.
  oilType_ = !args.empty() && args[0].isNumber() ? args[0].asInt() : BagConst::BAG_ITEM_TYPE_ID_ZFY;
  auto_ = autoBuy_ = confirmed_ = inFlight_ = false;
  weapon_ = LuckyController::getWearWeapon();
  if (qv::Widget* w = widget("btn_1")) w->setVisible(true);
  if (qv::Widget* w = widget("btn_sel_1")) w->setVisible(false);
  if (qv::Widget* w = widgetAt("btn_auto/lab_btn")) w->setText("自动祝福");
  draw();
}

void LuckyView::close() {
  // The timer goes first, while the view's widgets can still take the label reset.
  removeLuckyViewTimer();
  BaseView::close();
}

void LuckyView::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& rec) {
    if (rec.get("package_type").asInt() == PT::PACKAGE_TYPE_EQUIP_NORMAL) {
      weapon_ = LuckyController::getWearWeapon();
      // The weapon's update answers the blessing in flight.
      inFlight_ = false;
    }
    // Redraws for other packages too, since the oil count on the page changes with the bag and not
    // with the weapon.
    draw();
  });
}

int64_t LuckyView::luck() const { return weapon_.isTable() ? LuckyController::luckOf(weapon_) : 0; }

// Built afresh for each press and tick, so the rules judge current oil, diamonds and luck. The
// "gold" attribute is what feeds the unbound diamonds.
LR::State LuckyView::state() const {
  LR::State s;
  s.weapon = weapon_.isTable();
  s.luck = luck();
  s.oilId = LuckyController::getFirstItemId(oilType_);
  s.autoBuy = autoBuy_;
  s.diamonds = MainPlayData::instance().attr("gold").asNumber();
  s.oilPrice = LuckyController::oilPrice();
  s.confirmed = confirmed_;
  s.inFlight = inFlight_;
  return s;
}

void LuckyView::draw() {
  const bool worn = weapon_.isTable();
  if (qv::Widget* w = widget("icon")) w->setPicture(worn ? ConfigManager::getItemIcon(weapon_.get("item_type")) : "");
  if (qv::Widget* w = widget("lucky_value")) {
    w->setVisible(worn);
    w->setText("+" + num(luck()));
  }
  // At luck 4 stars 1 to 4 are lit and 5 to 9 dim; with no weapon worn all nine are dim.
  for (int64_t i = 1; i <= LR::MaxLuckyValue; ++i)
    if (qv::Widget* s = widgetAt("xingxingbg/star" + num(i))) s->setPicture(worn && luck() >= i ? "xinxin_b_1.png" : "xinxin_b_2.png");
  BagController* bag = BagController::instance();
  if (qv::Widget* w = widget("zfy_num")) w->setText("<font color='#00ff00'>" + num(bag ? bag->getItemCount(oilType_) : 0) + "</font>");
}

void LuckyView::ask() {
  // One dialog id is shared with the bless-once question, so a second question is dropped while
  // one is open. Both callbacks must set it back to 0, or no later question would appear.
  if (asking_) return;
  const int64_t shown = luck();
  // The dialog may outlive the window, so its callbacks hold a weak pointer and do nothing once
  // the view is gone.
  std::weak_ptr<BaseView> self = weak_from_this();
  asking_ = TipController::instance().showConfirm(
      "提示", "当前幸运值已达到" + num(shown) + "，是否继续自动使用祝福油？", "确定", "取消",
      [self] {
        auto v = std::dynamic_pointer_cast<LuckyView>(self.lock());
        if (!v) return;
        v->asking_ = 0;
        // Set only now because stopping the timer before the question cleared it; without it the
        // next tick would reach the rules as unconfirmed again.
        v->confirmed_ = true;
        v->auto_ = true;
        if (qv::Widget* w = v->widgetAt("btn_auto/lab_btn")) w->setText("取消自动");
        v->startTimer();
      },
      [self] {
        if (auto v = std::dynamic_pointer_cast<LuckyView>(self.lock())) v->asking_ = 0;
      });
}

void LuckyView::onClickZhuFu() {
  const LR::Step step = LR::blessOnce(state());
  if (!step.tip.empty()) TipController::instance().showTip(step.tip);
  if (step.act == LR::Act::Send) {
    // Raised before sending, so that the weapon update that answers finds the flag set and clears
    // it.
    inFlight_ = true;
    LuckyController::send(step.oilId, step.autoBuy);
  } else if (step.act == LR::Act::Ask) {
    if (asking_) return;
    const int64_t oil = step.oilId;
    const bool buy = step.autoBuy;
    std::weak_ptr<BaseView> self = weak_from_this();
    asking_ = TipController::instance().showConfirm(
        "提示", "当前幸运值已达到" + num(luck()) + "，是否继续自动使用祝福油？", "确定", "取消",
        [self, oil, buy] {
          auto v = std::dynamic_pointer_cast<LuckyView>(self.lock());
          if (!v) return;
          // Confirming here sends this one blessing; unlike ask() it neither sets confirmed_ nor
          // starts the timer.
          v->asking_ = 0;
          v->inFlight_ = true;
          LuckyController::send(oil, buy);
        },
        [self] {
          if (auto v = std::dynamic_pointer_cast<LuckyView>(self.lock())) v->asking_ = 0;
        });
  }
}

void LuckyView::onClickAutoZhuFu() {
  // The same button switches a running automatic blessing off.
  if (auto_) return removeLuckyViewTimer();
  const LR::Step step = LR::startAuto(state());
  if (!step.tip.empty()) TipController::instance().showTip(step.tip);
  // Send here only means that the run may start; the blessings themselves are sent by the ticks.
  if (step.act != LR::Act::Send) return;
  auto_ = true;
  if (qv::Widget* w = widgetAt("btn_auto/lab_btn")) w->setText("取消自动");
  startTimer();
}

void LuckyView::startTimer() {
  // A second timer would overwrite the id of the first, which could then no longer be killed.
  if (timer_ != core::kNoTimer) return;
  timer_ = setTimer(kTick, [](BaseView& v, double) { static_cast<LuckyView&>(v).timerCallFun(); });
}

void LuckyView::timerCallFun() {
  if (!auto_) return;
  const LR::Step step = LR::tick(state());
  if (!step.tip.empty()) TipController::instance().showTip(step.tip);
  switch (step.act) {
    // Leaves the timer running, so the next tick judges again with a fresh state.
    case LR::Act::Wait:
      return;
    case LR::Act::Send:
      inFlight_ = true;
      LuckyController::send(step.oilId, step.autoBuy);
      return;
    case LR::Act::Ask:
      // Automatic blessing stops here and asks; it goes on only once confirmed.
      removeLuckyViewTimer();
      ask();
      return;
    case LR::Act::Stop:
      removeLuckyViewTimer();
      return;
  }
}

void LuckyView::removeLuckyViewTimer() {
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  auto_ = false;
  // A confirmation lasts for one run only; the next automatic run starts unconfirmed.
  confirmed_ = false;
  if (qv::Widget* w = widgetAt("btn_auto/lab_btn")) w->setText("自动祝福");
}

void LuckyView::onClickSeleBtn() {
  // Changes only the local flag, which the rules see at the next press or tick.
  autoBuy_ = !autoBuy_;
  if (qv::Widget* w = widget("btn_1")) w->setVisible(!autoBuy_);
  if (qv::Widget* w = widget("btn_sel_1")) w->setVisible(autoBuy_);
}

}  // namespace game
