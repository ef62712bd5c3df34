// Face-to-face trade and the auction house in the client booted as main
// boots it, against the stand-in game server's trade and auction house with
// its scripted players.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "platform/qv/Widgets.h"
#include "qvgame/bag/BagController.h"
#include "qvgame/chat/ChatController.h"
#include "config/ItemData.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/model/constData/HudDefine.h"
#include "qvgame/jiaoyi/jiaoyiController.h"
#include "qvgame/jiaoyi/view/jiaoyiView.h"
#include "qvgame/paimai/paimaiController.h"
#include "qvgame/paimai/view/paimaiView.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Auction.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Bots.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Trade.h"

namespace {

namespace PT = GameConsts::PACKAGE_TYPE;
constexpr int64_t kBot = 900000001;  // the town's first scripted player
constexpr int64_t kPill = 4190002;

class TradeAuctionRoadTest : public apptest::ClientBootFixture {
 protected:
  TradeAuctionRoadTest() : ClientBootFixture("tradeacc", {0, "商人", 11, 60, 1}) {}
  void SetUp() override {
    ClientBootFixture::SetUp();
    server.withWorld([](gameserver::World& w) { gameserver::Bots::populate(w); });
    pill = bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, 1, kPill, 3);
    shop.setMoney(roadRole, gameserver::Purse::kIngots, 500);
  }
  void giveCoins(int64_t coins) {
    server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, roadRole, coins); });
  }
  int64_t serverCount(int64_t type) {
    int64_t n = 0;
    for (const auto& [g, item] : bag.package(roadRole, PT::PACKAGE_TYPE_NORMAL)) n += item.type == type ? item.count : 0;
    return n;
  }
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  gameserver::Trade trade{server, bag, shop};
  gameserver::Auction auction{server, bag, shop};
  int64_t pill = 0;
};

// The player menu's trade entry applies to a scripted player, who agrees,
// offers its item and coins and locks; the player puts a pill up, locks and
// confirms; both bags change on the server in one exchange.
TEST_F(TradeAuctionRoadTest, AnItemIsTradedForAnotherAndCoinsWithAScriptedPlayer) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  giveCoins(1000);
  game::TipController::instance().showPlayMenu(kBot);
  ASSERT_TRUE(until([&] { return opened("playMenu"); }, 3));
  ASSERT_TRUE(host.click("entry8")) << "no trade entry on the player menu";
  ASSERT_TRUE(until([&] { return opened("jiaoyiView"); }, 5)) << "the trade never opened";
  auto* c = game::jiaoyiController::instance();
  ASSERT_TRUE(until([&] { return c->get_trade_operator() == 0 && c->getOtherTradeItem().size() == 1; }, 5));
  EXPECT_EQ(c->get_trade_set_money().first, gameserver::Trade::kBotCoins);
  auto* view = dynamic_cast<game::jiaoyiView*>(core::UI::instance().getOpenedUI("jiaoyiView"));
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(host.get("s_other_coin").getText(), std::to_string(gameserver::Trade::kBotCoins));
  // Put the pill up: the own slot fills when the server accepts it.
  const auto places = view->bagPlaces();
  int tileOfPill = 0;
  for (size_t i = 0; i < places.size(); ++i)
    if (places[i].get("item_id").asInt() == pill) tileOfPill = static_cast<int>(i) + 1;
  ASSERT_GT(tileOfPill, 0);
  view->tapBagTile(tileOfPill);
  ASSERT_TRUE(game::TipController::instance().pressItemTip(1));
  ASSERT_TRUE(until([&] { return c->model().ownItems().size() == 1; }, 3));
  ASSERT_TRUE(until([&] { return c->get_trade_operator() == 0; }, 3)) << "the scripted player locks again";
  ASSERT_TRUE(host.click("btn_lock"));
  EXPECT_TRUE(view->locked());
  ASSERT_TRUE(until([&] { return trade.offer(roadRole) && trade.offer(roadRole)->locked; }, 3));
  ASSERT_TRUE(host.click("btn_trace"));
  ASSERT_TRUE(until([&] { return !opened("jiaoyiView"); }, 5)) << "the trade did not end";
  EXPECT_EQ(trade.exchanges(), 1u);
  EXPECT_EQ(serverCount(kPill), 0);
  EXPECT_EQ(serverCount(gameserver::Trade::kBotItem), gameserver::Trade::kBotItemCount);
  EXPECT_EQ(trade.stock(kBot).items.back().type, kPill);
  auto* bagCtrl = game::BagController::instance();
  ASSERT_TRUE(until([&] { return bagCtrl->getItemCount(gameserver::Trade::kBotItem) == gameserver::Trade::kBotItemCount; }, 3));
  EXPECT_EQ(bagCtrl->getItemCount(kPill), 0);
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("money").asInt() == 1000 + gameserver::Trade::kBotCoins; }, 3));
  EXPECT_FALSE(trade.trading(roadRole));
  // What the exchange gave and took shows among the chat's item lines.
  auto lineWith = [](const std::string& verb, int64_t type) {
    const std::string name = ConfigManager::getItemName(core::Value(type));
    for (const std::string& l : game::ChatController::instance().systemLines())
      if (l.rfind(verb, 0) == 0 && l.find(name) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(until([&] { return lineWith("失去", kPill) && lineWith("获得", gameserver::Trade::kBotItem); }, 3))
      << "the trade's gains and losses are not told";
}

// The own side of an open trade follows the window's rules: a fifth item is
// refused, an item taken down returns to its own bag tile, the coin entry
// counts tens of thousands up to what is held, nothing changes while locked,
// the trade button follows both locks, and it still confirms when the
// partner confirmed first.
TEST_F(TradeAuctionRoadTest, TheOwnSideFollowsTheWindowsRulesAndConfirmsAfterThePartner) {
  for (int64_t grid = 2; grid <= 5; ++grid) bag.put(roadRole, PT::PACKAGE_TYPE_NORMAL, grid, kPill, 1);
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  giveCoins(125000);
  ASSERT_TRUE(until([&] { return game::MainPlayData::instance().attr("money").asInt() == 125000; }, 3));
  auto* c = game::jiaoyiController::instance();
  c->send_trade_create(0, kBot);
  ASSERT_TRUE(until([&] { return opened("jiaoyiView"); }, 5)) << "the trade never opened";
  ASSERT_TRUE(until([&] { return c->get_trade_operator() == 0 && c->getOtherTradeItem().size() == 1; }, 5));
  auto* view = dynamic_cast<game::jiaoyiView*>(core::UI::instance().getOpenedUI("jiaoyiView"));
  ASSERT_NE(view, nullptr);
  auto& tips = game::TipController::instance();
  auto said = [&](const std::string& t) {
    const auto all = tips.tips();
    return std::find(all.begin(), all.end(), t) != all.end();
  };
  auto tileOf = [&](int64_t id) {
    const auto places = view->bagPlaces();
    for (size_t i = 0; i < places.size(); ++i)
      if (places[i].get("item_id").asInt() == id) return static_cast<int>(i) + 1;
    return 0;
  };
  const auto first = view->bagPlaces();
  ASSERT_EQ(first.size(), 5u);
  auto putUp = [&](int tile) {
    view->tapBagTile(tile);
    return tips.pressItemTip(1);
  };
  for (int n = 1; n <= 4; ++n) {
    ASSERT_TRUE(putUp(n));
    ASSERT_TRUE(until([&] { return c->model().ownItems().size() == static_cast<size_t>(n); }, 3));
  }
  tips.clear();
  ASSERT_TRUE(putUp(5));
  EXPECT_TRUE(said("交易栏已满"));
  EXPECT_EQ(trade.offer(roadRole)->items.size(), 4u);

  // Taken down, the second item comes back to the very tile it left and goes up again.
  const int64_t second = first[1].get("item_id").asInt();
  EXPECT_EQ(tileOf(second), 0);
  view->tapOwnSlot(2);
  ASSERT_TRUE(tips.pressItemTip(1));
  ASSERT_TRUE(until([&] { return c->model().ownItems().size() == 3; }, 3));
  EXPECT_EQ(tileOf(second), 2);
  ASSERT_TRUE(putUp(2));
  ASSERT_TRUE(until([&] { return c->model().ownItems().size() == 4; }, 3));

  // 125,000 coins allow 12 in the coin entry; a cleared field reads 0 with a tip.
  ASSERT_TRUE(host.click("self_coinb"));
  auto* entry = dynamic_cast<game::jiaoyi_input_view*>(core::UI::instance().getOpenedUI("jiaoyi_input_view"));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->maximum(), 12);
  EXPECT_FALSE(host.get("s_haveBind").isEnabled());
  EXPECT_TRUE(host.get("money_title").isVisible());
  for (int i = 0; i < 14; ++i) entry->step(1);
  EXPECT_EQ(entry->amount(), 12);
  EXPECT_FALSE(host.get("s_btn_add").isEnabled());
  tips.clear();
  entry->onTyped("");
  EXPECT_TRUE(said("请输入正确数字"));
  EXPECT_EQ(entry->amount(), 0);
  EXPECT_FALSE(host.get("s_btn_sub").isEnabled());
  entry->onTyped("99");
  EXPECT_EQ(entry->amount(), 12);
  ASSERT_TRUE(host.click("btn_onself"));
  ASSERT_TRUE(until([&] { return trade.offer(roadRole)->coins == 120000; }, 3));
  EXPECT_TRUE(until([&] { return host.get("selfCoinNum").getText() == "120000"; }, 3));

  // Locked: no content change, own and partner lock marks, the trade button follows the partner.
  ASSERT_TRUE(until([&] { return c->get_trade_operator() == 0; }, 3)) << "the scripted player locks again";
  ASSERT_TRUE(host.click("btn_lock"));
  ASSERT_TRUE(until([&] { return trade.offer(roadRole)->locked; }, 3));
  EXPECT_EQ(host.get("lockLab").getText(), "解 除");
  EXPECT_TRUE(view->tradeEnabled());
  EXPECT_TRUE(host.get("s_self_wt4/lock").isVisible());
  EXPECT_TRUE(host.get("s_other_wt1/lock").isVisible());
  EXPECT_FALSE(host.get("s_other_wt2/lock").isVisible());
  tips.clear();
  view->tapBagTile(5);
  view->tapOwnSlot(1);
  EXPECT_FALSE(host.click("self_goldbg") && opened("jiaoyi_input_view"));
  const auto lockedTips = tips.tips();
  EXPECT_EQ(std::count(lockedTips.begin(), lockedTips.end(), "已锁定交易内容"), 3);
  ASSERT_TRUE(trade.botOperates(kBot, 1));
  ASSERT_TRUE(until([&] { return !view->tradeEnabled(); }, 3)) << "the partner's unlock leaves the trade button on";
  EXPECT_FALSE(host.get("s_other_wt1/lock").isVisible());
  ASSERT_TRUE(trade.botOperates(kBot, 0));
  ASSERT_TRUE(until([&] { return view->tradeEnabled(); }, 3));

  // The partner confirms first: his marks go, the lock button is off, the trade button still confirms.
  ASSERT_TRUE(trade.botOperates(kBot, 2));
  ASSERT_TRUE(until([&] { return !host.get("btn_lock").isEnabled(); }, 3));
  EXPECT_FALSE(host.get("s_other_wt1/lock").isVisible());
  EXPECT_TRUE(view->tradeEnabled());
  ASSERT_TRUE(host.click("btn_trace"));
  ASSERT_TRUE(until([&] { return !opened("jiaoyiView"); }, 5)) << "the second confirmation never reached the server";
  EXPECT_EQ(trade.exchanges(), 1u);
  EXPECT_TRUE(until([&] { return game::MainPlayData::instance().attr("money").asInt() == 125000 - 120000 + gameserver::Trade::kBotCoins; }, 3));
}

// A scripted player's application is withdrawn by the server once he is
// trading: the list empties and the main screen's trade tip goes.
TEST_F(TradeAuctionRoadTest, AnApplicationIsWithdrawnOnceItsApplicantTrades) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* c = game::jiaoyiController::instance();
  trade.botApplies(kBot, roadRole);
  ASSERT_TRUE(until([&] { return c->get_trade_apply().size() == 1; }, 3));
  const int tradeTip = game::HudDefine::ChatViewTips().at("trade").id;
  ASSERT_TRUE(until([&] { return mainTip(tradeTip) != nullptr; }, 3)) << "no trade tip for the application";
  // The player asks the same player himself, who agrees at once: the old application is void.
  c->send_trade_create(0, kBot);
  ASSERT_TRUE(until([&] { return opened("jiaoyiView"); }, 5));
  EXPECT_TRUE(until([&] { return c->get_trade_apply().empty(); }, 3)) << "the application stayed";
  EXPECT_TRUE(until([&] { return mainTip(tradeTip) == nullptr; }, 3)) << "the trade tip stayed";
  core::UI::instance().close("jiaoyiView");
  ASSERT_TRUE(until([&] { return !trade.trading(roadRole); }, 5));
}

// On a cross server an answer to an application cannot go out: the tip says
// so, nothing is sent, and the application is done with all the same.
TEST_F(TradeAuctionRoadTest, OnACrossServerAnAnsweredApplicationGoesWithoutTheAnswer) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* c = game::jiaoyiController::instance();
  trade.botApplies(kBot, roadRole);
  ASSERT_TRUE(until([&] { return c->get_trade_apply().size() == 1; }, 3));
  core::UI::instance().open("jiaoyiApplyView");
  ASSERT_TRUE(until([&] { return opened("jiaoyiApplyView") && host.find("apply1/btn_1") != nullptr; }, 3));
  auto& data = game::GameData::instance();
  const int64_t home = data.netServerId;
  data.netServerId = 10001;
  server.clearReceived();
  ASSERT_TRUE(host.click("apply1/btn_1"));
  until([] { return false; }, 0.3);
  data.netServerId = home;
  EXPECT_EQ(server.count("trade_create"), 0u) << "an answer went out from a cross server";
  EXPECT_EQ(game::TipController::instance().tips().back(), "跨服禁止交易");
  EXPECT_TRUE(c->get_trade_apply().empty()) << "the application stayed";
  EXPECT_FALSE(opened("jiaoyiApplyView")) << "the emptied list stayed open";
}

// The auction house from the system menu: another seller's listing is
// bought after a confirmation at the server's price; a pill is listed, a
// scripted player's bid buys it and the seller is paid.
TEST_F(TradeAuctionRoadTest, AListingIsBoughtAndOneOfThePlayersIsSoldToAScriptedBid) {
  auction.seedDefault();
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  giveCoins(10000);
  ASSERT_TRUE(host.click("change_menu"));
  until([] { return false; }, 0.4);
  ASSERT_TRUE(host.click("sysBtn13")) << "no auction entry on the system menu";
  ASSERT_TRUE(until([&] { return opened("paimaiView"); }, 3));
  auto* view = dynamic_cast<game::paimaiView*>(core::UI::instance().getOpenedUI("paimaiView"));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(until([&] { view->updataItem(); return view->listingAt(3) != nullptr; }, 5)) << "the listings never arrived";
  // Cheapest first: the two pills for 8 ingots.
  ASSERT_EQ(view->listingAt(1)->price, 8);
  ASSERT_TRUE(host.click("shop1"));
  EXPECT_TRUE(host.find("shop1/sel")->isVisible());
  EXPECT_EQ(host.get("s_pageIndex").getText(), "1/1");
  // The choice is the place: the dearer order puts the dearest listing under the mark.
  ASSERT_TRUE(host.click("s_priceBtn"));
  EXPECT_EQ(view->selected(), 1);
  EXPECT_TRUE(host.find("shop1/sel")->isVisible());
  EXPECT_EQ(host.get("shop1/price").getText(), "30");
  ASSERT_TRUE(host.click("buyBtn"));
  auto& tips = game::TipController::instance();
  ASSERT_NE(tips.topConfirm(), 0) << "buying asks first";
  EXPECT_NE(tips.dialog(tips.topConfirm())->text.find("30元宝"), std::string::npos) << "the dearest is the one asked for";
  ASSERT_TRUE(tips.press(tips.topConfirm(), 2));
  EXPECT_EQ(server.count("auction_buy_item"), 0u);
  ASSERT_TRUE(host.click("s_priceBtn"));
  ASSERT_EQ(view->listingAtPlace(view->selected())->price, 8);
  ASSERT_TRUE(host.click("buyBtn"));
  ASSERT_NE(tips.topConfirm(), 0);
  ASSERT_TRUE(tips.press(tips.topConfirm(), 1));
  ASSERT_TRUE(until([&] { return serverCount(kPill) == 5; }, 5)) << "the listing did not reach the bag";
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 492);
  EXPECT_TRUE(until([&] { return view->listingAt(3) == nullptr; }, 3));
  // The equipment filter: the job filter opens its options, one is chosen and the panel closes.
  ASSERT_TRUE(host.click("typeBtn2"));
  ASSERT_TRUE(host.find("equipBtnBg")->isVisible());
  ASSERT_TRUE(host.click("s_jobBtn"));
  ASSERT_TRUE(host.find("jobPanel")->isVisible()) << "the job filter shows no options";
  EXPECT_EQ(host.find("jobBtn2")->getText(), "战士");
  ASSERT_TRUE(host.click("jobBtn2"));
  EXPECT_FALSE(host.find("jobPanel")->isVisible());
  EXPECT_EQ(host.find("jobLab")->getText(), "战士");
  ASSERT_TRUE(host.click("s_levelBtn"));
  ASSERT_TRUE(host.find("levelPanel")->isVisible());
  ASSERT_TRUE(host.click("levelBtn7"));
  EXPECT_EQ(host.find("levelLab")->getText(), "100级以上");
  ASSERT_TRUE(host.click("typeBtn1"));
  // Selling: the pile of pills is listed at a typed price.
  ASSERT_TRUE(host.click("pageBtn2"));
  ASSERT_TRUE(until([&] { return opened("paimaiView"); }, 1));
  // Free slots show their plus; those beyond the player's reincarnations grey.
  EXPECT_EQ(host.get("sell1/itemBg/icon").getPicture(), "zz_fs_add2.png");
  EXPECT_FALSE(host.find("sell1/itemBg/icon")->isGrey());
  EXPECT_NE(host.get("sell5/text").getText().find("转开放"), std::string::npos) << host.get("sell5/text").getText();
  EXPECT_TRUE(host.find("sell5/itemBg/icon")->isGrey());
  view->tapBagTile(1);
  ASSERT_TRUE(until([&] { return opened("tipsPaimai"); }, 3));
  auto* price = dynamic_cast<qv::EditBox*>(host.find("s_price"));
  ASSERT_NE(price, nullptr);
  price->insertText("5");  // "15"
  ASSERT_TRUE(host.click("doBtn"));
  ASSERT_TRUE(until([&] { return auction.listings().size() == 3; }, 5)) << "the listing was not made";
  const auto mine = auction.listings().back();
  EXPECT_EQ(mine.owner, roadRole);
  EXPECT_EQ(mine.price, 15);
  auto* c = game::paimaiController::instance();
  ASSERT_TRUE(until([&] { return c->get_my_auction().size() == 1; }, 3));
  ASSERT_TRUE(auction.bid(kBot, mine.id, 15));
  ASSERT_TRUE(until([&] { return c->get_my_auction().empty(); }, 3));
  EXPECT_EQ(shop.money(roadRole, gameserver::Purse::kIngots), 507);
}

}  // namespace
