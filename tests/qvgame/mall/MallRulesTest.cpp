// The shop's rules on the client: what a purchase costs (64 bits, never
// wrapping), what a page offers, the selection that follows its row by id
// when the list shifts, typed amounts, the purchase-count record's day
// filter, the VIP page's flag and the mystery page's slots and totals.
#include <gtest/gtest.h>

#include <limits>

#include "core/base/Class.h"
#include "core/managers/TableFixture.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/mall/MallController.h"
#include "qvgame/mall/view/MallViews.h"

namespace {

using core::Value;
using game::MallController;
namespace MT = GameConsts::MODULE_TYPE;

// The shop is tested at two levels. Cost, selection and typed amounts are free functions fed with
// bare values, such as the rows built here, where a limit of 0 means unlimited. The page, count,
// VIP and mystery rules run through the controller over small tables, with the player and the open
// day held in shared singletons. Purchases are simulated by writing local module records and
// asking the controller again.
Value row(int64_t id, int64_t limit = 0, int64_t rich = 0) {
  return Value::table({{"id", Value(id)}, {"limit_nums", Value(limit)}, {"rich_item", Value(rich)}});
}

// The cost is empty for a negative price or a product past 64 bits, and an empty cost is never
// affordable: kMax / 2 times 3 is refused even against a balance of 1e300. The price 4294967296
// has all of its low 32 bits zero, so cut to 32 bits it would be free.
TEST(MallPrice, CostIsPriceTimesUnitsInSixtyFourBitsAndNeverWraps) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  struct Case {
    int64_t price, units;
    std::optional<int64_t> cost;
    double balance;
    bool affords;
  } cases[] = {
      {50, 2, 100, 100, true},
      {50, 3, 150, 100, false},
      {0, 999999999, 0, 0, true},
      // Beyond 32 bits: a 32-bit product would wrap to a small number the balance covers.
      {5000, 999999999, 4999999995000, 5000, false},
      {4294967296, 1, 4294967296, 4294967295.0, false},
      {kMax / 2, 3, std::nullopt, 1e300, false},
      {-1, 1, std::nullopt, 100, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(game::mallCost(c.price, c.units), c.cost) << c.price << " x " << c.units;
    EXPECT_EQ(game::mallAffords(c.balance, c.price, c.units), c.affords) << c.price << " x " << c.units;
  }
}

TEST(MallSelection, FollowsTheSelectedRowByIdWhenTheListShifts) {
  // Row 4 has nothing left and every other row has 5, which is why an amount of 9 on row 3 comes
  // back as 5.
  auto left = [](const Value& r) { return r.get("id").asInt() == 4 ? int64_t{0} : int64_t{5}; };
  const std::vector<Value> before = {row(1), row(2), row(3)};
  const std::vector<Value> shifted = {row(2), row(3)};    // row 1 was bought and left the list
  const std::vector<Value> gone = {row(1), row(3)};       // the selected row left
  const std::vector<Value> soldOut = {row(4), row(3)};    // the first row has nothing left
  // Positions count from 1, so id 2 in the unshifted list is at 2.
  EXPECT_EQ(game::mallRowPosition(before, 2), 2u);
  EXPECT_EQ(game::mallRowPosition(shifted, 2), 1u);
  EXPECT_FALSE(game::mallRowPosition(gone, 2).has_value());

  struct Case {
    const char* what;
    std::vector<Value> rows;
    // The old selection is written as row id, then amount: {2, 3} is three units of row 2.
    game::MallSelection old;
    int64_t rowId, amount;
  } cases[] = {
      {"the row moved up: still selected, amount kept", shifted, {2, 3}, 2, 3},
      {"the row is gone: the first row, amount reset", gone, {2, 3}, 1, 1},
      {"the amount is clamped to what is left", before, {3, 9}, 3, 5},
      {"the fallback row is sold out: amount 0", soldOut, {2, 3}, 4, 0},
      {"an empty page: nothing selected", {}, {2, 3}, 0, 0},
  };
  for (const Case& c : cases) {
    const game::MallSelection now = game::mallReselect(c.rows, c.old, left);
    EXPECT_EQ(now.rowId, c.rowId) << c.what;
    EXPECT_EQ(now.amount, c.amount) << c.what;
  }
}

// Too large an amount and unusable text end differently. "50" with 7 left becomes 7, but the
// eleven digits of the last case give no amount at all instead of being clamped. The empty result
// lets a caller tell refused text from a real number.
TEST(MallTyping, TypedAmountsAreDigitsOnlyAndClampedToWhatIsLeft) {
  struct Case {
    const char* text;
    int64_t left;
    std::optional<int64_t> amount;
  } cases[] = {
      {"50", 7, 7},  {"3", 7, 3},          {"999999999", game::MallDefine::UNLIMITED, 999999999},
      {"", 7, {}},   {"-3", 7, {}},        {"1.5", 7, {}},
      {"12a", 7, {}}, {"99999999999", 7, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(game::mallTypedAmount(c.text, c.left), c.amount) << c.text;
}

class MallRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // Each row of page 2 tries one gate: row 1 has a limit of 3, rows 2 to 4 are precious
    // (rich_item 1), row 5 sells once per person (rich_item 2), row 6 needs job 2 and row 7 open
    // day 9. The order column differs from the ids, so sorting by id would show. Page 6 has a
    // single row that needs VIP 3.
    writeTable("MallItemData", R"(-- keys: id
{
  [2] = {
    [1] = { id = 1, order = 5, item_type = 4190001, item_nums = 1, price_type = 0, price_nums = 50, limit_nums = 3, rich_item = 0, req_vip = 0, prof = 0, open_day = 1, merge_times = 0, merge_day = 0 },
    [2] = { id = 2, order = 1, item_type = 4190002, item_nums = 1, price_type = 0, price_nums = 10, limit_nums = 0, rich_item = 1, req_vip = 0, prof = 0, open_day = 1, merge_times = 0, merge_day = 0 },
    [3] = { id = 3, order = 2, item_type = 4190003, item_nums = 1, price_type = 0, price_nums = 10, limit_nums = 0, rich_item = 1, req_vip = 0, prof = 0, open_day = 1, merge_times = 0, merge_day = 0 },
    [4] = { id = 4, order = 3, item_type = 4190004, item_nums = 1, price_type = 0, price_nums = 10, limit_nums = 0, rich_item = 1, req_vip = 0, prof = 0, open_day = 1, merge_times = 0, merge_day = 0 },
    [5] = { id = 5, order = 4, item_type = 4190005, item_nums = 1, price_type = 0, price_nums = 10, limit_nums = 0, rich_item = 2, req_vip = 0, prof = 0, open_day = 1, merge_times = 0, merge_day = 0 },
    [6] = { id = 6, order = 6, item_type = 4190006, item_nums = 1, price_type = 0, price_nums = 10, limit_nums = 0, rich_item = 0, req_vip = 0, prof = 2, open_day = 1, merge_times = 0, merge_day = 0 },
    [7] = { id = 7, order = 7, item_type = 4190007, item_nums = 1, price_type = 0, price_nums = 10, limit_nums = 0, rich_item = 0, req_vip = 0, prof = 0, open_day = 9, merge_times = 0, merge_day = 0 },
  },
  [6] = {
    [1] = { id = 1, order = 1, item_type = 4190001, item_nums = 1, price_type = 0, price_nums = 50, limit_nums = 1, rich_item = 0, req_vip = 3, prof = 0, open_day = 1, merge_times = 0, merge_day = 0 },
  },
}
)");
    writeTable("MeteryShopData", "-- keys: id\n{\n  [1] = { id = 1, begin_day = 1, end_day = 99, merge_times_begin = 1, merge_times_end = 9 },\n}\n");
    // The group is the slot and the outer key is the entry of the table above. Slot 3 needs VIP 5,
    // which keeps it out of the totals until the player's level is raised.
    writeTable("MeteryShopItemData", R"(-- keys: group
{
  [1] = {
    { group = 1, index = 1, itemtype = 9000001, item_num = 2, price_type = 0, req_vip_level = 0 },
    { group = 2, index = 1, itemtype = 9000002, item_num = 1, price_type = 3, req_vip_level = 0 },
    { group = 3, index = 1, itemtype = 9000001, item_num = 1, price_type = 0, req_vip_level = 5 },
    { group = 4, index = 1, itemtype = 9000001, item_num = 1, price_type = 0, req_vip_level = 0 },
  },
}
)");
    // Mystery prices come from here: price_type 0 reads price_gold and price_type 3 reads
    // price_money. The two columns differ for each item, so a mix-up changes the totals.
    writeTable("ItemTypeData", R"(-- keys: id itemtype
{
  [9000001] = { itemtype = 9000001, name = "甲", price_gold = 999, price_money = 5 },
  [9000002] = { itemtype = 9000002, name = "乙", price_gold = 1, price_money = 300 },
}
)");
    writeTable("ItemBaseData", "-- keys: record\n{ price_gold = 0, price_money = 0 }");
    auto& me = game::MainPlayData::instance();
    // Job, VIP level and open day live in singletons and some tests change them, so each test
    // starts by setting them again.
    me.job = 1;
    me.setAttr("vipLevel", Value(0));
    game::GameData::instance().openDay = 5;
    ctrl = core::create<MallController>(game::ModuleId::mall);
  }
  // The key is page * 100 + row id, so 205 is row 5 of page 2; the value is the number already
  // bought.
  void count(int64_t key, int64_t n) {
    game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_USER_MALL_BUY_LIMIT, key, Value(n));
  }
  // In this record keys 1 to 5 fill the slots, key 7 marks slot 1 as bought and key 21 holds slot
  // 1's price in per cent.
  void mystery(int64_t key, int64_t v) { game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_MYSTERY_SHOP, key, Value(v)); }
  // The controller's order is kept, so comparing the ids checks the sorting as well as the filter.
  std::vector<int64_t> ids(int64_t page) {
    std::vector<int64_t> out;
    for (const Value& r : ctrl->getPageItemData(page)) out.push_back(r.get("id").asInt());
    return out;
  }
  std::shared_ptr<MallController> ctrl;
};

TEST_F(MallRulesTest, APageOffersItsRowsByOrderWithAtMostTwoPreciousOnesAndNothingBoughtOnce) {
  // Rows 6 (another job) and 7 (from day 9) are not offered; of the three precious rows two show.
  EXPECT_EQ(ids(2), (std::vector<int64_t>{2, 3, 5, 1}));
  // Row 2 gives up one of the two precious places. Row 4 takes it and, with order 3, lands between
  // rows 3 and 5.
  count(202, 1);  // a precious row bought: the third comes in
  EXPECT_EQ(ids(2), (std::vector<int64_t>{3, 4, 5, 1}));
  count(205, 1);  // a once-per-person row bought: it leaves
  EXPECT_EQ(ids(2), (std::vector<int64_t>{3, 4, 1}));
  // The other rows have prof 0, which suits every job, so the change adds row 6 without dropping
  // any.
  game::MainPlayData::instance().job = 2;
  game::GameData::instance().openDay = 9;
  EXPECT_EQ(ids(2), (std::vector<int64_t>{3, 4, 1, 6, 7}));
  EXPECT_TRUE(ctrl->getPageItemData(5).empty());
}

TEST_F(MallRulesTest, UnitsLeftNeverGoBelowZeroAndUnlimitedRowsHaveTheFixedCount) {
  // Row 1 has the highest order of the rows offered, so it is the last one.
  const Value limited = ctrl->getPageItemData(2).back();
  EXPECT_EQ(ctrl->getCanBuyNum(2, limited), 3);
  count(201, 2);
  EXPECT_EQ(ctrl->getCanBuyNum(2, limited), 1);
  // Seven bought against a limit of 3 would leave -4; the result stops at 0.
  count(201, 7);
  EXPECT_EQ(ctrl->getCanBuyNum(2, limited), 0);
  EXPECT_EQ(ctrl->getCanBuyNum(2, row(2)), game::MallDefine::UNLIMITED);
  EXPECT_EQ(ctrl->getCanBuyNum(2, Value()), 0);
}

TEST_F(MallRulesTest, AStaleCountRecordKeepsOnlyKeyOneAndTheOncePerPersonCounts) {
  // Key 0 is the day stamp, 201 to 205 are page and row keys, and 4190001 is an item type.
  // clearModule changes the record in place and returns false for fresh and stale records alike,
  // so the outcome is read back from the record.
  auto arrive = [](int64_t day) {
    Value ints = Value::table();
    for (auto [k, v] : std::initializer_list<std::pair<int64_t, int64_t>>{{0, day}, {1, 4}, {201, 2}, {202, 1}, {205, 1}, {4190001, 2}})
      ints.set(core::Key(k), Value(v));
    Value rec = Value::table({{"type", Value(int64_t{MT::MODULE_TYPE_USER_MALL_BUY_LIMIT})}, {"IntValues", ints}});
    EXPECT_FALSE(MallController::clearModule(rec));
    return rec.get("IntValues");
  };
  const int64_t today = game::GameData::instance().getCurrentDay();
  const Value fresh = arrive(today);
  EXPECT_EQ(fresh.get(201).asInt(), 2) << "today's record is untouched";
  // The stamp is not today's, so the record is cut down. Rows 2 and 5 have a nonzero rich_item and
  // keep their counts; row 1 has 0 and loses its count.
  const Value stale = arrive(20200101);
  EXPECT_TRUE(stale.get(0).isNil());
  EXPECT_EQ(stale.get(1).asInt(), 4);
  EXPECT_TRUE(stale.get(201).isNil()) << "a daily count goes";
  EXPECT_EQ(stale.get(202).asInt(), 1);
  EXPECT_EQ(stale.get(205).asInt(), 1);
  EXPECT_TRUE(stale.get(4190001).isNil()) << "an item type's count goes";
}

TEST_F(MallRulesTest, TheVipPageFlagsAnUnseenReachableLevelOnly) {
  ctrl->setVipPageRed();
  EXPECT_FALSE(ctrl->checkMallPageRed(6)) << "VIP 0 never";
  game::MainPlayData::instance().setAttr("vipLevel", Value(5));
  // The flag is worked out by setVipPageRed and only read by checkMallPageRed, so it has to be set
  // again after each change. VIP 5 reaches the page's level 3 row, which has not been seen yet.
  ctrl->setVipPageRed();
  EXPECT_TRUE(ctrl->checkMallPageRed(6));
  game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_Mall_VIP, 3, Value(1));
  ctrl->setVipPageRed();
  EXPECT_FALSE(ctrl->checkMallPageRed(6)) << "level 3 was seen";
}

TEST_F(MallRulesTest, MysterySlotsStopAtTheFirstEmptyOneAndBuyAllSumsWhatThePlayerMayBuy) {
  EXPECT_TRUE(ctrl->getShowItemData().empty());
  EXPECT_FALSE(ctrl->hasBuyAllItems()) << "no record: nothing bought";
  EXPECT_EQ(MallController::getLeftFushCnt(), 99);
  for (int64_t s : {1, 2, 3}) mystery(s, 1);
  mystery(5, 1);
  mystery(21, 35);  // slot 1 at 35 per cent
  const auto slots = ctrl->getShowItemData();
  EXPECT_EQ(slots.size(), 3u) << "slot 4 is empty, so slot 5 is not reached";
  EXPECT_EQ(MallController::getItemDiscount(1), 35);
  // A slot without a percentage of its own sells at the full 100.
  EXPECT_EQ(MallController::getItemDiscount(2), 100);
  // 999 x 2 at 35 %: 699.3, rounded down.
  EXPECT_EQ(MallController::mysteryPrice(slots.at(1), 35), 699);
  EXPECT_TRUE(ctrl->hasDiscoutUnBuy());
  // Slot 3 needs VIP 5: left out of the totals.
  auto totals = ctrl->mysteryTotals();
  // The totals are indexed by price type. Slot 1 gives 699 under type 0 and slot 2 gives 300 under
  // type 3; slot 3 would have added 999 to type 0.
  EXPECT_EQ(totals[0], 699);
  EXPECT_EQ(totals[3], 300);
  mystery(7, 1);  // slot 1 bought
  totals = ctrl->mysteryTotals();
  EXPECT_EQ(totals[0], 0);
  EXPECT_FALSE(ctrl->hasDiscoutUnBuy());
  game::MainPlayData::instance().setAttr("vipLevel", Value(5));
  // VIP 5 lets slot 3 in with one piece at full price, while slot 1 stays out as bought.
  EXPECT_EQ(ctrl->mysteryTotals()[0], 999);
}

}  // namespace
