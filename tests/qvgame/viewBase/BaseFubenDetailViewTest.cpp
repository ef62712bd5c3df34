// The daily-dungeon detail base: dungeon tabs from the daily-dungeon
// controller's map list, the page hooks on each selection, the times used
// and left, and the award, condition, cost and enter-button drawing.
#include "qvgame/RiChangFuBen/view/BaseFubenDetailView.h"

#include <gtest/gtest.h>

#include <map>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIDefine.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/RiChangFuBen/constData/RiChangFuBenConst.h"
#include "qvgame/mvc/Globals.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;

// Ordered log that the page's hook overrides append to. SetUp empties it, and the tests clear it
// before a step they measure, because they compare the whole list and one extra hook call fails
// them.
std::vector<std::string> g_trace;

// Use counts as the instance records would give them.
class CountingFubenCtrl : public game::RiChangFuBenController {
  CLIENT_CLASS(CountingFubenCtrl, game::RiChangFuBenController, "qvgame.fubenbasetest.CountingFubenCtrl")
 public:
  // Only type 1 has counts, and only at the indexes put in used, which the tests match with
  // 1-based tab numbers: with {3, 5}, index 3 gives 5. Any other query gives nullopt, so "no
  // record" stays distinct from a count of zero.
  std::optional<double> getUsedTimeByType(int utype, int index) const override {
    if (utype != 1) return std::nullopt;
    auto it = used.find(index);
    return it == used.end() ? std::nullopt : std::optional<double>(it->second);
  }
  std::map<int, double> used;
};

class MaterialPage : public game::BaseFubenDetailView {
  CLIENT_CLASS(MaterialPage, game::BaseFubenDetailView, "qvgame.fubenbasetest.MaterialPage")
 public:
  static void declareClassValues(core::ClassValues& v) { v.set("UI_FILENAME", "ui/BaseFubenDetailView.ui"); }
  // Type 1 is what a page opened without arguments shows; active replaces it when a first argument
  // is passed.
  void ctor(const game::ViewOptions&) { fb_type = 1; }
  // The type has to be settled before initBaseSelect, which brings up the tabs and the first
  // selection. Opened with 4, the page must list the two dungeons of type 4 and not the three of
  // the default type.
  void active(const game::ViewArgs& a) override {
    BaseFubenDetailView::active(a);
    if (!a.empty()) fb_type = static_cast<int>(a[0].asInt());
    initBaseSelect();
  }
  void deactive() override { BaseFubenDetailView::deactive(); }
  void onChangePage(int index) override { g_trace.push_back("change " + std::to_string(index)); }
  // Logs the page's own _page_index instead of an argument, so "change 3" followed by "detail 3"
  // also proves that the new index is stored by the time the details are redrawn.
  void updateDetailShow() override { g_trace.push_back("detail " + std::to_string(_page_index)); }
  // The sender's name goes into the log to show which button raised the event; an event without a
  // sender is logged as "?" instead of dereferencing null.
  void onEnterCallBack(const qv::EventArgs& a) override {
    g_trace.push_back("enter " + (a.sender ? a.sender->getName() : std::string("?")));
  }
  void onLeftBtnCallBack() override { g_trace.push_back("left"); }
  void onRightBtnCallBack() override { g_trace.push_back("right"); }
};
CLIENT_REGISTER_VIEW("qvgame.fubenbasetest.MaterialPage", MaterialPage);

class BaseFubenDetailViewTest : public testhost::HeadlessTest {
 protected:
  // Builds the game first, then the counting controller under the dungeon module's id, then the UI
  // row. The row names the controller only by string; the first test checks that the opened page
  // ends up with this very object as _ctrl.
  void SetUp() override {
    g_trace.clear();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    fuben = core::create<CountingFubenCtrl>(game::ModuleId::RiChangFuBen);
    fuben->init();
    // Replaces the whole table, so the tests depend on no other list. The sizes matter: type 1 has
    // three maps for six tab buttons, type 4 has two, and type 3 has none, for the page without
    // tabs.
    game::RiChangFuBenConst::FB_MAP_ID() = {{1, {401, 402, 404}}, {2, {501}}, {3, {}}, {4, {1951, 1952}}};
    core::UIRow r;
    r.filename = "qvgame.fubenbasetest.MaterialPage";
    r.ctrl = "RiChangFuBenController";
    core::UIDefine::instance().UI_LIST["MaterialPage"] = r;
  }
  // Closing is not finished within the call, so the host runs on a little before the fixture's
  // members go away.
  void TearDown() override {
    core::UI::instance().close("MaterialPage");
    host.run(3);
  }
  // The shared pointer from the UI is dropped here, so the result is a plain observer, valid only
  // while the page stays open. It is null if the open failed or gave another class, hence the
  // ASSERT_NE after the calls.
  MaterialPage* open(const game::ViewArgs& args = {}) {
    return dynamic_cast<MaterialPage*>(core::UI::instance().open("MaterialPage", nullptr, args).get());
  }
  std::shared_ptr<GameMode> game;
  std::shared_ptr<CountingFubenCtrl> fuben;
};

TEST_F(BaseFubenDetailViewTest, DungeonTabsFollowTheMapListAndEachSelectionRunsThePageHooks) {
  MaterialPage* p = open();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->_ctrl, fuben.get());
  EXPECT_EQ(p->staticData, (std::vector<int64_t>{401, 402, 404}));
  ASSERT_EQ(p->tabSlots(), 6);
  for (int i = 1; i <= 6; ++i) EXPECT_EQ(p->widget("btn_tab" + std::to_string(i))->isVisible(), i <= 3) << i;
  // Each button carries the map id of its own entry: the third entry of {401, 402, 404} is 404.
  EXPECT_EQ(p->widget("btn_tab3")->getIntParam("map_id"), 404);
  EXPECT_EQ(p->_page_index, 1);
  EXPECT_EQ(g_trace, (std::vector<std::string>{"change 1", "detail 1"}));

  struct Case {
    std::optional<int> ask;
    int selected;
  };
  // An ask within 1 to 3 is honoured; none, 9 and 0 fall back to the first tab. The case without
  // an ask follows a selection of 3 and still lands on 1, so the former tab is not kept.
  const Case cases[] = {{3, 3}, {std::nullopt, 1}, {9, 1}, {0, 1}, {2, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ask.value_or(-1));
    g_trace.clear();
    p->initBaseSelect(c.ask);
    EXPECT_EQ(p->_page_index, c.selected);
    // The hooks run once for each call even when the selection does not move: asking for 9 while
    // on tab 1 logs "change 1" and "detail 1" again.
    EXPECT_EQ(g_trace, (std::vector<std::string>{"change " + std::to_string(c.selected),
                                                 "detail " + std::to_string(c.selected)}));
    for (int i = 1; i <= 3; ++i)
      EXPECT_EQ(dynamic_cast<qv::Checkbox*>(p->widget("btn_tab" + std::to_string(i)))->isChecked(), i == c.selected);
  }
  g_trace.clear();
  ASSERT_TRUE(host.click("btn_tab3"));
  EXPECT_EQ(p->_page_index, 3);
  EXPECT_FALSE(p->selectSubPage(4));  // no fourth dungeon in the list
  EXPECT_EQ(p->_page_index, 3);
  ASSERT_TRUE(host.click("btn_enter"));
  ASSERT_TRUE(host.click("btn_left"));
  ASSERT_TRUE(host.click("btn_right"));
  // One trace covers the whole sequence, so the refused selectSubPage(4) is also shown to have run
  // no hook: nothing stands between "detail 3" and "enter btn_enter".
  EXPECT_EQ(g_trace, (std::vector<std::string>{"change 3", "detail 3", "enter btn_enter", "left", "right"}));
}

// Each tab shows its dungeon's name; one of them stands chosen at a time, and
// the chosen one is a switch already on.
TEST_F(BaseFubenDetailViewTest, EachTabNamesItsDungeonAndOneStandsChosen) {
  MaterialPage* p = open({Value(4)});
  ASSERT_NE(p, nullptr);
  // The cast gives null when the widget is not a radio button, which the assertion on tab 1 relies
  // on.
  auto tab = [&](int i) { return dynamic_cast<qv::RadioButton*>(p->widget("btn_tab" + std::to_string(i))); };
  ASSERT_NE(tab(1), nullptr) << "the dungeon tabs are no radio group";
  EXPECT_EQ(tab(1)->getText(), "强化石副本");
  EXPECT_EQ(tab(2)->getText(), "灵石副本");
  struct Case {
    const char* tapped;
    int chosen;
  };
  // The chosen tab tapped again stays chosen.
  const Case cases[] = {{"btn_tab2", 2}, {"btn_tab2", 2}, {"btn_tab1", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tapped);
    ASSERT_TRUE(host.click(c.tapped));
    EXPECT_EQ(p->_page_index, c.chosen);
    for (int i = 1; i <= 2; ++i) EXPECT_EQ(tab(i)->isChecked(), i == c.chosen) << i;
  }
}

TEST_F(BaseFubenDetailViewTest, TimesUsedAndLeftOfTheSelectedDungeon) {
  fuben->used = {{1, 1}, {2, 2}, {3, 5}};
  MaterialPage* p = open();
  ASSERT_NE(p, nullptr);
  struct Case {
    int tab;
    double used, left;
  };
  // Two attempts a day; more uses than attempts leave none, not fewer than none.
  const Case cases[] = {{1, 1, 1}, {2, 2, 0}, {3, 5, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    p->selectSubPage(c.tab);
    // The argument picks the figure, not the dungeon type: 1 asks for the times used, 2 for the
    // times left. On tab 3 five uses against two attempts would leave -3, and 0 is expected.
    EXPECT_DOUBLE_EQ(p->getTheTimesByType(1), c.used);
    EXPECT_DOUBLE_EQ(p->getTheTimesByType(2), c.left);
  }
  // A type without use counts nor a list: nothing used, nothing left, no tabs.
  core::UI::instance().close("MaterialPage");
  // The old page has to be gone before the next open, so that p is a new page started with type 3;
  // the earlier pointer is not used again.
  host.run(3);
  p = open({Value(3)});
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->staticData.empty());
  EXPECT_EQ(p->_page_index, 0);
  EXPECT_FALSE(p->widget("btn_tab1")->isVisible());
  EXPECT_DOUBLE_EQ(p->getTheTimesByType(1), 0);
  EXPECT_DOUBLE_EQ(p->getTheTimesByType(2), 0);
}

TEST_F(BaseFubenDetailViewTest, AwardsConditionsCostAndEnterButton) {
  MaterialPage* p = open();
  ASSERT_NE(p, nullptr);
  ASSERT_EQ(p->awardSlots(), 5);
  auto award = [](int64_t id, double num) { return Value::table({{"id", id}, {"num", num}}); };
  struct Case {
    const char* what;
    Value list;
    std::vector<std::string> counts;  // of the tiles shown, in order
  };
  // A num of 1 shows an empty count, so 5, 1, 12 read "5", "", "12". The second list has only keys
  // 2 and 3, yet its awards fill item1 and item2 without a gap. The lists shrink from three to two
  // to none, so tiles shown earlier must be hidden again.
  const Case cases[] = {
      {"three", Value::array({award(1101061, 5), award(1101062, 1), award(1101063, 12)}), {"5", "", "12"}},
      {"without its first entry", Value::table({{2, award(1101061, 2)}, {3, award(1101062, 3)}}), {"2", "3"}},
      {"none", Value::array({}), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    p->dealTheAwardShow(c.list);
    for (int i = 1; i <= 5; ++i) {
      qv::Widget* tile = p->widget("item" + std::to_string(i));
      const bool used = i <= static_cast<int>(c.counts.size());
      EXPECT_EQ(tile->isVisible(), used) << i;
      if (used) { EXPECT_EQ(tile->getChild("count")->getText(), c.counts[i - 1]) << i; }
    }
  }
  // The last list was empty and only hid the tiles; item1 still holds the id from the case before
  // it.
  EXPECT_EQ(p->widget("item1")->getIntParam("item_type"), 1101061);

  // Two conditions come first, so the call with one has to hide a label that was visible.
  p->dealConditionShow("<font color='#00ff00'>等级达到60级</font>", std::string("<font color='#ff0000'>需要通关上一层</font>"));
  EXPECT_TRUE(p->widget("lab_condition2")->isVisible());
  p->dealConditionShow("<font color='#00ff00'>等级达到60级</font>");
  EXPECT_EQ(p->widget("lab_condition1")->getText(), "<font color='#00ff00'>等级达到60级</font>");
  EXPECT_FALSE(p->widget("lab_condition2")->isVisible());

  // A number is drawn as a diamond cost with its icon, a string is shown as given, and no argument
  // empties the label. Searching for ">100<" requires 100 to be the complete text between two
  // tags.
  p->setTheCostDes(Value(100));
  const std::string diamond = p->lab_cost->getText();
  EXPECT_NE(diamond.find(">100<"), std::string::npos) << diamond;
  EXPECT_NE(diamond.find(game::BaseFubenDetailView::kDiamondIcon), std::string::npos) << diamond;
  p->setTheCostDes(Value("<font color='#ffffff'>消耗材料x1</font>"));
  EXPECT_EQ(p->lab_cost->getText(), "<font color='#ffffff'>消耗材料x1</font>");
  p->setTheCostDes();
  EXPECT_EQ(p->lab_cost->getText(), "");

  p->setEnterBtnText("扫 荡");
  EXPECT_EQ(p->btn_enter->getText(), "扫 荡");
}

}  // namespace
