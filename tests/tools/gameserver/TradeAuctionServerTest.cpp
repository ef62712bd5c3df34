// The stand-in's trade and auction house refuse what a real server refuses
// and change both sides at once: a trade whose offer changes after a lock is
// unlocked on both sides, a confirmation needs both locks, an exchange that
// does not fit moves nothing; a listing needs a whole price and its fee, and
// a purchase costs the server's price.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Auction.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Trade.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace PT = GameConsts::PACKAGE_TYPE;
// The cast fixes the argument as long long, so the Value constructor chosen does not depend on
// which integer type int64_t names on the platform.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
using gameserver::Trade;
using gameserver::Auction;

// Drives the trade and auction features through two connected probes. The server is declared
// before the bag, shop, trade and auction that are built on it, so it is destroyed after them.
class TradeAuctionServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  // Alice starts with one sword, one bound item, 50 ingots and 1000 coins; bob with four stones
  // and 300 coins. The amounts expected in the tests are worked out from these.
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    server.addRole("bob", {0, "bob", 22, 60, 1});
    alice = server.roles("alice").at(0).id;
    bob = server.roles("bob").at(0).id;
    sword = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 1, 1001011, 1);
    bound = bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 2, 4190002, 1, 1);
    stone = bag.put(bob, PT::PACKAGE_TYPE_NORMAL, 1, 4010001, 4);
    shop.setMoney(alice, gameserver::Purse::kIngots, 50);
    ASSERT_NO_FATAL_FAILURE(a.enter(server, "alice", alice));
    ASSERT_NO_FATAL_FAILURE(b.enter(server, "bob", bob));
    // Coins live in the world the running server thread works on, so they are written inside
    // withWorld and not directly from the test thread.
    server.withWorld([&](gameserver::World& w) {
      gameserver::Purse::setCoins(w, alice, 1000);
      gameserver::Purse::setCoins(w, bob, 300);
    });
  }
  // The number of the n-th system message a probe got.
  static int64_t said(nettest::Probe& p, size_t n) { return p.await("system_msg", n).values.at(0).asInt(); }
  // Opens a trade: alice applies with 0, bob accepts with 1 and both hear trade_create. It uses up
  // alice's first system message, so refusals after it count from 2 for her and from 1 for bob.
  void open() {
    a.send("trade_create", {L(0), L(bob)});
    b.await("trade_apply");
    EXPECT_EQ(said(a, 1), Trade::kMsgApplied) << "the applicant hears its application went out";
    b.send("trade_create", {L(1), L(alice)});
    a.await("trade_create");
    b.await("trade_create");
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  Trade trade{server, bag, shop};
  Auction auction{server, bag, shop};
  nettest::Probe a, b;
  int64_t alice = 0, bob = 0, sword = 0, bound = 0, stone = 0;
};

TEST_F(TradeAuctionServerTest, AnOfferChangeUnlocksBothAndTheExchangeMovesEverythingAtOnce) {
  open();
  a.send("trade_set_item", {L(0), L(bound)});
  EXPECT_EQ(said(a, 2), Trade::kMsgBound);
  a.send("trade_set_item", {L(0), L(stone)});
  EXPECT_EQ(said(a, 3), Trade::kMsgNoItem) << "another role's item";
  a.send("trade_set_money", {L(5000), L(0)});
  EXPECT_EQ(said(a, 4), Trade::kMsgCoins);
  a.send("trade_set_item", {L(0), L(sword)});
  a.await("trade_own_item");
  b.send("trade_set_item", {L(0), L(stone)});
  b.await("trade_own_item");
  a.send("trade_operator", {L(0)});
  b.await("trade_operator");
  b.send("trade_operator", {L(2)});
  EXPECT_EQ(said(b, 1), Trade::kMsgNotLocked) << "bob has not locked";
  // Bob changes his offer after alice locked: both sides are unlocked again.
  b.send("trade_set_money", {L(200), L(0)});
  // Alice hearing of bob's new amount shows that the server has handled it; only then is her lock
  // read.
  a.await("trade_set_money");
  EXPECT_FALSE(trade.offer(alice)->locked);
  a.send("trade_set_money", {L(0), L(30)});
  a.await("trade_own_money");
  a.send("trade_set_money", {L(0), L(0)});
  ASSERT_TRUE(a.pumpUntil([&] { return trade.offer(alice)->gold == 0; }, 10)) << "an amount goes back to 0";
  for (nettest::Probe* p : {&a, &b}) p->send("trade_operator", {L(0)});
  // The two locks arrive over separate connections in no fixed order. Both must stand before
  // either side confirms, or a confirmation could be refused as not locked.
  ASSERT_TRUE(a.pumpUntil([&] { return trade.offer(alice)->locked && trade.offer(bob)->locked; }, 10));
  for (nettest::Probe* p : {&a, &b}) p->send("trade_operator", {L(2)});
  EXPECT_TRUE(a.await("trade_end").values.at(0).truthy());
  EXPECT_EQ(trade.exchanges(), 1u);
  EXPECT_EQ(bag.countOf(alice, 1001011), 0);
  EXPECT_EQ(bag.countOf(alice, 4010001), 4);
  EXPECT_EQ(bag.countOf(bob, 1001011), 1);
  EXPECT_EQ(bag.countOf(bob, 4010001), 0);
  int64_t coins = 0;
  server.withWorld([&](gameserver::World& w) { coins = gameserver::Purse::coins(w, alice); });
  // Her 1000 coins plus the 200 bob offered; the refused 5000 and the withdrawn ingots leave no
  // trace.
  EXPECT_EQ(coins, 1200);
}

TEST_F(TradeAuctionServerTest, AnExchangeThatDoesNotFitMovesNothing) {
  bag.setCapacity(bob, 1);  // his one grid holds the stones he offers nothing of
  open();
  a.send("trade_set_item", {L(0), L(sword)});
  a.await("trade_own_item");
  for (nettest::Probe* p : {&a, &b}) p->send("trade_operator", {L(0)});
  ASSERT_TRUE(a.pumpUntil([&] { return trade.offer(alice)->locked && trade.offer(bob)->locked; }, 10));
  for (nettest::Probe* p : {&a, &b}) p->send("trade_operator", {L(2)});
  EXPECT_FALSE(a.await("trade_end").values.at(0).truthy());
  // Bob, whose bag is too small, is told the reason, while trade_end carries a false result to
  // alice.
  EXPECT_EQ(said(b, 1), Trade::kMsgNoRoom);
  EXPECT_EQ(bag.countOf(alice, 1001011), 1);
  EXPECT_EQ(bag.countOf(bob, 1001011), 0);
  EXPECT_EQ(trade.exchanges(), 0u);
}

TEST_F(TradeAuctionServerTest, AListingNeedsAWholePriceAndItsFeeAndAPurchaseCostsTheServersPrice) {
  struct Case {
    int64_t item, amount, price, refusal;
  } cases[] = {
      {sword, 1, 0, Auction::kMsgPrice},
      {sword, 1, Auction::kMaxPrice + 1, Auction::kMsgPrice},
      {sword, 2, 3, Auction::kMsgCount},
      {bound, 1, 3, Auction::kMsgNoItem},
      {stone, 1, 3, Auction::kMsgNoItem},
      {sword, 1, 6, Auction::kMsgFee},  // 1200 coins, alice holds 1000
  };
  // Counts alice's system messages across the whole test. No trade is opened here, so the six
  // refusals are messages 1 to 6 and the refusal of her own listing is the seventh.
  size_t n = 0;
  // A refused listing must leave the sword in the bag, because later cases and the accepted
  // listing use the same one.
  for (const Case& c : cases) {
    a.send("auction_add_item", {L(c.item), L(c.amount), L(c.price)});
    EXPECT_EQ(said(a, ++n), c.refusal) << c.price;
  }
  // By the 1200 coins asked for a price of 6, a fee that grows evenly with the price is 1000 here,
  // exactly what alice holds.
  a.send("auction_add_item", {L(sword), L(1), L(5)});
  const int64_t listing = a.await("auction_item_info").values.at(1).asInt();
  EXPECT_EQ(bag.countOf(alice, 1001011), 0);
  a.send("auction_buy_item", {L(listing)});
  EXPECT_EQ(said(a, ++n), Auction::kMsgOwn);
  // The request names the listing and no price, so the cost can only come from what the server
  // keeps.
  b.send("auction_buy_item", {L(listing)});
  EXPECT_EQ(said(b, 1), Auction::kMsgIngots) << "bob holds no ingots";
  shop.setMoney(bob, gameserver::Purse::kIngots, 7);
  b.send("auction_buy_item", {L(listing)});
  b.await("auction_del_item");
  // Bob pays 5 of his 7 ingots and keeps 2; alice's 50 become 55.
  EXPECT_EQ(shop.money(bob, gameserver::Purse::kIngots), 2);
  EXPECT_EQ(shop.money(alice, gameserver::Purse::kIngots), 55);
  EXPECT_EQ(bag.countOf(bob, 1001011), 1);
  EXPECT_TRUE(auction.listings().empty());
}

}  // namespace
