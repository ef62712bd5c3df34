// The star envoy's reward: the counts of the channel's row and the reward's
// state from the server's take-code record.
#include <gtest/gtest.h>

#include <optional>

#include "qvgame/SuperStar/SuperStarController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;

// The whole text has to be a number: "12" counts 12, but "2x" falls back to 1 instead of reading
// as 2. A missing amount also counts 1.
TEST(SuperStarRules, ACountIsANumberOrTheTextOfOneAndOneOtherwise) {
  const struct {
    Value amount;
    int64_t count;
  } cases[] = {{Value(int64_t{3}), 3}, {Value("12"), 12}, {Value("2x"), 1}, {Value(""), 1}, {Value(), 1}};
  for (const auto& c : cases) EXPECT_EQ(game::SuperStarController::countOf(c.amount), c.count) << c.amount.toText();
}

// Key 3 alone decides: absent or 0 still waits, 1 ends the wait. Key 2 set to 1 without key 3
// changes nothing.
TEST(SuperStarRules, TheRewardWaitsUntilTheServerCountsItTaken) {
  auto& me = game::MainPlayData::instance();
  const struct {
    std::optional<int64_t> key3, key2;
    bool waiting;
  } cases[] = {{std::nullopt, std::nullopt, true}, {0, std::nullopt, true}, {std::nullopt, 1, true}, {1, std::nullopt, false}};
  for (const auto& c : cases) {
    // The player data is shared, so the record is emptied before each case; otherwise a key meant
    // to be absent would keep the previous value.
    me.setModuleInfoToNil(MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
    if (c.key3) me.setLocalModuleInfo(MT::MODULE_TYPE_TAKE_ACTIVE_CODE, 3, Value(*c.key3));
    if (c.key2) me.setLocalModuleInfo(MT::MODULE_TYPE_TAKE_ACTIVE_CODE, 2, Value(*c.key2));
    EXPECT_EQ(game::SuperStarController::checkRewardState(), c.waiting);
  }
  me.setModuleInfoToNil(MT::MODULE_TYPE_TAKE_ACTIVE_CODE);
}

}  // namespace
