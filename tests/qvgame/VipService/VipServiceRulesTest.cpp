// The VIP service is offered from the channel's recharge level on, and only
// to a channel that has a row.
#include <gtest/gtest.h>

#include "qvgame/VipService/VipServiceController.h"

namespace {

using core::Value;
using game::VipServiceController;

TEST(VipServiceRulesTest, TheChannelsLevelQualifiesOneYuanLessDoesNot) {
  const Value row = Value::table({{"rmb_level", Value(int64_t{3000})}});
  const struct {
    Value row;
    int64_t yuan;
    bool open;
  } cases[] = {{row, 3000, true}, {row, 2999, false}, {row, 100000, true}, {Value(), 100000, false}};
  for (const auto& c : cases) EXPECT_EQ(VipServiceController::qualifies(c.row, c.yuan), c.open) << c.yuan;
}

}  // namespace
