// The treasure-hunt gift list: a row's place in its stage block is what the
// server is sent and what its claim flag is read by; the state follows the
// flag first, then the hunts.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/ActPages/view/ActTypeCZXBList.h"

namespace {

using core::Value;
using game::ActTypeCZXBList;

TEST(TreasureHuntListPage, ARowIsClaimedByItsPlaceInTheBlock) {
  const struct {
    int64_t id;
    std::optional<int> stage;
    int64_t index;
  } cases[] = {
      {25, 2, 5}, {21, 2, 1}, {36, 3, 1}, {50, 3, 15}, {3, 1, 3}, {3, std::nullopt, 3},
      {20, 2, 0},   // below stage 2's block
      {21, 1, 0},   // beyond the largest block
  };
  for (const auto& c : cases) EXPECT_EQ(ActTypeCZXBList::serverIndex(c.id, c.stage), c.index) << c.id;
}

TEST(TreasureHuntListPage, TheClaimFlagAtThePlaceComesBeforeTheHunts) {
  const Value row = Value::table({{"module_type_id", Value(int64_t{25})}, {"condition_value", Value::array({Value(int64_t{30})})}});
  Value flags = Value::array();
  for (int i = 1; i <= 15; ++i) flags.push(Value(int64_t{i == 5 ? 1 : 0}));
  Value data = Value::table({{"lq_data", flags}});
  data.set(int64_t{1}, Value(int64_t{40}));
  EXPECT_EQ(ActTypeCZXBList::stateOf(data, row, 5), 2);
  EXPECT_EQ(ActTypeCZXBList::stateOf(data, row, 4), 1);
  data.set(int64_t{1}, Value(int64_t{29}));
  EXPECT_EQ(ActTypeCZXBList::stateOf(data, row, 4), 0);
  EXPECT_EQ(ActTypeCZXBList::stateOf(Value::table(), row, 4), 0) << "no record: no hunts, nothing claimed";
}

}  // namespace
