// Which worn pieces fit a collection stage, when the feature shows and
// which prize is claimable.
#include <gtest/gtest.h>

#include "qvgame/collectSuite/collectSuiteRules.h"

namespace {

namespace R = game::collectSuiteRules;

// Each limit is tried from both sides: 999 fails stage 1 and 1000 passes, unless the piece is
// special. Stage 5 ignores level and takes legend pieces only; stage 6 takes nothing.
TEST(collectSuiteRules, PiecesFitByStage) {
  const struct {
    int64_t stage, level;
    bool special, legend, fits;
  } cases[] = {{1, 999, false, false, false}, {1, 999, true, false, true}, {1, 1000, false, false, true},
               {2, 10999, false, false, false}, {2, 11000, false, false, true}, {4, 41000, false, false, true},
               {5, 99000, false, false, false}, {5, 1, false, true, true}, {6, 99000, true, true, false}};
  for (const auto& c : cases) EXPECT_EQ(R::fits(c.stage, c.level, c.special, c.legend), c.fits) << c.stage << "/" << c.level;
}

TEST(collectSuiteRules, ShownAndTheFirstUnclaimedPrize) {
  // Arguments are level, stage and the claimed prizes as bits, where prize k is bit k-1, so 15
  // means all four.
  EXPECT_FALSE(R::shown(137, 1, 0));
  EXPECT_TRUE(R::shown(138, 1, 0));
  EXPECT_FALSE(R::shown(200, 0, 0));
  EXPECT_FALSE(R::shown(200, 5, 15)) << "the last stage with all four claimed";
  EXPECT_TRUE(R::shown(200, 4, 15));
  EXPECT_TRUE(R::claimable(true, 4, 0b10)) << "prize 2 claimed, prize 1 reached";
  EXPECT_FALSE(R::claimable(true, 9, 0b111)) << "prize 4 wants ten";
  EXPECT_FALSE(R::claimable(false, 10, 0));
  EXPECT_FALSE(R::claimable(true, 10, 15));
  for (int64_t k : {1, 2, 3}) EXPECT_TRUE(R::canClaim(8, 0, k)) << k;
  // Eight pieces reach prizes 1 to 3 but not prize 4, which asks ten.
  EXPECT_FALSE(R::canClaim(8, 0, 4));
  EXPECT_FALSE(R::canClaim(10, 0b1000, 4));
  EXPECT_EQ(R::endTime(1, 100), 100 + 3 * 86400);
  // The 64-bit factor matters: 999999 days are 86399913600 seconds, past what 32 bits hold.
  EXPECT_EQ(R::endTime(5, 100), 100 + int64_t{999999} * 86400);
}

}  // namespace
