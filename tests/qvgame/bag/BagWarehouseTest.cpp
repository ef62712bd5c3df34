// The warehouse tab in the headless host: the capacity by VIP level and the
// locked tiles' pictures, the VIP gate in front of the tab, which warehouse
// counts as open while the tab is loaded but hidden, the filter pages shared
// by both sides, the tidy button's 4-second block and the grid prices.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "platform/engine/Director.h"
#include "platform/qv/ScrollView.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newBagCangKu.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::newBagCangKu;

// The capacity is 300 up to VIP 5 and grows by 40 a level until VIP 10: 300 + 5 * 40 = 500. Each
// block of 40 locked tiles names its level on its 17th tile: VIP 7's block starts after 340, so
// its picture is on 357, and VIP 8's is on 397.
TEST(WarehouseRulesTest, CapacityByVipAndTheLockPicturesBeyondIt) {
  const std::pair<int64_t, int64_t> capacities[] = {{0, 300}, {5, 300}, {6, 340}, {7, 380}, {10, 500}, {12, 500}};
  for (auto [vip, capacity] : capacities) EXPECT_EQ(newBagCangKu::capacityOfVip(vip), capacity) << "VIP " << vip;
  const std::pair<int64_t, const char*> pictures[] = {
      {381, "lock_horse.png"}, {397, "vip8_freed.png"}, {398, "vip_freed1.png"}, {399, "vip_freed2.png"},
      {400, "lock_horse.png"}, {477, "vip10_freed.png"}, {357, "vip7_freed.png"},
  };
  for (auto [tile, picture] : pictures) EXPECT_EQ(newBagCangKu::lockPicture(tile), picture) << tile;
}

// Runs the real wiring without a screen. Views change only when host.tick advances the time, so
// each opening, page change or model update is followed by a tick before anything is checked.
class WarehouseTabTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Bag);
    bag = game::BagController::instance();
    ASSERT_NE(bag, nullptr);
    game::TipController::instance().clear();
  }
  void TearDown() override {
    core::UI::instance().close("bagBaseView");
    // The tick lets the closing take effect before the next test opens the frame again.
    host.tick(0.1);
  }
  std::shared_ptr<game::bagBaseView> open() {
    auto frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    host.tick(0.1);
    return frame;
  }
  // Returns null until the tab is loaded. A hidden tab is still returned, so a result here does
  // not mean that the tab is shown.
  newBagCangKu* tab() { return dynamic_cast<newBagCangKu*>(core::UI::instance().getOpenedUI("newBagCangKu")); }
  static void vip(int64_t level) { game::MainPlayData::instance().setAttr("vipLevel", Value(level)); }

  std::shared_ptr<GameMode> game;
  game::BagController* bag = nullptr;
};

// The first value tells whether the warehouse is shown, the second which one is loaded: none at
// all while the gate refuses the tab, and still 1 after the player has moved to another page.
TEST_F(WarehouseTabTest, TheTabIsGatedByVipAndCountsAsOpenOnlyWhileShown) {
  vip(0);
  auto frame = open();
  ASSERT_NE(frame, nullptr);
  frame->changePage(4, 1);
  host.tick(0.1);
  EXPECT_EQ(tab(), nullptr) << "below the warehouse's VIP level the tab is refused";
  EXPECT_EQ(bag->getHaveWareHouseOpen(), (std::pair<bool, std::optional<int>>{false, std::nullopt}));

  vip(game::BagConst::BagCangKuVip);
  frame->changePage(4, 1);
  host.tick(0.1);
  ASSERT_NE(tab(), nullptr);
  EXPECT_EQ(bag->getHaveWareHouseOpen(), (std::pair<bool, std::optional<int>>{true, 1}));
  frame->changePage(1, 1);
  host.tick(0.1);
  ASSERT_NE(tab(), nullptr) << "the tab stays loaded, hidden";
  EXPECT_EQ(bag->getHaveWareHouseOpen(), (std::pair<bool, std::optional<int>>{false, 1}));
}

TEST_F(WarehouseTabTest, PagesAreSharedAndTidyingIsHeldBackFourSecondsAfterEachPress) {
  // The frame size is set before the view opens, so the layout is built for it.
  for (auto size : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    engine::Director::getInstance()->setFrameSize(size);
    vip(7);
    auto frame = open();
    ASSERT_NE(frame, nullptr);
    frame->changePage(4, 1);
    host.tick(0.1);
    newBagCangKu* ck = tab();
    ASSERT_NE(ck, nullptr) << size.width;
    EXPECT_EQ(ck->realNum(), 380);
    // The unfiltered page has rows for the full fixed size, not just for the 380 open grids, as
    // the locked tiles are shown too.
    EXPECT_EQ(ck->rowCount(newBagCangKu::Warehouse), static_cast<int>(game::BagConst::CAGNKU_GRID_NUM / 4));
    EXPECT_EQ(ck->widget("cur_ck_num")->getText(), "0/380");
    // One selectPage call changes both sides. Nothing is stored here, so the row counts below are
    // the minimum.
    ck->selectPage(2);
    EXPECT_EQ(ck->page(), 2);
    EXPECT_EQ(ck->rowCount(newBagCangKu::Warehouse), 5) << "a filtered page shows at least five rows";
    EXPECT_EQ(ck->rowCount(newBagCangKu::Bag), 5);

    // A press tidies (no tip) or is refused with the tip; every press holds tidying back 4 s.
    auto press = [&] {
      game::TipController::instance().clear();
      ck->onTidy();
      return game::TipController::instance().floatingTips() == std::vector<std::string>{"操作过于频繁"};
    };
    // Presses fall at 0, 3, 6 and about 10.1 s. The one at 6 s is refused although the first is 6
    // s old, because the refused press at 3 s began a new block. The second screen size starts
    // well under 4 s after the last press and must tidy at once, so the block does not outlive the
    // closed tab.
    EXPECT_FALSE(press());
    host.tick(3.0);
    EXPECT_TRUE(press()) << "3 s after the first press";
    host.tick(3.0);
    EXPECT_TRUE(press()) << "3 s after a refused press";
    host.tick(4.1);
    EXPECT_FALSE(press()) << "4 s after the last press it tidies";
    core::UI::instance().close("bagBaseView");
    host.tick(0.1);
  }
}

// The whole warehouse shows each item at its grid and an empty grid as an
// empty tile; the counter counts the items. An item carries its marks (a
// battle piece its quality frame), an empty tile none.
TEST_F(WarehouseTabTest, ItemsStandAtTheirGridsWithTheirMarks) {
  // The records below carry role_id 7, so the player has to be 7 for them to count as his own.
  game::MainPlayData::instance().playerId = 7;
  vip(7);
  auto frame = open();
  ASSERT_NE(frame, nullptr);
  frame->changePage(4, 1);
  host.tick(0.1);
  newBagCangKu* ck = tab();
  ASSERT_NE(ck, nullptr);
  namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
  // Grid 2 stays empty between the two items, so a view that closed up the gap would fail.
  struct Stored {
    int64_t grid, id;
    bool battle;
  } stored[] = {{1, 301, true}, {3, 302, false}};
  for (const Stored& r : stored) {
    Value data = Value::array({Value(FD::ITEM_FIELD_DATA_PILE_NUM), Value(1)});
    if (r.battle) {
      data.push(Value(FD::ITEM_FIEDL_DATA_BATTLE_EQUIP_LEVEL));
      data.push(Value(1));
    }
    bag->model().synchro_item_info(Value::table({{"type", Value(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD)},
                                                 {"role_id", Value(7)},
                                                 {"package_type", Value(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_STORAGE)},
                                                 {"grid", Value(r.grid)},
                                                 {"item_id", Value(r.id)},
                                                 {"item_type", Value(1001011)},
                                                 {"flag", Value(0)},
                                                 {"data", data}}));
  }
  host.tick(0.2);
  EXPECT_EQ(ck->widget("cur_ck_num")->getText(), "2/380");
  struct Tile {
    int64_t n;
    bool item, frame;
  } tiles[] = {{1, true, true}, {2, false, false}, {3, true, false}, {381, false, false}};
  for (const Tile& t : tiles) {
    auto* grid = dynamic_cast<qv::ListView*>(ck->widget("l_gridview"));
    ASSERT_NE(grid, nullptr);
    // Tiles count from 1 and rows from 0, hence the subtraction: with four tiles in a row, tile
    // 381 is in row 380 / 4 = 95. The list is scrolled there first, so that the tile can be looked
    // up.
    grid->jumpToIndex(static_cast<int>((t.n - 1) / newBagCangKu::kTilesPerRow));
    qv::Widget* tile = ck->tile(newBagCangKu::Warehouse, t.n);
    if (t.n > game::BagConst::CAGNKU_GRID_NUM) {
      // Tile 381 is the first beyond VIP 7's capacity. It either lies past the grid and must be
      // missing, or is a locked tile that shows neither item nor frame.
      EXPECT_EQ(tile, nullptr) << "the grid ends at the warehouse's fixed size";
      continue;
    }
    ASSERT_NE(tile, nullptr) << t.n;
    qv::Widget* icon = tile->getChild("icon");
    EXPECT_EQ(icon->getPicture().empty(), !t.item) << t.n;
    EXPECT_EQ(icon->getChild("effectBg") != nullptr, t.frame) << t.n;
  }
}

// Grids up to 96 cost 20 each and those from 97 on 50: going from 95 to 100 pays for one at 20 and
// four at 50, 220 in all. A target that is already open costs nothing.
TEST(WarehouseRulesTest, GridPricesAddUpFromTheCapacityToTheGrid) {
  EXPECT_EQ(game::BagController::getStorageOpenGold(60, 48), 12 * 20);
  EXPECT_EQ(game::BagController::getStorageOpenGold(100, 95), 20 + 4 * 50);
  EXPECT_EQ(game::BagController::getStorageOpenGold(48, 48), 0);
  EXPECT_EQ(game::BagController::getStorageOpenGold(40), 0) << "not beyond the open grids";
}

}  // namespace

// One tap on either page opens the item's tip with the one button that moves
// it to the other page.
TEST_F(WarehouseTabTest, EachPagesTipOffersToMoveTheItemAcross) {
  game::MainPlayData::instance().playerId = 7;
  vip(7);
  auto frame = open();
  ASSERT_NE(frame, nullptr);
  frame->changePage(4, 1);
  host.tick(0.1);
  newBagCangKu* ck = tab();
  ASSERT_NE(ck, nullptr);
  namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
  // Both items stand at grid 1. They do not clash, because each package numbers its own grids.
  const std::pair<int64_t, int64_t> stored[] = {{GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_STORAGE, 401},
                                                {GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL, 402}};
  for (auto [package, id] : stored)
    bag->model().synchro_item_info(Value::table({{"type", Value(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD)},
                                                 {"role_id", Value(7)},
                                                 {"package_type", Value(package)},
                                                 {"grid", Value(1)},
                                                 {"item_id", Value(id)},
                                                 {"item_type", Value(1001011)},
                                                 {"flag", Value(0)},
                                                 {"data", Value::array({Value(FD::ITEM_FIELD_DATA_PILE_NUM), Value(1)})}}));
  host.tick(0.2);
  auto& tips = game::TipController::instance();
  const std::pair<newBagCangKu::Side, const char*> sides[] = {{newBagCangKu::Warehouse, "取  出"},
                                                              {newBagCangKu::Bag, "存 入"}};
  for (auto [side, button] : sides) {
    // The previous side's tip is closed first, otherwise its window could be mistaken for the
    // answer to this tap.
    tips.closeItemTip();
    ASSERT_FALSE(ck->items(side).empty()) << button;
    ck->onTap(side, 1);
    // The tip does not have to appear at once; the ten ticks give it half a second.
    for (int i = 0; i < 10; ++i) host.tick(0.05);
    ASSERT_NE(tips.itemTipWindow(), nullptr) << button;
    ASSERT_EQ(tips.itemTipWindow()->buttons.size(), 1u) << button;
    EXPECT_EQ(tips.itemTipWindow()->buttons[0].text, button);
  }
}
