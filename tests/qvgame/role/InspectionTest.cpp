// The assembly of an inspection answer: packages land under their display
// indices, attribute strings split at "|", and answers for different
// players never share a record.
#include <gtest/gtest.h>

#include "qvgame/role/other/model/Inspection.h"

namespace {

using game::InspectCharacter;
using game::InspectionAssembly;
using game::InspectPackage;

InspectCharacter player(int64_t id, const char* name, int64_t look = 11) {
  InspectCharacter c;
  c.role_id = id;
  c.name = name;
  c.look = look;
  c.mode = 1;
  return c;
}

InspectPackage package(int64_t role, int64_t type, std::vector<int64_t> grids, std::vector<int64_t> items,
                       std::vector<std::string> attrs = {}) {
  InspectPackage p;
  p.role_id = role;
  p.package_type = type;
  p.pos = std::move(grids);
  p.item_type = std::move(items);
  p.attrs = std::move(attrs);
  return p;
}

TEST(Inspection, PackageTypesLandUnderTheirDisplayIndices) {
  const std::pair<int64_t, int64_t> cases[] = {{2, 1}, {7, 3}, {10, 5}, {12, 8}, {13, 4}, {14, 6}, {15, 7},
                                               {20, 20}, {28, 28}, {32, 32}, {3, 3}, {16, 16}};
  for (const auto& [type, index] : cases) EXPECT_EQ(game::inspectDisplayIndex(type), index) << type;
}

TEST(Inspection, AttributeStringsSplitAtEveryBarAndDropAFinalEmptyPiece) {
  using V = std::vector<std::string>;
  EXPECT_EQ(game::splitInspectAttrs("a|b|"), (V{"a", "b"}));
  EXPECT_EQ(game::splitInspectAttrs("a||b"), (V{"a", "", "b"}));
  EXPECT_EQ(game::splitInspectAttrs(""), V{});
  EXPECT_EQ(game::splitInspectAttrs("one"), V{"one"});
}

TEST(Inspection, TheThreeMessagesMakeOneRecordWithTheItemsFields) {
  InspectionAssembly a;
  a.begin(player(7, "甲"));
  InspectPackage worn = package(7, 2, {1, 2}, {1001051, 1002051}, {"x|y|", ""});
  worn.starLevel = {3, 0};
  worn.texturelv = {0, 5};
  ASSERT_TRUE(a.addPackage(worn));
  ASSERT_TRUE(a.addPackage(package(7, 13, {1}, {1101061})));
  auto done = a.finish(7, 0, 0, 25, 11);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->character.name, "甲");
  EXPECT_EQ(done->character.wuhun_lv, 11);
  EXPECT_EQ(done->equipment.addition_killGod_level, 25);
  const game::InspectItem* weapon = done->equipment.item(1, 1);
  ASSERT_NE(weapon, nullptr);
  EXPECT_EQ(weapon->item_type, 1001051);
  EXPECT_EQ(weapon->owner_id, 7);
  EXPECT_EQ(weapon->starLevel, 3);
  EXPECT_EQ(weapon->attrs, (std::vector<std::string>{"x", "y"}));
  EXPECT_EQ(done->equipment.item(1, 2)->swLv, 5);
  EXPECT_EQ(done->equipment.item(4, 1)->item_type, 1101061);
  EXPECT_EQ(a.inFlight(), 0u);
}

// The fault of keeping one current record: a package that comes for no
// answer begun, or for another player, must not join the last record.
TEST(Inspection, AnswersArePerPlayerAndAStrayPackageJoinsNoOne) {
  InspectionAssembly a;
  a.begin(player(1, "甲"));
  ASSERT_TRUE(a.addPackage(package(1, 2, {1}, {1001051})));
  ASSERT_TRUE(a.finish(1, 0, 0, 0, 0));
  // An answer whose first package is not the worn gear, for a player whose answer never began.
  EXPECT_FALSE(a.addPackage(package(2, 13, {1}, {1101064})));
  EXPECT_FALSE(a.finish(2, 0, 0, 0, 0));
  // Two answers in flight, interleaved.
  a.begin(player(3, "丙"));
  a.begin(player(4, "丁"));
  ASSERT_TRUE(a.addPackage(package(4, 2, {1}, {1001054})));
  ASSERT_TRUE(a.addPackage(package(3, 2, {1}, {1001051})));
  auto four = a.finish(4, 0, 0, 0, 0);
  auto three = a.finish(3, 0, 0, 0, 0);
  ASSERT_TRUE(four && three);
  EXPECT_EQ(four->equipment.item(1, 1)->item_type, 1001054);
  EXPECT_EQ(three->equipment.item(1, 1)->item_type, 1001051);
  EXPECT_EQ(three->character.name, "丙");
}

TEST(Inspection, ANewAnswerForThePlayerStartsAfreshAndLookGivesJobAndSex) {
  InspectionAssembly a;
  a.begin(player(5, "戊", 31));
  ASSERT_TRUE(a.addPackage(package(5, 10, {1}, {6011010})));
  a.begin(player(5, "戊", 31));
  auto done = a.finish(5, 0, 0, 0, 0);
  ASSERT_TRUE(done);
  EXPECT_EQ(done->equipment.package(5), nullptr) << "the earlier answer's wing gear stayed";
  EXPECT_EQ(done->character.job(), 3);
  EXPECT_EQ(done->character.sex(), 1);
  EXPECT_EQ(player(1, "", 52).job(), 4) << "the job is capped at 4";
}

}  // namespace
