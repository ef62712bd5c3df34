// The older side windows of the bag window against the stand-in game
// server: the warehouse window buys locked grids for diamonds (granted with
// enough of them, refused without, never beyond the warehouse's size), asks
// for the warehouse once per opening, takes an item out on a double tap or
// through its tips and tidies from the page shown; the shop panel's buttons
// buy their line's lot into the bag.
#include <gtest/gtest.h>

#include <map>

#include "../../core/net/ConnectionFixture.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "config/ItemData.h"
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
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"

namespace {

using core::Value;
using game::CangKuView;
namespace PT = GameConsts::PACKAGE_TYPE;

class BagSideWindowsRoadTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    server = std::make_unique<gameserver::Bag>(home);
    shop = std::make_unique<gameserver::ItemShop>(*server);
    ASSERT_TRUE(shop->loadRows());
    shop->install(home);
    ctrl = core::create<game::BagController>(game::ModuleId::Bag);
    ctrl->init();
    potion = server->put(roleId, PT::PACKAGE_TYPE_STORAGE, 1, 5010001, 5);
    sword = server->put(roleId, PT::PACKAGE_TYPE_STORAGE, 2, 1001011);
    server->put(roleId, PT::PACKAGE_TYPE_NORMAL, 1, 1001014);
    game::TipController::instance().clear();
  }
  void TearDown() override {
    core::UI::instance().closeAllTopUI();
    ctrl->withdraw();
    ctrl.reset();
    shop.reset();
    server.reset();
    ConnectionFixture::TearDown();
    engine::AutoreleasePool::instance().drain();
  }
  // The round trip, then the store's batched events.
  void answer() {
    settle();
    run(0.4, 0.05);
  }
  CangKuView* openWarehouse() {
    frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    if (!frame) return nullptr;
    core::UI::instance().open("CangKuView", frame.get());
    return dynamic_cast<CangKuView*>(core::UI::instance().getOpenedUI("CangKuView"));
  }
  int64_t serverCapacity() const { return server->holder(roleId)->storageCapacity; }
  // The confirm dialog a tap on tile n opens, answered with OK.
  void buyUpTo(CangKuView& ck, int64_t n) {
    auto& tips = game::TipController::instance();
    ck.onTap(n);
    const int dialog = tips.topConfirm();
    ASSERT_NE(dialog, 0);
    ASSERT_TRUE(tips.press(dialog, 1));
    answer();
  }
  static std::string iconOf(qv::Widget* tile) { return tile && tile->getChild("icon") ? tile->getChild("icon")->getPicture() : "?"; }

  testhost::HeadlessHost host;
  std::unique_ptr<gameserver::Bag> server;
  std::unique_ptr<gameserver::ItemShop> shop;
  std::shared_ptr<game::BagController> ctrl;
  std::shared_ptr<game::bagBaseView> frame;
  int64_t potion = 0, sword = 0;
};

TEST_F(BagSideWindowsRoadTest, LockedGridsAreSoldForDiamondsUpToTheWarehousesSize) {
  enterWorld();
  answer();
  CangKuView* ck = openWarehouse();
  ASSERT_NE(ck, nullptr);
  EXPECT_EQ(ck->capacity(), game::BagConst::CAGNKU_GRID_UN_LOCKNUM) << "the server's warehouse of a new role";
  ck->showPage(2);
  ASSERT_EQ(iconOf(ck->tile(49)), "ck_lock.png");

  // Grids 49 and 50 cost 40 diamonds: with 30 the server refuses and nothing changes.
  shop->setMoney(roleId, gameserver::ItemShop::kGridCurrency, 30);
  buyUpTo(*ck, 50);
  EXPECT_EQ(serverCapacity(), 48);
  EXPECT_EQ(ck->capacity(), 48);
  EXPECT_EQ(iconOf(ck->tile(49)), "ck_lock.png");
  EXPECT_EQ(shop->money(roleId, gameserver::ItemShop::kGridCurrency), 30);

  shop->setMoney(roleId, gameserver::ItemShop::kGridCurrency, 100);
  buyUpTo(*ck, 50);
  EXPECT_EQ(serverCapacity(), 50);
  EXPECT_EQ(ck->capacity(), 50);
  EXPECT_EQ(iconOf(ck->tile(49)), "");
  EXPECT_EQ(iconOf(ck->tile(50)), "");
  EXPECT_EQ(iconOf(ck->tile(51)), "ck_lock.png");
  EXPECT_EQ(host.get("txt_grid_num").getText(), "仓库空间：2/50");
  EXPECT_EQ(shop->money(roleId, gameserver::ItemShop::kGridCurrency), 60);

  // What a real server refuses: another package, no grids, beyond the warehouse's size.
  struct Case {
    int64_t package, grids;
  } refused[] = {{PT::PACKAGE_TYPE_NORMAL, 1}, {PT::PACKAGE_TYPE_STORAGE, 0},
                 {PT::PACKAGE_TYPE_STORAGE, game::BagConst::CAGNKU_GRID_NUM - 50 + 1}};
  shop->setMoney(roleId, gameserver::ItemShop::kGridCurrency, 1000000);
  for (const Case& c : refused) {
    core::Network::instance().sendMsg("add_package_capacity", {Value(c.package), Value(c.grids)});
    answer();
    EXPECT_EQ(serverCapacity(), 50) << c.package << " " << c.grids;
    EXPECT_EQ(server->holder(roleId)->capacity, 40);
    EXPECT_EQ(shop->money(roleId, gameserver::ItemShop::kGridCurrency), 1000000);
  }
  // Up to the last grid is allowed, and stored items fill the new grids.
  core::Network::instance().sendMsg("add_package_capacity",
                                    {Value(PT::PACKAGE_TYPE_STORAGE), Value(game::BagConst::CAGNKU_GRID_NUM - 50)});
  answer();
  EXPECT_EQ(serverCapacity(), game::BagConst::CAGNKU_GRID_NUM);
  EXPECT_EQ(ck->capacity(), game::BagConst::CAGNKU_GRID_NUM);
}

TEST_F(BagSideWindowsRoadTest, TheWindowAsksOnceTakesOutFromTheTipsAndTidiesFromItsPage) {
  enterWorld();
  answer();
  CangKuView* ck = openWarehouse();
  ASSERT_NE(ck, nullptr);
  EXPECT_EQ(home.count("query_package"), 0u);
  ck->showPage(3);
  ck->showPage(4);
  ck->showPage(1);
  ck->showPage(4);
  answer();
  EXPECT_EQ(home.count("query_package"), 1u) << "once per opening";
  ck->showPage(1);
  EXPECT_EQ(iconOf(ck->tile(1)), ConfigManager::getItemIcon(Value(5010001))) << "the answer keeps the contents";

  // A tap opens the potion's tips at once; two quick taps move nothing.
  auto& tips = game::TipController::instance();
  ck->onTap(1);
  ASSERT_NE(tips.itemTipWindow(), nullptr) << "no double-tap wait";
  ck->onTap(1);
  run(0.3, 0.05);
  answer();
  EXPECT_EQ(ctrl->getItemCount(5010001), 0);
  EXPECT_EQ(iconOf(ck->tile(1)), ConfigManager::getItemIcon(Value(5010001)));

  // The tips' one button takes the item out.
  ASSERT_EQ(tips.itemTipWindow()->buttons.size(), 1u);
  EXPECT_EQ(tips.itemTipWindow()->buttons[0].text, "取出");
  ASSERT_TRUE(tips.pressItemTip(1));
  answer();
  EXPECT_EQ(ctrl->getItemCount(5010001), 5);
  EXPECT_EQ(iconOf(ck->tile(1)), "");
  EXPECT_EQ(host.get("txt_grid_num").getText(), "仓库空间：1/48");

  tips.closeItemTip();
  ck->onTap(2);
  answer();
  ASSERT_NE(tips.itemTipWindow(), nullptr);
  ASSERT_TRUE(tips.pressItemTip(1));
  answer();
  EXPECT_EQ(ctrl->getItemCount(1001011), 1);
  EXPECT_TRUE(ctrl->model().getCangKuData().empty());

  // Tidying names the page shown.
  ck->showPage(2);
  ck->onTidy();
  answer();
  const auto tidies = home.received("tidy_pacakge");
  ASSERT_EQ(tidies.size(), 1u);
  EXPECT_EQ(tidies[0].args[0].asInt(), PT::PACKAGE_TYPE_STORAGE);
  EXPECT_EQ(tidies[0].args[1].asInt(), 2);
}

TEST_F(BagSideWindowsRoadTest, TheShopPanelsButtonsBuyTheLotOfTheirLine) {
  auto& gd = game::GameData::instance();
  enterWorld();
  answer();
  gd.openDay = 1;
  gd.netServerId = 1;
  engine::Director::getInstance()->setFrameSize(engine::Size(1560, 720));
  frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
  ASSERT_NE(frame, nullptr);
  core::UI::instance().open("bagShopView", frame.get());
  auto* panel = dynamic_cast<game::bagShopView*>(core::UI::instance().getOpenedUI("bagShopView"));
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->rowNumber(), 1);
  // Row 1, line 1: 20 potions at 30 bound coins each; both buttons buy that lot.
  shop->setMoney(roleId, 1, 1300);
  ASSERT_TRUE(host.click("bagShopView/shopItem/btn_buy1"));
  answer();
  EXPECT_EQ(ctrl->getItemCount(5071001), 20);
  ASSERT_TRUE(host.click("bagShopView/shopItem/btn_buy2"));
  answer();
  EXPECT_EQ(ctrl->getItemCount(5071001), 40);
  EXPECT_EQ(shop->money(roleId, 1), 100);
  panel->buy(1);  // 600 more than the 100 left: refused, nothing granted
  answer();
  EXPECT_EQ(ctrl->getItemCount(5071001), 40);
  EXPECT_EQ(shop->money(roleId, 1), 100);
  // Line 3: 5 recall scrolls at 100 coins each.
  shop->setMoney(roleId, 3, 500);
  panel->buy(3);
  answer();
  EXPECT_EQ(ctrl->getItemCount(5061001), 5);
  EXPECT_EQ(shop->money(roleId, 3), 0);
  gd.netServerId = 0;
}

}  // namespace
