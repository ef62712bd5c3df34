// The bag shop: the row that applies by server day and rebirth level
// (walking from the last row, row 1 when none does, the cross-server day from
// the group's earliest opening), the day of a date, the quick-buy limits and
// the price test in front of a quick purchase; and the shop tab drawn from
// the shipped row in the headless host.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "platform/engine/Director.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/bag/view/bagBaseView.h"
#include "qvgame/bag/view/newBagShop.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tests/core/managers/TableFixture.h"

namespace {

using core::Value;

// Server time now, as seconds.
void serverNow(double t) {
  auto& gd = game::GameData::instance();
  // The two fields are set as a pair: t as the server's time, and the present wall-clock second,
  // rounded down, as the local moment it belongs to. Setting one alone would mix t with an older
  // heartbeat.
  gd.serverTime = t;
  gd.curHeartTime = static_cast<int64_t>(std::floor(platform::clocks().wallSeconds()));
}

// yyyymmdd of a local time stamp.
int64_t dateOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  // tm_year counts from 1900 and tm_mon from 0, so 5 March 2026 (126, 2, 5) becomes 20260000 + 300
  // + 5 = 20260305.
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

class BagShopRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Rows 2 and 3 share the start day and differ in the rebirth level. A role on day 10 with
    // rebirth 2 meets all three rows, so the walk from the end has to settle on 3.
    writeTable("ShopData",
               "-- keys: id\n{ [1] = { start_days_min = 1, req_zs_level = 0 }, [2] = { start_days_min = 8, req_zs_level = 0 },"
               " [3] = { start_days_min = 8, req_zs_level = 2 } }\n");
    writeTable("ItemTypeData", "-- keys: id\n{ [5031003] = { id = 5031003, name = \"金币袋\", price_money = 100 } }\n");
    writeTable("ItemBaseData", "-- keys: id\n{ }\n");
    // The offer id 41 differs from the item id, so a lookup by offer can be told from one by item.
    writeTable("QuickBuyData", "-- keys: id id\n{ [41] = { id = 41, itemtype = 5031003, buy_limit = 3 } }\n");
  }
  static void day(int64_t d) {
    auto& gd = game::GameData::instance();
    gd.netServerId = 1;
    gd.openDay = d;
  }
};

TEST_F(BagShopRulesTest, TheRowIsTheLastOneTheDayAndTheRebirthReach) {
  struct Case {
    int64_t day, rebirth, row;
  } cases[] = {{10, 1, 2}, {10, 2, 3}, {7, 2, 1}, {7, 0, 1}};
  for (const Case& c : cases) {
    // Day 10 with rebirth 1 fails row 3, which needs 2, and takes row 2. Day 7 is below 8, so even
    // rebirth 2 leaves row 1.
    day(c.day);
    game::MainPlayData::instance().setAttr("metemLevel", Value(c.rebirth));
    EXPECT_EQ(game::BagController::getShopConfig().second, c.row) << "day " << c.day << " rebirth " << c.rebirth;
  }
  // On a cross server no opening of the group is known: the day is 0 or less, so row 1.
  auto& gd = game::GameData::instance();
  gd.netServerId = 10001;
  // Rebirth 2 satisfies all three rows, so it is the day that keeps rows 2 and 3 from being
  // chosen.
  game::MainPlayData::instance().setAttr("metemLevel", Value(int64_t{2}));
  EXPECT_EQ(game::BagController::getShopConfig().second, 1);
  // GameData is a shared instance; leaving 10001 in it would make later tests run as on a cross
  // server.
  gd.netServerId = 0;
}

TEST_F(BagShopRulesTest, TheDayOfADateCountsFromItsLocalMidnight) {
  const std::time_t now = std::time(nullptr);
  std::tm midnight{};
  localtime_r(&now, &midnight);
  midnight.tm_hour = 0;
  // A fixed time just after midnight keeps the result independent of the hour the test runs, and
  // shows that day 1 has already begun by then.
  midnight.tm_min = 5;
  midnight.tm_sec = 0;
  const std::time_t shortlyAfter = std::mktime(&midnight);
  serverNow(static_cast<double>(shortlyAfter));
  EXPECT_EQ(game::BagController::getOpenDay(dateOf(shortlyAfter)), 1);
  EXPECT_LE(game::BagController::getOpenDay(dateOf(shortlyAfter + 86400)), 0) << "tomorrow";
  // The opening date itself is day 1, so a date two days back gives 2 + 1 = 3.
  EXPECT_EQ(game::BagController::getOpenDay(dateOf(shortlyAfter - 2 * 86400)), 3);
  EXPECT_EQ(game::BagController::getOpenDay(std::nullopt), 0);
  EXPECT_EQ(game::BagController::getOpenDay(20261341), 0) << "no such month";
  // mktime would roll 31 February over into March; the 0 shows that such a date is refused instead
  // of moved.
  EXPECT_EQ(game::BagController::getOpenDay(20260231), 0) << "no such day of February";
  EXPECT_EQ(game::BagController::getOpenDay(999999999), 0) << "the cross-server query's no-date value";
}

TEST_F(BagShopRulesTest, QuickBuyLimitsAndThePriceTestBeforeBuying) {
  auto& me = game::MainPlayData::instance();
  me.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_QUICK_NUY_LIMIT, 5031003, Value(int64_t{1}));
  // The pair is what is left today and the limit: 3 allowed less the 1 recorded above gives {2,
  // 3}.
  EXPECT_EQ(game::BagController::getQuickBuyLeftCnt(5031003), (std::pair<int64_t, int64_t>{2, 3}));
  EXPECT_EQ(game::BagController::getQuickBuyLeftCnt(41), (std::pair<int64_t, int64_t>{2, 3}))
      << "by the offer id: today's count is kept under the item the offer sells";
  EXPECT_EQ(game::BagController::getQuickBuyLeftCnt(424242), (std::pair<int64_t, int64_t>{0, 0})) << "no row: no limit";
  // Coins short for the price: the quick-buy offer of the coin item, nothing sent.
  game::TipController::instance().clear();
  EXPECT_FALSE(game::BagController::autoBuyToQuick(5031003, 1000000, 3));
  EXPECT_FALSE(game::BagController::autoBuyToQuick(999, 1, 3)) << "an item without configuration";
  // The balance equals the cost, 5 times 100, so this also pins down that exact money is enough.
  me.setAttr("money", Value(int64_t{500}));
  bool ran = false;
  EXPECT_TRUE(game::BagController::autoBuyToQuick(5031003, 5, 3, [&] { ran = true; })) << "5 at 100 with 500 coins";
  // Checked with no tick in between: the callback has run by the time autoBuyToQuick returns.
  EXPECT_TRUE(ran);
}

class BagShopPageTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Bag);
    auto& gd = game::GameData::instance();
    // No table is written here, unlike in the rules tests, so the rows are the shipped ones; day
    // 10 and rebirth 0 select row 2.
    gd.netServerId = 1;
    gd.openDay = 10;
    game::MainPlayData::instance().setAttr("metemLevel", Value(int64_t{0}));
  }
  void TearDown() override {
    // An ASSERT that fails leaves the test before its own close, so the window is closed here too.
    core::UI::instance().close("bagBaseView");
    host.tick(0.1);
    game::GameData::instance().netServerId = 0;
  }
  std::shared_ptr<GameMode> game;
};

TEST_F(BagShopPageTest, TheShopTabListsTheDaysRowWithLotPrices) {
  for (auto size : {engine::Size(1280, 720), engine::Size(1560, 720)}) {
    engine::Director::getInstance()->setFrameSize(size);
    auto frame = std::dynamic_pointer_cast<game::bagBaseView>(core::UI::instance().open("bagBaseView"));
    ASSERT_NE(frame, nullptr);
    host.tick(0.1);
    frame->changePage(3, 1);
    host.tick(0.1);
    auto* shop = dynamic_cast<game::newBagShop*>(core::UI::instance().getOpenedUI("newBagShop"));
    ASSERT_NE(shop, nullptr) << "tab 3 is the shop";
    EXPECT_EQ(frame->getPageIndex(), 3);
    EXPECT_EQ(shop->rowNumber(), 2) << "day 10, no rebirth: the shipped row 2";
    ASSERT_EQ(shop->goodsCount(), 4);
    // Row 2's first lot: 20 strong potions at 80 each.
    EXPECT_EQ(host.get("shopList/shopItem/count").getText(), "20");
    // The label shows the price of the lot, 20 times 80, not of one potion.
    EXPECT_EQ(host.get("shopList/shopItem/price").getText(), "1600");
    game::MainPlayData::instance().setAttr("moneyBind", Value(int64_t{1234}));
    // With money at 0, the 1234 in the label can come only from moneyBind.
    game::MainPlayData::instance().setAttr("money", Value(int64_t{0}));
    shop->drawMoney();
    EXPECT_EQ(shop->widget("lab_money")->getText(), "1234");
    EXPECT_EQ(shop->widget("cur_item_num")->getText().find('/') != std::string::npos, true);
    core::UI::instance().close("bagBaseView");
    host.tick(0.1);
  }
}

}  // namespace
