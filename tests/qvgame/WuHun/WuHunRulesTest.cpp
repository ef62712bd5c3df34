// The martial souls' rules: stage and star of a soul level, the wear search
// and quality comparisons, the star and artifact gates, the recycling picks
// (kept by item id, the default compared by quality digits) and batches, and
// the incubation's time text.
#include "qvgame/WuHun/WuHunRules.h"

#include <gtest/gtest.h>

#include "qvgame/WuHun/constData/WuHunConst.h"

namespace {

using namespace game::WuHunRules;

// Soul types: 43, kind, 0, quality digit, 0, element.
constexpr int64_t kAttack3 = 4310301, kAttack5 = 4310501, kAttack6 = 4310601, kDefence6 = 4320601;

Soul soul(int64_t id, int64_t type, int64_t grid = 0, int64_t quality = 0) { return Soul{id, type, grid, 0, quality}; }
Worn wornAll(int64_t type, int64_t slots) {
  Worn w;
  for (int64_t s = 1; s <= slots; ++s) w[s] = soul(100 + s, type, s);
  return w;
}

TEST(WuHunRulesTest, ItemTypeDigitsAndStagesOfLevels) {
  EXPECT_EQ(kindOf(kAttack5), 1);
  EXPECT_EQ(kindOf(kDefence6), 2);
  EXPECT_EQ(qualityDigit(kAttack5), 5);
  EXPECT_EQ(elementOf(4310503), 3);
  const struct {
    int64_t level, stage, star;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {9, 1, 9}, {10, 1, 10}, {11, 2, 1}, {25, 3, 5}, {30, 3, 10}, {100, 10, 10}};
  for (const auto& c : cases) EXPECT_EQ(stageAndStar(c.level), std::make_pair(c.stage, c.star)) << c.level;
}

TEST(WuHunRulesTest, TheWearSearchTakesTheLowestFreeOpenSlot) {
  // Slots 1 and 2 are open from the start; 3 opens at level 10.
  Worn w{{1, soul(1, kAttack5, 1)}};
  EXPECT_EQ(firstFreeSlot(w, 0), 2);
  w[2] = soul(2, kAttack5, 2);
  EXPECT_EQ(firstFreeSlot(w, 0), 0) << "slot 3 is locked below level 10";
  EXPECT_FALSE(hasEmptySlot(w, 0));
  EXPECT_EQ(firstFreeSlot(w, 10), 3) << "a slot whose unlock level equals the soul level is open";
  // A free higher slot never wins over a free lower one.
  Worn gaps{{1, soul(1, kAttack5, 1)}, {3, soul(3, kAttack5, 3)}};
  EXPECT_EQ(firstFreeSlot(gaps, 100), 2);
  EXPECT_EQ(firstFreeSlot(wornAll(kAttack5, game::WuHunConst::EquipGridNum), 100), 0);
  EXPECT_TRUE(slotLocked(12, 99));
  EXPECT_FALSE(slotLocked(12, 100));
}

TEST(WuHunRulesTest, QualityComparisonsUseTheQualityDigit) {
  EXPECT_EQ(lowestWornQuality({}), 0);
  const Worn two{{1, soul(1, kAttack5, 1)}, {2, soul(2, kAttack6, 2)}};
  EXPECT_EQ(lowestWornQuality(two), 5);
  EXPECT_EQ(bestQuality({soul(1, kAttack3), soul(2, kDefence6)}, 1), 3) << "the other kind's soul counts not";
  EXPECT_EQ(bestQuality({}, 1), 0);
  // An open empty slot makes every soul better; with all filled only a higher digit is.
  EXPECT_TRUE(isBetter(soul(9, kAttack3), {}, 0));
  EXPECT_FALSE(isBetter(soul(9, kAttack5), two, 0)) << "an equal digit is not better";
  EXPECT_TRUE(isBetter(soul(9, kAttack6), two, 0));
}

TEST(WuHunRulesTest, StarsStopAtTheTopAndWantTheirMaterial) {
  EXPECT_TRUE(canGainStar(0, {5037501, 1}, 1));
  EXPECT_FALSE(canGainStar(0, {5037501, 2}, 1));
  EXPECT_FALSE(canGainStar(10, {0, 0}, 99)) << "10 is the top star";
}

TEST(WuHunRulesTest, AnArtifactStopsAtItsOwnLastRow) {
  const std::vector<ArtifactStep> ten(10, ArtifactStep{4100101, 1, 0});
  const std::vector<ArtifactStep> three(3, ArtifactStep{4100102, 1, 0});
  EXPECT_TRUE(canAdvanceArtifact(0, ten, 1, 0)) << "activation with the level-1 material";
  EXPECT_TRUE(canAdvanceArtifact(2, three, 1, 0));
  EXPECT_FALSE(canAdvanceArtifact(3, three, 99, 999)) << "a type of three rows ends at its third level";
  EXPECT_FALSE(canAdvanceArtifact(10, ten, 99, 999));
  const std::vector<ArtifactStep> gated{{4100101, 1, 0}, {4100101, 1, 11}};
  EXPECT_FALSE(canAdvanceArtifact(1, gated, 5, 10)) << "the soul level is below the row's";
  EXPECT_TRUE(canAdvanceArtifact(1, gated, 5, 11));
  EXPECT_FALSE(canAdvanceArtifact(0, ten, 0, 0)) << "no material";
  const struct {
    int64_t level, skill;
  } skills[] = {{0, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {8, 4}, {9, 5}, {10, 5}};
  for (const auto& c : skills) EXPECT_EQ(artifactSkillLevel(c.level), c.skill) << c.level;
  EXPECT_EQ(artifactLevelForSkill(3), 5);
}

TEST(WuHunRulesTest, TheRecycleDefaultComparesQualityDigitsNotTheConfiguredQuality) {
  const Worn worn = wornAll(kAttack5, 2);  // every open slot at level 0 filled, lowest digit 5
  // Configured quality 6, digit 3: no better than what is worn, so chosen.
  EXPECT_TRUE(preselectForRecycle(soul(1, kAttack3, 0, 6), worn, 0));
  // Configured quality 3, digit 6: better than the worn, so kept back.
  EXPECT_FALSE(preselectForRecycle(soul(2, kAttack6, 0, 3), worn, 0));
  EXPECT_TRUE(preselectForRecycle(soul(3, kAttack5, 0, 5), worn, 0)) << "an equal digit is no gain";
  EXPECT_FALSE(preselectForRecycle(soul(4, kAttack3, 0, 1), wornAll(kAttack5, 1), 0)) << "an open empty slot";
}

TEST(WuHunRulesTest, RecyclePicksAreKeptByIdAcrossRefreshes) {
  RecyclePicks picks;
  picks.rebuild({{11, true}, {12, false}, {13, true}}, true);
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{11, 13}));
  // The player changes two choices; a refresh lists the souls in another order and adds one.
  picks.toggle(11);
  picks.toggle(12);
  picks.rebuild({{14, true}, {13, true}, {12, false}, {11, true}}, false);
  EXPECT_FALSE(picks.picked(11)) << "a soul the player deselected stays deselected";
  EXPECT_TRUE(picks.picked(12)) << "a soul the player picked stays picked";
  EXPECT_TRUE(picks.picked(14)) << "a newly listed soul takes its default";
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{14, 13, 12})) << "in the list's order";
  // A soul gone from the list loses its pick; back again, it takes its default afresh.
  picks.rebuild({{11, true}, {12, false}}, false);
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{12}));
  picks.rebuild({{11, true}, {12, false}, {13, false}}, false);
  EXPECT_FALSE(picks.picked(13));
  // A new filter starts over with the defaults.
  picks.rebuild({{11, true}, {12, false}}, true);
  EXPECT_EQ(picks.pickedIds(), (std::vector<int64_t>{11}));
  picks.toggle(99);
  EXPECT_FALSE(picks.picked(99)) << "an id not listed cannot be picked";
}

TEST(WuHunRulesTest, RecycleRequestsCarryAtMostAHundredIds) {
  std::vector<int64_t> ids(250);
  for (size_t i = 0; i < ids.size(); ++i) ids[i] = static_cast<int64_t>(i + 1);
  const auto parts = batches(ids, game::WuHunConst::RECYCLE_BATCH);
  ASSERT_EQ(parts.size(), 3u);
  EXPECT_EQ(parts[0].size(), 100u);
  EXPECT_EQ(parts[1].front(), 101);
  EXPECT_EQ(parts[2].size(), 50u);
  EXPECT_EQ(parts[2].back(), 250);
  EXPECT_EQ(batches(std::vector<int64_t>(100, 7), 100).size(), 1u);
  EXPECT_TRUE(batches({}, 100).empty());
}

TEST(WuHunRulesTest, IncubationTimesReadAsHoursMinutesAndSeconds) {
  EXPECT_EQ(hms(3725), "01:02:05");
  EXPECT_EQ(hms(3724.4), "01:02:04");
  EXPECT_EQ(hms(108000), "30:00:00") << "hours run past a day";
  EXPECT_EQ(hms(-5), "00:00:00");
  EXPECT_DOUBLE_EQ(leftSeconds(1000, 400), 600);
}

}  // namespace
