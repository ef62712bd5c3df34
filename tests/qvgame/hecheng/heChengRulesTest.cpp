// The synthesis rules over a small fixture of bag records: the up-level
// levels and materials (one worn piece at most, worn first, strengthened
// pieces left out), the advance tiers, the page buttons and the badges.
#include <gtest/gtest.h>

#include <set>

#include "qvgame/hecheng/heChengRules.h"

namespace {

using core::Value;
namespace R = game::heChengRules;

// Makes an item record whose extra data holds the pile under key 1 and the advance level under key
// 2. A pile of 1 and an advance level of 0 are not written, so the rules have to read a missing
// key as these defaults.
Value record(int64_t id, int64_t type, int64_t pile = 1, int64_t advance = 0) {
  Value ex = Value::table();
  if (pile != 1) ex.set(core::Key(int64_t{1}), Value(static_cast<long long>(pile)));
  if (advance) ex.set(core::Key(int64_t{2}), Value(static_cast<long long>(advance)));
  return Value::table({{"item_id", Value(static_cast<long long>(id))}, {"item_type", Value(static_cast<long long>(type))}, {"exdata", ex}});
}

// Holds the worn and bag grids and lends them to the rules. The result of items() points into this
// object and its functions capture it, so the fixture must outlive that result and stay in place;
// changes made to the grids, levels or strengthened ids afterwards are seen through it.
struct Fixture {
  R::Grid worn, bag;
  std::map<int64_t, int64_t> levels = {{1001011, 60}, {1002011, 60}, {1003011, 60}, {1011011, 60}, {5010001, 60}, {1001051, 90}};
  std::set<int64_t> strengthened;
  R::Items items() {
    R::Items it;
    it.worn = &worn;
    it.bag = &bag;
    it.itemRow = [this](int64_t t) {
      // A type missing from the level map gives an empty value, the same as an item without a
      // table row. The fallback level is tested through this.
      auto f = levels.find(t);
      return f == levels.end() ? Value() : Value::table({{"level_require", Value(static_cast<long long>(f->second))}});
    };
    // Strength goes by item id, not by type, so of two pieces of one type a single one can be
    // strengthened. The 3 merely has to be above zero.
    it.strengthOf = [this](int64_t id) { return strengthened.count(id) ? int64_t{3} : int64_t{0}; };
    return it;
  }
};

// A recipe row with the fields the rules read: the target, its level and its profession, where 0
// fits any profession.
Value upRow(int64_t target, int64_t reqLevel, int64_t prof) {
  return Value::table({{"itemtype", Value(static_cast<long long>(target))}, {"req_level", Value(static_cast<long long>(reqLevel))},
                       {"prof_require", Value(static_cast<long long>(prof))}});
}

TEST(heChengRules, UpLevelLevelsAndRecipesFollowLevelRebirthAndProfession) {
  Value rows = Value::table();
  // The level 90 row stands first and 1001031 last, so neither the ascending levels nor the
  // recipes ordered by item type can come from the order of the rows. Three rows of level 60 must
  // give a single 60.
  rows.set(core::Key(int64_t{1}), upRow(1001091, 90, 1));
  rows.set(core::Key(int64_t{2}), upRow(1001051, 60, 1));
  rows.set(core::Key(int64_t{3}), upRow(1001054, 60, 2));
  rows.set(core::Key(int64_t{4}), upRow(1001031, 60, 0));
  // Level 70 without rebirth reaches 60 but not 90. Level 10 reaches neither, yet one rebirth
  // opens both.
  EXPECT_EQ(R::allLevels(rows, {70, 0, 1, 1}), (std::vector<int64_t>{60}));
  EXPECT_EQ(R::allLevels(rows, {10, 1, 1, 1}), (std::vector<int64_t>{60, 90})) << "any rebirth shows every level";
  EXPECT_TRUE(R::allLevels(rows, {10, 0, 1, 1}).empty());
  std::vector<int64_t> got;
  for (const Value& r : R::recipesOfLevel(rows, 60, {70, 0, 1, 1})) got.push_back(r.get("itemtype").asInt());
  EXPECT_EQ(got, (std::vector<int64_t>{1001031, 1001051})) << "own profession and any, by item type";
}

TEST(heChengRules, MaterialsCountOneWornPieceAndSendItFirst) {
  Fixture f;
  f.worn[1] = record(900, 1001011);  // part 0 at level 60
  f.worn[3] = record(901, 1003011);  // a second worn fit counts no more
  f.bag[1] = record(11, 1002011);
  f.bag[2] = record(12, 1003011);
  f.bag[3] = record(13, 1003011);
  f.strengthened.insert(13);
  const std::vector<int64_t> types = {1002011, 1003011};
  // Four are held: one worn piece and the three in the bag. The strengthened piece 13 is counted
  // here although materialIds leaves it out, so the held count can be higher than the number of
  // ids sent.
  EXPECT_EQ(R::materialsHeld(types, 1001051, f.items()), 4);
  EXPECT_EQ(R::materialIds(types, 1001051, f.items()), (std::vector<int64_t>{900, 11, 12}))
      << "the worn piece first, the strengthened piece left out";
  // With nothing worn the count falls from 4 to 3, the bag pieces 11, 12 and 13.
  f.worn.clear();
  EXPECT_EQ(R::materialsHeld(types, 1011051, f.items()), 3) << "no worn piece of the target's part";
  EXPECT_EQ(R::materialLevel(4242, f.items()), 50) << "an item without a row reads 50";
}

TEST(heChengRules, TheUpLevelBadgeCountsRecordsAndNeedsOneLessWithAWornPiece) {
  Fixture f;
  f.bag[1] = record(1, 1001011);
  f.bag[2] = record(2, 1002011, 5);  // a stack counts once
  f.bag[3] = record(3, 5010001);     // not equipment
  // Two records count: the single piece and the stack of five as one. That is too few while
  // nothing is worn.
  EXPECT_FALSE(R::canLevelUp(60, {70, 0, 1, 1}, f.items()));
  f.worn[1] = record(9, 1003011);
  EXPECT_FALSE(R::canLevelUp(60, {70, 0, 1, 1}, f.items())) << "the weapon and clothes grids do not count";
  // The same type as in grid 1, now in grid 3: the place decides whether a worn piece helps. Two
  // bag records are then enough.
  f.worn[3] = record(10, 1003011);
  EXPECT_TRUE(R::canLevelUp(60, {70, 0, 1, 1}, f.items()));
  f.levels[1001011] = 90;
  f.levels[1002011] = 90;
  EXPECT_FALSE(R::canLevelUp(90, {89, 0, 1, 1}, f.items())) << "below level 90 whatever the bag holds";
}

TEST(heChengRules, SkillBooksAdvanceTiersAndPageButtons) {
  const std::vector<Value> books = {
      Value::table({{"req_id", Value::array({Value(int64_t{7})})}, {"req_num", Value::array({Value(int64_t{5})})}})};
  // The recipe asks for five of item 7. Four fall short and exactly five suffice, so the
  // comparison includes the required number.
  EXPECT_FALSE(R::canCombineBook(books, [](int64_t) { return 4; }));
  EXPECT_TRUE(R::canCombineBook(books, [](int64_t) { return 5; }));
  EXPECT_TRUE(R::canCombineBook({Value::table({{"req_id", Value::array()}, {"req_num", Value::array()}})}, [](int64_t) { return 0; }))
      << "a formula without materials can be made";

  // A row that makes an advance level from one piece of the same type a level lower. The required
  // level carries the tier in its thousands: 5010 is tier 5 and 6010 tier 6.
  auto row = [](int64_t level, int64_t req, int64_t prof) {
    return Value::table({{"itemtype", Value(int64_t{1001051})}, {"level", Value(static_cast<long long>(level))},
                         {"req_itemtype", Value(int64_t{1001051})}, {"req_itemtype_level", Value(static_cast<long long>(level - 1))},
                         {"req_itemtype_num", Value(int64_t{1})}, {"req_level", Value(static_cast<long long>(req))},
                         {"prof_require", Value(static_cast<long long>(prof))}, {"gender_require", Value(int64_t{0})}});
  };
  Value table = Value::table();
  table.set(core::Key(int64_t{1001051}), Value::array({row(1, 5010, 1), row(1, 6010, 1), row(1, 5010, 2), row(2, 5020, 1)}));
  // The level 1 rows of profession 1 ask for 5010 and 6010. A fifth rebirth gets the first of them
  // and a sixth gets both.
  EXPECT_EQ(R::advanceEntries(table, 5, 1, {100, 5, 1, 1}).size(), 1u) << "tier 6 is above a fifth rebirth";
  EXPECT_EQ(R::advanceEntries(table, 5, 1, {100, 6, 1, 1}).size(), 2u);
  EXPECT_TRUE(R::advanceEntries(table, 3, 1, {100, 6, 1, 1}).empty());

  Fixture f;
  // Two pieces of one type at advance level 2, one in the bag with id 1 and one worn with id 2, so
  // the worn piece has the higher id and cannot come first by sorting.
  f.bag[1] = record(1, 1001051, 1, 2);
  f.worn[1] = record(2, 1001051, 1, 2);
  EXPECT_EQ(R::advanceIds(1001051, 2, f.items()), (std::vector<int64_t>{2, 1})) << "the worn piece first";
  auto bagAt = [&](int64_t, int64_t level) { return level == 2 ? int64_t{1} : int64_t{0}; };
  EXPECT_TRUE(R::canJinJie(table, 5, {100, 5, 1, 1}, f.items(), bagAt)) << "one in the bag and the worn one";
  EXPECT_FALSE(R::canJinJie(table, 5, {100, 4, 1, 1}, f.items(), bagAt));
  // Takes away the worn piece and leaves the single one in the bag, which cannot be advanced
  // alone.
  f.worn.clear();
  EXPECT_FALSE(R::canJinJie(table, 5, {100, 5, 1, 1}, f.items(), bagAt));
  // Nine pieces at level 4 and none at any other level: a badge could come from level 4 alone, and
  // it must not.
  auto highAt = [&](int64_t, int64_t level) { return level == 4 ? int64_t{9} : int64_t{0}; };
  EXPECT_FALSE(R::canJinJie(table, 5, {100, 5, 1, 1}, f.items(), highAt)) << "advance level 4 and above never count";

  EXPECT_TRUE(R::isShowPageBtn(1, {1, 0, 1, 1}));
  // The second page opens above level 20, so 20 itself is refused and 21 passes. Page 6 stays
  // hidden at level 99 without a rebirth.
  EXPECT_FALSE(R::isShowPageBtn(2, {1, 20, 1, 1}));
  EXPECT_TRUE(R::isShowPageBtn(2, {1, 21, 1, 1}));
  EXPECT_FALSE(R::isShowPageBtn(6, {1, 99, 1, 1}));
}

}  // namespace
