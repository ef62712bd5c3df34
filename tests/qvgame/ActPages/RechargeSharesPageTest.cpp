// The recharge shares page's rows: what waits, what is taken and the
// button's state, from the family's counts by row id.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/ActPages/view/ActTypeCZYL.h"

namespace {

using core::Value;
using game::ActTypeCZYL;

Value row(int64_t id, int64_t need, int64_t max) {
  return Value::table({{"module_type_id", id}, {"condition_value", Value::array({Value(need)})}, {"condition_value1", Value(max)}});
}
Value infos(int64_t id, int64_t has, int64_t got) {
  Value t = Value::table();
  t.set(id, Value::table({{"hasNum", Value(has)}, {"getNum", Value(got)}}));
  return t;
}

TEST(RechargeSharesPage, SharesWaitUntilTakenThenTheMaximumCloses) {
  // 250 yuan today against a 100-yuan row of at most 5: two shares earned.
  const struct {
    int64_t has, got;
    int state;
    const char* text;
  } cases[] = {
      {2, 0, 1, "<font align='center' color='#00ff00'>(0/2)</font>"},
      {2, 1, 1, "<font align='center' color='#00ff00'>(1/2)</font>"},
      {2, 2, 0, "<font align='center' color='#ff0000'>(2/2)</font>"},  // recharge for more: 2 < 5
      {5, 5, 2, "<font align='center' color='#ff0000'>(5/5)</font>"},
  };
  for (const auto& c : cases) {
    const auto s = ActTypeCZYL::sharesOf(infos(3, c.has, c.got), row(3, 100, 5));
    EXPECT_EQ(s.state(), c.state) << c.has << "/" << c.got;
    EXPECT_EQ(s.remain(), c.has - c.got);
    EXPECT_EQ(ActTypeCZYL::remainText(s), c.text);
  }
}

TEST(RechargeSharesPage, ARowWithoutCountsHasNothingWaiting) {
  const auto s = ActTypeCZYL::sharesOf(infos(3, 2, 0), row(4, 100, 5));
  EXPECT_EQ(s.remain(), 0);
  EXPECT_EQ(s.state(), 0);
  EXPECT_EQ(ActTypeCZYL::sharesOf(Value(), row(4, 100, 0)).state(), 2) << "a row of no shares at all is done";
  EXPECT_EQ(ActTypeCZYL::describe(row(1, 100, 5)), "今天每充值100元可领取一份奖励,每天最多<font color=\"#00ff00\">5</font>份");
}

}  // namespace
