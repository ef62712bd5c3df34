// The combining tab in the headless host, on the shipped formula table and
// combining menu: which formulas the menu offers, the queries of the bag
// controller (craftable count, level gate, badge), the initial choice, the
// count buttons, the tips in front of a request, the confirmation of the
// book-page entry, the debounced refresh with its automatic jump, the book
// page's use, and the tab inside the bag window at two screen sizes.
//
// The shipped menu: 1 experience jades (5043002 to 5043005, each from two of
// the jade below; 5043005 opens on merge day 3), 2 refining stones (4010002
// from ten 4010301), 3 book pages (5101010 and 5101020 from five pages,
// 5102010 from eight, for mages only), 4 treasure maps (5025102 from three
// 5025101, level 80).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/RedDot/RedDotManager.h"
#include "core/base/Runtime.h"
#include "core/managers/ConfigManager.h"
#include "core/UI.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Director.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newBagCombine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::newBagCombine;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;

// Each jade is the material of the next one, two to one, so a pile of one grade serves both as a
// result and as a material in these tests.
constexpr int64_t kJade1 = 5043001, kJade2 = 5043002, kJade3 = 5043003;
constexpr int64_t kShard = 4010301, kPage = game::BagConst::BAG_ITEM_TYPE_ID_SHUYE, kMap = 5025101;

// Builds the item record the store reads, for any of the four kinds of change. The item id is
// derived from the grid (grid 3 gives 1003), so a later record for the same grid means the same
// item.
Value rec(int kind, int64_t grid, int64_t type, int64_t count) {
  return Value::table({{"type", Value(kind)},
                       {"role_id", Value(7)},
                       {"package_type", Value(PT::PACKAGE_TYPE_NORMAL)},
                       {"grid", Value(grid)},
                       {"item_id", Value(1000 + grid)},
                       {"item_type", Value(type)},
                       {"flag", Value(0)},
                       {"data", Value::array({Value(1), Value(count)})}});
}

class BagCombineTest : public testhost::HeadlessTest {
 protected:
  // One stack in the normal package. Two piles of the same type on different grids are separate
  // items whose counts add up.
  struct Pile {
    int64_t grid, type, count;
  };
  // The wiring is installed before the bag controller is created, and the controller is fetched
  // only after that, since there is no instance to fetch earlier.
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Bag);
    bag = game::BagController::instance();
    ASSERT_NE(bag, nullptr);
    auto& me = game::MainPlayData::instance();
    // The same role id as in rec(), so that the records belong to this player.
    me.playerId = 7;
    me.job = 1;
    // Level 100 lies above 80, where the combining feature opens, and below the combined level of
    // 1000 that the jade 5043004 asks for. Tests of either gate set their own level.
    level(100);
    game::TipController::instance().clear();
  }
  // The windows are closed first and given a tick to go, and the pool is drained last, when they
  // no longer need what it holds.
  void TearDown() override {
    core::UI::instance().close("newBagCombine");
    core::UI::instance().close("bagBaseView");
    host.tick(0.1);
    engine::AutoreleasePool::instance().drain();
  }
  static void level(int64_t l) { game::MainPlayData::instance().setAttr("level", Value(l)); }
  // The bag as the server lists it on entry.
  void fill(const std::vector<Pile>& piles) {
    auto& store = bag->model();
    // Starting from an empty store makes fill() replace the bag instead of adding to it, so a test
    // can call it once per case.
    store.reset();
    store.package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(40)}}));
    // The listing is framed by a begin with the number of piles and an end. The number must match
    // the records between them. An empty bag sends the frame alone, which still tells the store
    // that the listing is complete.
    store.package_size_begin(PT::PACKAGE_TYPE_NORMAL, static_cast<int64_t>(piles.size()));
    for (const Pile& p : piles) store.synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, p.grid, p.type, p.count));
    store.package_size_end(PT::PACKAGE_TYPE_NORMAL);
  }
  // A pile changed by the server; the store counts it 0.05 s later.
  void change(const Pile& p) { bag->model().synchro_item_info(rec(IT::ITEM_INFO_UPDATE, p.grid, p.type, p.count)); }
  // Gives the window one tick to build its rows before it is handed out. The result is null when
  // it did not open, so the callers assert it first.
  newBagCombine* open() {
    core::UI::instance().open("newBagCombine");
    host.tick(0.05);
    return win();
  }
  // Looks the window up anew on each call. A pointer kept from before a close must not be used
  // again, while this returns null once the window is gone.
  static newBagCombine* win() {
    return dynamic_cast<newBagCombine*>(core::UI::instance().getOpenedUI("newBagCombine"));
  }
  // A missing row or child gives a text that no label has, so the comparison fails with a readable
  // message instead of a crash.
  static std::string text(qv::Widget* row, const char* child) {
    qv::Widget* w = row ? row->getChild(child) : nullptr;
    return w ? w->getText() : "<none>";
  }
  // A row that does not exist, or one without a mark, counts as not selected.
  static bool selected(qv::Widget* row) {
    qv::Widget* mark = row ? row->getChild("select") : nullptr;
    return mark && mark->isVisible();
  }

  std::shared_ptr<GameMode> game;
  // Not owned: it refers to the instance that the wiring created and is valid as long as the game
  // object above.
  game::BagController* bag = nullptr;
};

TEST_F(BagCombineTest, CraftableCountsAndTheLevelGateFollowTheFormulaRows) {
  // Seven and four low jades make eleven over two stacks. At two per combination that is five,
  // with one left over. The two jades of the third grade are enough for one 5043004.
  fill({{1, kJade1, 7}, {2, kJade1, 4}, {3, kJade3, 2}});
  struct Case {
    int64_t target, craftable;
    bool gate;
  } cases[] = {
      {kJade2, 5, true},          // eleven jades over two stacks, two per combination
      {kJade3, 0, true},          // none of its material
      {5043004, 1, false},        // combined level 1000 needed
      {424242, 0, false},         // no formula row
      {kJade1, 0, false},         // an item no formula makes
  };
  for (const Case& c : cases) {
    // The count looks at materials only and the gate at the level only. 5043004 shows the
    // difference: one could be made from the bag, but the gate is closed.
    EXPECT_EQ(bag->canCombineNum(c.target), c.craftable) << c.target;
    EXPECT_EQ(game::BagController::checkCanCombine(c.target), c.gate) << c.target;
  }
  game::MainPlayData::instance().setAttr("metemLevel", Value(int64_t{1}));
  EXPECT_TRUE(game::BagController::checkCanCombine(5043004)) << "one reincarnation reaches 1000";
  // The player data is shared by the whole run and SetUp does not reset this attribute, so the
  // test puts it back itself.
  game::MainPlayData::instance().setAttr("metemLevel", Value(int64_t{0}));
}

TEST_F(BagCombineTest, TheBadgeNeedsTheFeatureAFormulaPastItsLevelGateAndItsMaterials) {
  struct Case {
    const char* what;
    std::vector<Pile> piles;
    int64_t level;
    // No value means that the feature is closed and there is no answer, while false means open
    // with nothing to make. Both leave the badge off, but they are different results.
    std::optional<bool> entry[5];  // entries 1 to 4, then a fifth the menu lacks
  } cases[] = {
      {"feature closed below level 80", {{1, kJade1, 2}}, 79, {std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
      {"nothing to combine", {}, 100, {false, false, false, false, false}},
      {"two low jades", {{1, kJade1, 2}}, 100, {true, false, false, false, false}},
      {"materials but below the level gate", {{1, kJade3, 2}}, 100, {false, false, false, false, false}},
      {"book pages and maps", {{1, kPage, 5}, {2, kMap, 3}}, 100, {false, false, true, true, false}},
      {"shards short of ten", {{1, kShard, 9}}, 100, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    // Level and bag are both set anew for every case, so the order of the cases does not matter.
    level(c.level);
    fill(c.piles);
    // Entries count from 1 and the expected values from 0. The fifth entry is not in the menu and
    // answers false like an entry with nothing to make, and so does entry 0 below.
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(bag->checkCombineRedDot(n), c.entry[n - 1]) << c.what << ", entry " << n;
  }
  EXPECT_EQ(bag->checkCombineRedDot(0), std::optional<bool>(false));
  // The badge rows poll these predicates under the names the registry gives.
  for (const auto& row : core::RedDotConfig::load())
    if (row.id == 1903 || row.id == 1904 || row.id == 1906 || row.id == 1907) {
      // Each of the four badge rows must have its check and hang under the combining badge, as
      // that is how a lit entry reaches the tab.
      ASSERT_TRUE(row.check) << row.id;
      EXPECT_EQ(row.parent_id, std::optional<int64_t>(game::BagConst::CombineRedDot));
    }
  EXPECT_TRUE(core::CheckFunction::has("checkMenue_4"));
}

TEST_F(BagCombineTest, TheMenuOffersOwnProfessionFormulasOpenByMergeDay) {
  fill({});
  newBagCombine* w = open();
  ASSERT_NE(w, nullptr);
  // Two formulas of the shipped menu are absent here: 5043005, because the merge day is still 0,
  // and the mage's book 5102010, because the player's job is 1.
  const std::vector<std::vector<int64_t>> offered{{kJade2, kJade3, 5043004}, {4010002}, {5101010, 5101020}, {5025102}};
  ASSERT_EQ(w->shown().size(), offered.size());
  for (size_t i = 0; i < offered.size(); ++i) {
    EXPECT_EQ(w->shown()[i].entry, static_cast<int>(i) + 1);
    EXPECT_EQ(w->shown()[i].formulas, offered[i]) << "entry " << i + 1;
  }
  // Nothing can be made: the first entry is expanded and its first formula selected.
  EXPECT_EQ(w->initialFirst(), 1);
  // The number of a formula row is the entry times 100 plus its position in the entry, so 101 is
  // the first formula of entry 1 and 301 the first of entry 3.
  EXPECT_EQ(w->initialSecond(), 101);
  EXPECT_EQ(w->currentEntry(), 1);
  EXPECT_EQ(w->target(), kJade2);
  EXPECT_TRUE(selected(w->secondRow(101)));
  EXPECT_EQ(w->secondRow(201), nullptr) << "only the expanded entry's formulas are listed";
  EXPECT_EQ(text(w->firstRow(1), "name"), "经验玉");
  EXPECT_EQ(text(w->secondRow(102), "num"), "0");
  // Reads as held over needed: none in the bag, two for one combination. The red colour marks the
  // shortage, and green replaces it once the bag holds enough.
  EXPECT_EQ(text(w->materialTile(0), "num"), "<font  align = 'center' color = '#ff0000'>0/2</font>");
  EXPECT_EQ(w->widget("title_3")->getText(), "中级经验玉");

  // A mage sees the mage's book; merge day 3 opens the top jade.
  core::UI::instance().close("newBagCombine");
  host.tick(0.1);
  game::MainPlayData::instance().job = 2;
  game::GameData::instance().mergeDay = 3;
  w = open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->shown()[0].formulas.back(), 5043005);
  EXPECT_EQ(w->shown()[2].formulas.back(), 5102010);
  // The merge day is shared between tests and SetUp sets the job but not the day. Left at 3, it
  // would add the top jade to the menu of later tests.
  game::GameData::instance().mergeDay = 0;
}

TEST_F(BagCombineTest, TheInitialEntryIsTheFirstWithSomethingToMakeButNeverTheLateEntry) {
  // Shards for entry 2 and pages for entry 3: below level 5000 entry 2 is passed over.
  fill({{1, kShard, 20}, {2, kPage, 5}});
  newBagCombine* w = open();
  ASSERT_NE(w, nullptr);
  // Twenty shards would make two refining stones, so entry 2 is passed over although it comes
  // first and has something to make.
  EXPECT_EQ(w->initialFirst(), 3);
  EXPECT_EQ(w->initialSecond(), 301);
  EXPECT_EQ(w->currentEntry(), 3);
  EXPECT_EQ(w->target(), 5101010);
  // Labels: entries with a formula to make now are marked.
  EXPECT_EQ(text(w->firstRow(2), "name"), "<font align = 'center'>精炼石<font color = '#00ff00'>(可合成)</font></font>");
  EXPECT_EQ(text(w->firstRow(1), "name"), "经验玉");
  EXPECT_EQ(text(w->secondRow(301), "num"), "1");
  // Entry 2 still opens by hand, on its first formula that can be made.
  ASSERT_TRUE(host.click("menueItem1_2"));
  host.tick(0.05);
  EXPECT_EQ(w->currentEntry(), 2);
  EXPECT_EQ(w->currentFormulaId(), 201);
  EXPECT_EQ(w->target(), 4010002);
  // Ten shards go into one stone, so twenty allow two.
  EXPECT_EQ(w->craftable(), 2);
  // Only one entry is expanded at a time, and the rows of a collapsed entry are gone, not merely
  // hidden.
  EXPECT_EQ(w->secondRow(301), nullptr) << "the other entry collapsed";
}

TEST_F(BagCombineTest, TheCountStaysBetweenOneAndWhatTheBagAllows) {
  fill({{1, kJade1, 5}});
  newBagCombine* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->target(), kJade2);
  EXPECT_EQ(w->craftable(), 2);
  EXPECT_FALSE(w->widget("btn_sub")->isEnabled());
  w->onAdd();
  // Five jades allow two combinations, so the first press reaches the limit and this one changes
  // nothing.
  w->onAdd();
  EXPECT_EQ(w->chosenCount(), 2) << "the add button stops at what can be made";
  EXPECT_FALSE(w->widget("btn_add")->isEnabled());
  EXPECT_TRUE(w->widget("btn_sub")->isEnabled());
  EXPECT_EQ(w->widget("c_txt_num")->getText(), "2");
  // The need follows the chosen count: two combinations at two jades each ask for 4 of the 5 held.
  EXPECT_EQ(text(w->materialTile(0), "num"), "<font  align = 'center' color = '#00ff00'>5/4</font>");
  // The bag loses two: a refresh 0.2 s after the count change lowers the count.
  change({1, kJade1, 3});
  // The store counts the change after 0.05 s and the refresh waits 0.2 s from there, so it is due
  // at about 0.25 s. At 0.1 s the old count must still stand.
  host.advance(0.1);
  EXPECT_EQ(w->chosenCount(), 2) << "the refresh waits for the last change";
  host.advance(0.25);
  // Three jades are enough for one combination, so the chosen 2 is lowered to 1 instead of being
  // kept or reset to nothing.
  EXPECT_EQ(w->chosenCount(), 1);
  EXPECT_EQ(text(w->materialTile(0), "num"), "<font  align = 'center' color = '#00ff00'>3/2</font>");
  // One is the lower limit, so the button has no effect here.
  w->onSub();
  EXPECT_EQ(w->chosenCount(), 1);
}

TEST_F(BagCombineTest, OnlyJadesAndTheListedMaterialsRefreshTheWindow) {
  // The item 4010001 belongs to no formula of the menu, while the shards and the jades do. All
  // three start in the bag, so each case changes the count of an existing stack.
  fill({{1, kJade1, 2}, {2, 4010001, 5}, {3, kShard, 10}});
  newBagCombine* w = open();
  ASSERT_NE(w, nullptr);
  struct Case {
    Pile pile;
    bool refreshes;
  } cases[] = {{{2, 4010001, 6}, false}, {{3, kShard, 11}, true}, {{1, kJade1, 3}, true}};
  for (const Case& c : cases) {
    change(c.pile);
    // Late enough for the store to have counted the change (0.05 s) and early enough for the
    // refresh to be still waiting (until about 0.25 s). A shorter or longer step would miss the
    // pending state.
    host.advance(0.1);
    EXPECT_EQ(w->refreshPending(), c.refreshes) << c.pile.type;
    // Brings the time since the change to 0.4 s, so that no refresh of this case reaches into the
    // next one.
    host.advance(0.3);
    EXPECT_FALSE(w->refreshPending());
  }
}

TEST_F(BagCombineTest, LevelAndMaterialTipsStopTheRequest) {
  // With two jades of the third grade the materials of formula 103 are complete, so only its level
  // can stop it. Formula 102 passes the level and lacks its material.
  fill({{1, kJade3, 2}});
  newBagCombine* w = open();
  ASSERT_NE(w, nullptr);
  auto& tips = game::TipController::instance();
  // The first case lacks the level and the low jades as well, and the tip names the level: it is
  // checked before the materials.
  struct Case {
    int64_t level;
    int formula;
    const char* tip;
  } cases[] = {
      {20, 101, "等级达到30级可合成"},
      {100, 103, "等级达到1转可合成"},  // 5043004 needs 1000
      {100, 102, "材料不足"},           // no 5043002 at all
  };
  for (const Case& c : cases) {
    level(c.level);
    ASSERT_TRUE(host.click("menueItem2_" + std::to_string(c.formula))) << c.formula;
    host.tick(0.05);
    // The number is taken before each press because earlier tips are still in the list. Exactly
    // one more must appear, so a request stopped by the level does not complain about materials
    // too.
    const size_t before = tips.floatingTips().size();
    w->onCombine();
    ASSERT_EQ(tips.floatingTips().size(), before + 1) << c.formula;
    EXPECT_EQ(tips.floatingTips().back(), c.tip) << c.formula;
    EXPECT_EQ(tips.topConfirm(), 0);
  }
}

TEST_F(BagCombineTest, TheBookEntryAsksFirstAndTheHelpShowsTheEntrysText) {
  // Five pages make one book and nothing else can be made, so the window opens on entry 3 by
  // itself.
  fill({{1, kPage, 5}});
  newBagCombine* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->currentEntry(), 3);
  auto& tips = game::TipController::instance();
  w->onCombine();
  const int dialog = tips.topConfirm();
  ASSERT_NE(dialog, 0);
  const auto* d = tips.dialog(dialog);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->title, "提示");
  EXPECT_NE(d->text.find("确定要合成"), std::string::npos);
  EXPECT_NE(d->text.find("疾风诀"), std::string::npos);
  // The second button declines. The question has to be gone before the help opens, otherwise it
  // could be taken for the help dialog that is looked up as the topmost one.
  tips.press(dialog, 2);
  w->onHelp();
  ASSERT_NE(tips.topConfirm(), 0);
  EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("书页"), std::string::npos);
}

TEST_F(BagCombineTest, AFinishedFormulaJumpsToTheNextOneThatCanBeMade) {
  fill({{1, kJade1, 2}});
  newBagCombine* w = open();
  ASSERT_NE(w, nullptr);
  ASSERT_EQ(w->currentFormulaId(), 101);
  // The server took the two low jades and gave two of the next.
  bag->model().synchro_item_info(rec(IT::ITEM_INFO_DEL, 1, kJade1, 0));
  bag->model().synchro_item_info(rec(IT::ITEM_INFO_ADD, 3, kJade2, 2));
  host.advance(0.4);
  EXPECT_EQ(w->currentFormulaId(), 102);
  EXPECT_EQ(w->target(), kJade3);
  EXPECT_TRUE(selected(w->secondRow(102)));
  EXPECT_FALSE(selected(w->secondRow(101)));
  // Closing within the wait: the pending refresh does nothing.
  change({3, kJade2, 1});
  // Just past the 0.05 s after which the store counts the change, so the refresh has been
  // scheduled but not yet run when the window closes.
  host.advance(0.06);
  core::UI::instance().close("newBagCombine");
  host.advance(0.4);
  EXPECT_EQ(win(), nullptr);
}

TEST_F(BagCombineTest, ABookPageOpensTheTabOnTheBookEntry) {
  fill({{1, kJade1, 2}, {2, kPage, 5}});
  // The low jades matter here: they can be made into something, so the window by itself would
  // choose entry 1. That makes the later move to the book entry visible as a step of its own.
  bag->useItem(bag->getItemDataByTypeId(kPage).front());
  // A very short tick, enough to open the window but not for the move to the book entry, which
  // comes a little later. A longer one would skip the state checked below.
  host.tick(0.005);
  auto* frame = dynamic_cast<game::bagBaseView*>(core::UI::instance().getOpenedUI("bagBaseView"));
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->getPageIndex(), 5);
  newBagCombine* w = win();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->currentEntry(), 1) << "the jades can be made: the window opened on them";
  host.advance(0.05);
  EXPECT_EQ(w->currentEntry(), 3);
  EXPECT_EQ(w->currentFormulaId(), 301);
  EXPECT_EQ(w->target(), 5101010);
  // Asking for the formula already shown leaves the panel as it is.
  w->onAdd();
  // Five pages make one book only, so the count is 1 both before and after this call.
  w->initSelectItem(3, 301);
  EXPECT_EQ(w->chosenCount(), 1);
  EXPECT_EQ(w->currentFormulaId(), 301);
}

TEST_F(BagCombineTest, TheTabShowsWhileItsFeatureIsOpenAndFitsTheScreen) {
  fill({{1, kJade1, 2}});
  // Below the feature's level the tab button exists but is hidden. The bag window is closed and
  // opened again after the level change, so that it decides anew.
  level(50);
  auto frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
  ASSERT_NE(frame, nullptr);
  host.tick(0.1);
  ASSERT_NE(frame->pageBtns()[5], nullptr);
  EXPECT_FALSE(frame->pageBtns()[5]->isVisible()) << "feature 1505 opens at level 80";
  core::UI::instance().close("bagBaseView");
  host.tick(0.1);
  level(100);
  for (auto size : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    // The size is set before the window opens, so that the layout is made for it. The second size
    // is wider at the same height, which moves whatever is placed from the sides.
    engine::Director::getInstance()->setFrameSize(size);
    frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    ASSERT_NE(frame, nullptr);
    host.tick(0.1);
    qv::Widget* tab = frame->pageBtns()[5];
    ASSERT_NE(tab, nullptr);
    EXPECT_TRUE(tab->isVisible());
    EXPECT_EQ(tab->getIntParam("red_dot"), game::BagConst::CombineRedDot);
    frame->changePage(5, 1);
    host.tick(0.1);
    newBagCombine* w = win();
    ASSERT_NE(w, nullptr) << size.width;
    auto* d = engine::Director::getInstance();
    // The visible area need not start at (0, 0), so the limits are its origin and its origin plus
    // its size, not the size alone.
    const engine::Vec2 o = d->getVisibleOrigin();
    const engine::Size s = d->getVisibleSize();
    for (const char* name : {"s_list_1", "combine_Item", "s_list_2", "btn_add", "btn_sub", "btn_combine", "btn_help",
                             "c_txt_num", "menueItem1_1"}) {
      // This is the world position of the widget's anchor point. The check therefore covers that
      // one point of each widget and not its whole outline.
      const engine::Vec2 p = w->widget(name)->convertToWorldSpaceAR(engine::Vec2(0, 0));
      EXPECT_GE(p.x, o.x) << name << " at " << size.width;
      EXPECT_LE(p.x, o.x + s.width) << name << " at " << size.width;
      EXPECT_GE(p.y, o.y) << name << " at " << size.width;
      EXPECT_LE(p.y, o.y + s.height) << name << " at " << size.width;
    }
    core::UI::instance().close("bagBaseView");
    host.tick(0.1);
  }
}

// The shipped tables with three rows changed: the refining stone and the
// first skill book for mages only, the second book from combined level 500.
class BagCombineTablesTest : public testhost::HeadlessTest {
 protected:
  // Works on a private copy of the tables, because the shipped ones have no entry that is hidden
  // from a profession. The copy must be edited before the root points to it and before the game is
  // created from it.
  void SetUp() override {
    previous_ = ConfigManager::tableRoot();
    // The process id keeps test processes that run at the same time out of each other's folder. A
    // folder left over under the same id is removed before copying.
    dir_ = std::filesystem::temp_directory_path() / ("client_combine_tables_" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::copy(std::filesystem::path(CLIENT_RES_DIR) / "config", dir_, std::filesystem::copy_options::recursive);
    // Each edit repeats the text it finds and adds to it, so the row keeps its other fields.
    edit("ItemTypeData.txt", "name = \"精炼石\", icon = \"cl_jls.png\", name_color = 3,",
         "name = \"精炼石\", icon = \"cl_jls.png\", name_color = 3, prof_require = 2,");
    edit("ItemTypeData.txt", "name = \"疾风诀\", icon = \"book_5101010.png\", name_color = 3",
         "name = \"疾风诀\", icon = \"book_5101010.png\", name_color = 3, prof_require = 2");
    // The search takes the first place where both values stand together. Level 500 closes the book
    // to the player of level 100, whatever the pages in the bag.
    edit("ItemFormulaData.txt", "req_num = { 5 }, req_level = 20,", "req_num = { 5 }, req_level = 500,");
    ConfigManager::setTableRoot(dir_);
    core::Runtime::rebuild();
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Bag);
    auto& me = game::MainPlayData::instance();
    me.playerId = 7;
    me.job = 1;
    me.setAttr("level", Value(100));
  }
  void TearDown() override {
    core::UI::instance().close("newBagCombine");
    host.tick(0.1);
    engine::AutoreleasePool::instance().drain();
    // The game object goes before the runtime is rebuilt, and the copied folder is deleted last,
    // when the table root no longer points into it.
    game.reset();
    core::Runtime::rebuild();
    ConfigManager::setTableRoot(previous_);
    std::filesystem::remove_all(dir_);
  }
  // Replaces the first occurrence only. When the text is not found, the test fails naming the file
  // and the text, and the file stays as it was.
  void edit(const std::string& file, const std::string& from, const std::string& to) {
    // Binary mode on both sides keeps the line ends as they are in the shipped table.
    std::ifstream in(dir_ / file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    const size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << file << ": " << from;
    s.replace(at, from.size(), to);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the tables are read.
    std::ofstream(dir_ / file, std::ios::binary) << s;
  }
  std::filesystem::path dir_, previous_;
  std::shared_ptr<GameMode> game;
};

TEST_F(BagCombineTablesTest, AHiddenEntryLeavesTheOthersTheirOwnNamesBadgesAndTexts) {
  auto* bag = game::BagController::instance();
  ASSERT_NE(bag, nullptr);
  auto& store = bag->model();
  // One pile of five pages is announced and sent. It is enough for one book of either kind.
  store.package_size_begin(PT::PACKAGE_TYPE_NORMAL, 1);
  store.synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, 1, kPage, 5));
  store.package_size_end(PT::PACKAGE_TYPE_NORMAL);
  core::UI::instance().open("newBagCombine");
  host.tick(0.05);
  auto* w = dynamic_cast<newBagCombine*>(core::UI::instance().getOpenedUI("newBagCombine"));
  ASSERT_NE(w, nullptr);
  // The refining entry is for mages only: a warrior has no row for it.
  ASSERT_EQ(w->shown().size(), 3u);
  // The second row holds entry 3, since entry 2 was left out. From here on the position of a row
  // and the number of its entry differ, which is the point of this test.
  EXPECT_EQ(w->shown()[1].entry, 3);
  EXPECT_EQ(w->shown()[1].formulas, std::vector<int64_t>{5101020});
  // The initial choice counts rows, so the book entry is 2 and its first formula 201, while
  // currentEntry() gives the entry's number in the menu, 3.
  EXPECT_EQ(w->initialFirst(), 2);
  EXPECT_EQ(w->initialSecond(), 201);
  EXPECT_EQ(w->currentEntry(), 3);
  // The mage's book is not shown, but its pages light the entry's label and badge.
  EXPECT_EQ(bag->canCombineNum(5101020), 1);
  // The pages would do for this book, but its level gate is closed, so the only formula listed
  // cannot be what lights the entry.
  EXPECT_FALSE(game::BagController::checkCanCombine(5101020));
  qv::Widget* name = w->firstRow(2)->getChild("name");
  EXPECT_EQ(name->getText(), "<font align = 'center'>书页<font color = '#00ff00'>(可合成)</font></font>");
  core::RedDotManager::instance().start();
  // The badges come from checks that run over time, so the manager needs some time after its start
  // before a badge can be expected.
  host.advance(0.5);
  EXPECT_NE(w->firstRow(2)->getChild("red_dot"), nullptr) << "the book entry's own badge";
  // A badge here or on the third row would mean that the checks were assigned by row instead of by
  // entry.
  EXPECT_EQ(w->firstRow(1)->getChild("red_dot"), nullptr);
  EXPECT_EQ(w->firstRow(3)->getChild("red_dot"), nullptr);
  // The help must show the text of the menu's entry 3, the book pages, although the entry stands
  // in the second row.
  w->onHelp();
  auto& tips = game::TipController::instance();
  ASSERT_NE(tips.topConfirm(), 0);
  EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("书页"), std::string::npos);
  // The manager is shared by the whole run. It is stopped so that its checks do not go on in the
  // tests that follow.
  core::RedDotManager::instance().fini();
}

}  // namespace
