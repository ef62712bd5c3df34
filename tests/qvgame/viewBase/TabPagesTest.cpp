#include "qvgame/viewBase/TabPages.h"

#include <gtest/gtest.h>

#include <set>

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
    h.openPage = [this](const PageRow& row, int) {
      opened.push_back(row.uiName);
      return host.find("win/conPage")->createChild(row.uiName, "Widget");
    };
    h.showPage = [](qv::Widget* page, bool visible) { page->setVisible(visible); };
    h.onChangePage = [this](int i, qv::Widget*) { changes.push_back(i); };
    h.showTip = [this](const std::string& t) { tipsShown.push_back(t); };
    tabs.setHooks(h);
  }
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
  EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TabPagesTest, RefusingCheckKeepsTheTabAndShowsItsText) {
  auto rows = threeRows();
  rows[2].secondCheck = [] { return std::make_pair(false, std::string("18转开启炼魂系统")); };
  rows[1].checkOpen = [](int i) { return std::make_pair(i != 2, std::string()); };
  tabs.initPage(frame, rows);
  tabs.selectPage(1);
  host.click("win/pageRBtn3");
  host.click("win/pageRBtn2");
  EXPECT_EQ(tabs.curSelcetIndex, 1);
  EXPECT_EQ(tipsShown, (std::vector<std::string>{"18转开启炼魂系统"}));  // an empty text is no tip
  EXPECT_TRUE(host.as<qv::RadioButton>("win/pageRBtn1").isChecked());
  EXPECT_FALSE(host.as<qv::RadioButton>("win/pageRBtn3").isChecked());
  EXPECT_EQ(opened.size(), 1u);
}

TEST_F(TabPagesTest, RowsLeftOutCloseUpTheStrip) {
  auto rows = threeRows();
  rows.push_back(rows[2]);
  rows[2].checkFunc = [] { return false; };  // two rows of one page, opposite conditions
  rows[3].checkFunc = [] { return true; };
  rows[1].sys_id = 42;
  rows[1].hideNoOpen = true;
  open.erase(42);
  const auto slot2 = host.get("win/pageRBtn2").getPosition();
  tabs.initPage(frame, rows);
  EXPECT_FALSE(host.get("win/pageRBtn2").isVisible());
  EXPECT_FALSE(host.get("win/pageRBtn3").isVisible());
  EXPECT_TRUE(host.get("win/pageRBtn4").isVisible());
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
  EXPECT_EQ(tabs.pageUIs[2], tabs.pageUIs[3]);
  EXPECT_FALSE(host.get("win/imgTitlePath").isVisible());
}

}  // namespace
