/*
 * Runs a tab window whose pages are separate views: it finds the selected page, hands it its
 * configuration row, and shows or hides it together with the window. It also keeps a token counter
 * that is read from the player once and then counted locally, one step a second. Subclasses supply
 * their data and widgets through the _initData and _initView hooks.
 */
#include "qvgame/boss/view/bossBasePage.h"

#include <cstdio>

#include "core/UIUtil.h"
#include "qvgame/global/model/MainPlayData.h"

namespace game {

void bossBasePage::ctor(const ViewOptions&) { _initData(); }

void bossBasePage::active(const ViewArgs& args) {
  BaseBigView3::active(args);
  _initView();
}

// Pages are held weakly, so a page that was never opened or has since been destroyed gives null,
// and callers must test for it.
BaseView* bossBasePage::currentPage() {
  auto it = pageUIs().find(curSelcetIndex());
  return it == pageUIs().end() ? nullptr : it->second.lock().get();
}

void bossBasePage::onChangePage(int index, BaseView* page) {
  auto* contract = dynamic_cast<TabPageContract*>(page);
  if (!contract) return;
  const PageConfig& rows = pageConfig();
  if (index < 1 || index > static_cast<int>(rows.size())) return;
  // Tabs count from 1 and rows from 0, so tab 1 takes rows[0]; the check above keeps the index in
  // range.
  contract->changPageIndex(rows[index - 1]);
}

void bossBasePage::gotoPage(int index) {
  if (auto* contract = dynamic_cast<TabPageContract*>(currentPage())) contract->gotoPage(index);
}

// Only the current page follows the window; the other open pages stay hidden.
void bossBasePage::onShow() {
  isShow_ = true;
  if (ui()) ui()->setVisible(true);
  if (BaseView* page = currentPage()) {
    page->notifyShow();
    onChangePage(curSelcetIndex(), page);
  }
}

void bossBasePage::onHide() {
  isShow_ = false;
  if (ui()) ui()->setVisible(false);
  if (BaseView* page = currentPage()) page->notifyHide();
}

void bossBasePage::setTheTimeShow() {
  MainPlayData& player = MainPlayData::instance();
  mmlCount = static_cast<int>(player.getMMLCount());
  nextTime = static_cast<int>(player.getMMLTime());
  if (qv::Widget* bg = widget("mmlBg")) bg->setVisible(true);
  // Without this a second call would leave two timers running and the countdown would go twice as
  // fast.
  killTimer(tokenTimer_);
  updateTime();
  tokenTimer_ = setTimer(1.0, [](BaseView& v, double) { static_cast<bossBasePage&>(v).updateTime(); });
}

void bossBasePage::updateTime() {
  // The step comes before the drawing. From 1 second and 41 tokens it wraps to 600 seconds and 42
  // tokens, and the text reads "10分0秒后恢复". At the maximum the clock runs on unseen and the count
  // stays put.
  --nextTime;
  if (nextTime <= 0) {
    nextTime = kTokenSeconds;
    if (mmlCount < kTokenMax) ++mmlCount;
  }
  if (qv::Widget* time = widget("mmlTime")) {
    if (mmlCount >= kTokenMax) {
      time->setText("");
    } else {
      char text[64];
      std::snprintf(text, sizeof text, "%d分%d秒后恢复", nextTime / 60, nextTime % 60);
      time->setText(text);
    }
  }
  if (qv::Widget* count = widget("mmlCount")) {
    count->setText(std::to_string(mmlCount) + "/" + std::to_string(kTokenMax));
    core::UIUtil::setTextColor(count, mmlCount >= kTokenMax);
  }
}

}  // namespace game
