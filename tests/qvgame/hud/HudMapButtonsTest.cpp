// The map corner's feature buttons on the corner's own skin, with a feature
// gate and badges the test controls: which first-row positions show which
// entries as features open and close, the eighth entry that waits for a free
// slot, the holiday entry that takes an always-shown entry's place, the panel's grid, the badge of a removed entry, the page picked from
// the lit badges, and where a tap goes.
#include "qvgame/hud/view/HudMapButtons.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <set>

#include "platform/engine/Ref.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "support/HeadlessHost.h"

namespace {

using game::HudMapButtons;
namespace HD = game::HudDefine;

int sysOf(int entryId) {
  for (const auto& e : HD::RightTopMenu_ONE())
    if (e.id == entryId) return e.sys_id;
  return -1;
}

class HudMapButtonsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    savedPanel = HD::RightTopMenu_TWO();
    host.loadSkin("ui/hudRightTop.ui");
  }
  void TearDown() override {
    HD::RightTopMenu_TWO() = savedPanel;
    buttons.reset();
    engine::AutoreleasePool::instance().drain();
  }

  void build() {
    HudMapButtons::Host h;
    h.isOpen = [this](int sysId, bool tip) {
      if (tip) ++tips;
      return sysId == 0 || open.count(sysId) != 0;
    };
    h.bindClick = [this](qv::Widget* btn, std::function<void(const qv::EventArgs&)> cb) {
      clicks[btn].disconnect();  // one handler per button, as the corner binds
      clicks[btn] = btn->subscribeEvent("Clicked", std::move(cb));
    };
    h.openView = [this](const std::string& v) { opened.push_back(v); };
    h.followLink = [this](const std::string& l) { links.push_back(l); };
    h.openMenu = [this](const std::vector<std::string>& child, const std::string&, float, float) { menus.push_back(child); };
    h.badgeLit = [this](int id) { return lit.count(id) != 0; };
    // As the badge manager binds: a row lights one widget and a widget carries
    // one row; unbinding drops the widget's binding and the row's, wherever it is.
    h.bindBadge = [this](int id, qv::Widget* node) {
      auto at = rowAt.find(id);
      if ((at != rowAt.end() && at->second != node) || (!badges[node].empty() && !badges[node].count(id))) return;
      rowAt[id] = node;
      badges[node].insert(id);
    };
    h.unbindBadge = [this](int id, qv::Widget* node) {
      badges[node].clear();
      if (auto at = rowAt.find(id); at != rowAt.end()) {
        badges[at->second].erase(id);
        rowAt.erase(at);
      }
    };
    h.serverDay = [] { return int64_t{3}; };
    // The first row's own tests (the open-server week, the week activities) hold here.
    h.predicate = [this](const std::string& name) {
      return name == "checkOpenServerAct" || name == "checkSecondWeekAct" || running.count(name) != 0;
    };
    h.featurePicture = [this](int id) -> std::optional<std::string> {
      auto it = pictures.find(id);
      return it == pictures.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    h.featureCaption = [this](int id) -> std::optional<std::string> {
      auto it = captions.find(id);
      return it == captions.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    buttons = std::make_unique<HudMapButtons>(std::move(h));
    list = &host.as<qv::ListView>("list1");
    list->subscribeEvent("ItemAdd", [this](const qv::EventArgs& a) { buttons->onItemAdd(a); });
    buttons->build(list, &host.get("btnPanel"), &host.get("iconBase_map"));
    list->setItemCount(HudMapButtons::kSlotCount);
  }
  void openEntries(std::initializer_list<int> ids) {
    for (int id : ids) open.insert(sysOf(id));
    buttons->checkOpen();
  }
  // The entry id each first-row position shows, 0 where the position is hidden.
  std::vector<int> row() {
    std::vector<int> out;
    for (int i = 0; i < HudMapButtons::kSlotCount; ++i) {
      qv::Widget* item = list->getVisitItem(i);
      out.push_back(item && item->isVisible() ? static_cast<int>(item->getIntParam("id")) : 0);
    }
    return out;
  }

  std::vector<HD::MenuEntry> savedPanel;
  std::unique_ptr<HudMapButtons> buttons;
  qv::ListView* list = nullptr;
  std::set<int> open, lit;
  std::set<std::string> running;  // the holiday predicates that hold
  std::map<int, std::string> captions;  // the label features give their buttons
  std::map<int, std::string> pictures;  // the pictures features give their buttons
  std::map<qv::Widget*, std::set<int>> badges;
  std::map<int, qv::Widget*> rowAt;
  std::map<qv::Widget*, qv::EventConnection> clicks;
  std::vector<std::string> opened, links;
  std::vector<std::vector<std::string>> menus;
  int tips = 0;
};

TEST_F(HudMapButtonsTest, OpenEntriesSitAtTheRightEndInAscendingIdOrder) {
  HD::RightTopMenu_TWO().clear();
  build();
  EXPECT_EQ(row(), (std::vector<int>{0, 0, 0, 0, 0, 0, 0}));
  openEntries({3, 5, 8});
  EXPECT_EQ(row(), (std::vector<int>{0, 0, 0, 0, 3, 5, 8}));
  openEntries({4});
  EXPECT_EQ(row(), (std::vector<int>{0, 0, 0, 3, 4, 5, 8}));
  open.erase(sysOf(5));
  buttons->checkOpen();
  EXPECT_EQ(row(), (std::vector<int>{0, 0, 0, 0, 3, 4, 8}));
  buttons->removeMenu(2, 8);
  EXPECT_EQ(row(), (std::vector<int>{0, 0, 0, 0, 3, 4, 8})) << "the second row holds nothing to remove";
}

TEST_F(HudMapButtonsTest, AnEighthEntryWaitsUntilASlotIsFree) {
  HD::RightTopMenu_TWO().clear();
  build();
  openEntries({1, 2, 3, 4, 5, 6, 7, 8});
  EXPECT_EQ(row(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(buttons->holdsSlot(8)) << "not marked, so every later check tries again";
  open.erase(sysOf(2));
  buttons->checkOpen();
  EXPECT_EQ(row(), (std::vector<int>{1, 3, 4, 5, 6, 7, 8}));
}

TEST_F(HudMapButtonsTest, AHolidayEntryTakesTheFullRowsPlaceOfAnAlwaysShownOneWhileItsEventRuns) {
  HD::RightTopMenu_TWO().clear();
  build();
  openEntries({1, 2, 3, 4, 6, 7, 8, HD::MOUDLE_FESTIVAL_1, HD::MOUDLE_FESTIVAL_2, HD::MOUDLE_FESTIVAL_3});
  EXPECT_EQ(row(), (std::vector<int>{1, 2, 3, 4, 6, 7, 8})) << "no event runs: the holiday entries wait";
  running = {"checkFestival1", "checkFestival2"};
  buttons->checkOpen();
  EXPECT_EQ(row(), (std::vector<int>{1, 2, 3, 4, 6, 9, 10})) << "the always-shown entries of the highest ids give way";
  EXPECT_TRUE(buttons->holdsSlot(HD::MOUDLE_FESTIVAL_1));
  EXPECT_FALSE(buttons->holdsSlot(7));
  EXPECT_NE(buttons->getBtnNodeById(HD::MOUDLE_FESTIVAL_2), nullptr);
  buttons->checkOpen();
  EXPECT_EQ(row(), (std::vector<int>{1, 2, 3, 4, 6, 9, 10})) << "a later check keeps the places";
  // Event 1 ends: its button goes, and the next check gives the freed place back.
  running.erase("checkFestival1");
  buttons->checkOpen();
  EXPECT_FALSE(buttons->holdsSlot(HD::MOUDLE_FESTIVAL_1));
  buttons->checkOpen();
  EXPECT_EQ(row(), (std::vector<int>{1, 2, 3, 4, 6, 7, 10}));
  // A third event takes the next always-shown place; the open-server week (3) and event 2 keep theirs.
  running.insert("checkFestival3");
  buttons->checkOpen();
  EXPECT_EQ(row(), (std::vector<int>{1, 2, 3, 4, 6, 10, 11}));
}

TEST_F(HudMapButtonsTest, ARemovedEntryLeavesNoBadgeOnTheButtonTakingItsPlace) {
  HD::RightTopMenu_TWO().clear();
  build();
  openEntries({2, 3});  // entry 2 carries badge 23 on effectNode1
  qv::Widget* shown2 = buttons->getBtnNodeById(2);
  ASSERT_NE(shown2, nullptr);
  qv::Widget* node = shown2->getChild("effectNode1");
  EXPECT_EQ(badges[node], std::set<int>{23});
  open.erase(sysOf(2));
  open.insert(sysOf(1));
  buttons->checkOpen();  // entry 1 now shows where entry 2 stood
  EXPECT_EQ(row(), (std::vector<int>{0, 0, 0, 0, 0, 1, 3}));
  EXPECT_EQ(buttons->getBtnNodeById(1), shown2);
  EXPECT_TRUE(badges[node].empty());
  EXPECT_EQ(buttons->getBtnNodeById(2), nullptr);
}

// Entries shift along the row as others open and close; each keeps its badge
// on the button that shows it, whichever way it moves.
TEST_F(HudMapButtonsTest, AnEntryMovingAlongTheRowTakesItsBadgeToItsNewButton) {
  HD::RightTopMenu_TWO().clear();
  build();
  auto badgeNodeOf = [this](int id) {
    qv::Widget* b = buttons->getBtnNodeById(id);
    return b ? b->getChild("effectNode1") : nullptr;
  };
  openEntries({2, 3});  // entry 2 carries badge 23
  ASSERT_EQ(rowAt[23], badgeNodeOf(2));
  openEntries({4});  // entry 2 moves one position to the left
  EXPECT_EQ(row(), (std::vector<int>{0, 0, 0, 0, 2, 3, 4}));
  EXPECT_EQ(rowAt[23], badgeNodeOf(2));
  EXPECT_EQ(badges[badgeNodeOf(2)], std::set<int>{23});
  open.erase(sysOf(3));
  open.erase(sysOf(4));
  buttons->checkOpen();  // and back to the right
  EXPECT_EQ(row(), (std::vector<int>{0, 0, 0, 0, 0, 0, 2}));
  EXPECT_EQ(rowAt[23], badgeNodeOf(2));
}

// A feature's caption stands on its button's label; the button that shows
// another entry next drops it.
TEST_F(HudMapButtonsTest, AButtonsLabelShowsItsFeaturesCaptionAndNoOtherEntrysOne) {
  HD::RightTopMenu_TWO().clear();
  captions[2] = "今日开启";
  build();
  openEntries({2, 3});
  qv::Widget* shown2 = buttons->getBtnNodeById(2);
  ASSERT_NE(shown2, nullptr);
  EXPECT_EQ(shown2->getChild("lab")->getText(), "今日开启");
  EXPECT_EQ(buttons->getBtnNodeById(3)->getChild("lab")->getText(), "");
  open.erase(sysOf(2));
  open.insert(sysOf(1));
  buttons->checkOpen();
  ASSERT_EQ(buttons->getBtnNodeById(1), shown2);
  EXPECT_EQ(shown2->getChild("lab")->getText(), "") << "entry 1 gives no caption";
}

TEST_F(HudMapButtonsTest, PanelButtonsFillAGridOfSevenColumnsFromTheRight) {
  auto& panel = HD::RightTopMenu_TWO();
  panel.clear();
  for (int i = 1; i <= 9; ++i) {
    HD::MenuEntry e;
    e.id = 100 + i;
    e.sys_id = 5000 + i;
    e.icon = "p" + std::to_string(i) + ".png";
    panel.push_back(e);
  }
  for (int i = 1; i <= 9; ++i)
    if (i != 4) open.insert(5000 + i);  // eight visible
  build();
  std::vector<std::pair<float, float>> places;
  for (qv::Widget* b : host.get("btnPanel").getChildWidgets())
    if (b->isVisible()) places.emplace_back(b->getPosition().x, b->getPosition().y);
  ASSERT_EQ(places.size(), 8u);
  const std::vector<std::pair<float, float>> want = {{430, 140}, {347, 140}, {264, 140}, {181, 140},
                                                     {98, 140},  {15, 140},  {513, 54},  {430, 54}};
  EXPECT_EQ(places, want);
  EXPECT_EQ(HudMapButtons::cellOf(6), (std::pair<int, int>{7, 1}));
  EXPECT_EQ(HudMapButtons::cellOf(13), (std::pair<int, int>{7, 2}));
  EXPECT_EQ(HudMapButtons::cellOf(14), (std::pair<int, int>{1, 3}));
}

TEST_F(HudMapButtonsTest, TheLinkOpensThePageOfTheFirstLitBadgeUpToFive) {
  HD::RightTopMenu_TWO().clear();
  build();
  HD::MenuEntry e;
  e.sys_id = 1700;
  e.link = "@use,3,1700,1";
  EXPECT_EQ(buttons->pageLink(e), "@use,3,1700,1") << "without all_reds the link stands";
  e.all_reds = {71, 72, 73, 74, 75, 76};
  struct Case {
    std::set<int> lit;
    const char* link;
  };
  for (const Case& c : {Case{{73}, "@use,3,1700,3"}, Case{{73, 75}, "@use,3,1700,3"}, Case{{76}, "@use,3,1700,5"},
                        Case{{}, "@use,3,1700,1"}}) {
    lit = c.lit;
    EXPECT_EQ(buttons->pageLink(e), c.link);
  }
}

TEST_F(HudMapButtonsTest, ATapAsksTheGateWithItsTipThenOpensMenuLinkOrWindow) {
  auto& panel = HD::RightTopMenu_TWO();
  panel.clear();
  HD::MenuEntry withChild, withView;
  withChild.id = 101;
  withChild.sys_id = 6001;
  withChild.child = {"welfare", "download"};
  withView.id = 102;
  withView.sys_id = 6002;
  withView.viewName = "bagBaseView";
  panel = {withChild, withView};
  open = {6001, 6002, sysOf(2)};
  build();
  ASSERT_NE(list->getVisitItem(6), nullptr);
  list->getVisitItem(6)->fireEvent("Clicked");  // the one first-row entry: its link
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0], "@use,3,2000,1");
  std::vector<qv::Widget*> shown = host.get("btnPanel").getChildWidgets();
  ASSERT_EQ(shown.size(), 2u);
  shown[0]->fireEvent("Clicked");
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], withChild.child);
  shown[1]->fireEvent("Clicked");
  EXPECT_EQ(opened, std::vector<std::string>{"bagBaseView"});
  // The feature closed meanwhile: the gate's tip, nothing opens.
  open.erase(6002);
  const int before = tips;
  shown[1]->fireEvent("Clicked");
  EXPECT_EQ(tips, before + 1);
  EXPECT_EQ(opened.size(), 1u);
}

// The shipped panel offers the welfare group: its button opens the merged
// menu of the welfare hall and the download gift.
TEST_F(HudMapButtonsTest, TheWelfareButtonOfThePanelOpensTheWelfareGroupsMergedMenu) {
  open = {2000};
  build();
  qv::Widget* welfare = nullptr;
  for (qv::Widget* b : host.get("btnPanel").getChildWidgets())
    if (b->isVisible() && b->getIntParam("id") == HD::MOUDLE_FULI_GROUP) welfare = b;
  ASSERT_NE(welfare, nullptr) << "no welfare button on the panel";
  welfare->fireEvent("Clicked");
  ASSERT_EQ(menus.size(), 1u);
  EXPECT_EQ(menus[0], (std::vector<std::string>{"welfare", "download"}));
}

// The dragon treasure's panel button stands while the treasure's show
// picture does; a tap follows the treasure's page, or the heritage hunt's
// while that hunt runs, whose main icon the button then shows.
TEST_F(HudMapButtonsTest, TheDragonTreasureButtonStandsWhileItsTreasureShowsAndFollowsTheRunningHunt) {
  open = {1703};
  build();
  auto button = [this]() -> qv::Widget* {
    for (qv::Widget* b : host.get("btnPanel").getChildWidgets())
      if (b->getIntParam("id") == HD::MOUDLE_LZMB) return b;
    return nullptr;
  };
  ASSERT_NE(button(), nullptr) << "no dragon treasure entry on the panel";
  EXPECT_FALSE(button()->isVisible()) << "no treasure shows";
  running.insert("check_MiBaoOpen");
  buttons->checkOpen();
  ASSERT_TRUE(button()->isVisible());
  EXPECT_EQ(button()->getPicture(), "btn_lzmb.png");
  ASSERT_EQ(buttons->actBtns().count(1703), 1u) << "the button carries the treasure's countdown";
  button()->fireEvent("Clicked");
  pictures[HD::MOUDLE_LZMB] = "icon/main/xb_main.png";
  buttons->resetItemImg(HD::MOUDLE_LZMB);
  EXPECT_EQ(button()->getPicture(), "icon/main/xb_main.png");
  button()->fireEvent("Clicked");
  EXPECT_EQ(links, (std::vector<std::string>{"@use,3,1703,3", "@use,3,1704,4"}));
  EXPECT_TRUE(opened.empty());
  running.clear();
  buttons->checkOpen();
  EXPECT_FALSE(button()->isVisible()) << "the treasure ended";
}

}  // namespace
