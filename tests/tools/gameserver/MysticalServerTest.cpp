// The stand-in's mystical boxes and store: a box opens only in its time and
// by its kind's condition, paying the award row the server drew; the store
// redraws free only as far as today's recharge earns, charges its own
// prices and sells each slot once.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/BagConst.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/ItemShop.h"
#include "tools/gameserver/MysticalBox.h"
#include "tools/gameserver/MysticalStore.h"
#include "tools/gameserver/Recharge.h"
#include "tools/gameserver/Refusal.h"
#include "tools/gameserver/TreasureStorage.h"

namespace {

using core::Value;
using gameserver::MysticalStore;
namespace MT = GameConsts::MODULE_TYPE;
namespace PT = GameConsts::PACKAGE_TYPE;
namespace FD = game::BagConst::ITEM_FIELD_DATA_TYPE;
// int64_t is long on some platforms and long long on others; the cast gives Value the same
// argument type on both.
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
// The clock, the recharge's day stamp and the boxes' expiry times are derived from this one
// instant, so they agree with each other.
constexpr int64_t kMorning = 1'798'502'400'000;  // 2026-12-29 08:00 UTC+8, before the day's first redraw

// Runs one role, alice, against a live server with its clock set. State is written straight into
// the server's records, requests go through the probe, and results are read from the probe's
// messages or back from the records.
class MysticalServerTest : public ::testing::Test {
 protected:
  // The build order follows the dependencies: the shop needs the bag, and the boxes and the store
  // need both. The clock is set and the features are in place before the server's thread starts.
  void SetUp() override {
    gameserver::GameServer::Options o;
    o.startDate = 20261201;
    server = std::make_unique<gameserver::GameServer>(o);
    server->setClockMillis(kMorning);
    bag = std::make_unique<gameserver::Bag>(*server);
    shop = std::make_unique<gameserver::ItemShop>(*bag);
    boxes = std::make_unique<gameserver::MysticalBox>(*server, *bag, *shop);
    store = std::make_unique<MysticalStore>(*server, *bag, *shop);
    storage = std::make_unique<gameserver::TreasureStorage>(*server, *bag);
    server->start();
    server->addRole("alice", {0, "alice", 11, 60, 1});
    alice = server->roles("alice").at(0).id;
  }
  // The server's thread runs the features' tick watchers: it stops before they go.
  void TearDown() override { server->stop(); }
  // Writes a deposit record of three entries. The date must be the day of the server's clock for
  // the last figure to count as today's recharge.
  void recharged(int64_t total, int64_t today) {
    gameserver::ModuleRecord dep;
    dep.ints[gameserver::Recharge::kDate] = gameserver::dayStamp(kMorning);
    dep.ints[gameserver::Recharge::kTotal] = total;
    dep.ints[gameserver::Recharge::kToday] = today;
    server->setModule(alice, MT::MODULE_TYPE_DEPOSIT, dep);
  }
  // Puts one box in the grid, then writes its expiry, in seconds rather than the clock's
  // milliseconds, and its award type into the item's data. The returned id is what use() sends.
  int64_t putBox(int64_t grid, int64_t type, int64_t expiryS, int64_t awardType) {
    const int64_t id = bag->put(alice, PT::PACKAGE_TYPE_NORMAL, grid, type, 1);
    bag->shape(alice, PT::PACKAGE_TYPE_NORMAL, id, [&](gameserver::Bag::Item& item) {
      item.data[FD::ITEM_FIELD_DATA_EXPIRE_TIME] = expiryS;
      item.data[FD::ITEM_FIELD_DATA_SECRET_BOX] = awardType;
    });
    return id;
  }
  // A fatal assertion returns only from this helper, so callers wrap it in
  // ASSERT_NO_FATAL_FAILURE. Waiting for the first store record keeps answer() from taking the
  // entry's record for a reply.
  void enter() {
    ASSERT_NO_FATAL_FAILURE(p.enter(*server, "alice", alice));
    ASSERT_TRUE(p.pumpUntil([&] { return modules(MysticalStore::kType) > 0; }));
  }
  // Counts over everything the probe has received so far, so a caller notes the count before
  // sending and looks only at what lies beyond it.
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
  // The box's use: the refusal's error number, or 0 once the box is gone.
  int64_t use(int64_t id, int64_t type) {
    // Both figures are taken before the send; otherwise an earlier refusal could pass for this
    // one's.
    const size_t failed = count("system_failed");
    const int64_t held = bag->countOf(alice, type);
    p.send("use_item", {L(id), L(0), L(0)});
    int64_t said = -1;
    p.pumpUntil([&] {
      // The comma expression sets the result and ends the wait. The count is by type, so with two
      // boxes of 3030011 held, success is the drop from 2 to 1.
      if (bag->countOf(alice, type) < held) return said = 0, true;
      size_t k = 0;
      for (const auto& g : p.got)
        if (g.name() == "system_failed" && ++k > failed) said = g.get("error_no").asInt();
      return said >= 0;
    });
    // Still -1 when the wait ended with neither a refusal nor a box gone.
    return said;
  }
  // The store's answer: a system message's id, or 0 once its record came.
  int64_t answer(const std::string& name, std::vector<Value> args) {
    const size_t msgs = count("system_msg"), mods = modules(MysticalStore::kType);
    p.send(name, std::move(args));
    int64_t said = -1;
    p.pumpUntil([&] {
      // A new store record is looked for before the messages, so it decides the result if both
      // have arrived.
      if (modules(MysticalStore::kType) > mods) return said = 0, true;
      size_t k = 0;
      for (const auto& g : p.got)
        if (g.name() == "system_msg" && ++k > msgs) said = g.values.at(0).asInt();
      return said >= 0;
    });
    return said;
  }
  // A missing record and a missing entry both read as 0. The tests use entry n for the item type
  // in slot n and entry 30 + n for its goods row.
  int64_t key(int64_t k) {
    auto rec = server->module(alice, MysticalStore::kType);
    return rec && rec->ints.count(k) ? rec->ints.at(k) : 0;
  }
  int64_t ingots() const { return shop->money(alice, gameserver::Purse::kIngots); }
  // Members are destroyed in reverse order, so the server declared first outlives the features
  // that were built on it.
  std::unique_ptr<gameserver::GameServer> server;
  std::unique_ptr<gameserver::Bag> bag;
  std::unique_ptr<gameserver::ItemShop> shop;
  std::unique_ptr<gameserver::MysticalBox> boxes;
  std::unique_ptr<MysticalStore> store;
  std::unique_ptr<gameserver::TreasureStorage> storage;
  nettest::Probe p;
  int64_t alice = 0;
};

TEST_F(MysticalServerTest, ABoxOpensInItsTimeByItsKindsConditionAndPaysItsDrawnAward) {
  const int64_t now = kMorning / 1000;
  recharged(1000, 500);
  shop->setMoney(alice, gameserver::Purse::kIngots, 1500);
  // Expired by one second, while the other three boxes have ten minutes left, so time can be the
  // reason for this refusal alone.
  const int64_t expired = putBox(20, 3030011, now - 1, 1);
  const int64_t plainB = putBox(21, 3030011, now + 600, 2);
  const int64_t daily = putBox(22, 3030014, now + 600, 1);
  const int64_t rich = putBox(23, 3030013, now + 600, 2);
  ASSERT_NO_FATAL_FAILURE(enter());
  using gameserver::Refusal;
  EXPECT_EQ(use(expired, 3030011), gameserver::errorNo(Refusal::MysticalBoxExpired));
  EXPECT_EQ(use(daily, 3030014), gameserver::errorNo(Refusal::MysticalBoxUnmet)) << "500 of 600 recharged today";
  EXPECT_EQ(use(rich, 3030013), gameserver::errorNo(Refusal::MysticalBoxUnmet)) << "1500 of 2000 diamonds held";
  EXPECT_EQ(bag->countOf(alice, 4190003), 0);
  // The plain box of award type 2 pays that type's row, not type 1's.
  EXPECT_EQ(use(plainB, 3030011), 0);
  EXPECT_EQ(bag->countOf(alice, 5043001), 2);
  EXPECT_EQ(bag->countOf(alice, 3190001), 0);
  // Two boxes of this type were put in; the one left is the expired box, which its refusal did not
  // consume.
  EXPECT_EQ(bag->countOf(alice, 3030011), 1) << "only the used box is gone";
  // Today's recharge reaches the daily box's threshold.
  recharged(1000, 600);
  // This is the box refused at 500. It opens at exactly 600, so the threshold is inclusive and a
  // refusal leaves the box usable.
  EXPECT_EQ(use(daily, 3030014), 0);
  EXPECT_EQ(bag->countOf(alice, 3190002), 2);
}

TEST_F(MysticalServerTest, TheStoreRedrawsFreeAsFarAsTodaysRechargeEarnsThenForDiamondsAndSellsAtItsPrice) {
  // Seeded before entering, because the first goods are already drawn by the time enter() returns.
  store->seed(1);
  recharged(6500, 6500);  // three free redraws
  // Enough for two paid redraws and no more: 450 - 200 = 250, 250 - 200 = 50, and 50 cannot pay
  // for a third.
  shop->setMoney(alice, gameserver::Purse::kIngots, 450);
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NE(key(1), 0) << "no goods drawn at entry";
  for (int i = 0; i < 3; ++i) EXPECT_EQ(answer("mystical_store_flush", {}), 0);
  EXPECT_EQ(key(MysticalStore::kFreeUsed), 3);
  EXPECT_EQ(ingots(), 450) << "a free redraw was charged";
  EXPECT_EQ(answer("mystical_store_flush", {}), 0);
  EXPECT_EQ(ingots(), 250) << "the fourth redraw costs 200";
  EXPECT_EQ(answer("mystical_store_flush", {}), 0);
  EXPECT_EQ(ingots(), 50);
  EXPECT_EQ(answer("mystical_store_flush", {}), MysticalStore::kMsgDiamonds);
  EXPECT_EQ(ingots(), 50);

  // A slot sells at the server's price once.
  shop->setMoney(alice, gameserver::Purse::kIngots, 100000);
  // The goods are drawn, so the slot to buy is searched for; the assertion below stops the test if
  // no slot is for sale.
  int64_t slot = 1;
  while (slot <= MysticalStore::kSlots && key(30 + slot) == 7) ++slot;  // the not-for-sale row
  ASSERT_LE(slot, MysticalStore::kSlots);
  auto rec = server->module(alice, MysticalStore::kType);
  ASSERT_TRUE(rec.has_value());
  // Price and type are read before the purchase, from the same record, so the checks compare with
  // what was on offer.
  const int64_t price = store->priceOf(slot, *rec), type = key(slot);
  ASSERT_GT(price, 0);
  EXPECT_EQ(answer("mystical_store_buy", {L(slot)}), 0);
  EXPECT_EQ(ingots(), 100000 - price);
  EXPECT_GT(bag->countOf(alice, type), 0);
  EXPECT_EQ(answer("mystical_store_buy", {L(slot)}), MysticalStore::kMsgBought);
  EXPECT_EQ(answer("mystical_store_buy", {L(9)}), MysticalStore::kMsgNoSuchGoods);
  // One price in total: neither the repeated purchase nor the unknown slot took ingots.
  EXPECT_EQ(ingots(), 100000 - price);
}

// The treasure-hunt storage's take-out: the role's stored item only, and
// never into a full bag.
TEST_F(MysticalServerTest, AStoredItemGoesToTheBagOnlyWhileTheBagHasRoom) {
  const int64_t kept = bag->put(alice, PT::PACKAGE_TYPE_TREASURE, 1, 5042001, 1);
  const int64_t other = bag->put(alice, PT::PACKAGE_TYPE_TREASURE, 2, 4190003, 1);
  ASSERT_NO_FATAL_FAILURE(enter());
  auto said = [&](int64_t id) {
    const size_t msgs = count("system_msg"), items = count("synchro_item_info");
    p.send("treasure_storage_get", {L(id)});
    int64_t out = -1;
    p.pumpUntil([&] {
      // Success needs two new item messages: with 4 seen before the send, the fifth is not enough
      // and the sixth ends the wait.
      if (count("synchro_item_info") > items + 1) return out = 0, true;
      size_t k = 0;
      for (const auto& g : p.got)
        if (g.name() == "system_msg" && ++k > msgs) out = g.values.at(0).asInt();
      return out >= 0;
    });
    return out;
  };
  EXPECT_EQ(said(123456), gameserver::TreasureStorage::kMsgNotStored);
  // The count must rise by one on the take-out, so it does not include the copy still lying in the
  // storage.
  const int64_t before = bag->countOf(alice, 5042001);
  EXPECT_EQ(said(kept), 0);
  EXPECT_EQ(bag->countOf(alice, 5042001), before + 1);
  EXPECT_EQ(said(kept), gameserver::TreasureStorage::kMsgNotStored) << "taken twice";
  // With no capacity at all, the bag is full for any item, whatever it holds.
  bag->setCapacity(alice, 0);
  EXPECT_EQ(said(other), gameserver::TreasureStorage::kMsgBagFull);
  EXPECT_TRUE(bag->itemOf(alice, PT::PACKAGE_TYPE_TREASURE, other).has_value()) << "the item left for a full bag";
}

}  // namespace
