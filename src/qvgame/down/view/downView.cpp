/*
 * Shows the download's progress, lets the player start or pause it and sends the claim for the
 * gift. Sizes are read from the controller at each refresh, while isDown_ is a copy taken in ctor
 * and again after each press of the button. A claim goes out as a message only. Its result comes
 * back through the controller's updateGetState, which calls onGiftTaken, and that closes the
 * window.
 */
#include "qvgame/down/view/downView.h"

#include <cstdio>

#include "core/UIDefine.h"
#include "core/UIUtil.h"
#include "core/managers/ConfigManager.h"
#include "core/net/Network.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/down/constData/downConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.down.view.downView", downView);
CLIENT_REGISTER_UI("downView", {.filename = "qvgame.down.view.downView", .ctrl = "downController",
                                .order = core::UI_ORDER_FRAME});

void downView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/downView.ui");
  v.setTyped("EVENT_BINDINGS", ViewBindings{{"closeBtn", bind(&downView::onClose)},
                                            {"s_downBtn", bind(&downView::onDownBtn)},
                                            {"s_getBtn", bind(&downView::onGetBtn)},
                                            {"itemBase", bind(&downView::onNothing)},
                                            {"s_awardList", bind(&downView::onAwardAdd), "ItemAdd"}});
}

void downView::ctor(const ViewOptions&) {
  downController& c = *downController::instance();
  // The bar runs in MB, the same unit updateProgress passes to setValue.
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_pbar"))) bar->setMaxValue(c.getCountSize());
  isDown_ = c.getIsDown();
  taken_ = false;
  const core::Value group = ConfigManager::getConfig("SystemPrizeData", core::Value(downConst::GIFT_PRIZE_ID));
  const core::Value row = group.get(1);
  prizeItems_ = row.get("prize_item");
  prizeNums_ = row.get("prize_num");
  // The count is set last because onAwardAdd reads both prize columns for each item added.
  if (auto* list = dynamic_cast<qv::ListView*>(widget("s_awardList")))
    list->setItemCount(static_cast<int>(prizeItems_.size()));
  // The gift's panel takes the taps between its items without answering
  // them: it is no button (its items are).
  if (qv::Widget* panel = widget("itemBase")) panel->setEnabled(false);
}

void downView::onAwardAdd(const qv::EventArgs& e) {
  if (!e.item) return;
  // The list counts from 0 and the prize columns from 1, so item 0 shows entry 1.
  const int64_t at = e.index + 1;
  const int64_t type = prizeItems_.get(at).asInt();
  if (qv::Widget* icon = e.item->getChild("icon")) icon->setPicture(core::UIUtil::getItemIcon(type));
  if (qv::Widget* count = e.item->getChild("count"))
    count->setText(core::UIUtil::getFormatNum(prizeNums_.get(at).asNumber()).toText());
  e.item->setIntParam("item_id", type);
  e.item->setTouchEnabled(true);
  // An item widget handed in again would otherwise gather a second handler and open the tip twice.
  // The handler captures nothing: it reads the item type back from the parameter set above.
  unbindEvent(e.item, "Clicked");
  bindEvent(e.item, "Clicked", [](BaseView&, const qv::EventArgs& click) {
    TipController::ItemTip tip;
    tip.item_type = click.sender ? click.sender->getIntParam("item_id") : 0;
    TipController::instance().showItemCommTips(tip);
  });
}

void downView::onShow() {
  BaseView::onShow();
  // The button is shown first because updateProgress may hide it again when the download is
  // complete.
  if (qv::Widget* btn = widget("s_downBtn")) btn->setVisible(true);
  showState();
  updateProgress();
}

void downView::showState() {
  if (qv::Widget* lab = widget("s_downLab")) lab->setText(isDown_ ? "暂停下载" : "开始下载");
}

double downView::downloadedMb() const {
  return static_cast<double>(downController::instance()->getdownSize()) / GameConsts::MB_SIZE;
}

void downView::updateProgress() {
  const double done = downloadedMb();
  const double total = downController::instance()->getCountSize();
  char text[64];
  std::snprintf(text, sizeof text, "%0.2fMB/%0.2fMB", done, total);
  if (qv::Widget* value = widget("s_proValue")) value->setText(text);
  if (auto* bar = dynamic_cast<qv::ProgressBar*>(widget("s_pbar"))) bar->setValue(done);
  // With 50.00 MB in total and 49.95 present, 0.05 is missing and the claim button replaces the
  // download button; with 49.80 present nothing changes. onGetBtn tests the same limit, so a
  // visible claim button is not turned away for size.
  if (total - done <= downConst::CLAIM_MB) {
    if (qv::Widget* btn = widget("s_downBtn")) btn->setVisible(false);
    // Progress is refreshed for each reported file, so the visibility test keeps the flash effect
    // from being added again every time.
    if (qv::Widget* get = widget("s_getBtn"); get && !get->isVisible()) {
      get->setVisible(true);
      core::UIUtil::addFlashEffect(get);
    }
  }
}

void downView::onDownBtn(const qv::EventArgs&) {
  downController& c = *downController::instance();
  if (isDown_) {
    c.stopDown();
  } else {
    c.startDown();
  }
  // The state is read back from the controller, which owns it, so the label follows what startDown
  // or stopDown left there.
  isDown_ = c.getIsDown();
  showState();
}

void downView::onGetBtn(const qv::EventArgs&) {
  const double total = downController::instance()->getCountSize();
  if (total - downloadedMb() > downConst::CLAIM_MB) {
    TipController::instance().showTip("下载完成可领取奖励");
    return;
  }
  if (taken_ || downController::instance()->getHavaGet()) {
    TipController::instance().showTip("已领取过奖励");
    return;
  }
  // taken_ stays false until the server's record arrives, so a claim that gets no answer can be
  // sent again.
  core::Network::instance().sendMsg("take_download_gift");
}

void downView::onGiftTaken() {
  taken_ = true;
  TipController::instance().showTip("领取成功");
  close();
}

}  // namespace game
