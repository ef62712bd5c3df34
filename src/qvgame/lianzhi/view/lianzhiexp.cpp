/*
 * Shows the refining offer and carries one press through to the use of its pills. Opening the
 * window loads the price row, draws counts and reward, and starts a countdown driven by onUpdate.
 * A press records the expected pills with the controller and sends the request. The reply comes
 * back as events: a changed module record redraws the window for the next refining, and arriving
 * pills are matched against the controller's tally and used. The window closes itself when no
 * refining is left or the offer ends.
 */
#include "qvgame/lianzhi/view/lianzhiexp.h"

#include "platform/qv/Actions.h"

#include "config/ItemData.h"
#include "core/UI.h"
#include "core/utils/Utility.h"
#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/uiutil/Badges.h"
#include "core/uiutil/ItemMarks.h"
#include "core/uiutil/TilePool.h"
#include "core/utils/Color.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/TimerManager.h"
#include "core/net/Network.h"
#include "core/utils/Time.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/lianzhi/lianzhiController.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/viewBase/Clicks.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.lianzhi.view.lianzhiexp", lianzhiexp);
CLIENT_REGISTER_UI("lianzhiexp", {.filename = "qvgame.lianzhi.view.lianzhiexp", .ctrl = "lianzhiController",
                                  .order = core::UI_ORDER_DIALOG});

namespace {
using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace LC = lianzhiConst;
std::string num(int64_t v) { return std::to_string(v); }
lianzhiController* ctrl() { return lianzhiController::instance(); }
}  // namespace

// The discount with one decimal: the picture font's "d" is the point and its
// "z" the 折 sign, which this client writes as text.
std::string lianzhiSaleText(int64_t value) { return num(value / 10) + "." + num(value % 10) + "折"; }

void lianzhiexp::ctor(const ViewOptions&) {
  onClick<lianzhiexp>(*this, widget("closeBtn"), [](lianzhiexp& v) { v.close(); });
  onClick<lianzhiexp>(*this, widget("btn_lian"), [](lianzhiexp& v) { v.pressRefine(); });
}

// Clears the awaited tally with the window, so pills that arrive afterwards stay in the bag
// unused.
void lianzhiexp::dtor() {
  if (lianzhiController* c = ctrl()) c->forgetPills();
}

void lianzhiexp::active(const ViewArgs& args) {
  BaseView::active(args);
  // The row must be read before drawReward, which takes the item, amount and discount from
  // curConfig_.
  curConfig_ = lianzhiController::getCurLzConfig();
  if (qv::Widget* w = widget("bg")) w->setPicture("ui/jpg/lz_bg.jpg");
  if (qv::Widget* w = widget("title")) w->setPicture("title/lianzhiexp.png");
  if (qv::Widget* w = widgetAt("title/title_effect")) w->setPicture("title/title_effect.png");
  if (qv::Widget* w = widget("title_exp")) w->setPicture("icon/useItem/xiuwei.png");
  // A false result means the window is already set to close, so the reward, animation and
  // countdown are not started.
  if (!drawCounts()) return;
  drawReward();
  playOpening();
  elapsed_ = 0;
  countdown();
  enableUpdate(true);
  // Opening the window ends the badge's minute early, since the player has now seen the offer.
  if (lianzhiController* c = ctrl()) c->clearTimer();
}

void lianzhiexp::playOpening() {
  qv::Widget* effect = widget("effect");
  qv::Widget* title = widget("title_exp");
  if (!effect || !title) return;
  // Actions left from an earlier opening are stopped first; otherwise they would go on changing
  // opacity and scale during the new run.
  effect->stopAllActions();
  title->stopAllActions();
  effect->setVisible(true);
  effect->setOpacity(128);
  effect->setScale(0.5f);
  title->setVisible(false);
  // The animations end faded out, and the glow ends at half size as well. This puts a widget back
  // to visible, opaque and full size once its fade is over.
  auto reset = [](qv::Widget* w) {
    w->setVisible(true);
    w->setOpacity(255);
    w->setScale(1.0f);
  };
  // In 0.2 s the glow fades in at full size; then the title swells to 1.2
  // while fading for 0.5 s, and the glow waits 0.5 s and shrinks away in 0.2 s.
  effect->runAction(qv::FadeTo::create(0.2f, 1.0f));
  effect->runAction(qv::Sequence::create(
      {qv::ScaleTo::create(0.2f, 1.0f), qv::CallFunc::create([title, reset] {
         title->setVisible(true);
         title->setScale(1.0f);
         title->setOpacity(255);
         title->runAction(qv::ScaleTo::create(0.5f, 1.2f));
         title->runAction(qv::Sequence::create({qv::FadeTo::create(0.5f, 0.0f), qv::CallFunc::create([title, reset] {
           reset(title);
         })}));
       }),
       qv::DelayTime::create(0.5f), qv::ScaleTo::create(0.2f, 0.5f)}));
  // This sequence runs beside the one above. Its 0.7 s wait equals that one's 0.2 s growth plus
  // 0.5 s pause, so the glow fades during the same 0.2 s in which it shrinks.
  effect->runAction(qv::Sequence::create({qv::DelayTime::create(0.7f), qv::FadeTo::create(0.2f, 0.0f),
                                          qv::CallFunc::create([effect, reset] { reset(effect); })}));
}

void lianzhiexp::addAllGlobalEventHandler() {
  addGlobalEventHandler(core::Event::ModuleInfoChange, [this](const Value& r) {
    if (r.get("type").asInt() != MT::MODULE_TYPE_BUY_EXP) return;
    // The refinings done select the row, so a changed record means a new price and reward. The row
    // is replaced before drawing, and the reward is left alone when none remain.
    curConfig_ = lianzhiController::getCurLzConfig();
    if (drawCounts()) drawReward();
  });
  // The refining's own pills are used as they arrive; no other pill is touched.
  addGlobalEventHandler(core::Event::UpdateItem, [](const Value& item) {
    const int64_t type = item.get("item_type").asInt();
    if (!BagConst::XiuWeiDan.count(type) || !ctrl()) return;
    const Value piles = item.get("exdata").get(BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_PILE_NUM);
    // A record without a numeric pile field counts as a single pill.
    const int64_t pile = piles.isNumber() ? piles.asInt() : 1;
    // The result can be smaller than the pile. If 5 pills are awaited and the record holds 8, 5
    // are used and 3 stay.
    const int64_t n = ctrl()->takeDelivered(type, pile);
    if (n <= 0) return;
    core::Network::instance().sendMsg("use_item", {item.get("item_id"), Value(n), Value(0)});
    TipController::instance().showUserItemEffect(type, static_cast<double>(n));
  });
}

// Returns whether a refining is left today. When none is, it also schedules the closing of the
// window, so callers must stop drawing on false.
bool lianzhiexp::drawCounts() {
  const int64_t done = lianzhiController::getMoudelData(LC::ModuleKey_LZCnt, true);
  const int64_t left = LC::MaxLianZhiCnt - done;
  if (qv::Widget* w = widget("s_lzcnt")) w->setText("今日还可炼制<font color='#00ff00'>" + num(left) + "</font>次");
  qv::Widget* btn = widget("btn_lian");
  setWidgetEnabled(btn, left > 0);
  // The button flashes while a refining is left today.
  if (btn && left > 0) core::Badges::addFlashEffect(btn);
  if (btn && left <= 0) core::Badges::removeFlashEffect(btn);
  // The button picture names the coming refining: none done gives lz_btntxt_1.png. The cap at 3
  // matters after the third, when done + 1 would ask for picture 4.
  if (qv::Widget* w = widget("btn_img")) w->setPicture(core::utility::fillPlaceholders("lz_btntxt_%s.png", {num(std::min<int64_t>(done + 1, 3))}));
  if (left <= 0) {
    if (HudController* hud = HudController::instance()) hud->checkOpen();
    closeSoon();
    return false;
  }
  return true;
}

// Draws from curConfig_ alone. Two fields share the name award_num: in the price row it is the
// number of pills, in the item's data it is the amount one pill gives.
void lianzhiexp::drawReward() {
  const int64_t item = curConfig_.get("award_item").asInt(), n = curConfig_.get("award_num").asInt();
  if (qv::Widget* box = widget("itembase")) {
    if (qv::Widget* w = box->getChild("name")) {
      w->setText(ConfigManager::getItemName(item));
      const int64_t q = ConfigManager::getItemColor(Value(item)).asInt();
      if (core::Color::COLOR_ITEM.has(q)) w->setTextColour(core::Color::COLOR_ITEM[q]);
    }
    if (qv::Widget* node = box->getChild("itemnode")) {
      // The pill sits on the plain tile backing every item tile keeps; its quality shows as the item's
      // quality frame around the icon, as on the other tiles.
      if (qv::Widget* w = node->getChild("item_bg2")) w->setPicture(core::TilePool::kDefaultItemBg);
      if (qv::Widget* w = node->getChild("icon")) {
        w->setPicture(core::UIUtil::getItemIcon(item));
        core::ItemMarks::addItemEffect(w, item);
        w->setTouchEnabled(true);
        // The item id is captured by value, so the tip belongs to the item drawn here even after
        // curConfig_ has been replaced.
        onClick<lianzhiexp>(*this, w, [item](lianzhiexp&) {
          if (item > 0) TipController::instance().showItemTips(item);
        });
      }
      if (qv::Widget* w = node->getChild("count")) w->setText(num(n));
    }
  }
  // The total for the whole pack: 5 pills of 1000 each show 5000.
  if (qv::Widget* w = widget("s_exp"))
    w->setText(num(ConfigManager::getItemData(item).get("award_num").asInt() * n));
  if (qv::Widget* w = widget("r_sale_txt")) w->setText(lianzhiSaleText(curConfig_.get("value").asInt()));
}

// The window goes on the next frame (also when it has nothing to offer right at its opening).
void lianzhiexp::closeSoon() {
  // The callback closes the window by name and captures no view pointer, so it does not depend on
  // this object still existing on the next frame.
  core::TimerManager::instance().delayToNextFrame([](double) { core::UI::instance().close("lianzhiexp"); });
}

// Redraws the countdown about once a second instead of every frame. The surplus is dropped: with
// frames of 0.4 s it fires at 1.2 s and starts again from 0.
void lianzhiexp::onUpdate(double dt) {
  elapsed_ += dt;
  if (elapsed_ < 1) return;
  elapsed_ = 0;
  countdown();
}

// The remaining time is measured against the server's clock, not the device's. Reaching zero stops
// the updates and closes the window.
void lianzhiexp::countdown() {
  const double end = static_cast<double>(lianzhiController::getLianZhiEndTime());
  if (end - GameData::instance().getCurServerTime() <= 0) {
    enableUpdate(false);
    closeSoon();
    return;
  }
  if (qv::Widget* w = widget("s_txt_time")) w->setText("<font color='#18e700'>" + core::Time::getRemainTime3(end) + "</font>");
}

// Reads the count again at the press, since it may differ from what was last drawn. The limit and
// gold tests here only spare a pointless request; the count changes when the server's record does.
void lianzhiexp::pressRefine() {
  TipController& tips = TipController::instance();
  if (lianzhiController::getMoudelData(LC::ModuleKey_LZCnt, true) >= LC::MaxLianZhiCnt) return tips.showTip("炼制次数已达上限");
  // CostGold, 888, applies when the row carries no price.
  const int64_t price = curConfig_.get("spend_gold").asInt(LC::CostGold);
  if (MainPlayData::instance().attr("gold").asNumber() < static_cast<double>(price)) {
    // The flash stays off after this until drawCounts next runs with a refining left.
    if (qv::Widget* btn = widget("btn_lian")) core::Badges::removeFlashEffect(btn);
    tips.showCZTips();
    return;
  }
  // The tally is raised before the request goes out, because the UpdateItem handler ignores pills
  // that are not in it.
  if (lianzhiController* c = ctrl()) c->expectPills(curConfig_.get("award_item").asInt(), curConfig_.get("award_num").asInt());
  core::Network::instance().sendMsg("user_buy_exp", {});
}

}  // namespace game
