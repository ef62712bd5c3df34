// The bag window on its first tab: the cells show the bag's items for the
// chosen filter row and lock beyond the capacity, follow item changes, open an
// item's tip on one tap, and fit the screen at the design size and on a tall
// phone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameMode.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/managers/TimerManager.h"
#include "platform/engine/Director.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newBagView.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/TransportUtil.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;

Value rec(int kind, int64_t grid, int64_t id, int64_t type, int64_t count) {
  return Value::table({{"type", Value(kind)},
                       {"role_id", Value(7)},
                       {"package_type", Value(PT::PACKAGE_TYPE_NORMAL)},
                       {"grid", Value(grid)},
                       {"item_id", Value(id)},
                       {"item_type", Value(type)},
                       {"flag", Value(0)},
                       {"data", Value::array({Value(1), Value(count)})}});
}

class BagWindowTest : public testhost::HeadlessTest {
 protected:
  void start(float w, float h) {
    engine::Director::getInstance()->setFrameSize(engine::Size(w, h));
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::Bag);
    game::MainPlayData::instance().playerId = 7;
    game::MainPlayData::instance().setAttr("level", Value(50));
    bag = game::BagController::instance();
    ASSERT_NE(bag, nullptr);
    auto& store = bag->model();
    store.package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(12)}}));
    store.package_size_begin(PT::PACKAGE_TYPE_NORMAL, 2);
    store.synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, 1, 101, 5010001, 5));
    store.synchro_item_info(rec(IT::ITEM_INFO_SYNCHRO, 2, 102, 1001011, 1));
    store.package_size_end(PT::PACKAGE_TYPE_NORMAL);
    win = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    ASSERT_TRUE(win);
    page = dynamic_cast<game::newBagView*>(core::UI::instance().getOpenedUI("newBagView"));
    ASSERT_NE(page, nullptr);
  }
  std::shared_ptr<GameMode> game;
  game::BagController* bag = nullptr;
  std::shared_ptr<game::bagBaseView> win;
  game::newBagView* page = nullptr;
};

TEST_F(BagWindowTest, CellsShowTheFilterRowAndFollowItemChanges) {
  start(1280, 720);
  EXPECT_EQ(win->getPageIndex(), 1);
  EXPECT_EQ(host.get("cell1/num").getText(), "5");
  EXPECT_EQ(host.get("cell2/num").getText(), "");
  EXPECT_EQ(host.get("cell3/icon").getPicture(), "");
  EXPECT_EQ(host.get("cell13/icon").getPicture(), "lock_horse.png") << "beyond the capacity of 12";
  EXPECT_EQ(host.get("cur_item_num").getText(), "2/12");
  // The equipment row lists the sword alone.
  ASSERT_TRUE(host.click("menu2"));
  for (int i = 1; i <= 2; ++i) {
    const std::string b = "menu" + std::to_string(i);
    EXPECT_EQ(host.get(b + "/select").isVisible(), i == 2) << b;
    EXPECT_EQ(host.get(b).getTextColour(), *qv::ColourValue::fromHex(i == 2 ? "#fde197" : "#9f805e")) << b;
  }
  EXPECT_EQ(page->bagData.size(), 1u);
  EXPECT_EQ(page->bagData[0].get("item_id").asInt(), 102);
  ASSERT_TRUE(host.click("menu1"));
  // On the whole bag a change redraws its tile as soon as the store passes
  // it on; a filtered row waits for the end of the batch and redraws 0.1 s later.
  struct Case {
    int row;
    int64_t count;
    const char* atThePass;
  } cases[] = {{1, 3, "3"}, {3, 4, "3"}, {1, 6, "6"}};
  for (const Case& c : cases) {
    ASSERT_TRUE(host.click("menu" + std::to_string(c.row)));
    bag->model().synchro_item_info(rec(IT::ITEM_INFO_UPDATE, 1, 101, 5010001, c.count));
    host.advance(0.15);
    EXPECT_EQ(host.get("cell1/num").getText(), c.atThePass) << "row " << c.row << ": the pass has just run";
    host.advance(0.15);
    EXPECT_EQ(host.get("cell1/num").getText(), std::to_string(c.count)) << "row " << c.row;
  }
}

// The grid offers as many tiles as the row's package holds, 8 to a grid row,
// and scrolls through them. On the whole bag a tile beyond the capacity is
// locked and captions name the VIP level that opens the grids from there;
// the other rows hide those tiles. Picking the row shown again keeps the
// grid where it is; picking another one starts it at the top.
TEST_F(BagWindowTest, TheGridScrollsThroughTheRowsPackageAndLockedTilesNameTheirVipLevel) {
  start(1280, 720);
  auto* grid = dynamic_cast<qv::ListView*>(page->widget("bagPage"));
  ASSERT_NE(grid, nullptr);
  struct Rows {
    int row;
    int gridRows;
  } rows[] = {{2, 48}, {4, 12}, {5, 12}, {6, 12}, {1, 48}};
  for (const Rows& r : rows) {
    ASSERT_TRUE(host.click("menu" + std::to_string(r.row)));
    EXPECT_EQ(grid->getItemCount(), r.gridRows) << "row " << r.row;
  }
  bag->model().package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(160)}}));
  host.advance(0.1);
  auto tileAt = [&](int64_t n) {
    grid->jumpToIndex(static_cast<int>((n - 1) / game::newBagView::kCols));
    return page->tile(n);
  };
  struct Tile {
    int64_t n;
    const char* picture;
  } tiles[] = {{160, ""},   {161, "lock_horse.png"}, {178, "lock_horse.png"}, {179, "vip5_freed.png"},
               {180, "vip_freed1.png"}, {181, "vip_freed2.png"}, {182, "lock_horse.png"}, {219, "vip6_freed.png"},
               {379, "vip10_freed.png"}, {381, "vip_freed2.png"}, {384, "lock_horse.png"}};
  for (const Tile& t : tiles) {
    qv::Widget* w = tileAt(t.n);
    ASSERT_NE(w, nullptr) << t.n;
    EXPECT_EQ(w->getName(), "cell" + std::to_string(t.n));
    EXPECT_EQ(w->getChild("icon")->getPicture(), t.picture) << t.n;
    EXPECT_EQ(w->getPicture(), "item_a3.png") << t.n;
    EXPECT_TRUE(w->isVisible()) << t.n;
  }
  bag->model().package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(100)}}));
  host.advance(0.1);
  EXPECT_EQ(tileAt(139)->getChild("icon")->getPicture(), "vip3_freed.png");
  EXPECT_EQ(tileAt(101)->getChild("icon")->getPicture(), "lock_horse.png");
  // A new capacity unlocks the granted tiles at once.
  bag->model().package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(200)}}));
  host.advance(0.1);
  EXPECT_EQ(tileAt(139)->getChild("icon")->getPicture(), "");

  grid->jumpToIndex(10);
  ASSERT_TRUE(host.click("menu1"));
  EXPECT_EQ(grid->getStartIndex(), 10) << "the row shown, picked again, stays as it is";
  ASSERT_TRUE(host.click("menu2"));
  EXPECT_EQ(grid->getStartIndex(), 0);
  grid->jumpToIndex(30);
  EXPECT_FALSE(page->tile(30 * 8 + 1)->isVisible()) << "beyond the capacity the equipment row shows no tile";
}

// Each cell carries its item's badges, worked out afresh on every redraw:
// the upgrade mark for a piece better than what is worn, the cannot-use mark
// in its stead for a piece of another job, the bound mark, none when emptied.
TEST_F(BagWindowTest, CellsCarryTheBadgesOfTheirItems) {
  game::MainPlayData::instance().job = 1;
  start(1280, 720);
  auto shown = [&](const char* cell, const char* badge) {
    const qv::Widget* b = host.get(cell).getChild(badge);
    return b && b->isVisible();
  };
  EXPECT_TRUE(shown("cell2", "upState")) << "nothing worn: the sword is better";
  EXPECT_EQ(host.get("cell2").getChild("upState")->getPicture(), game::BagConst::BAG_ITEM_STATE_UP);
  EXPECT_FALSE(shown("cell2", "useState"));
  EXPECT_FALSE(shown("cell2", "bind"));
  for (const char* badge : {"upState", "useState", "bind", "redPot"}) {
    EXPECT_FALSE(shown("cell1", badge)) << "a plain potion: " << badge;
    EXPECT_FALSE(shown("cell3", badge)) << "an empty cell: " << badge;
  }

  game::MainPlayData::instance().job = 2;
  Value bound = rec(IT::ITEM_INFO_UPDATE, 2, 102, 1001011, 1);
  bound.set("flag", Value(game::BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE));
  bag->model().synchro_item_info(bound);
  host.advance(0.3);
  EXPECT_TRUE(shown("cell2", "useState")) << "a warrior's sword for another job";
  EXPECT_EQ(host.get("cell2").getChild("useState")->getPicture(), game::BagConst::BAG_ITEM_STATE_CANNOT_USE);
  EXPECT_FALSE(shown("cell2", "upState")) << "no upgrade mark on a piece that cannot be used";
  EXPECT_TRUE(shown("cell2", "bind"));

  bag->model().synchro_item_info(rec(IT::ITEM_INFO_DEL, 2, 102, 1001011, 1));
  host.advance(0.3);
  for (const char* badge : {"upState", "useState", "bind", "redPot"})
    EXPECT_FALSE(shown("cell2", badge)) << "the emptied cell keeps no " << badge;

  // Wearing a piece of the slot moves the marks of the bag's pieces for that
  // slot as soon as the store passes the change on.
  game::MainPlayData::instance().job = 1;
  bag->model().synchro_item_info(rec(IT::ITEM_INFO_ADD, 2, 102, 1001011, 1));
  host.advance(0.15);
  EXPECT_TRUE(shown("cell2", "upState"));
  Value worn = rec(IT::ITEM_INFO_ADD, bag->getEquipPos(1001011), 103, 1001011, 1);
  worn.set("package_type", Value(PT::PACKAGE_TYPE_EQUIP_NORMAL));
  bag->model().synchro_item_info(worn);
  host.advance(0.15);
  EXPECT_FALSE(shown("cell2", "upState")) << "the same sword worn: the bag's is no better";

  // A battle piece carries its quality frame; a plain one none.
  Value battle = rec(IT::ITEM_INFO_ADD, 3, 104, 1001011, 1);
  battle.set("data", Value::array({Value(1), Value(1), Value(game::BagConst::ITEM_FIELD_DATA_TYPE::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL), Value(1)}));
  bag->model().synchro_item_info(battle);
  host.advance(0.15);
  EXPECT_NE(host.get("cell3/icon").getChild("effectBg"), nullptr);
  EXPECT_EQ(host.get("cell2/icon").getChild("effectBg"), nullptr);
  EXPECT_EQ(host.get("cell3").getPicture(), "item_a3.png");
}

TEST_F(BagWindowTest, AJumpLinkOpensTheBagOnItsFilterRow) {
  start(1280, 720);
  core::UI::instance().close("bagBaseView");
  host.advance(0.1);
  game::MainPlayData::instance().setAttr("level", Value(80));  // the shipped gate of feature 1501
  game::TransportUtil::instance().split_event_by_str("@use,3,1501,2");
  ASSERT_NE(core::UI::instance().getOpenedUI("bagBaseView"), nullptr);
  auto* tab = dynamic_cast<game::newBagView*>(core::UI::instance().getOpenedUI("newBagView"));
  ASSERT_NE(tab, nullptr);
  EXPECT_EQ(tab->lastIndex, 2);
}

TEST_F(BagWindowTest, TheRecycleAndWarehouseTabsAskForTheirVipLevel) {
  start(1280, 720);
  EXPECT_EQ(bag->getCurPageIndex(), 1);
  auto& tips = game::TipController::instance();
  EXPECT_TRUE(game::BagController::clickBagPage(1).first);
  ASSERT_FALSE(game::BagController::clickBagPage(4).first);
  const int dialog = tips.topConfirm();
  ASSERT_NE(tips.dialog(dialog), nullptr);
  EXPECT_TRUE(tips.press(dialog, 1));  // the VIP page: the window closes
  host.advance(0.1);
  EXPECT_EQ(core::UI::instance().getOpenedUI("bagBaseView"), nullptr);
  EXPECT_EQ(bag->getCurPageIndex(), 1) << "no window open";
  game::MainPlayData::instance().setAttr("vipLevel", Value(game::BagConst::BagRecycleVip));
  EXPECT_TRUE(game::BagController::clickBagPage(2).first);
  EXPECT_TRUE(game::BagController::clickBagPage(4).first);
}

// One tap, three taps, or a tap on another item while the first one's wait
// runs all end in the first item's tips once the wait is over.
TEST_F(BagWindowTest, OneTapOpensTheItemsTip) {
  start(1280, 720);
  struct Case {
    std::vector<const char*> taps;
  } cases[] = {{{"cell1"}}, {{"cell1", "cell1", "cell1"}}, {{"cell1", "cell2"}}, {{"cell2", "cell1", "cell1"}}};
  for (const Case& c : cases) {
    game::TipController::instance().closeItemTip();
    for (const char* t : c.taps) ASSERT_TRUE(host.click(t));
    host.advance(game::BagConst::CLICK_DELAY_TIME / 2);
    EXPECT_EQ(game::TipController::instance().itemTipWindow(), nullptr) << c.taps.size() << " taps: the wait runs";
    host.advance(game::BagConst::CLICK_DELAY_TIME / 2 + 0.1);
    const auto* tip = game::TipController::instance().itemTipWindow();
    ASSERT_NE(tip, nullptr) << c.taps.front() << ", " << c.taps.size() << " taps";
    EXPECT_EQ(tip->item_type, std::string(c.taps.front()) == "cell1" ? 5010001 : 1001011) << c.taps.size() << " taps";
  }
}

// Beyond the bag's capacity the whole-bag row shows locked cells and the
// other rows show no cell at all; a locked cell never carries an item, nor a
// tap, even when the server has left one there. The counter always counts the
// bag itself, whatever row is shown.
TEST_F(BagWindowTest, CellsBeyondTheCapacityAreLockedOnTheWholeBagAndHiddenElsewhere) {
  start(1280, 720);
  struct Case {
    int row;
    bool cell13Shown;
  } cases[] = {{1, true}, {2, false}, {3, false}, {4, true}, {1, true}};
  for (const Case& c : cases) {
    ASSERT_TRUE(host.click("menu" + std::to_string(c.row)));
    EXPECT_EQ(host.get("cell13").isVisible(), c.cell13Shown) << "row " << c.row;
    EXPECT_TRUE(host.get("cell12").isVisible()) << "row " << c.row;
    EXPECT_EQ(host.get("cur_item_num").getText(), "2/12") << "row " << c.row;
  }
  EXPECT_EQ(host.get("cell13/icon").getPicture(), "lock_horse.png");

  // The capacity shrinks to one grid: the sword's cell locks and ignores taps.
  bag->model().package_base_info(Value::table({{"package_type", Value(PT::PACKAGE_TYPE_NORMAL)}, {"capacity", Value(1)}}));
  host.advance(0.1);
  EXPECT_EQ(host.get("cell2/icon").getPicture(), "lock_horse.png");
  EXPECT_EQ(host.get("cur_item_num").getText(), "2/1");
  ASSERT_TRUE(host.click("cell2"));
  host.advance(game::BagConst::CLICK_DELAY_TIME + 0.1);
  EXPECT_EQ(game::TipController::instance().itemTipWindow(), nullptr);
  ASSERT_TRUE(host.click("cell1"));
  host.advance(game::BagConst::CLICK_DELAY_TIME + 0.1);
  ASSERT_NE(game::TipController::instance().itemTipWindow(), nullptr) << "the cell within the capacity still opens";
}

// Only bag items wait for a second tap; a star fate or a soul stone opens its
// tip on the tap itself, and a second tap changes nothing.
TEST_F(BagWindowTest, ItemsOfTheOtherPackagesOpenTheirTipAtOnce) {
  start(1280, 720);
  struct Case {
    int row;
    int64_t package;
    int64_t type;
  } cases[] = {{4, PT::PACKAGE_TYPE_AMULET_STONE, 4080001}, {5, PT::PACKAGE_TYPE_XINGMING, 7001011}};
  auto& tips = game::TipController::instance();
  int64_t id = 900;
  for (const Case& c : cases) {
    Value r = rec(IT::ITEM_INFO_ADD, 1, ++id, c.type, 1);
    r.set("package_type", Value(c.package));
    bag->model().synchro_item_info(r);
    host.advance(0.3);
    ASSERT_TRUE(host.click("menu" + std::to_string(c.row)));
    tips.clear();
    core::UI::instance().close("TipItemView");
    ASSERT_TRUE(host.click("cell1"));
    ASSERT_NE(tips.itemTipWindow(), nullptr) << "row " << c.row;
    EXPECT_EQ(tips.itemTipWindow()->item_type, c.type);
    ASSERT_TRUE(host.click("cell1"));
    host.advance(game::BagConst::CLICK_DELAY_TIME + 0.1);
    EXPECT_TRUE(tips.tips().empty()) << "no wear or use was tried: row " << c.row;
  }
}

// The money row tells where coins and ingots come from: the plus buttons and
// the money boxes themselves.
TEST_F(BagWindowTest, TheMoneyRowOpensWhereEachCurrencyComesFrom) {
  start(1280, 720);
  struct Case {
    const char* widget;
    const char* currency;
  } cases[] = {{"btn_add_1", "金币"}, {"money_bg", "金币"}, {"btn_add_2", "元宝"}, {"gold_bg", "元宝"}};
  auto& tips = game::TipController::instance();
  for (const Case& c : cases) {
    core::UI::instance().close("TipGetWayView");
    host.advance(0.05);
    ASSERT_TRUE(host.click(c.widget)) << c.widget;
    ASSERT_NE(tips.getWayWindow(), nullptr) << c.widget;
    EXPECT_EQ(tips.getWayWindow()->name, c.currency) << c.widget;
  }
}

// Each of the four money attributes redraws the money labels; another
// attribute leaves the grid and the labels as they were.
TEST_F(BagWindowTest, AMoneyChangeRedrawsTheMoneyLabels) {
  start(1280, 720);
  auto& me = game::MainPlayData::instance();
  namespace AC = AttributeConsts;
  struct Case {
    int key;
    int64_t value;
    const char* money;
    const char* yuan;
  } cases[] = {{AC::_ROLEATTRIB_MONEY, 300, "300", "0"},
               {AC::_ROLEATTRIB_MONEY_BIND, 20, "320", "0"},
               {AC::_ROLEATTRIB_GOLD, 50, "320", "50"},
               {AC::_ROLEATTRIB_GOLD_BIND, 5, "320", "55"}};
  for (const Case& c : cases) {
    me.updateDataByKey(c.key, Value(c.value));
    EXPECT_EQ(host.get("money").getText(), c.money) << c.key;
    EXPECT_EQ(host.get("yuan").getText(), c.yuan) << c.key;
  }
  // A level change is no money change: the stale count in the cell stays until the item's own pass.
  bag->model().synchro_item_info(rec(IT::ITEM_INFO_UPDATE, 1, 101, 5010001, 2));
  me.updateDataByKey(AC::_ROLEATTRIB_LEVEL, Value(51));
  EXPECT_EQ(host.get("cell1/num").getText(), "5");
  host.advance(0.3);
  EXPECT_EQ(host.get("cell1/num").getText(), "2");
}

// Every control of the tab lies on the screen.
void expectOnScreen(testhost::HeadlessHost& host) {
  auto* d = engine::Director::getInstance();
  const engine::Vec2 o = d->getVisibleOrigin();
  const engine::Size s = d->getVisibleSize();
  for (const char* name : {"cell1", "cell40", "menu6", "s_zhengli", "cur_item_num", "btn_add_1", "btn_add_2"}) {
    const engine::Vec2 p = host.get(name).convertToWorldSpaceAR(engine::Vec2(0, 0));
    EXPECT_GE(p.x, o.x) << name;
    EXPECT_LE(p.x, o.x + s.width) << name;
    EXPECT_GE(p.y, o.y) << name;
    EXPECT_LE(p.y, o.y + s.height) << name;
  }
}

TEST_F(BagWindowTest, FitsTheScreenAtTheDesignSize) {
  start(1280, 720);
  expectOnScreen(host);
}

TEST_F(BagWindowTest, FitsTheScreenOfATallPhone) {
  start(2340, 1080);
  expectOnScreen(host);
}

}  // namespace
