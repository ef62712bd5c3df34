// The boss window ("bossView"): five side tabs, each a boss tab window with
// its own row of inner tabs whose pages list the bosses of one boss list.
// The side tab of the merged servers is offered only on a server that was
// merged. Jumps (feature 2200: side tab by the link's page; 2201..2205: that
// side tab, inner tab by the link's page) open the window on their tabs.
#pragma once

#include <cstdint>

#include "qvgame/boss/view/bossBasePage.h"
#include "qvgame/viewBase/BaseBigView.h"

namespace game {

class bossBaseView : public BaseBigView {
  CLIENT_CLASS(bossBaseView, BaseBigView, "qvgame.boss.view.bossBaseView")

 public:
  static constexpr int kSides = 5;
  static constexpr int64_t kFeature = 2200;
  static void declareClassValues(core::ClassValues& v);
  void ctor(const ViewOptions& o) { BaseBigView::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override {}
  void initPage() override;

  // Side tab `side`, then inner tab `inner` of its tab window (0: leave it).
  void selectTabs(int side, int inner);
  // Entry `index` of the page on show.
  void gotoPage(int index);
  bossBasePage* currentTabWindow();
};

// A boss tab window inside the boss window: the inner tabs and the token counter.
class bossTabWin : public bossBasePage {
  CLIENT_CLASS(bossTabWin, bossBasePage, "qvgame.boss.view.bossTabWin")

 public:
  void ctor(const ViewOptions& o) { bossBasePage::ctor(o); }
  void active(const ViewArgs& args) override;
  void deactive() override { bossBasePage::deactive(); }
};

#define BOSS_TAB_WINDOW(Name)                                          \
  class Name : public bossTabWin {                                     \
    CLIENT_CLASS(Name, bossTabWin, "qvgame.boss.view." #Name)          \
                                                                       \
   public:                                                             \
    static void declareClassValues(core::ClassValues& v);              \
    void ctor(const ViewOptions& o) { bossTabWin::ctor(o); }           \
    void active(const ViewArgs& args) override { bossTabWin::active(args); } \
    void deactive() override { bossTabWin::deactive(); }               \
  };

BOSS_TAB_WINDOW(bossBaseDG)
BOSS_TAB_WINDOW(bossBaseXY)
BOSS_TAB_WINDOW(bossBaseYW)
BOSS_TAB_WINDOW(bossBaseXueYu)
BOSS_TAB_WINDOW(bossBaseJY)

#undef BOSS_TAB_WINDOW

}  // namespace game
