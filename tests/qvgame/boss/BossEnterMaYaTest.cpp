// The temple window's rules: the floor marked for a reincarnation level and
// the entry item's cost line and refusal.
#include <gtest/gtest.h>

#include "qvgame/boss/view/bossEnterMaYa.h"

namespace {

using game::bossEnterMaYa;

// Both tests call the window's rules as static functions on values made here, so no window is
// opened. A floor's number is the reincarnations it asks, and the mark is a position counted from
// one: with 0, 1 and 3 asked, two reincarnations reach the second floor but not the third, so 2 is
// wanted, and nine keep the last.
TEST(BossEnterMaYaTest, TheMarkedFloorIsTheLastTheReincarnationsReach) {
  const std::vector<bossEnterMaYa::Floor> floors = {{"a", 0}, {"b", 1}, {"c", 3}};
  const std::vector<bossEnterMaYa::Floor> high = {{"a", 2}, {"b", 4}};
  struct Case {
    const std::vector<bossEnterMaYa::Floor>* floors;
    int64_t rebirths;
    int want;
  } cases[] = {
      {&floors, 0, 1}, {&floors, 1, 2}, {&floors, 2, 2}, {&floors, 3, 3}, {&floors, 9, 3},
      {&high, 0, 1},  // none reached: the first
      {&high, 4, 2},
  };
  for (const Case& c : cases) EXPECT_EQ(bossEnterMaYa::markedFloor(*c.floors, c.rebirths), c.want) << c.rebirths;
  EXPECT_EQ(bossEnterMaYa::markedFloor({}, 5), 0) << "no floors: none marked";
  // Addresses are compared, not contents: floorsOf has to hand out the shared table itself, not a
  // copy.
  EXPECT_EQ(&bossEnterMaYa::floorsOf(bossEnterMaYa::kWsNpc), &bossEnterMaYa::WS_NPC());
  EXPECT_EQ(&bossEnterMaYa::floorsOf(10342), &bossEnterMaYa::MY_NPC());
}

TEST(BossEnterMaYaTest, TooFewEntryItemsRefuseWithTheItemsName) {
  const auto shortOf = bossEnterMaYa::costOf("令", 1, 2);
  // One held of two asked: the refusal is built from the item's name, and stays empty once both
  // are held.
  EXPECT_EQ(shortOf.refusal, "令不足");
  EXPECT_NE(shortOf.line.find("1/2"), std::string::npos) << shortOf.line;
  EXPECT_NE(shortOf.line.find("消耗令:"), std::string::npos) << shortOf.line;
  const auto enough = bossEnterMaYa::costOf("令", 2, 2);
  EXPECT_TRUE(enough.refusal.empty());
  EXPECT_NE(enough.line.find("2/2"), std::string::npos);
  EXPECT_NE(enough.line, shortOf.line);
}

}  // namespace
