// The recycle tab and its settings window in the headless host, on the
// shipped tables: what the tab lists and preselects, the preview of the
// selection, the VIP gate, the job filter kept in the client flags, and the
// settings window whose every change reaches the tab at once. Also the
// preview's rules for merged and starred pieces on small tables.
#include <gtest/gtest.h>

#include <limits>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Director.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/HuiShouView.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newRecycleBag.h"
#include "qvgame/set/view/setRecycleView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/set/setController.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tests/core/managers/TableFixture.h"

namespace {

using core::Value;
using game::newRecycleBag;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;
namespace MT = GameConsts::MODULE_TYPE;

Value rec(int64_t grid, int64_t id, int64_t type) {
  return Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)},
                       {"role_id", Value(7)},
                       {"package_type", Value(PT::PACKAGE_TYPE_NORMAL)},
                       {"grid", Value(grid)},
                       {"item_id", Value(id)},
                       {"item_type", Value(type)},
                       {"flag", Value(0)},
                       {"data", Value::array({Value(1), Value(1)})}});
}

std::vector<int64_t> ids(const std::vector<Value>& records) {
  std::vector<int64_t> out;
  for (const Value& r : records) out.push_back(r.get("item_id").asInt());
  return out;
}

class RecycleTabTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Bag);
    game->initController(game::ModuleId::set);
    bag = game::BagController::instance();
    ASSERT_NE(bag, nullptr);
    ASSERT_NE(game::setController::instance(), nullptr);
    auto& me = game::MainPlayData::instance();
    me.playerId = 7;
    me.job = 1;
    me.sex = 1;
    me.setAttr("level", Value(50));
    me.setAttr("vipLevel", Value(game::BagConst::BagRecycleVip));
    auto& gd = game::GameData::instance();
    gd.netServerId = 1;
    gd.openDay = 4;
    // The warrior's bag: the mage's and the taoist's first pieces (level 1,
    // within the unset limit of 1), the mage's level-20 piece (beyond it),
    // the warrior's own level-20 piece (nothing worn to compare: kept) and a potion.
    auto& store = bag->model();
    store.package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(40)}}));
    store.package_size_begin(PT::PACKAGE_TYPE_NORMAL, 5);
    store.synchro_item_info(rec(1, 201, 1001014));
    store.synchro_item_info(rec(2, 202, 1001017));
    store.synchro_item_info(rec(3, 203, 1001054));
    store.synchro_item_info(rec(4, 204, 5010001));
    store.synchro_item_info(rec(5, 205, 1001051));
    store.package_size_end(PT::PACKAGE_TYPE_NORMAL);
    game::TipController::instance().clear();
  }
  void TearDown() override {
    core::UI::instance().close("setRecycleView");
    core::UI::instance().close("bagBaseView");
    host.tick(0.1);
    game::GameData::instance().netServerId = 0;
    engine::AutoreleasePool::instance().drain();
  }
  std::shared_ptr<game::bagBaseView> openBag() {
    auto frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    host.tick(0.1);
    return frame;
  }
  newRecycleBag* tab() { return dynamic_cast<newRecycleBag*>(core::UI::instance().getOpenedUI("newRecycleBag")); }
  game::setRecycleView* settings() {
    return dynamic_cast<game::setRecycleView*>(core::UI::instance().getOpenedUI("setRecycleView"));
  }
  // Cell p (from 1) of page n (from 1) of a grid of the tab.
  qv::Widget* cell(const char* grid, int n, int p) {
    auto* g = dynamic_cast<qv::ListView*>(tab()->widget(grid));
    qv::Widget* page = g ? g->getVisitItem(n - 1) : nullptr;
    return page ? page->getChild("c" + std::to_string(p)) : nullptr;
  }
  void pass(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) host.tick(0.05);
  }
  void tap(qv::Widget* w) {
    ASSERT_NE(w, nullptr);
    const engine::Rect r = w->getWorldRect();
    host.tapAt(engine::Vec2(r.getMidX(), r.getMidY()));
  }
  // The settings cell of first-list row r, column c.
  qv::Widget* settingsCell(int r, int c) {
    auto* list = dynamic_cast<qv::ListView*>(settings()->widget("setList"));
    qv::Widget* row = list ? list->getVisitItem(r - 1) : nullptr;
    return row ? row->getChild("setBtn_" + std::to_string(c)) : nullptr;
  }

  std::shared_ptr<GameMode> game;
  game::BagController* bag = nullptr;
};

TEST_F(RecycleTabTest, TheTabListsAndPreselectsWhatTheSettingsAllowAndPreviewsTheSelection) {
  for (auto size : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    engine::Director::getInstance()->setFrameSize(size);
    game::MainPlayData::instance().setAttr("vipLevel", Value(0));
    auto frame = openBag();
    ASSERT_NE(frame, nullptr);
    frame->changePage(2, 1);
    host.tick(0.1);
    EXPECT_EQ(tab(), nullptr) << "below the recycle VIP level the tab is refused";
    game::MainPlayData::instance().setAttr("vipLevel", Value(game::BagConst::BagRecycleVip));
    frame->changePage(2, 1);
    host.tick(0.2);
    ASSERT_NE(tab(), nullptr) << size.width;
    EXPECT_EQ(frame->getPageIndex(), 2);
    EXPECT_EQ(ids(tab()->listed()), (std::vector<int64_t>{201, 202}));
    EXPECT_TRUE(tab()->isSelected(201) && tab()->isSelected(202));
    EXPECT_EQ(tab()->pageCount(), 6);
    // The tab carries the recycle badge, whose row polls the recycle test of the bag.
    EXPECT_EQ(frame->pageBtns()[2]->getIntParam("red_dot"), game::BagConst::RecycleRedDot);
    const auto badge = core::CheckFunction::find("checkRecycleRedDot");
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge(), std::optional<bool>(true)) << "two pieces the settings let go";
    game::TipController::instance().clear();
    tap(tab()->widget("btn_help"));
    ASSERT_FALSE(game::TipController::instance().shown().empty());
    EXPECT_NE(game::TipController::instance().shown().back().text.find("回收设置"), std::string::npos) << "the help text";
    // Two pieces of one reward: one preview entry holding the sum.
    EXPECT_EQ(tab()->award(), (std::vector<std::pair<int64_t, int64_t>>{{4010001, 2}}));
    ASSERT_NE(cell("l_gridview", 1, 1), nullptr);
    EXPECT_TRUE(cell("l_gridview", 1, 1)->getChild("select")->isVisible());
    EXPECT_EQ(cell("l_gridview", 1, 3)->getChild("icon")->getPicture(), "") << "past the list";
    ASSERT_NE(cell("r_gridview", 1, 1), nullptr);
    EXPECT_EQ(cell("r_gridview", 1, 1)->getChild("num")->getText(), "2");

    // A tap leaves the piece out: its mark goes, the preview follows at once.
    tap(cell("l_gridview", 1, 1));
    EXPECT_FALSE(tab()->isSelected(201));
    EXPECT_FALSE(cell("l_gridview", 1, 1)->getChild("select")->isVisible());
    EXPECT_EQ(tab()->award(), (std::vector<std::pair<int64_t, int64_t>>{{4010001, 1}}));
    tap(cell("l_gridview", 1, 3));
    EXPECT_EQ(tab()->selectedCount(), 1u) << "an empty cell ignores taps";

    // A failed result changes nothing; a successful one rebuilds the selection.
    core::EventBus::instance().dispatchEvent(core::Event::RecycleEquipResult, Value::table({{"flag", Value(0)}}));
    EXPECT_FALSE(tab()->isSelected(201));
    core::EventBus::instance().dispatchEvent(core::Event::RecycleEquipResult, Value::table({{"flag", Value(1)}}));
    EXPECT_TRUE(tab()->isSelected(201));

    // A burst of item changes lists again once, 0.3 s after its first change.
    bag->model().synchro_item_info(Value::table({{"type", Value(IT::ITEM_INFO_DEL)}, {"role_id", Value(7)},
                                                 {"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"grid", Value(2)},
                                                 {"item_id", Value(202)}, {"item_type", Value(1001017)},
                                                 {"flag", Value(0)}, {"data", Value::array()}}));
    pass(0.35);  // the item event 0.1 s after the change, the tab's refresh 0.3 s later
    EXPECT_EQ(tab()->listed().size(), 2u);
    pass(0.15);
    EXPECT_EQ(ids(tab()->listed()), (std::vector<int64_t>{201}));
    bag->model().synchro_item_info(rec(2, 202, 1001017));
    host.tick(0.5);
    core::UI::instance().close("bagBaseView");
    host.tick(0.1);
  }
}

TEST_F(RecycleTabTest, SettingsChangesReachTheTabAtOnce) {
  auto frame = openBag();
  ASSERT_NE(frame, nullptr);
  frame->changePage(2, 1);
  host.tick(0.2);
  ASSERT_NE(tab(), nullptr);
  tap(tab()->widget("btn_set"));
  host.tick(0.1);
  ASSERT_NE(settings(), nullptr);
  qv::Widget* mage = settingsCell(1, 2);
  ASSERT_NE(mage, nullptr);
  auto* check = dynamic_cast<qv::Checkbox*>(mage);
  ASSERT_NE(check, nullptr);
  auto* set = game::setController::instance();
  EXPECT_EQ(check->isChecked(), set->getValueByKey(502) == 1);
  EXPECT_EQ(mage->getChild("name")->getText(), "法师");
  EXPECT_EQ(mage->getChild("level")->getText(), game::setRecycleView::limitText(1, set->getValueByKey(507)));
  EXPECT_EQ(settingsCell(6, 1)->getChild("name")->getText(), "热血");

  // The limit popup of row 1 offers the entries open by server day 4.
  tap(mage->getChild("levelBtn"));
  const auto* popup = game::TipController::instance().selectWindow();
  ASSERT_NE(popup, nullptr);
  EXPECT_EQ(popup->showTab, (std::vector<std::string>{"60级", "90级", "150级", "1转", "2转"}));
  ASSERT_TRUE(game::TipController::instance().chooseOption(1));
  EXPECT_EQ(set->getValueByKey(507), 60);
  EXPECT_EQ(settingsCell(1, 2)->getChild("level")->getText(), "60级");
  EXPECT_EQ(ids(tab()->listed()), (std::vector<int64_t>{201, 202, 203})) << "the mage's level-20 piece now fits";
  EXPECT_TRUE(tab()->isSelected(203));

  // The switch, by its box and by its label: off, the mage's pieces leave the tab.
  set->setSetValue(502, 1);
  settings()->close();
  host.tick(0.1);
  tab()->onSet();
  host.tick(0.1);
  ASSERT_NE(settings(), nullptr);
  ASSERT_TRUE(dynamic_cast<qv::Checkbox*>(settingsCell(1, 2))->isChecked());
  const engine::Rect box = settingsCell(1, 2)->getWorldRect();
  host.tapAt(engine::Vec2(box.getMinX() + 4, box.getMidY()));  // beside its label
  EXPECT_EQ(set->getValueByKey(502), 0);
  EXPECT_FALSE(dynamic_cast<qv::Checkbox*>(settingsCell(1, 2))->isChecked());
  EXPECT_EQ(ids(tab()->listed()), (std::vector<int64_t>{202}));
  tap(settingsCell(1, 2)->getChild("name"));
  EXPECT_EQ(set->getValueByKey(502), 1);
  EXPECT_TRUE(dynamic_cast<qv::Checkbox*>(settingsCell(1, 2))->isChecked());
  EXPECT_EQ(ids(tab()->listed()), (std::vector<int64_t>{201, 202, 203}));

  // Rows 2 to 7 share the stage choices; the second list hides closed features.
  tap(settingsCell(3, 1)->getChild("levelBtn"));
  ASSERT_NE(game::TipController::instance().selectWindow(), nullptr);
  EXPECT_EQ(game::TipController::instance().selectWindow()->showTab.front(), "1阶");
  game::TipController::instance().closeSelect();
  tap(settings()->widget("closeBtn"));
  host.tick(0.1);
  EXPECT_EQ(settings(), nullptr);

  // On a cross server the settings button is off; the tab still works.
  game::GameData::instance().netServerId = 10001;
  frame->changePage(1, 1);
  frame->changePage(2, 1);
  EXPECT_FALSE(tab()->widget("btn_set")->isEnabled());
  tab()->onSet();
  host.tick(0.1);
  EXPECT_EQ(settings(), nullptr);
}

// The recycle page opened from the bag window stands beside it, and the bag
// window goes back to its own place when the page closes.
TEST_F(RecycleTabTest, TheRecyclePageStandsBesideTheBagWindow) {
  auto frame = openBag();
  ASSERT_NE(frame, nullptr);
  qv::Widget* bagBase = frame->viewBase();
  ASSERT_NE(bagBase, nullptr);
  const float home = bagBase->getPositionX();
  auto page = std::dynamic_pointer_cast<game::HuiShouView>(core::UI::instance().open(
      "HuiShouView", nullptr,
      core::ViewArgs{Value::table({{"viewTag", Value(game::BagConst::OpenRecycleView_Bag)}, {"viewObj", Value(frame)}})}));
  ASSERT_NE(page, nullptr);
  host.tick(0.1);
  qv::Widget* own = page->widget("view_base");
  ASSERT_NE(own, nullptr);
  EXPECT_FLOAT_EQ(bagBase->getPositionX(), home - own->getWidth() / 2);
  EXPECT_FLOAT_EQ(page->widget("wt2")->getPositionX() - own->getPositionX(), 0.f) << "the two move together";
  EXPECT_EQ(page->widget("line1")->getPicture(), "ui/jpg/line_1.png");
  EXPECT_FALSE(page->widget("lab_left_cnt")->isVisible());
  core::UI::instance().close("HuiShouView");
  host.tick(0.1);
  EXPECT_FLOAT_EQ(bagBase->getPositionX(), home);
}

TEST(RecycleSettingsTextTest, LimitsShowInTheirRowsFormat) {
  struct Case {
    int row;
    int64_t value;
    const char* text;
  } cases[] = {{1, 1000, "1转"}, {1, 150, "150级"}, {1, 0, "0级"}, {1, 2999, "2转"}, {2, 3, "3阶"}, {7, 0, "0阶"}};
  for (const Case& c : cases) EXPECT_EQ(game::setRecycleView::limitText(c.row, c.value), c.text) << c.row << " " << c.value;
  EXPECT_EQ(game::setRecycleView::switchKey(71), 571);
  EXPECT_EQ(game::setRecycleView::switchKey(23), 523);
}

TEST_F(RecycleTabTest, TheJobFilterIsKeptInTheClientFlags) {
  auto& me = game::MainPlayData::instance();
  me.setLocalModuleInfo(MT::MODULE_TYPE_MARKTAG, 6, Value(2));
  me.setLocalModuleInfo(MT::MODULE_TYPE_MARKTAG, 9, Value(100));
  me.setLocalModuleInfo(MT::MODULE_TYPE_MARKTAG, 10, Value(1080));
  auto frame = openBag();
  ASSERT_NE(frame, nullptr);
  frame->changePage(2, 1);
  host.tick(0.2);
  newRecycleBag* t = tab();
  ASSERT_NE(t, nullptr);
  EXPECT_TRUE(t->ticked(1));
  EXPECT_FALSE(t->ticked(2)) << "2 reads as cleared";
  EXPECT_EQ(t->level(1), 150) << "no stored level";
  EXPECT_EQ(t->level(2), 150) << "a stored level below 150 reads as 150";
  EXPECT_EQ(t->widget("sel_btn_3")->getChild("selet_lv")->getText(), "1转80级");
  EXPECT_EQ(t->widget("sel_btn_1")->getChild("selet_lv")->getText(), "150级");

  // The level list moves from job to job; only the arrow of the open one turns.
  t->onOutside();
  EXPECT_FALSE(t->openList().has_value()) << "before any level button it does nothing";
  tap(t->widget("sel_btn_1")->getChild("selet_lv_btn"));
  EXPECT_EQ(t->openList(), 1);
  EXPECT_TRUE(t->widget("levelView")->isVisible());
  t->onLevelButton(2);
  EXPECT_EQ(t->openList(), 2);
  // The list hangs below the level button of the job it serves.
  const engine::Rect button = t->widget("sel_btn_2")->getChild("selet_lv_btn")->getWorldRect();
  const engine::Rect shown = t->widget("levelView")->getWorldRect();
  EXPECT_NEAR(shown.getMidX(), button.getMidX(), 1.0);
  EXPECT_NEAR(shown.getMaxY(), button.getMinY(), 1.0);
  EXPECT_FLOAT_EQ(t->widget("sel_btn_1")->getChild("arrow")->getRotation(), 0.f);
  EXPECT_FLOAT_EQ(t->widget("sel_btn_2")->getChild("arrow")->getRotation(), 180.f);
  auto* list = dynamic_cast<qv::ListView*>(t->widget("level_list"));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->getItemCount(), 1) << "at level 50 only the first entry is reachable";
  t->onLevelChosen(2);
  EXPECT_EQ(t->level(2), 1080);
  EXPECT_FALSE(t->openList().has_value());
  EXPECT_FALSE(t->widget("levelView")->isVisible());
  tap(t->widget("sel_btn_1")->getChild("job"));
  EXPECT_FALSE(t->ticked(1));
  EXPECT_FALSE(dynamic_cast<qv::Checkbox*>(t->widget("sel_btn_1"))->isChecked());
  EXPECT_EQ(ids(t->listed()), (std::vector<int64_t>{201, 202})) << "the filter does not narrow the list";

  core::UI::instance().close("bagBaseView");
  host.tick(0.1);
  const auto condition = game::BagController::getRecycleCondition();
  EXPECT_EQ(condition.ticked, (std::map<int, bool>{{1, false}, {2, false}, {3, true}}));
  EXPECT_EQ(condition.level, (std::map<int, int64_t>{{1, 150}, {2, 1080}, {3, 1080}}));
  EXPECT_EQ(me.getClienModuleTag(5), 2);
  EXPECT_EQ(me.getClienModuleTag(7), 1);
  EXPECT_TRUE(game::BagController::hasSelectCheck());
}

// A listed piece carries its marks (a battle piece its quality frame); an
// emptied cell keeps none of them.
TEST_F(RecycleTabTest, ListedCellsCarryTheirPiecesMarks) {
  Value battle = rec(1, 201, 1001014);
  battle.set("type", Value(IT::ITEM_INFO_UPDATE));
  battle.set("data", Value::array({Value(1), Value(1), Value(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL), Value(1)}));
  bag->model().synchro_item_info(battle);
  host.tick(0.2);
  auto frame = openBag();
  ASSERT_NE(frame, nullptr);
  frame->changePage(2, 1);
  host.tick(0.2);
  ASSERT_NE(tab(), nullptr);
  ASSERT_NE(cell("l_gridview", 1, 1), nullptr);
  EXPECT_NE(cell("l_gridview", 1, 1)->getChild("icon")->getChild("effectBg"), nullptr) << "the battle piece's frame";
  EXPECT_EQ(cell("l_gridview", 1, 2)->getChild("icon")->getChild("effectBg"), nullptr) << "a plain piece has none";
  // The battle piece leaves the bag: the plain piece that takes its cell shows no frame.
  Value gone = battle;
  gone.set("type", Value(IT::ITEM_INFO_DEL));
  bag->model().synchro_item_info(gone);
  for (int i = 0; i < 12; ++i) host.tick(0.05);
  EXPECT_EQ(ids(tab()->listed()), (std::vector<int64_t>{202}));
  EXPECT_EQ(cell("l_gridview", 1, 1)->getChild("icon")->getChild("effectBg"), nullptr);
}

class RecycleAwardTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("EquipmentRecyclingData", R"(-- keys: id item_type
{
  [1001011] = { item_type = 1001011, target_itemtype = { 4010001 }, target_num = { 7 } },
  [3101011] = { item_type = 3101011, target_itemtype = { 4010001, 4020001 }, target_num = { 2, 3 } },
})");
    writeTable("deputyUplevelData", R"(-- keys: id id
{
  [3101011] = { [1] = { req_item = 4020001, req_num = 3 }, [2] = { req_item = 4020001, req_num = 4 } },
})");
  }
  static Value piece(int64_t type, int64_t merged, int64_t star) {
    Value exdata = Value::table();
    if (merged) exdata.set(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIELD_DATA_MERGED_LEVEL, Value(merged));
    if (star) exdata.set(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_DEPUTY_LEVEL, Value(star));
    return Value::table({{"item_type", Value(type)}, {"item_id", Value(1)}, {"exdata", exdata}});
  }
};

TEST_F(RecycleAwardTest, MergedLevelsScaleAndStarsAddTheirMaterial) {
  using Pairs = std::vector<std::pair<int64_t, int64_t>>;
  struct Case {
    int64_t type, merged, star;
    Pairs award;
  } cases[] = {
      {1001011, 0, 0, {{4010001, 7}}},
      {1001011, 1, 0, {{4010001, 10}}},  // 10.5 floored
      {1001011, 2, 0, {{4010001, 14}}},
      {3101011, 0, 2, {{4010001, 2}, {4020001, 10}}},  // 3 + 3 + 4 of the star material
      {3101011, 1, 1, {{4010001, 3}, {4020001, 7}}},   // 4.5 + 3 floored
  };
  for (const Case& c : cases) {
    const auto award = newRecycleBag::pieceAward(piece(c.type, c.merged, c.star));
    ASSERT_TRUE(award.has_value()) << c.type;
    EXPECT_EQ(*award, c.award) << c.type << " merged " << c.merged << " star " << c.star;
  }
  EXPECT_FALSE(newRecycleBag::pieceAward(piece(424242, 0, 0)).has_value()) << "no recycling row";
  EXPECT_EQ(game::BagController::getUpStarCostMetarilNum(3101011, 0), (std::pair<int64_t, int64_t>{0, 0}));
  EXPECT_EQ(game::BagController::getUpStarCostMetarilNum(3101011, 2), (std::pair<int64_t, int64_t>{7, 4020001}));
  // A star level past the rows sums every row, with no material (the last
  // star has no row), and is worked out without a step per star.
  for (int64_t star : {int64_t{3}, int64_t(1) << 62, std::numeric_limits<int64_t>::max()})
    EXPECT_EQ(game::BagController::getUpStarCostMetarilNum(3101011, star), (std::pair<int64_t, int64_t>{7, 0})) << star;
  EXPECT_EQ(game::BagController::getUpStarCostMetarilNum(3101011, -4), (std::pair<int64_t, int64_t>{0, 0}));
  using Pairs = std::vector<std::pair<int64_t, int64_t>>;
  EXPECT_EQ(newRecycleBag::pieceAward(piece(3101011, 0, int64_t(1) << 62)), (Pairs{{4010001, 2}, {4020001, 3}}))
      << "no star material without the star's row";
  EXPECT_EQ(newRecycleBag::pieceAward(piece(3101011, std::numeric_limits<int64_t>::max(), 0)),
            (Pairs{{4010001, std::numeric_limits<int64_t>::max()}, {4020001, std::numeric_limits<int64_t>::max()}}))
      << "a merged level past every table holds the counts at the top";
}

}  // namespace
