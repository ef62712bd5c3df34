/*
 * Registers the boss window and its tab windows, and holds the tables that say which page each tab
 * opens and which boss list feeds it. The side tabs of the outer window pick a tab window, whose
 * inner tabs pick a page. On opening, the two tab numbers are settled from the arguments or a
 * followed jump; the side tab is then selected first, because the inner tab is chosen in whichever
 * window is current. Tab numbers count from 1, and 0 stands for none.
 */
#include "qvgame/boss/view/bossViews.h"

#include <algorithm>

#include "core/UI.h"
#include "core/UIDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/TransportUtil.h"

namespace game {

CLIENT_REGISTER_VIEW("qvgame.boss.view.bossBaseView", bossBaseView);
CLIENT_REGISTER_UI("bossView", {.filename = "qvgame.boss.view.bossBaseView", .ctrl = "bossController",
                                .order = core::UI_ORDER_FRAME, .sys_id = 2200});
CLIENT_REGISTER_VIEW("qvgame.boss.view.bossBaseDG", bossBaseDG);
CLIENT_REGISTER_VIEW("qvgame.boss.view.bossBaseXY", bossBaseXY);
CLIENT_REGISTER_VIEW("qvgame.boss.view.bossBaseYW", bossBaseYW);
CLIENT_REGISTER_VIEW("qvgame.boss.view.bossBaseXueYu", bossBaseXueYu);
CLIENT_REGISTER_VIEW("qvgame.boss.view.bossBaseJY", bossBaseJY);
// These names are what the side rows of bossBaseView carry as their uiName, so a rename has to
// change both places.
CLIENT_REGISTER_UI("bossBaseDG", {.filename = "qvgame.boss.view.bossBaseDG", .ctrl = "bossController"});
CLIENT_REGISTER_UI("bossBaseXY", {.filename = "qvgame.boss.view.bossBaseXY", .ctrl = "bossController"});
CLIENT_REGISTER_UI("bossBaseYW", {.filename = "qvgame.boss.view.bossBaseYW", .ctrl = "bossController"});
CLIENT_REGISTER_UI("bossBaseXueYu", {.filename = "qvgame.boss.view.bossBaseXueYu", .ctrl = "bossController"});
CLIENT_REGISTER_UI("bossBaseJY", {.filename = "qvgame.boss.view.bossBaseJY", .ctrl = "bossController"});

namespace {
// A missing or non-numeric argument reads as 0, which selectTabs turns into side tab 1 and an
// untouched inner tab.
int argInt(const ViewArgs& args, size_t i) {
  return i < args.size() && args[i].isNumber() ? static_cast<int>(args[i].asInt()) : 0;
}
// With lang left at 0, bossPageGR works out its help text from the list: conf 800 gives 130 + 800
// / 100 = 138.
PageRow row(const char* tilte, const char* page, int group, int conf, int redDot = 0, int sysId = 0, int lang = 0) {
  PageRow r;
  r.tilte = tilte;
  r.uiName = page;
  r.group = group;
  r.conf = conf;
  r.red_dot = redDot;
  r.sys_id = sysId;
  r.lang = lang;
  return r;
}
}  // namespace

// ---------------------------------------------------------------- the window

void bossBaseView::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/baseBigWin.ui");
  v.set("TITLE_NAME", "首    领");
  PageConfig rows = {
      row("地\n宫", "bossBaseDG", 0, 0, 2313),
      row("神\n殿", "bossBaseXY", 0, 0),
      row("野\n外", "bossBaseYW", 0, 0),
      row("雪\n域", "bossBaseXueYu", 0, 0, 2315, 2223),
      row("合\n服", "bossBaseJY", 0, 0),
  };
  // The merged servers' bosses: only on a server that was merged.
  rows[4].checkFunc = [] { return GameData::instance().getServerMergetDay() > 0; };
  // Row order is the side tab number, which features 2201 to 2205 rely on, and kSides has to equal
  // the row count. The checkFunc index counts from 0, so it moves with its row.
  v.setTyped("PAGECONFIG", rows);
}

void bossBaseView::initPage() { BaseBigView::initPage(); }

void bossBaseView::active(const ViewArgs& args) {
  BaseBigView::active(args);
  int side = argInt(args, 0), inner = argInt(args, 1);
  // A jump to one of the side tabs' features: the link's page is the inner tab.
  if (auto f = TransportUtil::instance().followingFeature(); f && *f > kFeature && *f <= kFeature + kSides) {
    // Feature 2203 with page 2 arrives as side 2 and becomes side 3, inner 2. The page must be
    // saved to inner before side is overwritten.
    inner = side;
    side = static_cast<int>(*f - kFeature);
  }
  selectTabs(side, inner);
}

void bossBaseView::selectTabs(int side, int inner) {
  side = std::clamp(side, 1, kSides);
  // If the asked tab is refused, the first one is opened only when nothing is selected yet;
  // otherwise the current tab stays.
  if (!selectPage(side) && curSelcetIndex() == 0) selectPage(1);
  if (inner <= 0) return;
  if (bossBasePage* w = currentTabWindow()) w->selectPage(inner);
}

bossBasePage* bossBaseView::currentTabWindow() {
  auto it = pageUIs().find(curSelcetIndex());
  // The map holds weak references and the result owns nothing, so use it at once and don't keep
  // it. It is null when the window is gone or is of another type.
  return it == pageUIs().end() ? nullptr : dynamic_cast<bossBasePage*>(it->second.lock().get());
}

void bossBaseView::gotoPage(int index) {
  if (bossBasePage* w = currentTabWindow()) w->gotoPage(index);
}

// ---------------------------------------------------------------- tab windows

void bossTabWin::active(const ViewArgs& args) {
  bossBasePage::active(args);
  setTheTimeShow();
  // Falls back to the first inner tab without overriding one already selected.
  if (curSelcetIndex() == 0) selectPage(1);
}

void bossBaseDG::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  PageConfig rows = {
      row("神殿boss", "bossBasePageTJ", 100, 0),   row("专属boss", "bossPageZS", 100, 100, 2314),
      row("转生boss", "bossPageGR", 100, 200),     row("秘境boss", "bossPageGR", 100, 300),
      row("魔化boss", "bossPageGR", 100, 700, 0, 2222), row("经验boss", "bossPageJY", 100, 600, 2312),
  };
  v.setTyped("PAGECONFIG", rows);
}

void bossBaseXY::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  // Each conf is a base number: bossPageSD takes its floors from the lists after it, so 900 means
  // 901, 902 and on.
  PageConfig rows = {row("冰火神殿", "bossPageSD", 101, 900), row("玛雅神殿", "bossPageSD", 101, 400),
                     row("VIP神殿", "bossPageSD", 101, 500)};
  v.setTyped("PAGECONFIG", rows);
}

void bossBaseYW::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  v.setTyped("PAGECONFIG", PageConfig{row("野外boss", "bossPageGR", 102, 800)});
}

void bossBaseXueYu::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  PageConfig rows = {row("雪域boss", "bossPageGR", 104, 1000, 0, 0, 216),
                     row("禁地boss", "bossBasePageJD", 104, 1400, 2316, 0, 183),
                     row("神纹boss", "bossPageRing", 104, 0, 2317, 2243)};
  // Evaluated whenever the check is called, not when this table is built, so the tab can follow
  // the system's opening.
  rows[2].checkFunc = [] { return TransportUtil::instance().is_open_sys(core::Value(int64_t{2243})); };
  v.setTyped("PAGECONFIG", rows);
}

void bossBaseJY::declareClassValues(core::ClassValues& v) {
  v.set("UI_FILENAME", "ui/bossTabWin.ui");
  // The cursed land's badge has an id of its own: one id lights one tab.
  PageConfig rows = {row("秘殿boss", "bossPageGR", 105, 1600, 0, 0, 195), row("诅咒之地", "bossPageZZ", 105, 1700, 2318)};
  v.setTyped("PAGECONFIG", rows);
}

}  // namespace game
