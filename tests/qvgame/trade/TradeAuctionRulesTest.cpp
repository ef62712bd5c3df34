// The record store, the trade model's locks and the auction's listings and
// price reading, without a client or a server.
#include <gtest/gtest.h>

#include "qvgame/Record/model/RecordModel.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/jiaoyi/constData/jiaoyiConst.h"
#include "qvgame/jiaoyi/model/jiaoyiModel.h"
#include "qvgame/paimai/constData/paimaiConst.h"
#include "qvgame/paimai/model/paimaiModel.h"
#include "qvgame/paimai/view/paimaiView.h"

namespace {

using core::Value;
namespace RT = GameConsts::RECORD_TYPE;

Value record(int64_t type, const std::string& name, int64_t amount) {
  return Value::table({{"type", Value(type)}, {"user_name", Value(name)}, {"data", Value::array({Value(amount)})}});
}
// The names come out in the order the store holds them, so one comparison checks content, order
// and duplicates together.
std::vector<std::string> names(const game::RecordModel::Records& list) {
  std::vector<std::string> out;
  for (const Value& r : list) out.push_back(r.get("user_name").toText());
  return out;
}

// The order depends on the type: artifact treasure records are read newest first (C, B, A), red
// packet records in the order they came (A, B, C). The two are sent in turn to show that neither
// list disturbs the other.
TEST(RecordStoreTest, RecordsKeepTheirTypesOrderAndClearByType) {
  game::RecordModel m;
  EXPECT_TRUE(m.records(RT::RECORD_TYPE_TAKE_RED).empty());
  for (const char* n : {"A", "B", "C"}) {
    m.setRecord(record(RT::RECORD_TYPE_ARTIFACT_TREASURE, n, 1));
    m.setRecord(record(RT::RECORD_TYPE_TAKE_RED, n, 1));
  }
  m.setRecord(record(RT::RECORD_TYPE_TAKE_RED, "A", 1));  // sent twice: kept twice
  EXPECT_EQ(names(m.records(RT::RECORD_TYPE_ARTIFACT_TREASURE)), (std::vector<std::string>{"C", "B", "A"}));
  EXPECT_EQ(names(m.records(RT::RECORD_TYPE_TAKE_RED)), (std::vector<std::string>{"A", "B", "C", "A"}));
  // Clearing a type does not close it: the next record starts a new list, with D alone in it.
  m.clear(RT::RECORD_TYPE_TAKE_RED);
  m.setRecord(record(RT::RECORD_TYPE_TAKE_RED, "D", 1));
  EXPECT_EQ(names(m.records(RT::RECORD_TYPE_TAKE_RED)), (std::vector<std::string>{"D"}));
  EXPECT_EQ(m.records(RT::RECORD_TYPE_ARTIFACT_TREASURE).size(), 3u) << "other types stay";
  // dtor() is an ordinary method here, not the C++ destructor. The model can still be asked
  // afterwards and answers with empty lists.
  m.dtor();
  EXPECT_TRUE(m.records(RT::RECORD_TYPE_ARTIFACT_TREASURE).empty());
}

// Any change of either offer leaves the partner unlocked, as the server
// resets both locks; the end of a trade forgets the partner's side.
// A burst of records keeps the latest of each type, and a bounded number of types.
TEST(RecordStoreTest, RecordsAreBoundedPerTypeAndInTypes) {
  game::RecordModel m;
  for (int i = 0; i < 1000; ++i) {
    m.setRecord(record(RT::RECORD_TYPE_ARTIFACT_TREASURE, std::to_string(i), 1));
    m.setRecord(record(RT::RECORD_TYPE_TAKE_RED, std::to_string(i), 1));
  }
  // The newest record, 999, is at the front of one list and at the back of the other, so trimming
  // has to drop records from opposite ends. Dropping from the same end in both would lose the
  // latest of one type.
  const auto& newestFirst = m.records(RT::RECORD_TYPE_ARTIFACT_TREASURE);
  ASSERT_EQ(newestFirst.size(), game::RecordModel::kMaxPerType);
  EXPECT_EQ(newestFirst.front().get("user_name").toText(), "999");
  const auto& oldestFirst = m.records(RT::RECORD_TYPE_TAKE_RED);
  ASSERT_EQ(oldestFirst.size(), game::RecordModel::kMaxPerType);
  EXPECT_EQ(oldestFirst.back().get("user_name").toText(), "999");
  size_t kept = 0;
  // Each of the 200 new types is looked up right after it is sent. Making room by throwing out an
  // older type would therefore count all 200; the bound holds only if new types are turned away
  // once the store is full.
  for (int64_t type = 10000; type < 10200; ++type) {
    m.setRecord(record(type, "x", 1));
    kept += !m.records(type).empty();
  }
  EXPECT_LE(kept, game::RecordModel::kMaxTypes);
}

TEST(TradeLocksTest, AnOfferChangeUnlocksThePartnerAndTheEndClearsTheTrade) {
  game::jiaoyiModel m;
  m.set_trade_apply(7, "甲");
  m.set_trade_apply(8, "乙");
  m.set_trade_create({7, "甲", 80});
  // Kept for the last check, where the same partner opens a second trade with the same values.
  const int64_t serial = m.tradeSerial();
  m.set_trade_operator(game::jiaoyiConst::Operator_Lock);
  EXPECT_EQ(m.otherOperator(), game::jiaoyiConst::Operator_Lock);
  struct Change {
    const char* what;
    std::function<void(game::jiaoyiModel&)> apply;
  } changes[] = {
      {"partner item", [](game::jiaoyiModel& x) { x.set_trade_set_item(0, 11); }},
      {"partner money", [](game::jiaoyiModel& x) { x.set_trade_set_money(10000, 0); }},
      {"own item accepted", [](game::jiaoyiModel& x) { x.set_trade_own_item(0, 21); }},
      {"own money back to 0", [](game::jiaoyiModel& x) { x.set_trade_own_money(0, 0); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    // The lock is set again for each case because the change before has just released it. Without
    // this the later cases would pass even if their change did nothing.
    m.set_trade_operator(game::jiaoyiConst::Operator_Lock);
    c.apply(m);
    EXPECT_EQ(m.otherOperator(), game::jiaoyiConst::Operator_UnLock);
  }
  // Of the four changes only the accepted own item adds to this list. The first argument is the
  // direction: 0 put item 21 in, and 1 takes it out again below.
  EXPECT_EQ(m.ownItems(), (std::vector<int64_t>{21}));
  m.set_trade_own_item(1, 21);
  EXPECT_TRUE(m.ownItems().empty());
  m.set_trade_end(true);
  EXPECT_FALSE(m.tradeOpen());
  EXPECT_EQ(m.otherMoney(), (std::pair<int64_t, int64_t>{0, 0}));
  // After the end there is no lock state at all, which is different from a partner who is present
  // and unlocked.
  EXPECT_FALSE(m.otherOperator().has_value());
  EXPECT_TRUE(m.otherItems().empty());
  ASSERT_EQ(m.applies().size(), 1u) << "the end removes the partner's application";
  EXPECT_EQ(m.applies()[0].pid, 8);
  m.set_trade_create({7, "甲", 80});
  // Partner id, name and level of detail are the same as before, so only the serial can tell a
  // late answer for the old trade from the new one.
  EXPECT_NE(m.tradeSerial(), serial) << "a new trade is told apart from the one before";
}

// The default owner 99 is not the player id 5 used by the tests, so a listing counts as another's
// unless an owner is given. Price and gold are set alike.
game::Listing listing(int64_t id, int64_t price, int64_t owner = 99) {
  game::Listing l;
  l.item_id = id;
  l.price = l.gold = price;
  l.ownerId = owner;
  l.item_type = 4190002;
  return l;
}

TEST(AuctionListingsTest, OthersAreCheapestFirstStableAndEachIdIsKeptOnce) {
  game::paimaiModel m;
  const int64_t me = 5;
  int64_t id = 1;
  // Ids 1 to 4 get the prices 5, 3, 5 and 4. Sorted, that is 2 (3), 4 (4), then 1 and 3, which
  // both cost 5 and keep the order in which they came.
  for (int64_t price : {5, 3, 5, 4}) EXPECT_TRUE(m.add(listing(id++, price), me));
  EXPECT_FALSE(m.add(listing(1, 5), me)) << "the same id twice";
  // At price 1 this would head the list of others if the owner were not looked at, so its absence
  // from the ids below is a real check.
  EXPECT_TRUE(m.add(listing(10, 1, me), me));
  std::vector<int64_t> ids;
  for (const auto& l : m.others()) ids.push_back(l.item_id);
  EXPECT_EQ(ids, (std::vector<int64_t>{2, 4, 1, 3}));
  EXPECT_EQ(m.mine().size(), 1u) << "an own listing is never among the others";
  // Removal takes only an id and looks among the player's own listings too; the four others are
  // untouched.
  m.remove(10);
  EXPECT_EQ(m.others().size(), 4u);
  m.remove(2);
  EXPECT_TRUE(m.add(listing(2, 3), me)) << "removed, it can come again";
}

// 0 means "not a price", so the text "0" is refused by the same value. Seven digits pass (9999999)
// and eight do not (12345678); signs, points and the exponent in "1e3" are refused, not read in
// part.
TEST(AuctionPriceTest, OnlyWholeNumbersOfUpToSevenDigitsArePrices) {
  const std::pair<const char*, int64_t> cases[] = {
      {"15", 15}, {"9999999", 9999999}, {"1.5", 0}, {"-3", 0}, {"abc", 0}, {"", 0}, {"12345678", 0}, {"0", 0}, {"1e3", 0}};
  for (const auto& [text, price] : cases) EXPECT_EQ(game::tipsPaimai::priceOf(text), price) << text;
}

// Applications from a burst: one per player (the latest), and a bounded
// number, the oldest giving way; the partner's offer holds the trade's slots,
// each item once.
TEST(TradeLocksTest, ApplicationsAndThePartnersOfferAreBounded) {
  game::jiaoyiModel m;
  // The second pass sends every player again, which must replace and not add. With a bound of 50,
  // for example, players 951 to 1000 would be left, the oldest first. Names are cut to their own
  // limit.
  for (int pass = 0; pass < 2; ++pass)
    for (int64_t id = 1; id <= 1000; ++id) m.set_trade_apply(id, std::string(1000, 'n'));
  ASSERT_EQ(m.applies().size(), game::jiaoyiModel::kMaxApplies);
  EXPECT_EQ(m.applies().back().pid, 1000);
  EXPECT_EQ(m.applies().front().pid, 1000 - static_cast<int64_t>(game::jiaoyiModel::kMaxApplies) + 1);
  EXPECT_EQ(m.applies().back().name.size(), game::jiaoyiModel::kMaxNameChars);
  m.set_trade_create({7, "甲", 80});
  for (int64_t item = 1; item <= 100; ++item) {
    m.set_trade_set_item(game::jiaoyiConst::Item_Up, item);
    m.set_trade_set_item(game::jiaoyiConst::Item_Up, item);
  }
  // Each item is sent twice, so a missing duplicate check would give 1, 1, 2, 2. Unlike
  // applications, a full offer keeps what it has: items from 5 on are turned away.
  EXPECT_EQ(m.otherItems(), (std::vector<int64_t>{1, 2, 3, 4}));
}

// The listings stop at their bound, the others' and the player's own alike;
// a refused listing may come again once there is room.
TEST(AuctionListingsTest, ListingsAreBounded) {
  game::paimaiModel m;
  const int64_t me = 5;
  const int64_t n = static_cast<int64_t>(game::paimaiModel::kMaxListings);
  // The factor scatters the prices (id 1 costs 919, id 2 costs 838), so listings arrive unsorted
  // and the order checked below is the model's work. The ten ids past the bound must be refused.
  for (int64_t id = 1; id <= n + 10; ++id) EXPECT_EQ(m.add(listing(id, (id * 7919) % 1000), me), id <= n) << id;
  EXPECT_EQ(m.others().size(), game::paimaiModel::kMaxListings);
  for (size_t i = 1; i < m.others().size(); ++i) EXPECT_LE(m.others()[i - 1].price, m.others()[i].price);
  // These ids start at 100001 to stay clear of the others' ids, which would be refused as
  // duplicates. They are taken although the others' list is full, since own listings have a
  // separate bound.
  for (int64_t id = 1; id <= 200; ++id) m.add(listing(100000 + id, 1, me), me);
  EXPECT_EQ(m.mine().size(), game::paimaiModel::kMaxOwnListings);
  m.remove(1);
  // Id n + 1 was refused above. It is accepted now only if a refusal leaves no trace of the id
  // behind.
  EXPECT_TRUE(m.add(listing(n + 1, 3), me));
}

}  // namespace
