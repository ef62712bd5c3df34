// The login gift's claim state: the record's own flag first, then its module
// data's key 1, else not claimed.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/ActPages/view/ActPagesGifts.h"

namespace {

using core::Value;
using game::ActTypeDLYL;

TEST(LoginGiftPage, TheOwnFlagComesBeforeTheModuleData) {
  Value claimedData = Value::table();
  claimedData.set(int64_t{1}, Value(int64_t{1}));
  const struct {
    Value record;
    bool claimed;
  } cases[] = {
      {Value::table({{"lq_state", Value(int64_t{1})}}), true},
      {Value::table({{"lq_state", Value(int64_t{0})}, {"moudleData", claimedData}}), false},
      {Value::table({{"moudleData", claimedData}}), true},
      {Value::table(), false},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(ActTypeDLYL::claimedIn(cases[i].record), cases[i].claimed) << i;
}

}  // namespace
