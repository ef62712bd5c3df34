/*
 * Shows one box in a window, counts its time down and sends the claim. Both active and the bag
 * event end in fill, which replaces the displayed state and restarts the one-second timer whose
 * tick lowers left_. closing_ is the latch they share: once it is set, fill and closeSoon return
 * at once, so a late bag event can't refill a window on its way out. claim lets boxClaimOf decide
 * between a recharge prompt and the use_item message.
 */
#include "qvgame/mystical/view/mystical_box.h"

#include <algorithm>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "config/ItemData.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "core/uiutil/AwardFormats.h"
#include "core/utils/Color.h"
#include "core/utils/Time.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/Widgets.h"
#include "qvgame/chongzhi/chongzhiController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.mystical.view.mystical_box", mystical_box);
CLIENT_REGISTER_UI("mystical_box", {.filename = "qvgame.mystical.view.mystical_box", .ctrl = "mysticalController",
                                    .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
int64_t todayRecharge() {
  chongzhiController* c = chongzhiController::instance();
  return c ? c->getMoudelData(chongzhiConst::KEY_TODAY) : 0;
}
}  // namespace

void mystical_box::ctor(const ViewOptions&) {
  onClick<mystical_box>(*this, widget("closeBtn"), [](mystical_box& v) { v.close(); });
  onClick<mystical_box>(*this, widget("btn_award"), [](mystical_box& v) { v.claim(); });
}

void mystical_box::active(const ViewArgs& args) {
  BaseView::active(args);
  // A record names the box; anything else (the chat icon's id) asks for one.
  const bool named = !args.empty() && args[0].isTable() && args[0].get("item_id").asInt() != 0;
  // The pick may be nil when the bag holds no box; fill then closes the window.
  fill(named ? args[0] : mysticalController::getCurMysticalBox());
}

void mystical_box::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::UpdateItem, [this](const Value& item) {
    if (item.get("package_type").asInt() != GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL) return;
    if (!mysticalConst::isMysticalBox(item.get("item_type").asInt())) return;
    // The shown box while it is held; once it is gone, the one expiring first.
    const Value kept = mysticalController::boxOfId(shownItemId());
    fill(kept.isNil() ? mysticalController::getCurMysticalBox() : kept);
  });
}

void mystical_box::fill(const Value& box) {
  if (closing_) return;
  if (box.isNil()) {
    closeSoon();
    return;
  }
  // The old timer goes before the new state is set, since two timers would each lower left_ and
  // the clock would run at double speed.
  if (timer_ != core::kNoTimer) killTimer(timer_);
  timer_ = core::kNoTimer;
  box_ = box;
  const int64_t type = box.get("item_type").asInt();
  kind_ = mysticalConst::boxKind(type);
  award_ = mysticalController::getMysticalBoxAward(type, mysticalController::awardTypeOf(box));
  // The server time is read once per fill; from here tick counts down locally, and the next fill
  // corrects any drift.
  left_ = mysticalController::expiryOf(box) - static_cast<int64_t>(GameData::instance().getCurServerTime());

  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_listview"))) {
    qv::Widget* templ = list->getItemTemplate();
    list->removeAllItems();
    for (size_t i = 1; templ && award_.items.isTable() && i <= award_.items.size(); ++i) {
      const auto k = static_cast<int64_t>(i);
      const int64_t item = award_.items.get(k).asInt();
      // A missing, zero or negative count is shown as 1.
      const int64_t count = award_.nums.isTable() && award_.nums.get(k).asInt() > 0 ? award_.nums.get(k).asInt() : 1;
      qv::Widget* tile = templ->clone("award" + std::to_string(i));
      tile->setVisible(true);
      if (qv::Widget* w = tile->getChild("icon")) {
        core::AwardFormats::setItemIcon(w, item);
        w->setTouchEnabled(true);
        // The item number is captured by value, because the click comes long after this loop pass
        // has ended.
        onClick<mystical_box>(*this, w, [item](mystical_box&) {
          TipController::ItemTip tip;
          tip.item_type = item;
          TipController::instance().showItemCommTips(tip);
        });
      }
      if (qv::Widget* w = tile->getChild("name")) {
        w->setText(ConfigManager::getItemName(Value(item)));
        const int64_t quality = ConfigManager::getItemData(Value(item)).get("name_color").asInt();
        // The clamp keeps the colour index within 1 to 7, so an item without data, whose quality
        // reads 0, takes colour 1.
        w->setTextColour(core::Color::COLOR_ITEM[std::clamp<int64_t>(quality, 1, 7)]);
      }
      if (qv::Widget* w = tile->getChild("count")) w->setText(std::to_string(count));
      list->pushBackCustomItem(tile);
    }
  }
  // Exactly the panel of the box's kind is made visible; kind 0 hides all four.
  for (int k = 1; k <= 4; ++k) {
    qv::Widget* panel = widget("num_layre" + std::to_string(k));
    if (!panel) continue;
    panel->setVisible(k == kind_);
    if (k != kind_) continue;
    if (qv::Widget* w = panel->getChild("money1")) w->setText(std::to_string(award_.prize));
    if (qv::Widget* w = panel->getChild("money2"))
      w->setText(std::to_string(boxSecondNumber(kind_, award_, todayRecharge())));
  }
  if (qv::Widget* w = widget("bg")) w->setPicture("ui/jpg/msytical_box_bg.png");
  if (qv::Widget* w = widget("s_titlePic")) w->setPicture("mys_boxtitle_" + std::to_string(kind_) + ".png");
  // tick only ever sets red_, so it is cleared here for a new box with more time left.
  red_ = false;
  // The first tick fills in the time without a second's delay. It can also find the box expired
  // and begin closing, which is why the timer is set only afterwards and only if closing_ is still
  // false.
  tick();
  if (!closing_) timer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<mystical_box&>(v).tick(); });
}

// Without a box to show the window closes on the next frame.
void mystical_box::closeSoon() {
  if (closing_) return;
  closing_ = true;
  // The callback closes by window name and captures nothing of the view, so it doesn't depend on
  // this object still existing. Waiting a frame also keeps the close out of the active or tick
  // call that asked for it.
  core::TimerManager::instance().delayToNextFrame([](double) { core::UI::instance().close("mystical_box"); });
}

// Shows the time first and lowers it after: with left_ at 1 the window shows one second, and the
// next tick takes the icon down and closes. The text turns red at 600 seconds.
void mystical_box::tick() {
  if (left_ <= 0) {
    if (HudController* hud = HudController::instance()) {
      const auto& tips = HudDefine::ChatViewTips();
      if (auto it = tips.find("mysticalBox"); it != tips.end()) hud->removeMainTipIcon(it->second);
    }
    if (timer_ != core::kNoTimer) killTimer(timer_);
    timer_ = core::kNoTimer;
    closeSoon();
    return;
  }
  if (qv::Widget* w = widget("s_dis_time")) {
    w->setText(core::Time::getHMSByTime(static_cast<double>(left_)));
    if (left_ <= mysticalConst::BoxTipSeconds) red_ = true;
    w->setTextColour(red_ ? core::Color::RED : core::Color::GREEN);
  }
  --left_;
}

void mystical_box::claim() {
  if (box_.isNil()) return;
  chongzhiController* cz = chongzhiController::instance();
  // Without a recharge controller the player counts as never charged, with 0 recharged today.
  const BoxClaim c = boxClaimOf(kind_, award_, cz && cz->isCharge(), todayRecharge(), MainPlayData::instance().attr("gold").asNumber());
  if (c == BoxClaim::FirstCharge) {
    if (cz) cz->openFirstChage();
    return;
  }
  if (c == BoxClaim::Recharge) {
    TipController::instance().showCZTips();
    return;
  }
  // The id is copied before close, so the message doesn't depend on what closing does to the shown
  // box.
  const int64_t id = shownItemId();
  if (c == BoxClaim::SendAndClose) {
    // Set before close so that a bag update arriving meanwhile finds fill blocked. With a plain
    // Send the window stays open, and the bag event moves it to the next box or closes it.
    closing_ = true;
    close();
  }
  core::Network::instance().sendMsg("use_item", {Value(id), Value(int64_t{0}), Value(int64_t{0})});
}

}  // namespace game
