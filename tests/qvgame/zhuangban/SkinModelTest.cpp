// The skin records: the own skins sorted by slot and order with their
// levels, the slots a role wears and what changed, and a skin's badge.
#include <gtest/gtest.h>

#include "qvgame/zhuangban/model/SkinModel.h"

namespace {

using game::SkinModel;
using game::SkinRow;

// Skins 1 and 2 weapons (order 2, 1), 3 a body, 4 a wing, 5 a companion; levels 1 to 12.
std::optional<SkinRow> row(int64_t id, int64_t level) {
  if (id < 1 || id > 5 || level < 1 || level > 12) return std::nullopt;
  SkinRow r;
  r.id = id;
  r.type = id <= 2 ? 1 : id - 1;
  r.order = id == 1 ? 2 : 1;
  r.look = 3000000 + id * 10;
  r.req_itemtype = 4010002;
  r.req_num = level;
  return r;
}
const std::vector<int64_t> kAll = {1, 2, 3, 4, 5};

TEST(SkinModel, TheSortedListGoesBySlotThenOrderAndKeepsLevelsAboveNine) {
  SkinModel m;
  m.setOwn({1, 3}, {10, 0}, kAll, row);
  const auto& list = m.getSortSkillIds();
  ASSERT_EQ(list.size(), 4u) << "the companion skin is left out";
  EXPECT_EQ(list[0].skinId, 2);
  EXPECT_EQ(list[1].skinId, 1);
  EXPECT_EQ(list[1].level, 10);
  EXPECT_EQ(list[2].skinId, 3);
  EXPECT_EQ(list[2].level, 1) << "a missing level reads as 1";
  EXPECT_EQ(m.level(2), 0);
}

TEST(SkinModel, WornSlotsAreKeptPerRoleAndChangesAreReported) {
  SkinModel m;
  EXPECT_EQ(m.setShow(9, {1, 4}, row), (std::set<int>{1, 3}));
  EXPECT_EQ(m.getSkillShow(9, 1), 3000010);
  EXPECT_EQ(m.getSkillShow(9, 3), 3000040);
  EXPECT_EQ(m.getSkillShow(8, 1), 0);
  // Only the wing changes.
  EXPECT_EQ(m.setShow(9, {1, 0}, row), (std::set<int>{3}));
  // Nothing worn at all.
  EXPECT_EQ(m.setShow(9, {0, 0}, row), (std::set<int>{1}));
  for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(m.getSkillShow(9, slot), 0);
  EXPECT_TRUE(m.getAllSkillShow(9).empty());
}

TEST(SkinModel, ASkinCanRiseWithTheNextLevelsCostBelowTheTop) {
  auto have = [](int64_t n) { return [n](int64_t) { return n; }; };
  EXPECT_TRUE(game::skinCanRise(1, 0, row, have(1)));
  EXPECT_FALSE(game::skinCanRise(1, 1, row, have(1))) << "level 2 costs two";
  EXPECT_TRUE(game::skinCanRise(1, 1, row, have(2)));
  EXPECT_FALSE(game::skinCanRise(1, game::SkinConsts::ZB_Max_Level, row, have(99)));
  EXPECT_FALSE(game::skinCanRise(9, 0, row, have(99))) << "no such skin";
}

}  // namespace
