/*
 * Drives the tab strip on a real window frame, with plain widgets as its pages. The fixture hands
 * the strip hooks that log what it opens, reports and tips, and each test edits a copy of three
 * rows, passes it to initPage and then taps buttons or calls selectPage. A selection passes the
 * row's checks, opens the page on first use or shows the stored one, and reports the change. Rows
 * are numbered from 1 in the strip but from 0 in the config, so rows[1] belongs to pageRBtn2.
 */
#include "qvgame/viewBase/TabPages.h"

#include <gtest/gtest.h>

#include <set>

#include "core/RedDot/RedDotManager.h"
#include "support/HeadlessHost.h"

using game::PageConfig;
using game::PageRow;
using game::TabPages;

namespace {

class TabPagesTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    frame = host.loadSkin("ui/baseBigWin.ui", "win");
    TabPages<qv::Widget*>::Hooks h;
    h.isFeatureOpen = [this](int id) { return open.count(id) != 0; };
    // Creates the page inside the frame's container and logs its name; the log's length tells how
    // often the strip really opened something instead of showing a stored page.
    h.openPage = [this](const PageRow& row, int) {
      opened.push_back(row.uiName);
      return host.find("win/conPage")->createChild(row.uiName, "Widget");
    };
    h.showPage = [](qv::Widget* page, bool visible) { page->setVisible(visible); };
    h.onChangePage = [this](int i, qv::Widget*) { changes.push_back(i); };
    h.showTip = [this](const std::string& t) { tipsShown.push_back(t); };
    tabs.setHooks(h);
  }
  // Returned by value, so a test can change its rows without touching another's. Only the second
  // row has a title picture.
  static PageConfig threeRows() {
    PageConfig rows(3);
    rows[0].tilte = "坐\n骑";
    rows[0].uiName = "MountPage";
    rows[1].tilte = "翅膀";
    rows[1].uiName = "WingPage";
    rows[1].titlePath = "ui/title/wing.png";
    rows[2].tilte = "炼魂";
    rows[2].uiName = "SoulPage";
    return rows;
  }
  qv::Widget* frame = nullptr;
  TabPages<qv::Widget*> tabs;
  std::set<int> open{1, 2, 3};
  std::vector<std::string> opened, tipsShown;
  std::vector<int> changes;
};

TEST_F(TabPagesTest, ClickingTabsOpensEachPageOnceAndSwitchesVisibility) {
  tabs.initPage(frame, threeRows());
  EXPECT_EQ(host.get("win/pageRBtn1").getText(), "坐\n骑");
  EXPECT_FALSE(host.get("win/pageRBtn4").isVisible());
  ASSERT_TRUE(host.click("win/pageRBtn1"));
  ASSERT_TRUE(host.click("win/pageRBtn2"));
  ASSERT_TRUE(host.click("win/pageRBtn1"));
  ASSERT_TRUE(host.click("win/pageRBtn1"));  // already selected: the same page
  EXPECT_EQ(opened, (std::vector<std::string>{"MountPage", "WingPage"}));
  // The fourth tap hits the tab already selected: it is reported as a change again, though no page
  // is opened for it.
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 1, 1}));
  EXPECT_TRUE(host.get("win/MountPage").isVisible());
  EXPECT_FALSE(host.get("win/WingPage").isVisible());
  EXPECT_EQ(tabs.curSelcetIndex, 1);
  EXPECT_TRUE(host.as<qv::RadioButton>("win/pageRBtn1").isChecked());
  EXPECT_FALSE(host.as<qv::RadioButton>("win/pageRBtn2").isChecked());
}

TEST_F(TabPagesTest, RebuildingKeepsOneBindingPerButton) {
  tabs.initPage(frame, threeRows());
  tabs.initPage(frame, threeRows());
  EXPECT_EQ(host.get("win/pageRBtn2").handlerCount("Clicked"), 1);
  host.click("win/pageRBtn2");
  // Counts the effect as well as the handlers: a second binding left from the first initPage would
  // report the one tap twice.
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TabPagesTest, RefusingCheckKeepsTheTabAndShowsItsText) {
  auto rows = threeRows();
  rows[2].secondCheck = [] { return std::make_pair(false, std::string("18转开启炼魂系统")); };
  // The check receives the strip's number, counted from 1, so rows[1] is asked with 2 and refuses,
  // here without a text.
  rows[1].checkOpen = [](int i) { return std::make_pair(i != 2, std::string()); };
  tabs.initPage(frame, rows);
  // A tab is selected first, so that the refusals have a selection to leave in place.
  tabs.selectPage(1);
  host.click("win/pageRBtn3");
  host.click("win/pageRBtn2");
  EXPECT_EQ(tabs.curSelcetIndex, 1);
  EXPECT_EQ(tipsShown, (std::vector<std::string>{"18转开启炼魂系统"}));  // an empty text is no tip
  // Tapping a radio button would by itself move the check mark, so a refusal must leave it on the
  // selected tab.
  EXPECT_TRUE(host.as<qv::RadioButton>("win/pageRBtn1").isChecked());
  EXPECT_FALSE(host.as<qv::RadioButton>("win/pageRBtn3").isChecked());
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TabPagesTest, RowsLeftOutCloseUpTheStrip) {
  auto rows = threeRows();
  // The fourth row is a copy of the third and names the same page; the opposite conditions below
  // let just one of them appear.
  rows.push_back(rows[2]);
  rows[2].checkFunc = [] { return false; };  // two rows of one page, opposite conditions
  rows[3].checkFunc = [] { return true; };
  // Feature 42 is not in the open set, and hideNoOpen then takes the whole tab away.
  rows[1].sys_id = 42;
  rows[1].hideNoOpen = true;
  open.erase(42);
  // Read before initPage, which moves the buttons.
  const auto slot2 = host.get("win/pageRBtn2").getPosition();
  tabs.initPage(frame, rows);
  EXPECT_FALSE(host.get("win/pageRBtn2").isVisible());
  EXPECT_FALSE(host.get("win/pageRBtn3").isVisible());
  EXPECT_TRUE(host.get("win/pageRBtn4").isVisible());
  // Rows 2 and 3 are left out, so button 4 moves up into the second place. It keeps its number all
  // the same: the row is selected with 4, and 3 is refused.
  EXPECT_EQ(host.get("win/pageRBtn4").getPosition(), slot2);
  EXPECT_FALSE(tabs.selectPage(3));
  EXPECT_TRUE(tabs.selectPage(4));
  EXPECT_EQ(tabs.curSelcetIndex, 4);
}

TEST_F(TabPagesTest, TabsOfOnePageViewShareItAndShowTheirTitlePicture) {
  auto rows = threeRows();
  rows[2].uiName = "WingPage";
  tabs.initPage(frame, rows);
  tabs.selectPage(2);
  EXPECT_TRUE(host.get("win/imgTitlePath").isVisible());
  EXPECT_EQ(host.get("win/imgTitlePath").getPicture(), "ui/title/wing.png");
  tabs.selectPage(3);
  EXPECT_EQ(opened, (std::vector<std::string>{"WingPage"}));
  // Both tabs hold the same widget, so switching between them must not leave it hidden as the page
  // of the tab just left.
  EXPECT_EQ(tabs.pageUIs[2], tabs.pageUIs[3]);
  // Row 3 names no title picture, so the one shown for row 2 has to go.
  EXPECT_FALSE(host.get("win/imgTitlePath").isVisible());
}

// Each tab shows the badge its row names, whichever of the two fields names
// it: the lit rows light their own tabs and no other.
TEST_F(TabPagesTest, EachTabCarriesTheBadgeItsRowNames) {
  struct Case {
    int red_dot, red_id;
    int bound;  // the id the tab binds (0: none)
  };
  const Case cases[] = {
      {71, 0, 71},   // red_dot alone
      {0, 72, 72},   // red_id alone
      {73, 73, 73},  // both, one id: bound once
      {74, 75, 74},  // both, two ids: a widget carries one, red_dot's
      {0, 0, 0},     // none
  };
  std::vector<core::RedDotRow> registry;
  for (int64_t id = 71; id <= 75; ++id) {
    core::RedDotRow r;
    r.id = id;
    r.checkfunc = "lit_" + std::to_string(id);
    r.check = [] { return std::optional<bool>(true); };
    registry.push_back(r);
  }
  // The badge rows, all lit, are registered before initPage names their ids.
  core::RedDotManager::instance().init(registry);
  PageConfig rows(std::size(cases));
  for (size_t i = 0; i < rows.size(); ++i) {
    rows[i].tilte = "T" + std::to_string(i + 1);
    rows[i].uiName = "Page" + std::to_string(i + 1);
    rows[i].red_dot = cases[i].red_dot;
    rows[i].red_id = cases[i].red_id;
  }
  ASSERT_TRUE(host.find("win/pageRBtn5")) << "the frame has five tab buttons";
  tabs.initPage(frame, rows);
  for (size_t i = 0; i < registry.size(); ++i) core::RedDotManager::instance().update();
  for (size_t i = 0; i < std::size(cases); ++i) {
    qv::Widget* btn = host.find("win/pageRBtn" + std::to_string(i + 1));
    EXPECT_EQ(btn->getChild("red_dot") != nullptr, cases[i].bound != 0) << "tab " << i + 1;
    // A tab without a badge reads 0 here, which is why 0 can stand for "none" in the cases.
    EXPECT_EQ(btn->getIntParam("red_dot"), cases[i].bound) << "tab " << i + 1;
    // The binding is checked from the other side too: the badge's row must point back to this
    // button.
    if (cases[i].bound) EXPECT_EQ(core::RedDotManager::instance().row(cases[i].bound)->redPot.get(), btn);
  }
  // Badge 75 is registered and lit, but its tab took 74, so no widget may be tied to it.
  EXPECT_EQ(core::RedDotManager::instance().row(75)->redPot.get(), nullptr);
}

}  // namespace
