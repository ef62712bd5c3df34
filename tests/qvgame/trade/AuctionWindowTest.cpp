// The auction window in the headless host over listings handed to its
// controller as the server sends them: the buying grid's pages, order and
// the selected place, the names with their advance suffix, the buy refusals,
// and the selling page's slots and paged bag grid.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "config/AttributeConsts.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "config/ItemData.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/paimai/paimaiController.h"
#include "qvgame/paimai/view/paimaiView.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "support/ScreenCapture.h"

namespace {

using core::Value;
// Listings are told apart by owner. One owned by kMe belongs to the selling page, and the 900 that
// the tests pass stands for some other player, whose listings fill the buying grid.
constexpr int64_t kPill = 4190002;
constexpr int64_t kSword = 1001011;
constexpr int64_t kMe = 7;

class AuctionWindowTest : public testhost::HeadlessTest {
 protected:
  // The bag and auction controllers are set up here because list() and giveBag() reach them
  // through instance(). The 100 ingots are a figure the tests count on: a listing at 120 must be
  // too dear, and the buying page must first show "100".
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Bag);
    game->initController(game::ModuleId::paimai);
    auto& p = game::MainPlayData::instance();
    p.playerId = kMe;
    p.setAttr("gold", Value(100));
    game::TipController::instance().clear();
  }
  // The dialog closes before the window that opened it, and one tick runs while the game still
  // exists, so work left by the closing is done before game.reset(). The ingots go back to 0
  // because the player data is a singleton that outlives the fixture.
  void TearDown() override {
    core::UI::instance().close("tipsPaimai");
    core::UI::instance().close("paimaiView");
    host.tick(0.1);
    game::MainPlayData::instance().setAttr("gold", Value(0));
    game.reset();
  }
  // A listing as the server pushes it: item type, id, flag, data (key, value, ...), price, owner.
  void list(int64_t type, int64_t id, int64_t price, int64_t owner, std::vector<Value> data = {}) {
    // The message id and its row are looked up by name, so the test carries no protocol number.
    // The handler is then called directly, with no socket between. The values are positional and
    // must keep the order given above.
    const auto& table = core::ScriptInit::instance().server2client();
    core::NetMessage m;
    m.id = table.idOf("auction_item_info").value_or(0);
    m.row = table.row(m.id);
    Value d = Value::array();
    for (Value& v : data) d.push(v);
    m.values = {Value(type), Value(id), Value(0), d, Value(price), Value(owner)};
    game::paimaiController::instance()->auction_item_info(m);
  }
  // The item id follows from the grid (grid 3 gives item 1003), so a test must use a different
  // grid for each item it wants. The data pair ends in 2, the pile size the listing dialog is
  // later expected to offer.
  void giveBag(int64_t grid, int64_t type, int64_t flag) {
    game::BagController::instance()->model().synchro_item_info(
        Value::table({{"type", Value(GameConsts::ITEM_INFO_TYPE::ITEM_INFO_ADD)},
                      {"role_id", Value(kMe)},
                      {"package_type", Value(GameConsts::PACKAGE_TYPE::PACKAGE_TYPE_NORMAL)},
                      {"grid", Value(grid)},
                      {"item_id", Value(1000 + grid)},
                      {"item_type", Value(type)},
                      {"flag", Value(flag)},
                      {"data", Value::array({Value(1), Value(2)})}}));
  }
  // The window gets time to settle before it is looked up again by name. The cast gives null when
  // it is not open or is of another type, so callers assert on the result before using it.
  game::paimaiView* open() {
    core::UI::instance().open("paimaiView");
    host.run(1);
    return dynamic_cast<game::paimaiView*>(core::UI::instance().getOpenedUI("paimaiView"));
  }
  std::string text(const std::string& path) { return host.get(path).getText(); }
  std::shared_ptr<GameMode> game;
};

TEST_F(AuctionWindowTest, ThirteenListingsMakeTwoPagesAndTheChoiceIsAPlace) {
  // Ids run from 501 to 513 and prices from 10 to 130, so arrival order is also cheapest first.
  // "1/2" for thirteen, and "1/1" once one is removed, put twelve places on a page.
  for (int64_t n = 1; n <= 13; ++n) list(kPill, 500 + n, n * 10, 900);
  game::paimaiView* v = open();
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(text("s_pageIndex"), "1/2");
  EXPECT_EQ(text("shop1/price"), "10");
  EXPECT_FALSE(host.get("jianPageBtn").isEnabled());
  // Only the thirteenth listing is left for the second page, so place 1 shows 130 and place 2 is
  // empty. The page buttons are disabled at either end rather than wrapping round.
  ASSERT_TRUE(host.click("addPageBtn"));
  EXPECT_EQ(text("s_pageIndex"), "2/2");
  EXPECT_EQ(text("shop1/price"), "130");
  EXPECT_FALSE(host.get("shop2").isVisible()) << "a place without a listing is hidden";
  EXPECT_FALSE(host.get("addPageBtn").isEnabled());
  ASSERT_TRUE(host.click("jianPageBtn"));
  ASSERT_TRUE(host.click("shop2"));
  // The selection is a place on the page counted from 1, not a listing's id. The listing is worked
  // out from it when needed, which is why sorting and removals below change what would be bought.
  EXPECT_EQ(v->selected(), 2);
  EXPECT_TRUE(host.get("shop2/sel").isVisible());
  // The dearer order keeps the place: the second dearest is now marked and bought.
  ASSERT_TRUE(host.click("s_priceBtn"));
  EXPECT_EQ(text("priceLab"), "价格↓");
  EXPECT_EQ(text("shop1/price"), "130");
  EXPECT_TRUE(host.get("shop2/sel").isVisible());
  EXPECT_FALSE(host.get("shop1/sel").isVisible());
  // Cheapest first, place 2 held 20; dearest first it holds 120. That is more than the 100 ingots
  // from SetUp, so the next tap has to be refused.
  ASSERT_EQ(v->listingAtPlace(v->selected())->price, 120);
  // Too few ingots: the recharge prompt, nothing asked or sent.
  ASSERT_TRUE(host.click("buyBtn"));
  auto& tips = game::TipController::instance();
  ASSERT_NE(tips.topConfirm(), 0);
  EXPECT_EQ(tips.dialog(tips.topConfirm())->kind, game::TipKind::CzTips);
  // The prompt is closed so that the topConfirm() checked after the second purchase can only be
  // the new dialog.
  tips.closeConfirm(tips.topConfirm());
  // A removal that shifts the list leaves the mark where it is, on the listing now there.
  game::MainPlayData::instance().setAttr("gold", Value(1000));
  const auto& table = core::ScriptInit::instance().server2client();
  core::NetMessage del;
  del.id = table.idOf("auction_del_item").value_or(0);
  del.row = table.row(del.id);
  // Listing 513 costs 130 and stands first in the descending order. Without it 120 moves to place
  // 1 and 110 to place 2, and twelve listings fit on one page.
  del.values = {Value(int64_t{513})};
  game::paimaiController::instance()->auction_del_item(del);
  EXPECT_EQ(text("s_pageIndex"), "1/1");
  EXPECT_EQ(v->selected(), 2);
  EXPECT_EQ(text("shop2/price"), "110");
  // With 1000 ingots the same tap gets past the balance check and asks for confirmation. The price
  // in its text shows that the listing now at place 2 is meant, not the 120 that was marked before
  // the removal.
  ASSERT_TRUE(host.click("buyBtn"));
  ASSERT_NE(tips.topConfirm(), 0);
  EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("110元宝"), std::string::npos) << tips.dialog(tips.topConfirm())->text;
}

TEST_F(AuctionWindowTest, BuyingWithNothingChosenIsRefusedWithItsTip) {
  // One listing is on sale but not tapped, so the refusal comes from the missing choice and not
  // from an empty grid. It is a passing tip; topConfirm() stays 0 because no dialog opens.
  list(kPill, 501, 10, 900);
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(host.click("buyBtn"));
  auto& tips = game::TipController::instance();
  ASSERT_FALSE(tips.tips().empty());
  EXPECT_EQ(tips.tips().back(), "请选择需要购买的商品");
  EXPECT_EQ(tips.topConfirm(), 0);
}

TEST_F(AuctionWindowTest, ANameCarriesItsAdvanceSuffixAndThePileCountWhatTheServerGave) {
  namespace F = game::BagConst::ITEM_FIELD_DATA_TYPE;
  // The data is a flat list of key and value, here an advance level of 3 that becomes "+3S". At 50
  // the sword is cheaper than the pill at 60, which puts it in place 1.
  list(kSword, 601, 50, 900, {Value(F::ITEM_FIELD_DATA_MERGED_LEVEL), Value(3)});
  list(kPill, 602, 60, 900, {Value(F::ITEM_FIELD_DATA_PILE_NUM), Value(1)});
  ASSERT_NE(open(), nullptr);
  const std::string sword = ConfigManager::getItemName(Value(kSword));
  EXPECT_EQ(text("shop1/name"), sword + "+3S");
  // The sword's data has no pile entry and its count stays blank, while the pill's explicit 1 is
  // shown as "1". What decides is whether the entry is there, not whether it is above 1.
  EXPECT_EQ(text("shop1/itemBg/count"), "");
  EXPECT_EQ(text("shop2/itemBg/count"), "1");
  EXPECT_EQ(text("shop2/itemBg/name"), "") << "the name stands beside the icon, once";
  // The ingots follow their own attribute only.
  game::MainPlayData::instance().setAttr("gold", Value(77));
  // The attribute is already 77, yet an update for key 0 must leave the label at 100. Only the
  // event carrying the gold key makes the window read the new value.
  core::EventBus::instance().dispatchEvent(core::Event::PlayerDataUpdate, Value::table({{"key", Value(int64_t{0})}}));
  EXPECT_EQ(text("s_yuanbaoCount"), "100");
  core::EventBus::instance().dispatchEvent(core::Event::PlayerDataUpdate,
                                      Value::table({{"key", Value(int64_t{AttributeConsts::_ROLEATTRIB_GOLD})}}));
  EXPECT_EQ(text("s_yuanbaoCount"), "77");
  ASSERT_TRUE(testhost::captureScreen("auction_buying"));
}

TEST_F(AuctionWindowTest, TheSellingPageShowsOwnListingsClosedSlotsAndPagesOfTwentyBagItems) {
  list(kSword, 701, 45, kMe);
  // 22 tradeable items and one the exchange flag keeps out.
  for (int64_t g = 1; g <= 22; ++g) giveBag(g, kPill, 0);
  // The page count cannot show that this item is left out, since 22 and 23 items both need two
  // pages of twenty. The check on tile 3 of page two does: 20 + 2 items fill tiles 1 and 2 only.
  giveBag(23, kPill, game::BagConst::ITEM_FLAG::ITEMFLAG_EXCHANGE_DISABLE);
  game::paimaiView* v = open();
  ASSERT_NE(v, nullptr);
  ASSERT_TRUE(host.click("pageBtn2"));
  EXPECT_EQ(text("sell1/name"), ConfigManager::getItemName(Value(kSword)));
  EXPECT_EQ(text("sell1/price"), "45");
  // Three states of a selling slot are covered: taken (1), free with the add picture (2), and
  // closed, grey with the condition that opens it (5 to 8). Slot 4 is the last that is open to
  // this player.
  EXPECT_EQ(host.get("sell2/itemBg/icon").getPicture(), "zz_fs_add2.png");
  EXPECT_FALSE(host.get("sell4/itemBg/icon").isGrey());
  EXPECT_EQ(text("sell5/text"), "1转开放");
  EXPECT_TRUE(host.get("sell5/itemBg/icon").isGrey());
  EXPECT_EQ(text("sell8/text"), "4转开放");
  EXPECT_EQ(text("bagPageIndex"), "1/2");
  ASSERT_TRUE(testhost::captureScreen("auction_selling"));
  ASSERT_TRUE(host.click("bagAddBtn"));
  EXPECT_EQ(v->bagPage(), 2);
  EXPECT_TRUE(host.get("bag2/icon").isVisible());
  EXPECT_FALSE(host.get("bag3/icon").isVisible()) << "the excluded item is not listed";
  // An empty tile takes no tap; a filled one opens the listing dialog.
  ASSERT_TRUE(host.click("bag3"));
  host.run(0.5);
  EXPECT_EQ(core::UI::instance().getOpenedUI("tipsPaimai"), nullptr);
  ASSERT_TRUE(host.click("bag2"));
  host.run(0.5);
  EXPECT_NE(core::UI::instance().getOpenedUI("tipsPaimai"), nullptr);
  EXPECT_EQ(text("s_title"), "物品上架");
  EXPECT_EQ(text("s_count"), "2") << "the whole pile";
  EXPECT_EQ(text("s_xiaohao"), "手续费：200 金币");
  ASSERT_TRUE(testhost::captureScreen("auction_listing_dialog"));
}

// The withdrawal dialog of an own listing: its advanced name and price, which cannot change.
TEST_F(AuctionWindowTest, AWithdrawalShowsTheListingsNameAndPrice) {
  namespace F = game::BagConst::ITEM_FIELD_DATA_TYPE;
  list(kSword, 801, 45, kMe, {Value(F::ITEM_FIELD_DATA_MERGED_LEVEL), Value(2)});
  ASSERT_NE(open(), nullptr);
  ASSERT_TRUE(host.click("pageBtn2"));
  // The same window, tipsPaimai, serves listing and withdrawal. A tap on a filled selling slot
  // opens it for withdrawal, which the title and the hidden add button show.
  ASSERT_TRUE(host.click("sell1"));
  host.run(0.5);
  ASSERT_NE(core::UI::instance().getOpenedUI("tipsPaimai"), nullptr);
  EXPECT_EQ(text("s_title"), "物品下架");
  EXPECT_EQ(text("s_name"), ConfigManager::getItemName(Value(kSword)) + "+2S");
  // 9000 is 45 times the 200 that the listing dialog shows at its start, so the fee here follows
  // the listing's price.
  EXPECT_EQ(text("s_xiaohao"), "手续费：9000 金币");
  EXPECT_FALSE(host.get("addBtn").isVisible());
}

}  // namespace
