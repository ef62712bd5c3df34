// The recharge ranking's places: names as other players' text, the empty
// places, the fourth place without a name, the player's own place and the
// recharge shown in yuan.
#include <gtest/gtest.h>

#include "qvgame/ActPages/view/ActTypeCZPM.h"

namespace {

using game::ActTypeCZPM;
using game::RankList;
using game::RankRow;

RankList board() {
  RankList l(3);
  RankRow a;
  a.id = 7, a.order = 1, a.name = "<font color='red'>甲</font>";
  RankRow b;
  b.id = 9, b.order = 3, b.name = "乙";
  l[0] = a;
  l[2] = b;
  return l;
}

TEST(RechargeRankingPage, PlacesShowTheirPlayersAsTextAndTheRestWait) {
  const RankList l = board();
  EXPECT_EQ(ActTypeCZPM::nameAt(&l, 1).find("<font"), std::string::npos) << "a name is never markup";
  EXPECT_NE(ActTypeCZPM::nameAt(&l, 1).find("甲"), std::string::npos);
  EXPECT_EQ(ActTypeCZPM::nameAt(&l, 2), "虚位以待");
  EXPECT_EQ(ActTypeCZPM::nameAt(&l, 3), "乙");
  EXPECT_EQ(ActTypeCZPM::nameAt(&l, 4), "") << "the fourth place names nobody";
  EXPECT_EQ(ActTypeCZPM::nameAt(nullptr, 1), "虚位以待");
  EXPECT_EQ(ActTypeCZPM::orderOf(&l, 9), 3);
  EXPECT_EQ(ActTypeCZPM::orderOf(&l, 8), 0);
}

TEST(RechargeRankingPage, CentsShowAsYuan) {
  const struct {
    int64_t cents;
    const char* yuan;
  } cases[] = {{12345, "123.45"}, {64800, "648"}, {0, "0"}, {5, "0.05"}, {100, "1"}};
  for (const auto& c : cases) EXPECT_EQ(ActTypeCZPM::yuanText(c.cents), c.yuan) << c.cents;
}

}  // namespace
