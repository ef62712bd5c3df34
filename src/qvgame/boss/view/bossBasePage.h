// The data-driven tab window that boss lists and many other features' windows
// derive from. A subclass declares its page rows (PAGECONFIG, never
// inherited) and its skin "ui/bossBasePage.ui"; the tab strip of the base
// opens each row's page view by UI name inside the window. This window hands
// the selected row to its page (on every switch and every re-show, since rows
// naming the same page share one page view), forwards jumps to the current
// page, shows and hides only the current page with itself, and runs the
// demon-slaying token counter for the windows that show it.
#pragma once

#include "core/managers/TimerManager.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

// What a page view used inside such a window may offer.
class TabPageContract {
 public:
  virtual ~TabPageContract() = default;
  // The page's row, each time its tab is selected and the window re-shown.
  virtual void changPageIndex(const PageRow& row) { (void)row; }
  // Selects entry `index` inside the page.
  virtual void gotoPage(int index) { (void)index; }
};

class bossBasePage : public BaseBigView3 {
  CLIENT_CLASS(bossBasePage, BaseBigView3, "qvgame.boss.view.bossBasePage")

 public:
  static constexpr int kTokenMax = 100;
  static constexpr int kTokenSeconds = 600;

  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/baseBigWin2.ui"); }

  void ctor(const ViewOptions& options);

  void active(const ViewArgs& args) override;
  void deactive() override { BaseBigView3::deactive(); }
  void onChangePage(int index, BaseView* page) override;
  void onShow() override;
  void onHide() override;
  virtual void gotoPage(int index);

  // Starts the token counter and shows its panel.
  void setTheTimeShow();
  void updateTime();

  int nextTime = 0;
  int mmlCount = 0;

 protected:
  virtual void _initData() {}
  virtual void _initView() {}
  virtual void _initTitle() {}
  BaseView* currentPage();

 private:
  core::TimerId tokenTimer_ = core::kNoTimer;
};

}  // namespace game
