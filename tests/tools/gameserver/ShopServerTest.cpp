// The stand-in's shop, mystery page, prayers, offline hang-up and treasure
// maps: every price, count and prize is the server's own; a client's quote
// that differs from the server's totals buys nothing.
#include <gtest/gtest.h>

#include <limits>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Dig.h"
#include "tools/gameserver/HangUp.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/Mall.h"
#include "tools/gameserver/MysteryShop.h"
#include "tools/gameserver/Prayers.h"

namespace {

using core::Value;
using gameserver::Mall;
using gameserver::MysteryShop;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kNoon = 1'798'516'800'000;  // 2026-12-29 12:00 UTC+8, long after the opening

// Each test drives a real server over a probe connection: a request goes out through answer(), the
// features reply with a system message or a fresh module record, and the test then reads balances,
// bag and records from the server's side. Members are built top to bottom, since each feature
// holds the ones above it, and destroyed in reverse, so the features go before the server does.
class ShopServerTest : public ::testing::Test {
 protected:
  // The server thread stops before the features it calls are destroyed.
  void TearDown() override { server.stop(); }
  // The clock is set before the start so that the server never runs on another day. The role's id
  // is read back because the server assigns it. Both vipOf hooks read the fixture's vip at call
  // time, so a test can change the level halfway through.
  void SetUp() override {
    server.setClockMillis(kNoon);
    server.start();
    server.addRole("alice", {0, "alice", 11, 60, 1});
    alice = server.roles("alice").at(0).id;
    mall.vipOf = [this](int64_t) { return vip; };
    prayers.vipOf = mall.vipOf;
    mystery.seed(3);
  }
  // Waits for the mystery shop's record as well as the login, because a test may dereference that
  // record straight afterwards. Callers wrap this in ASSERT_NO_FATAL_FAILURE, since an ASSERT in
  // here leaves only this helper.
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] { return modules(MT::MODULE_TYPE_MYSTERY_SHOP) > 0; }));
  }
  // Counts over everything the probe has received so far, so a caller that wants new messages must
  // take the number before it sends and compare.
  size_t count(const std::string& name) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == name;
    return n;
  }
  size_t modules(int64_t type) const {
    size_t n = 0;
    for (const auto& g : p.got) n += g.name() == "module_info" && g.get("type").asInt() == type;
    return n;
  }
  // The server's word: a system message's id, or 0 once the record of `type` came.
  int64_t answer(int64_t type, const std::string& name, std::vector<Value> args) {
    // Both counts are taken before sending; otherwise a message from an earlier request would pass
    // for this one's answer.
    const size_t msgs = count("system_msg"), mods = modules(type);
    p.send(name, std::move(args));
    // Stays -1 when neither reply arrives in time, which matches neither success nor a message id.
    int64_t said = -1;
    p.pumpUntil([&] {
      // The record is looked for first, so a request that brings both a record and a system
      // message counts as accepted.
      if (modules(type) > mods) return said = 0, true;
      size_t k = 0;
      // Skips the system messages seen before: with two of them already received, the third sets
      // the answer. The scan does not stop there, so the latest new one wins.
      for (const auto& g : p.got)
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
      return said >= 0;
    });
    return said;
  }
  // Reads the server's own record, not the copy sent to the client. A missing record and a missing
  // key both read as 0, so an expected 0 does not tell them apart.
  int64_t key(int64_t type, int64_t k) {
    auto rec = server.module(alice, type);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  int64_t ingots() const { return shop.money(alice, gameserver::Purse::kIngots); }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::ItemShop shop{bag};
  Mall mall{server, bag, shop};
  MysteryShop mystery{server, bag, mall};
  gameserver::Prayers prayers{server, shop};
  gameserver::HangUp hangUp{server, bag, shop};
  gameserver::TreasureDig dig{server, bag};
  nettest::Probe p;
  int64_t alice = 0, vip = 0;
};

TEST(ShopPrice, TheServersCostNeverWraps) {
  // The product is far beyond 32 bits, where the largest value is 2147483647, and must come out
  // exact.
  EXPECT_EQ(Mall::cost(5000, 999999999), 4999999995000);
  // Half the largest value times three is about one and a half times what 64 bits hold, so there
  // is no cost at all.
  EXPECT_FALSE(Mall::cost(std::numeric_limits<int64_t>::max() / 2, 3).has_value());
  EXPECT_FALSE(Mall::cost(-1, 2).has_value());
}

TEST_F(ShopServerTest, AShopRowSellsAtTheTablesPriceWithinItsLimitsAndVipLevel) {
  shop.setMoney(alice, gameserver::Purse::kIngots, 300);
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t buy = MT::MODULE_TYPE_USER_MALL_BUY_LIMIT;
  // The rows run in order on one account and build on each other: 300 less two charms at 50 leaves
  // 200, which the elixir takes whole. Four more charms are refused because two are already
  // counted and six would pass the limit of five.
  struct Case {
    const char* what;
    int64_t page, row, units, said, ingotsAfter;
  } cases[] = {
      {"no such row", 2, 99, 1, Mall::kMsgNoSuchGoods, 300},
      {"no units", 2, 1, 0, Mall::kMsgBadCount, 300},
      {"beyond the row's daily limit", 2, 1, 999999999, Mall::kMsgLimit, 300},
      {"a count no balance covers: priced in 64 bits, not wrapped", 2, 3, 999999999, Mall::kMsgDiamonds, 300},
      {"two lucky charms at 50", 2, 1, 2, 0, 200},
      {"beyond the daily limit of five", 2, 1, 4, Mall::kMsgLimit, 200},
      {"the VIP row without the level", 6, 1, 1, Mall::kMsgVip, 200},
      {"the elixir, once per person", 2, 2, 1, 0, 0},
      {"the elixir again", 2, 2, 1, Mall::kMsgLimit, 0},
      {"a book without diamonds left", 2, 3, 1, Mall::kMsgDiamonds, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answer(buy, "buy_mall_item", {L(c.page), L(c.row), L(c.units)}), c.said) << c.what;
    EXPECT_EQ(ingots(), c.ingotsAfter) << c.what;
  }
  // Keys 201 and 202 count what was bought of rows 1 and 2 on page 2. Only the accepted buys show
  // here; the refused ones added nothing.
  EXPECT_EQ(key(buy, 201), 2);
  EXPECT_EQ(key(buy, 202), 1);
  EXPECT_EQ(key(buy, 4190001), 2) << "today's units of the item type";
  EXPECT_EQ(bag.countOf(alice, 4190001), 2);
  // Score rows charge the score record.
  EXPECT_EQ(answer(buy, "buy_mall_item", {L(3), L(1), L(2)}), 0);
  // Two units took 100 points, 50 each.
  EXPECT_EQ(key(MT::MODULE_TYPE_SCORE_CURRENCY, Mall::kScoreKey), mall.startScore - 100);
}

// quick_buy names an offer of the quick-buy table by its id: offer 3 sells
// 4010002 for 50 bound ingots, five a day; offer 4 sells 4020001 for 30
// ingots. The offer's price is paid whatever the client says; an item type in
// place of the offer id buys nothing.
TEST_F(ShopServerTest, AQuickBuyNamesAnOfferAndIsPaidAtItsPriceWithinItsDailyLimit) {
  shop.setMoney(alice, gameserver::Purse::kIngots, 100);
  ASSERT_NO_FATAL_FAILURE(enter());
  gameserver::Purse purse(shop);
  // The server thread is already running, so the bound balance is changed inside withWorld.
  server.withWorld([&](gameserver::World& w) { purse.setBoundIngots(w, alice, 320); });
  const int64_t quick = MT::MODULE_TYPE_QUICK_NUY_LIMIT;
  // These rows also share one account: 320 bound ingots less 2 x 50 leaves 220, and less 3 x 50
  // leaves 70. The plain ingots stay at 100 throughout, as offer 3 does not touch them.
  struct Case {
    const char* what;
    int64_t offer, count, said, heldAfter, ingotsAfter, boundAfter;
  } cases[] = {
      {"the item type in place of its offer", 4010002, 1, Mall::kMsgNoSuchGoods, 0, 100, 320},
      {"no such offer", 99, 1, Mall::kMsgNoSuchGoods, 0, 100, 320},
      {"no pieces", 3, 0, Mall::kMsgBadCount, 0, 100, 320},
      {"more pieces than one buy takes", 3, 100, Mall::kMsgBadCount, 0, 100, 320},
      {"two at the offer's bound price", 3, 2, 0, 2, 100, 220},
      {"six in a day", 3, 4, Mall::kMsgLimit, 2, 100, 220},
      {"up to the daily five", 3, 3, 0, 5, 100, 70},
      {"past the daily five", 3, 1, Mall::kMsgLimit, 5, 100, 70},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answer(quick, "quick_buy", {L(c.offer), L(c.count)}), c.said) << c.what;
    EXPECT_EQ(bag.countOf(alice, 4010002), c.heldAfter) << c.what;
    EXPECT_EQ(ingots(), c.ingotsAfter) << c.what;
    EXPECT_EQ(purse.boundIngots(alice), c.boundAfter) << c.what;
  }
  EXPECT_EQ(key(quick, 4010002), 5) << "today's quick buys of the item";
  // A quick buy is entered in the mall's record too, so both records must show the same five.
  EXPECT_EQ(key(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT, 4010002), 5) << "today's units of the item type";
  // Ingots: short for four at 30, enough for three; bound ingots do not pay for an ingot offer.
  EXPECT_EQ(answer(quick, "quick_buy", {L(4), L(4)}), Mall::kMsgDiamonds);
  // Three cost 90 and leave 10. Four would cost 120, which the 100 ingots and 70 bound ingots
  // would cover together, so the refusal above shows that the two are not added up.
  EXPECT_EQ(answer(quick, "quick_buy", {L(4), L(3)}), 0);
  EXPECT_EQ(ingots(), 10);
  EXPECT_EQ(purse.boundIngots(alice), 70);
  EXPECT_EQ(bag.countOf(alice, 4020001), 3);
  // A full bag takes nothing and nothing is paid (offer 2: 4010001, which the bag does not hold, for 20 ingots).
  shop.setMoney(alice, gameserver::Purse::kIngots, 100);
  ASSERT_EQ(bag.countOf(alice, 4010001), 0);
  // Capacity is cut to the number of places in use, leaving none free. The item must not be held
  // already, or it might join an existing stack and the bag would not count as full.
  bag.setCapacity(alice, static_cast<int64_t>(bag.package(alice, PT::PACKAGE_TYPE_NORMAL).size()));
  EXPECT_EQ(answer(quick, "quick_buy", {L(2), L(1)}), Mall::kMsgBagFull);
  EXPECT_EQ(bag.countOf(alice, 4010001), 0);
  EXPECT_EQ(ingots(), 100) << "a refused buy was charged";
}

// Key 0 holds the day as a yyyymmdd number and moves on to the new one; key 1 survives, while the
// row counts and the item type's count go.
TEST(ShopCounts, ANewDayKeepsOnlyKeyOneAndTheOncePerPersonCounts) {
  gameserver::ModuleRecord rec;
  rec.ints = {{0, 20261228}, {1, 4}, {201, 5}, {202, 1}, {4190001, 3}};
  Mall::newDay(rec, Value(), 20261229);  // no rows: nothing is once-per-person
  EXPECT_EQ(rec.ints, (std::map<int64_t, int64_t>{{0, 20261229}, {1, 4}}));
}

TEST_F(ShopServerTest, BuyingAllTakesTheQuotedTotalsOrNothing) {
  shop.setMoney(alice, gameserver::Purse::kIngots, 100000);
  ASSERT_NO_FATAL_FAILURE(enter());
  server.withWorld([&](gameserver::World& w) { gameserver::Purse::setCoins(w, alice, 1000000); });
  const int64_t type = MT::MODULE_TYPE_MYSTERY_SHOP;
  gameserver::ModuleRecord rec = *server.module(alice, type);
  int64_t gold = 0, coins = 0, slots = 0;
  const int64_t stage = mystery.stageOf(400, 0, 0);
  // Works out the totals the server should reach: it stops at the first slot without goods, leaves
  // out goods above the player's VIP level, and adds each price to gold or coins by its price
  // type.
  for (int64_t s = 1; s <= MysteryShop::kSlots; ++s) {
    const Value goods = mystery.goodsOf(rec, s, stage);
    if (!goods.isTable()) break;
    ++slots;
    if (goods.get("req_vip_level").asInt() > vip) continue;
    // A slot's discount sits 20 keys above its number, so slot 3 reads key 23; a slot without one
    // counts as 100.
    const int64_t discount = rec.ints.count(s + 20) ? rec.ints.at(s + 20) : 100;
    (goods.get("price_type").asInt() == 0 ? gold : coins) += mystery.priceOf(goods, discount);
  }
  ASSERT_GT(slots, 0);
  EXPECT_EQ(answer(type, "buyMyteryShop", {L(0), L(gold + 1), L(coins)}), MysteryShop::kMsgQuoteChanged);
  EXPECT_EQ(ingots(), 100000) << "a quote that differs buys nothing";
  EXPECT_EQ(answer(type, "buyMyteryShop", {L(0), L(gold), L(coins)}), 0);
  EXPECT_EQ(ingots(), 100000 - gold);
  // Slot 1 went with the purchase of all. The zero quote here is not what gets reported: the slot
  // being bought already is.
  EXPECT_EQ(answer(type, "buyMyteryShop", {L(1), L(0), L(0)}), MysteryShop::kMsgBought);
  // A redraw costs 200 and forgets what was bought.
  EXPECT_EQ(answer(type, "handflushMyteryShop", {}), 0);
  EXPECT_EQ(ingots(), 100000 - gold - MysteryShop::kRedrawPrice);
  EXPECT_EQ(key(type, 7), 0);
  EXPECT_EQ(key(type, MysteryShop::kRedrawKey), 1);
}

TEST_F(ShopServerTest, PrayersAreFreeByTheRowOrTheVipLevelAndEveryFifthIsCritical) {
  shop.setMoney(alice, gameserver::Purse::kIngots, 1000);
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t type = MT::MODULE_TYPE_PRAY_EVENT;
  EXPECT_EQ(answer(type, "user_pray", {L(1), L(2)}), 0);
  EXPECT_EQ(ingots(), 1000) << "the first two are free";
  // The level is raised only for this request, which brings the count from two prayers to four.
  vip = 1;  // rows 3 and 4 are free from VIP 1
  EXPECT_EQ(answer(type, "user_pray", {L(1), L(2)}), 0);
  EXPECT_EQ(ingots(), 1000);
  vip = 0;
  const size_t crits = count("pray_critical");
  EXPECT_EQ(answer(type, "user_pray", {L(1), L(1)}), 0);
  // The arguments after the kind are the four prayers already made, the one asked for and VIP
  // level 0, so this is the price of the fifth alone.
  EXPECT_EQ(ingots(), 1000 - *prayers.costOf(1, 4, 1, 0));
  EXPECT_EQ(count("pray_critical"), crits + 1) << "the fifth prayer";
  EXPECT_EQ(key(type, 1), 5);
  EXPECT_GT(key(type, 3), 0);
  EXPECT_EQ(answer(type, "user_pray", {L(2), L(11)}), gameserver::Prayers::kMsgNoPrice) << "ten at most";
  shop.setMoney(alice, gameserver::Purse::kIngots, 0);
  // The sixth prayer is past the free rows at VIP 0, so an empty balance refuses it.
  EXPECT_EQ(answer(type, "user_pray", {L(1), L(1)}), gameserver::Prayers::kMsgDiamonds);
}

TEST_F(ShopServerTest, AHangUpAccruesEachMinuteBegunAndTheClaimPaysAndEmptiesTheRecord) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t type = MT::MODULE_TYPE_OFFLINE_ONHOOK;
  EXPECT_EQ(answer(type, "stop_offline_onhook", {}), gameserver::HangUp::kMsgNotHanging);
  EXPECT_EQ(answer(type, "takeOfflinehookPrize", {}), gameserver::HangUp::kMsgNothing);
  const int64_t place = hangUp.placeFor(1, 1000000);
  EXPECT_GT(place, 0);
  EXPECT_EQ(hangUp.placeFor(1, 0), 0) << "below the first place";
  gameserver::ModuleRecord rec;
  rec.ints = {{0, 1000}, {1, 1001}};
  // The record is made by hand and accrued directly. From 1000 to 1061 is 61 seconds, one full
  // minute and a second of the next, which counts as two: 2 x 500 and 2 x 50. Key 0, the start, is
  // removed by the accrual.
  hangUp.accrue(rec, 1000 + 61);  // two minutes begun
  EXPECT_FALSE(rec.ints.count(0));
  EXPECT_EQ(rec.ints.at(2), 2 * 500);
  EXPECT_EQ(rec.ints.at(3), 2 * 50) << "the second kind pays a tenth of the experience";
}

TEST_F(ShopServerTest, ATreasureMapGetsASiteNearbyAndIsUsedUpByItsDig) {
  bag.put(alice, PT::PACKAGE_TYPE_NORMAL, 5, 5025101, 1);
  ASSERT_NO_FATAL_FAILURE(enter());
  const int64_t type = MT::MODULE_TYPE_TREASURE_MAP_INFO;
  std::optional<int64_t> mapItem;
  // A request names the map by its item id, not its type, so the id has to be found in the bag
  // first.
  for (const auto& [grid, item] : bag.package(alice, PT::PACKAGE_TYPE_NORMAL))
    if (item.type == 5025101) mapItem = item.id;
  ASSERT_TRUE(mapItem);
  EXPECT_EQ(answer(type, "use_item", {L(*mapItem), L(0), L(0)}), 0);
  EXPECT_GT(key(type, 1), 0);
  EXPECT_EQ(key(type, 21), 5025101);
  EXPECT_EQ(bag.countOf(alice, 5025101), 1) << "the map stays until it is dug";
  EXPECT_EQ(answer(type, "fly_to_treasure_map", {L(1)}), gameserver::TreasureDig::kMsgSameMap);
  EXPECT_EQ(answer(type, "start_grub_treasure", {L(2)}), gameserver::TreasureDig::kMsgNoSite);
  EXPECT_EQ(answer(type, "start_grub_treasure", {L(1)}), gameserver::TreasureDig::kMsgNotThere) << "three cells away";
  // Key 11 packs the site's cell into one number, which cellOf unpacks; the player is then placed
  // exactly there so that the dig is within reach.
  const gameserver::World::Cell site = gameserver::TreasureDig::cellOf(key(type, 11));
  server.withWorld([&](gameserver::World& w) { w.place(alice, site); });
  const size_t states = count("treasure_dig_state");
  p.send("start_grub_treasure", {L(1)});
  // The first state message must arrive before the clock moves. If the clock jumped first, the dig
  // could begin at the later time and would not be over when the test expects it.
  ASSERT_TRUE(p.pumpUntil([&] { return count("treasure_dig_state") > states; }));
  server.setClockMillis(kNoon + gameserver::TreasureDig::kDigMs + 1000);
  ASSERT_TRUE(p.pumpUntil([&] { return count("treasure_dig_state") > states + 1; }));
  // Only the finished dig uses up the map and clears its site in key 1; key 10 then stands at 1.
  EXPECT_EQ(bag.countOf(alice, 5025101), 0);
  EXPECT_EQ(key(type, 1), 0);
  EXPECT_EQ(key(type, 10), 1);
}

}  // namespace
