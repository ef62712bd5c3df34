// The level arithmetic of pets, mounts and wings, and the skin rules of the
// pet (activation, advance, swallowing caps and levels) over small tables.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "core/base/Class.h"
#include "core/base/Runtime.h"
#include "core/managers/TableParser.h"
#include "qvgame/pet/model/PetModel.h"
#include "qvgame/pet/model/constData/PetConst.h"
#include "qvgame/ride/constData/rideConst.h"

namespace {

using core::Value;
namespace PC = game::PetConst;
namespace RC = game::rideConst;

// Checks level arithmetic through pure functions first, then drives a PetModel with small tables
// parsed from text and records handed in as calls. Those model tests rebuild the runtime before
// creating the model, and set the tables before asking anything that reads them. Later records
// replace earlier ones for the same skin, so the order of calls within a test matters.
TEST(PetLevelTest, TierAndStarByLevel) {
  struct Case {
    int64_t level, tier, star;
    bool top;
  } cases[] = {{0, 1, 0, false},  {1, 1, 1, false},   {9, 1, 9, false},  {10, 1, 10, false},
               {11, 2, 1, false}, {20, 2, 10, false}, {91, 10, 1, false}, {100, 10, 10, true}};
  // Pet tiers hold ten levels and end on star 10: level 10 is tier 1, star 10, and level 11 is
  // tier 2, star 1. Level 0 is the exception, shown as tier 1 with no star.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(PC::petTier(c.level), c.tier);
    EXPECT_EQ(PC::petStar(c.level), c.star);
    EXPECT_EQ(PC::petAtTop(c.level), c.top);
  }
  // Unlike petTier, the raw form has no floor of 1.
  EXPECT_EQ(PC::petTierRaw(0), 0) << "the beast-spirit gate reads tier 0 before the first level";
  EXPECT_EQ(PC::petNextLevel(100), 100) << "the price row never passes the last level";
  EXPECT_EQ(PC::soulTier(25), 3);
  EXPECT_EQ(PC::YinHunName(99), "穷奇");
}

TEST(MountLevelTest, TierAndStarOfABigLevelWithinTheTierCount) {
  // 21 levels: two tiers (0..10 and 11..21).
  const int64_t T = RC::tierCount(21);
  // The cases with two tiers rest on this count, so a mismatch ends the test here.
  ASSERT_EQ(T, 2);
  struct Case {
    int64_t level, tiers, tier, star;
  } cases[] = {{0, 2, 1, 0},  {1, 2, 1, 1},  {10, 2, 1, 10}, {11, 2, 2, 0}, {12, 2, 2, 1},
               {21, 2, 2, 10}, {22, 3, 3, 0}, {22, 2, 2, 0},  {33, 2, 2, 0}, {23, 3, 3, 1}};
  // A mount tier holds eleven levels, stars 0 to 10, so level 11 opens tier 2 at star 0. The tier
  // is held to the given count but the star is not: level 22 with two tiers stays in tier 2, yet
  // its star is 22 mod 11 = 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    EXPECT_EQ(RC::tierOf(c.level, c.tiers), c.tier);
    EXPECT_EQ(RC::starOf(c.level), c.star);
  }
}

// Gives each test a fresh model over two skins, one swallow table shared by both, and a bag the
// test can fill at any time.
class PetSkinRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    core::Runtime::rebuild();
    model = core::create<game::PetModel>();
    game::PetTables t;
    // Skin 1: three tiers with caps 20/40/(none); skin 2: one tier.
    t.skin = core::tables::parseTable(R"(-- keys: group skin_type
{
  [1] = {
    { skin_type = 1, level = 1, skin_id = 1, req_item_type = 501, req_num = 1, swallow_max_level = 20, attr_param = 0 },
    { skin_type = 1, level = 2, skin_id = 1, req_item_type = 501, req_num = 2, swallow_max_level = 40, attr_param = 150 },
    { skin_type = 1, level = 3, skin_id = 1, req_item_type = 501, req_num = 3, attr_param = 300 },
  },
  [2] = {
    { skin_type = 2, level = 1, skin_id = 2, req_item_type = 502, req_num = 1, swallow_max_level = 5 },
  },
})",
                                       "PetSkinData")
                 .value;
    // A row's req_exp is what reaching that level takes, so a skin at level 1 is measured against
    // row 2's 100.
    t.swallow = core::tables::parseTable(R"(-- keys: id level
{
  [1] = { level = 1, req_exp = 0 },
  [2] = { level = 2, req_exp = 100 },
  [3] = { level = 3, req_exp = 300 },
})",
                                          "PetSwallowData")
                    .value;
    // The bag is read at call time, so a test may change it after setTables. An item never put in
    // counts as 0. The lambda holds the fixture's pointer and must not be called once the fixture
    // is gone.
    t.itemCount = [this](int64_t type) { return bag[type]; };
    model->setTables(t);
  }
  // Feeds one skin record as the model would receive it; a second call for the same type
  // overwrites the first.
  void skin(int64_t type, int64_t tier, int64_t swallowLevel, int64_t exp) {
    model->pet_skin_info({type, tier, swallowLevel, exp});
  }
  std::shared_ptr<game::PetModel> model;
  std::map<int64_t, int64_t> bag;
};

TEST_F(PetSkinRulesTest, ActivationAndAdvanceFollowTheTierRowsAndTheBag) {
  EXPECT_EQ(model->petSkinMaxLv(), 3);
  EXPECT_EQ(model->skinTypeCount(), 2);
  // Not activated: tier 0, row 1 prices the activation.
  EXPECT_EQ(model->getPetSkinLevel(1), 0);
  EXPECT_FALSE(model->petIsCanAct(1));
  bag[501] = 1;
  EXPECT_TRUE(model->petIsCanAct(1));
  EXPECT_FALSE(model->petIsCanUpLv(1)) << "advance needs an activated skin";
  skin(1, 1, 1, 0);
  // The bag still holds the one item activation asks for, so it is the record that closes
  // activation.
  EXPECT_FALSE(model->petIsCanAct(1));
  EXPECT_FALSE(model->petIsCanUpLv(1)) << "tier 2 costs two";
  bag[501] = 2;
  EXPECT_TRUE(model->petIsCanUpLv(1));
  // At the top tier neither is offered, however full the bag.
  skin(1, 3, 1, 0);
  bag[501] = 99;
  EXPECT_TRUE(model->isPetSkinFullLv(1));
  EXPECT_FALSE(model->petIsCanUpLv(1));
  EXPECT_FALSE(model->petIsCanAct(1));
  // Skin 2 has a single tier: a record at tier 1 is its top.
  skin(2, 1, 1, 0);
  // The top tier is 3 here, so the right side is false and the check holds only while skin 2 at
  // tier 1 does not read as full.
  EXPECT_TRUE(model->isPetSkinFullLv(2) == (model->petSkinMaxLv() <= 1)) << "the top tier comes from skin 1";
}

TEST_F(PetSkinRulesTest, SwallowingStopsAtTheTiersCapAndNeedsTheNextLevelsExperience) {
  struct Case {
    const char* what;
    int64_t tier, level, exp;
    bool full, canUp;
  } cases[] = {
      {"short of the next level's experience", 1, 1, 99, false, false},
      {"enough for level 2", 1, 1, 100, false, true},
      {"at tier 1's cap of 20", 1, 20, 5000, true, false},
      {"tier 2 lifts the cap to 40", 2, 20, 5000, false, true},
      {"past the last swallow row the last row prices", 2, 30, 300, false, true},
      {"tier 3 has no cap: 200", 3, 199, 300, false, true},
      {"tier 3 at 200", 3, 200, 300, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case rewrites skin 1's record. The cap is judged apart from experience: level 20 with
    // 5000 is full in tier 1 and can rise in tier 2.
    skin(1, c.tier, c.level, c.exp);
    EXPECT_EQ(model->isPetSwallowFullLv(1), c.full);
    EXPECT_EQ(model->isCanSwallowUpLv(1), c.canUp);
  }
  // A skin without a record never swallows.
  EXPECT_FALSE(model->isCanSwallowUpLv(2));
  EXPECT_FALSE(model->isPetSwallowFullLv(2)) << "no record reads as swallowing level 1";
}

// One skin able to rise is enough for the badge. Skin 2 lights it with exactly the 100 that level
// 2 asks, and at level 5 its cap puts it out though the experience is unchanged.
TEST_F(PetSkinRulesTest, TheSwallowBadgeFollowsEverySkinRecord) {
  skin(1, 1, 1, 0);
  EXPECT_FALSE(model->swallowRed());
  skin(2, 1, 1, 100);
  EXPECT_TRUE(model->swallowRed());
  skin(2, 1, 5, 100);
  EXPECT_FALSE(model->swallowRed()) << "skin 2 reached its cap";
}

// What a swallow gives and where the progress stands: the chosen stacks'
// experience counts each stack whole, unchosen and unknown items give nothing,
// and the next level is bounded by the last swallow row.
TEST_F(PetSkinRulesTest, SwallowExperienceCountsWholeChosenStacksAndProgressStopsAtTheLastRow) {
  const Value items = core::tables::parseTable(
                          "-- keys: id itemtype\n{ [601] = { itemtype = 601, swallow_exp = 10 }, [602] = { itemtype = 602, swallow_exp = 25 } }",
                          "PetSwallowItemData")
                          .value;
  // The count sits under key 1 of exdata. Without a pile the table stays empty, which must count
  // as one item.
  auto stack = [](int64_t type, std::optional<int64_t> pile) {
    Value exdata = Value::table();
    if (pile) exdata.set(int64_t{1}, Value(*pile));
    return Value::table({{"item_type", Value(type)}, {"exdata", exdata}});
  };
  const std::vector<Value> stacks = {stack(601, 3), stack(602, std::nullopt), stack(699, 5), stack(602, 4)};
  struct Case {
    const char* what;
    std::vector<bool> chosen;
    int64_t exp;
  } cases[] = {
      {"every stack chosen", {true, true, true, true}, 3 * 10 + 25 + 0 + 4 * 25},
      {"a stack without a count is one item", {false, true, false, false}, 25},
      {"an item the table does not know gives nothing", {false, false, true, false}, 0},
      {"nothing chosen", {false, false, false, false}, 0},
      {"fewer flags than stacks", {true}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Stacks beyond the end of the flags count as not chosen, so a single flag gives only 3 * 10 =
    // 30.
    EXPECT_EQ(game::PetModel::swallowExpOf(stacks, c.chosen, items), c.exp);
  }

  EXPECT_EQ(model->swallowProgress(1).need, 0) << "no record, no progress";
  skin(1, 1, 0, 0);
  auto p = model->swallowProgress(1);
  // Level 0 aims at row 1, which needs 0, so it can level with no experience.
  EXPECT_EQ(std::make_tuple(p.level, p.next, p.need, p.canLevel), std::make_tuple(int64_t{0}, int64_t{1}, int64_t{0}, true));
  skin(1, 2, 2, 250);
  p = model->swallowProgress(1);
  EXPECT_EQ(std::make_tuple(p.next, p.need, p.canLevel), std::make_tuple(int64_t{3}, int64_t{300}, false));
  skin(1, 3, 3, 900);
  p = model->swallowProgress(1);
  EXPECT_EQ(std::make_tuple(p.next, p.need, p.canLevel), std::make_tuple(int64_t{3}, int64_t{300}, true))
      << "the last row repeats at the top";
}

TEST(PetRecordsTest, PassivesOpenOnceAndSoulTiersNameOwnersPets) {
  core::Runtime::rebuild();
  auto model = core::create<game::PetModel>();
  // The result lists the 1-based places of passives that this call newly opened. The next call
  // sends the first flag again and reports only 2.
  EXPECT_EQ(model->user_pet_data(5, {1, 0, 0}), std::vector<int>{1});
  EXPECT_EQ(model->user_pet_data(0, {1, 1, 0}), std::vector<int>{2}) << "a level of 0 keeps the record";
  EXPECT_EQ(model->getPetInfo().level, 5);
  EXPECT_EQ(model->getPetInfo().xin, 5);
  EXPECT_TRUE(model->user_pet_data(6, {1, 1, 0}).empty());

  EXPECT_EQ(model->getPlayerPetName(7, "灵宠"), "灵宠");
  model->yinghun_info(7, 25, 1);
  // Soul level 25 rounds up to tier 3, whose name becomes the prefix.
  EXPECT_EQ(model->getPlayerPetName(7, "灵宠"), "[混沌]灵宠");
  model->yinghun_info(7, 0, 1);
  EXPECT_EQ(model->getShouHunPreName(7), "混沌") << "a level of 0 changes nothing";
  EXPECT_TRUE(model->yinghun_info(1, 3, 1));
  EXPECT_EQ(model->getYingHunData().jie, 1);
}

TEST(PetRecordsTest, BeastSpiritChaptersLevelsSuitsAndCosts) {
  core::Runtime::rebuild();
  auto model = core::create<game::PetModel>();
  game::PetTables t;
  // Rows are keyed by position and a chapter spans eight of them, so row 9 carries chapter 2's
  // conditions.
  t.spirit = core::tables::parseTable(R"(-- keys: id pos
{
  [1] = { pos = 1, name = "a", req_servant_level = 0, req_base_money = 1000 },
  [9] = { pos = 9, name = "b", req_servant_level = 5, req_suit_level = 7, req_base_money = 2000 },
})",
                                       "PetBeastSpiritData")
                 .value;
  t.spiritParam = core::tables::parseTable("-- keys: id level\n{ [1] = { level = 1, param = 10000 }, [2] = { level = 2, param = 15000 } }",
                                            "PetBeastSpiritParamData")
                      .value;
  model->setTables(t);
  EXPECT_EQ(model->getSlChapterLv(1), std::make_pair(int64_t{1}, int64_t{0}));
  EXPECT_EQ(model->getChapterUpCost(1), 1000);
  std::vector<int64_t> levels(8, 1);
  model->setSLInfo(levels);
  EXPECT_EQ(model->getSlChapterLv(1).first, 2);
  // The param is a share of 10000. With all eight positions at level 1 the next level is 2, so the
  // cost is 1000 * 15000 / 10000 = 1500.
  EXPECT_EQ(model->getChapterUpCost(1), 1500);
  EXPECT_EQ(model->getSLChapterSuitLv(1), 1);
  EXPECT_EQ(std::get<2>(model->checkChapterOpen(2)), 1) << "the soul level gates chapter 2 first";
  model->yinghun_info(1, 5, 1);
  // Soul level 5 now meets the first gate, but chapter 1's suit level is 1 and row 9 asks 7.
  EXPECT_EQ(std::get<2>(model->checkChapterOpen(2)), 2) << "then the previous suit";
  model->setSLInfo(std::vector<int64_t>(8, PC::ShouLingMaxLv));
  EXPECT_EQ(model->getChapterUpCost(1), 0) << "every position at its top costs nothing";
  EXPECT_TRUE(std::get<0>(model->checkChapterOpen(2)));
  model->setSLOneLv(121, 3);
  EXPECT_EQ(model->getSLInfo(121), 0) << "positions beyond 120 are refused";
}

}  // namespace
