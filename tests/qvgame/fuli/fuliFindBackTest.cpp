// The welfare hall's find-back: what a number of runs costs and pays by way,
// the list row's two prize slots, and the page's badge, which wants runs
// left on an offered activity, level 50 and a page not opened since login.
#include <gtest/gtest.h>

#include "core/managers/TableFixture.h"
#include "qvgame/fuli/fuliController.h"
#include "qvgame/fuli/view/fuliViews.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

// Each test gets its own small activity table and a new controller, while the player's data is a
// shared instance. The level and the find-back record are therefore set again before every test.
class fuliFindBackTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    // The first entry of req_num is way 1's price for a run and goes with prize_amount_money; the
    // second is way 2's and goes with prize_amount_gold. Prize 8 is the experience. Row 99 asks a
    // level the player can't have, so its activity isn't offered.
    writeTable("FindResourceData", R"(-- keys: id type
{
  [1] = { type = 1, req_level = 0, req_start_days = 0, times = 10, req_num = {600000, 300}, prize_type = {8}, prize_id = {8}, prize_amount_gold = {4500}, prize_amount_money = {2250}, icons = "a.png" },
  [14] = { type = 14, req_level = 0, req_start_days = 0, times = 3, req_num = {600000, 300}, prize_type = {19, 9, 8}, prize_id = {19, 4030601, 8}, prize_amount_gold = {10000, 10, 1350}, prize_amount_money = {5000, 5, 675}, icons = "b.png" },
  [99] = { type = 99, req_level = 999999, req_start_days = 0, times = 1, req_num = {1, 1}, prize_type = {8}, prize_id = {8}, prize_amount_gold = {1}, prize_amount_money = {1}, icons = "c.png" },
}
)");
    auto& me = game::MainPlayData::instance();
    me.setAttr("level", Value(int64_t{60}));
    me.setModuleInfoToNil(MT::MODULE_TYPE_FIND_RESOURCE_CTL);
  }
  // The record is keyed by the activity's type and holds the runs left for it.
  void runs(int64_t type, int64_t n) { game::MainPlayData::instance().setLocalModuleInfo(MT::MODULE_TYPE_FIND_RESOURCE_CTL, type, Value(n)); }
  static Value row(int64_t id) { return ConfigManager::getConfig("FindResourceData", Value(id)); }
  game::fuliController fuli;
};

// Way 1 for three runs of activity 1 costs 3 × 600000 = 1800000 and pays 3 × 2250 × 37 = 249750
// experience. The base multiplies prize 8 alone; the other prizes are just amount times runs. An
// unknown way gives price 0 and no amounts.
TEST_F(fuliFindBackTest, AQuoteIsTheWaysPriceAndAmountsTimesTheRunsWithExperienceOnTheLevelsBase) {
  constexpr double kBase = 37;
  const struct {
    int64_t id;
    int way;
    int64_t runs;
    int64_t price;
    std::vector<double> amounts;
  } cases[] = {
      {1, 1, 3, 1'800'000, {3 * 2250 * kBase}},
      {1, 2, 3, 900, {3 * 4500 * kBase}},
      {14, 1, 2, 1'200'000, {2 * 5000, 2 * 5, 2 * 675 * kBase}},  // all three prizes in the small window
      {14, 2, 1, 300, {10000, 10, 1350 * kBase}},
      {1, 3, 3, 0, {}},  // no such way
  };
  for (const auto& c : cases) {
    const game::FindBackQuote q = game::findBackQuote(row(c.id), c.way, c.runs, kBase);
    EXPECT_EQ(q.price, c.price) << c.id << "/" << c.way;
    // The doubles can be compared exactly because every expected product is a whole number far
    // below the limit of a double's precision.
    EXPECT_EQ(q.amounts, c.amounts) << c.id << "/" << c.way;
  }
}

TEST_F(fuliFindBackTest, AListRowShowsItsFirstTwoPrizesAtTheDiamondsAmounts) {
  // Row 14 has three prizes and its experience stands third, so it is the one left out. The base
  // of 10 doesn't touch the two that remain.
  const std::vector<core::Award> three = game::findBackRowPrizes(row(14), 10);
  ASSERT_EQ(three.size(), 2u);
  EXPECT_EQ(three[0].id, 19);
  EXPECT_EQ(three[0].num, 10000);
  EXPECT_EQ(three[1].id, 4030601);
  EXPECT_EQ(three[1].num, 10);
  const std::vector<core::Award> one = game::findBackRowPrizes(row(1), 10);
  ASSERT_EQ(one.size(), 1u);
  // 4500 × 10 = 45000, for one run at the second way's amount.
  EXPECT_EQ(one[0].num, 45000);  // experience: the multiple times the base
}

TEST_F(fuliFindBackTest, TheBadgeWantsRunsOnAnOfferedActivityLevelFiftyAndAnUnopenedPage) {
  EXPECT_FALSE(fuli.isHasFindBackRes()) << "no record: nothing to find back";
  // A record alone isn't enough: runs of an activity the player can't be offered leave both the
  // entry and the badge off.
  runs(99, 1);  // runs left, but the activity is above the player's level
  EXPECT_FALSE(fuli.isHasFindBackRes());
  EXPECT_FALSE(fuli.check_findBack());
  runs(14, 2);
  EXPECT_TRUE(fuli.isHasFindBackRes());
  EXPECT_TRUE(fuli.check_findBack());
  game::MainPlayData::instance().setAttr("level", Value(int64_t{49}));
  EXPECT_FALSE(fuli.check_findBack()) << "below level 50";
  game::MainPlayData::instance().setAttr("level", Value(int64_t{60}));
  // Clearing the flag puts out the badge and leaves the record alone, which is why the next two
  // expectations differ.
  fuli.clearFindBackFlag();
  EXPECT_FALSE(fuli.check_findBack()) << "the page was opened since login";
  EXPECT_TRUE(fuli.isHasFindBackRes()) << "the entry stays while runs are left";
  // This is an ordinary method that resets the controller's state for a new login, not the
  // destructor, so the object stays usable.
  fuli.dtor();
  EXPECT_TRUE(fuli.check_findBack()) << "a new login lights it again";
  // The flag was lit again just above, so the badge can go out here only because no runs are left.
  runs(14, 0);
  EXPECT_FALSE(fuli.check_findBack());
}

}  // namespace
