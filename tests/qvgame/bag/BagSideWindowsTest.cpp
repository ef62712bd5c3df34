// The older side windows of the bag window in the headless host, at the
// design size and on a wide phone: the warehouse window and the shop panel
// stand beside the bag window and put it back when they go; the warehouse
// window shows the warehouse in pages of 30, locks the grids beyond its
// capacity (a tap offers to buy every grid up to the tapped one), unlocks
// them when a new capacity arrives and marks the page shown; the shop panel
// lists the day's row with two buy buttons a line.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "config/ItemData.h"
#include "core/UI.h"
#include "core/utils/Color.h"
#include "platform/engine/Director.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/CangKuView.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/bagShopView.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::CangKuView;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace IT = GameConsts::ITEM_INFO_TYPE;

// A full item record in the form the model takes. The role id equals the playerId set in SetUp,
// and the count is the second element of data: stored(1, 201, 5010001, 5) puts item 201 into grid
// 1 with the 5 its tile later shows.
Value stored(int64_t grid, int64_t id, int64_t type, int64_t count) {
  return Value::table({{"type", Value(IT::ITEM_INFO_SYNCHRO)},
                       {"role_id", Value(7)},
                       {"package_type", Value(PT::PACKAGE_TYPE_STORAGE)},
                       {"grid", Value(grid)},
                       {"item_id", Value(id)},
                       {"item_type", Value(type)},
                       {"flag", Value(0)},
                       {"data", Value::array({Value(1), Value(count)})}});
}

// SetUp fills the warehouse model while no window is open; each test then calls start() for the
// bag window and opens a side window with it as parent. The helpers share frame, so start() has to
// run before openWarehouse().
class BagSideWindowsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Bag);
    game::MainPlayData::instance().playerId = 7;
    auto& gd = game::GameData::instance();
    gd.netServerId = 1;
    gd.openDay = 10;
    bag = game::BagController::instance();
    ASSERT_NE(bag, nullptr);
    // Dialogs and tips left by another test would upset the later checks that topConfirm() is 0
    // and itemTipWindow() is null.
    game::TipController::instance().clear();
    auto& store = bag->model();
    // 50 falls inside page 2 (grids 31 to 60), so that page holds both open tiles and, from 51 on,
    // locked ones.
    capacity(50);
    // The list is bracketed: begin names the package and its number of records, here 2, and end
    // closes it. Grids 1 and 31 are the first tiles of pages 1 and 2.
    store.package_size_begin(PT::PACKAGE_TYPE_STORAGE, 2);
    store.synchro_item_info(stored(1, 201, 5010001, 5));
    store.synchro_item_info(stored(31, 202, 1001011, 1));
    store.package_size_end(PT::PACKAGE_TYPE_STORAGE);
  }
  void TearDown() override {
    closeFrame();
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(1280, 720));
    game::GameData::instance().netServerId = 0;
    // Drained last, once the window is closed and frame released, so that objects waiting in the
    // pool do not live on into the next test.
    engine::AutoreleasePool::instance().drain();
  }
  void start(const engine::Size& size) {
    // Both sizes are set before the window opens, since the checks expect a layout made for that
    // size.
    engine::Director::getInstance()->setFrameSize(size);
    qv::WidgetManager::getSingleton().setScreenSize(size);
    frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    ASSERT_NE(frame, nullptr);
    host.tick(0.1);
  }
  // A test may have closed the window already when TearDown calls this again, so it must also work
  // with nothing open.
  void closeFrame() {
    core::UI::instance().close("bagBaseView");
    host.tick(0.1);
    frame.reset();
  }
  // Goes through the model like a capacity message, so it serves both before a window exists and,
  // later, to unlock tiles in an open one.
  void capacity(int64_t grids) {
    bag->model().package_base_info(
        Value::table({{"package_type", Value(PT::PACKAGE_TYPE_STORAGE)}, {"capacity", Value(grids)}}));
  }
  CangKuView* openWarehouse() {
    core::UI::instance().open("CangKuView", frame.get());
    host.tick(0.1);
    return dynamic_cast<CangKuView*>(core::UI::instance().getOpenedUI("CangKuView"));
  }
  // Three answers: the picture's name, an empty string for an empty tile, and "?" when the tile or
  // its icon child is missing, so that a tile not built cannot pass for an empty one.
  static std::string iconOf(qv::Widget* tile) { return tile && tile->getChild("icon") ? tile->getChild("icon")->getPicture() : "?"; }

  std::shared_ptr<GameMode> game;
  game::BagController* bag = nullptr;
  std::shared_ptr<game::bagBaseView> frame;
};

TEST_F(BagSideWindowsTest, SideWindowsStandBesideTheBagWindowAndPutItBackWhenTheyGo) {
  for (auto size : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    for (const char* side : {"CangKuView", "bagShopView"}) {
      start(size);
      qv::Widget* bagBase = frame->viewBase();
      ASSERT_NE(bagBase, nullptr);
      // Read before the side window opens, as the position the bag window must return to.
      const float own = frame->getBasePosition().x;
      EXPECT_FLOAT_EQ(own, size.width / 2) << "the bag window stands centred";
      auto view = std::dynamic_pointer_cast<game::BaseView>(core::UI::instance().open(side, frame.get()));
      ASSERT_NE(view, nullptr) << side;
      host.tick(0.1);
      qv::Widget* sideBase = view->widget("view_base");
      ASSERT_NE(sideBase, nullptr);
      // The bag moves left by half the side window's width, and the side window sits half of both
      // widths to the right of the bag's centre. With a bag 600 wide, a side window 400 wide and a
      // centre of 640, the bag's centre goes to 440 (140 to 740) and the side window's to 440 +
      // 500 = 940 (740 to 1140): the edges touch, and the middle of the pair is 640 again.
      EXPECT_FLOAT_EQ(bagBase->getPositionX(), own - sideBase->getWidth() / 2) << side << " at " << size.width;
      EXPECT_FLOAT_EQ(sideBase->getPositionX(), sideBase->getWidth() / 2 + bagBase->getWidth() / 2) << side;
      // The pair stands centred on the screen.
      const engine::Rect bagBox = bagBase->getWorldRect(), sideBox = sideBase->getWorldRect();
      EXPECT_NEAR(bagBox.getMaxX(), sideBox.getMinX(), 0.5) << side;
      EXPECT_NEAR((bagBox.getMinX() + sideBox.getMaxX()) / 2, size.width / 2, 0.5) << side;
      core::UI::instance().close(side);
      host.tick(0.1);
      EXPECT_FLOAT_EQ(bagBase->getPositionX(), own) << side << " gone: the bag window is back";
      closeFrame();
    }
  }
}

TEST_F(BagSideWindowsTest, TheWarehouseWindowShowsPagesOfThirtyAndMarksThePageShown) {
  start(engine::Size(1560, 720));
  CangKuView* ck = openWarehouse();
  ASSERT_NE(ck, nullptr);
  // 192 / 30 is 6.4, rounded up to 7; the last page has 12 grids, 181 to 192.
  EXPECT_EQ(CangKuView::pageCount(), 7) << "192 grids in pages of 30";
  EXPECT_EQ(host.get("titleImg").getPicture(), "title/CangKuView.png");
  EXPECT_EQ(host.get("txt_grid_num").getText(), "仓库空间：2/50");
  EXPECT_EQ(ck->capacity(), 50);
  EXPECT_EQ(iconOf(ck->tile(1)), ConfigManager::getItemIcon(Value(5010001)));
  EXPECT_EQ(ck->tile(1)->getChild("num")->getText(), "5");
  EXPECT_EQ(iconOf(ck->tile(31)), ConfigManager::getItemIcon(Value(1001011))) << "grid 31 opens page 2";
  EXPECT_EQ(iconOf(ck->tile(2)), "");
  EXPECT_EQ(iconOf(ck->tile(51)), "ck_lock.png") << "beyond the capacity";
  EXPECT_FALSE(ck->tile(51)->getChild("num")->isVisible());
  // Page 4 begins at 3 times 30 + 1 = 91, and a tile of a page not yet built is null.
  EXPECT_EQ(ck->tile(91), nullptr) << "page 4 is not built yet";
  EXPECT_FALSE(ck->askedForContents());

  // A full list of the warehouse (the answer to the window's query) redraws the grid.
  auto& store = bag->model();
  // The list names the two old records again along with the new one, 3 in all. The tiles are read
  // right after end with no tick, so the redraw has to happen within these calls.
  store.package_size_begin(PT::PACKAGE_TYPE_STORAGE, 3);
  store.synchro_item_info(stored(1, 201, 5010001, 5));
  store.synchro_item_info(stored(3, 203, 5010001, 2));
  store.synchro_item_info(stored(31, 202, 1001011, 1));
  store.package_size_end(PT::PACKAGE_TYPE_STORAGE);
  EXPECT_EQ(iconOf(ck->tile(3)), ConfigManager::getItemIcon(Value(5010001)));
  EXPECT_EQ(host.get("txt_grid_num").getText(), "仓库空间：3/50");

  // One character per marker, so a single comparison checks both that the right one shows and that
  // the others do not.
  const auto markers = [&] {
    std::string shown;
    for (int i = 1; i <= CangKuView::kMarkers; ++i)
      shown += host.get("select" + std::to_string(i)).isVisible() ? '1' : '0';
    return shown;
  };
  EXPECT_EQ(markers(), "10000000");
  ck->showPage(3);
  host.tick(0.1);
  EXPECT_EQ(ck->page(), 3);
  EXPECT_EQ(markers(), "00100000");
  EXPECT_TRUE(ck->askedForContents()) << "tile 96 (page 4, beside page 3) drawn: the contents are asked for";
  ck->showPage(7);
  host.tick(0.1);
  EXPECT_EQ(markers(), "00000010");
  ASSERT_NE(ck->tile(192), nullptr);
  EXPECT_TRUE(ck->tile(192)->isVisible());
  // Page 7 would run from 181 to 210, so tile 193 exists but is hidden; here visibility, not null,
  // marks the end of the warehouse.
  ASSERT_NE(ck->tile(193), nullptr);
  EXPECT_FALSE(ck->tile(193)->isVisible()) << "the last page has no tiles beyond the warehouse's size";
}

TEST_F(BagSideWindowsTest, LockedGridsAreOfferedForDiamondsAndANewCapacityUnlocksThem) {
  start(engine::Size(1560, 720));
  CangKuView* ck = openWarehouse();
  ASSERT_NE(ck, nullptr);
  auto& tips = game::TipController::instance();

  // An empty grid within the capacity does nothing.
  ck->onTap(2);
  // Half a second passes so that a reaction that came late would be seen too.
  host.tick(0.5);
  EXPECT_EQ(tips.topConfirm(), 0);
  EXPECT_EQ(tips.itemTipWindow(), nullptr);

  // Tile 53: grids 51 to 53 for their prices.
  ck->onTap(53);
  const int dialog = tips.topConfirm();
  ASSERT_NE(dialog, 0);
  // The arguments are the tapped grid and the present capacity: 53 - 50 = 3 grids, 60 diamonds
  // together.
  const int64_t price = game::BagController::getStorageOpenGold(53, 50);
  EXPECT_EQ(price, 60);
  EXPECT_EQ(tips.dialog(dialog)->title, "提示");
  EXPECT_EQ(tips.dialog(dialog)->text, "是否花费" + core::Color::getRedTxt(Value(price)) + "钻石购买" +
                                           core::Color::getGreenTxt(Value(int64_t{3})) + "个格子");
  EXPECT_TRUE(tips.press(dialog, 2)) << "cancelling changes nothing";
  EXPECT_EQ(ck->capacity(), 50);

  // The new capacity unlocks the grids up to it at once.
  capacity(52);
  EXPECT_EQ(ck->capacity(), 52);
  EXPECT_EQ(iconOf(ck->tile(51)), "");
  EXPECT_EQ(iconOf(ck->tile(52)), "");
  // The capacity is inclusive: grid 52 opens and 53 is the first one still locked.
  EXPECT_EQ(iconOf(ck->tile(53)), "ck_lock.png");
  EXPECT_EQ(host.get("txt_grid_num").getText(), "仓库空间：2/52");

  // An item leaving the warehouse leaves an empty tile whose tap does nothing.
  Value gone = stored(1, 201, 5010001, 5);
  // The same record with its type switched to a deletion, sent alone without begin and end; the
  // window gets 0.3 seconds before its tile and total are read.
  gone.set("type", Value(IT::ITEM_INFO_DEL));
  bag->model().synchro_item_info(gone);
  host.tick(0.3);
  EXPECT_EQ(iconOf(ck->tile(1)), "");
  EXPECT_EQ(host.get("txt_grid_num").getText(), "仓库空间：1/52");
  ck->onTap(1);
  host.tick(0.5);
  EXPECT_EQ(tips.itemTipWindow(), nullptr);

  // The older window is no warehouse view that storing and taking out know.
  EXPECT_EQ(bag->getHaveWareHouseOpen(), (std::pair<bool, std::optional<int>>{false, std::nullopt}));
}

TEST_F(BagSideWindowsTest, TheShopPanelListsTheDaysRowWithTwoBuyButtonsALine) {
  start(engine::Size(1560, 720));
  core::UI::instance().open("bagShopView", frame.get());
  host.tick(0.1);
  auto* shop = dynamic_cast<game::bagShopView*>(core::UI::instance().getOpenedUI("bagShopView"));
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->rowNumber(), 2) << "day 10, no rebirth";
  ASSERT_EQ(shop->goodsCount(), 4);
  EXPECT_EQ(host.get("bagShopView/shopItem/count").getText(), "20");
  EXPECT_EQ(host.get("bagShopView/shopItem/price").getText(), "1600");
  EXPECT_EQ(host.get("bagShopView/shopItem/priceIcon").getPicture(), std::string(GameConsts::AWARD_ICON(1)));
  EXPECT_TRUE(host.get("bagShopView/shopItem/btn_buy1").isVisible());
  EXPECT_TRUE(host.get("bagShopView/shopItem/btn_buy2").isVisible());
  // The tips were cleared in SetUp, so the tip window found next comes from this click, and its
  // item type shows which item the first line sells.
  ASSERT_TRUE(host.click("bagShopView/shopItem/itemFrame"));
  ASSERT_NE(game::TipController::instance().itemTipWindow(), nullptr);
  EXPECT_EQ(game::TipController::instance().itemTipWindow()->item_type, 5071002);
  // The path starts with the panel's name, so it is the panel's own close button that is pressed.
  ASSERT_TRUE(host.click("bagShopView/closeBtn"));
  host.tick(0.1);
  EXPECT_FALSE(core::UI::instance().isOpened("bagShopView"));
}

}  // namespace
