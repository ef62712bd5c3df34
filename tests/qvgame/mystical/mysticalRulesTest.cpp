// The mystical box's award row by award type and server day, what a claim
// of each kind asks first, and the numbers its panel shows.
#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "qvgame/mystical/mysticalController.h"

namespace {

using game::BoxClaim;
using game::MysticalAward;
using game::mysticalController;

// Writes one box's award rows through writeTable before each fixture case, so the controller's
// lookup by award type and server day runs on known data. The claim, price and refresh checks
// further down are plain tests: they hand every input to free functions and need no table.
class mysticalRulesTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The lookups below bear out that a treasure_id is the award type times 10000 plus the opening
    // day, so 30008 is type 3, day 8. Day 30 stands before day 8 on purpose: a lookup that took
    // the last row in table order would fail. The two 30008 rows set up the tie.
    writeTable("MysticalTreasureData",
               "-- keys: id itemtype\n{\n  [3030011] = { itemtype = 3030011, rows = {\n"
               "    { treasure_id = 30001, item = {1}, num = {1}, prize = 1 },\n"
               "    { treasure_id = 30030, item = {30}, num = {1}, prize = 30 },\n"
               "    { treasure_id = 30008, item = {8}, num = {1}, prize = 8 },\n"
               "    { treasure_id = 30008, item = {88}, num = {2}, prize = 88 },\n"
               "    { treasure_id = 20001, item = {2}, prize = 2 },\n"
               "  } },\n}\n");
  }
};

TEST_F(mysticalRulesTest, TheAwardRowIsTheAwardTypesLatestOpenedOnTheServerDay) {
  const struct {
    int64_t awardType, serverDay;
    bool found;
    int64_t prize;
  } cases[] = {
      {3, 10, true, 88},   // day 8's row, the later of its two
      {3, 7, true, 1},     // before day 8: day 1's
      {3, 30, true, 30},
      {3, 0, false, 0},    // before the first opening day
      {2, 40, true, 2},
      {4, 40, false, 0},   // an award type the box has no row for
  };
  for (const auto& c : cases) {
    // On a miss the prize is compared as well, so an award that was not found must still read 0.
    const MysticalAward a = mysticalController::getMysticalBoxAward(3030011, c.awardType, c.serverDay);
    EXPECT_EQ(a.found, c.found) << c.awardType << " on day " << c.serverDay;
    EXPECT_EQ(a.prize, c.prize) << c.awardType << " on day " << c.serverDay;
  }
  EXPECT_FALSE(mysticalController::getMysticalBoxAward(3030012, 3, 10).found) << "a box type without rows";
}

TEST(mysticalRules, EachKindClaimsOnlyWhenItsConditionHolds) {
  // One row serves both the claim cases and the panel numbers, so changing a threshold here moves
  // both sets of expectations.
  MysticalAward row;
  row.daily_charge = 600;
  row.gold = 1000;
  row.req_bindgold = 50;
  const struct {
    const char* what;
    int kind;
    bool charged;
    int64_t today;
    double gold;
    BoxClaim claim;
  } cases[] = {
      {"the plain box, whatever is held", 1, false, 0, 0, BoxClaim::Send},
      {"the recharge box, never recharged", 2, false, 10'000, 0, BoxClaim::FirstCharge},
      {"the recharge box, short today", 2, true, 599, 0, BoxClaim::Recharge},
      {"the recharge box, enough today", 2, true, 600, 0, BoxClaim::Send},
      {"the rich box, short of diamonds", 3, true, 0, 999, BoxClaim::Recharge},
      {"the rich box, enough diamonds", 3, false, 0, 1000, BoxClaim::Send},
      {"the daily box, one short", 4, true, 599, 0, BoxClaim::Recharge},
      {"the daily box, exactly enough: sent and closed", 4, true, 600, 0, BoxClaim::SendAndClose},
  };
  // Limits are inclusive: 600 of 600 passes and 599 does not. Kind 2 asks for a first recharge
  // before it looks at today's sum, which is why 10,000 today still gives FirstCharge.
  for (const auto& c : cases) EXPECT_EQ(game::boxClaimOf(c.kind, row, c.charged, c.today, c.gold), c.claim) << c.what;

  EXPECT_EQ(game::boxSecondNumber(1, row, 0), 50);
  EXPECT_EQ(game::boxSecondNumber(2, row, 0), game::mysticalConst::RichBoxShown);
  EXPECT_EQ(game::boxSecondNumber(3, row, 0), 1000);
  // Kind 4 shows what is still missing today: 600 - 200 = 400.
  EXPECT_EQ(game::boxSecondNumber(4, row, 200), 400);
  EXPECT_EQ(game::boxSecondNumber(4, row, 900), 0) << "never below 0";
  EXPECT_EQ(game::mysticalConst::boxKind(3030013), 3);
  // An id beyond the four kinds gives 0, not 5.
  EXPECT_EQ(game::mysticalConst::boxKind(3030015), 0);
}

TEST(mysticalRules, StorePricesAndFreeRefreshes) {
  // Rounding comes before the count. Multiplying first would give 699.3 and so 699.
  EXPECT_EQ(game::mysticalPrice(999, 35, 2), 698) << "349.65 rounds down to 349, times two";
  EXPECT_EQ(game::mysticalPrice(100, 50, 3), 150);
  EXPECT_EQ(game::mysticalPrice(3'000'000'000LL, 90, 1000), 2'700'000'000'000LL) << "64-bit arithmetic";
  const struct {
    int64_t today, used, left;
  } cases[] = {{6500, 1, 2}, {30000, 0, 10}, {1999, 0, 0}, {4000, 5, 0}, {-50, 0, 0}};
  // The cases fit one refresh per full 2000, stopped at 10, less those used, and not below 0: 6500
  // gives 3 - 1 = 2, and 30000 gives 10 rather than 15.
  for (const auto& c : cases) EXPECT_EQ(game::mysticalFreeLeft(c.today, c.used), c.left) << c.today << " used " << c.used;
  EXPECT_EQ(game::mysticalConst::Sale_Icon(3), "mys_sale_3.png");
  EXPECT_EQ(game::mysticalConst::Sale_Icon(10), "") << "no tag at full price";
}

}  // namespace
