// The legend equipment's item-type rules, its exchange rows' open days, the
// suit scan and the refining locks.
#include <gtest/gtest.h>

#include "core/base/Value.h"
#include "qvgame/LegendEquip/LegendEquipRules.h"
#include "qvgame/LegendEquip/constData/LegendEquipConst.h"

namespace {

namespace R = game::LegendEquipRules;
namespace LC = game::LegendEquipConst;
using core::Value;

// The expected number is family times 100000, plus the folded position times 1000, plus level
// times 10, plus a last digit for job and sex. Position 8, level 15, family 14 becomes 1400000 +
// 7000 + 150 + 1 = 1407151. The digit is 1, 4 or 7 for jobs 1, 2 and 4 on a piece either sex
// wears; a sex-bound piece adds the sex, so job 2 with sex 2 gives 4 + 2 = 6.
TEST(LegendEquipRules, ItemTypesFoldTwinsAndTakeTheJobAndSexDigit) {
  struct Case {
    int64_t position, level, family, job, sex;
    int64_t expected;
  };
  // The player is a female mage unless the case names a job and sex.
  for (const Case& c : std::vector<Case>{
           {8, 15, 14, 1, 1, 1407151},   // a right ring folds onto the left; either-sex warrior digit
           {2, 15, 14, 1, 1, 1402152},   // the armour takes the sex-bound digit
           {2, 15, 14, 2, 2, 1402156},
           {6, 12, 11, 1, 1, 1105121},   // the war outfit folds its twins too
           {6, 3, 14, 2, 1, 1405034},
           {17, 15, 14, 4, 1, 1417157},
           {29, 4, 14, 1, 1, 1428041},
           {31, 4, 14, 1, 1, 1430041},
           {34, 2, 14, 1, 1, 1434020},   // a piece every job wears
           {2, 1, 14, 0, 0, 1402016},    // job and sex 0 are the player's own
           {1, 1, 14, 9, 7, 1401014},    // so are a job and a sex no piece carries
       }) {
    SCOPED_TRACE(c.expected);
    // The last two arguments are the player's own job and sex, used when a row gives 0 or a value
    // no piece carries. Position 2 with job 0 and sex 0 therefore ends in 6, exactly as job 2 with
    // sex 2 does.
    EXPECT_EQ(R::itemTypeFor(c.position, c.level, c.family, c.job, c.sex, 2, 2), c.expected);
  }
}

// The position type is the item type without its last three digits, with some twins folded. This
// folding is narrower than the one used to build item types: position 29 is built as 1428, yet an
// existing 1429 piece keeps its own key here.
TEST(LegendEquipRules, PositionTypesAndCostsAdaptedToThePlayer) {
  EXPECT_EQ(R::posType(1408011), 1407) << "a family-14 right ring shares the left's key";
  EXPECT_EQ(R::posType(1406011), 1405);
  EXPECT_EQ(R::posType(1428011), 1428);
  EXPECT_EQ(R::posType(1429011), 1429) << "the shoulder twins are not folded";
  EXPECT_EQ(R::posType(1106011), 1106) << "only family 14 folds";
  // Only the last digit is rewritten, and its old value tells which kind of piece it is. A 1 is an
  // either-sex piece and becomes 4 for job 2, whatever the sex; a 2 is sex-bound and becomes 7 + 2
  // = 9 for job 4 and sex 2.
  EXPECT_EQ(R::adaptToPlayer(1401011, 2, 1), 1401014);
  EXPECT_EQ(R::adaptToPlayer(1402012, 4, 2), 1402019);
  EXPECT_EQ(R::adaptToPlayer(1402012, 1, 1), 1402012);
  EXPECT_EQ(R::adaptToPlayer(1401010, 2, 1), 1401010) << "no flag: unchanged";
  EXPECT_EQ(R::adaptToPlayer(4080101, 2, 1), 4080101) << "not legend: unchanged";
}

// The days are given as open day, merge day and merge count. The open day must reach begin_days in
// every case. A server merged exactly merge_times must also reach a merge day, which here matches
// the row's 5 in req_world_lv, so day 4 hides the row and day 5 shows it. One more merge than
// asked waives that wait, while fewer merges hide the row.
TEST(LegendEquipRules, ExchangeRowsFollowTheOpenAndMergeDays) {
  const Value row = Value::table({{"begin_days", 3}, {"merge_times", 1}, {"req_world_lv", 5}});
  struct Case {
    R::ServerDays days;
    bool shown;
  };
  for (const Case& c : std::vector<Case>{{{10, 4, 1}, false},
                                         {{10, 5, 1}, true},
                                         {{10, 0, 2}, true},
                                         {{2, 9, 2}, false},
                                         {{10, 0, 0}, false}}) {
    SCOPED_TRACE(std::to_string(c.days.openDay) + "/" + std::to_string(c.days.mergeDay) + "/" +
                 std::to_string(c.days.mergeCount));
    EXPECT_EQ(R::canShow(row, c.days), c.shown);
  }
  EXPECT_TRUE(R::canShow(Value::table({{"begin_days", 0}}), {1, 0, 0})) << "never merged, the row asks for none";
  // A nil row is hidden even when the days would satisfy any ordinary row.
  EXPECT_FALSE(R::canShow(Value(), {10, 10, 3}));
}

// The level is a running minimum in suit order, and each name uses the minimum reached so far.
// Worn levels 9, 7 and 8 give names at 9, 7 and 7 and a suit level of 7. A missing first piece
// starts the minimum at 1, so nothing later can lift it, whereas a missing later piece leaves the
// minimum alone and only makes the suit incomplete.
TEST(LegendEquipRules, TheSuitLevelRunsDownThePiecesAMissingFirstOneHoldingItAtOne) {
  const std::vector<int64_t> suit = {3, 9, 10};
  struct Case {
    const char* what;
    std::map<int64_t, int64_t> worn;
    // When set, this level replaces the running minimum for the result and for every name. Pieces
    // at or above it count: with 8 asked and 9, 7 and 8 worn, the count is 2.
    std::optional<int64_t> next;
    int64_t level, count;
    bool complete;
    std::vector<int64_t> names;  // the level each piece's name is drawn at
  };
  for (const Case& c : std::vector<Case>{
           {"nothing worn", {}, std::nullopt, 1, 0, false, {1, 1, 1}},
           {"the first missing", {{9, 5}, {10, 5}}, std::nullopt, 1, 2, false, {1, 1, 1}},
           {"a later one missing", {{3, 5}, {9, 6}}, std::nullopt, 5, 2, false, {5, 5, 5}},
           {"all worn, the lowest 7", {{3, 9}, {9, 7}, {10, 8}}, std::nullopt, 7, 3, true, {9, 7, 7}},
           {"the next level counts only pieces at it", {{3, 9}, {9, 7}, {10, 8}}, 8, 8, 2, false, {8, 8, 8}},
           {"pieces of other suits do not count", {{3, 4}, {9, 4}, {10, 4}, {4, 1}}, std::nullopt, 4, 3, true, {4, 4, 4}},
       }) {
    SCOPED_TRACE(c.what);
    const R::SuitScan scan = R::scanSuit(suit, c.worn, c.next);
    EXPECT_EQ(scan.level, c.level);
    EXPECT_EQ(scan.count, c.count);
    EXPECT_EQ(scan.complete, c.complete);
    std::vector<int64_t> names;
    for (const R::SuitPiece& p : scan.pieces) names.push_back(p.level);
    EXPECT_EQ(names, c.names);
  }
}

// Each worn entry pairs a level with whether the piece is converted. An unconverted piece adds
// nothing to the count, however high its level. With no converted piece to take a minimum from,
// the result is the floor passed as the last argument.
TEST(LegendEquipRules, TheWarOutfitCountsConvertedPiecesAtTheirLowestLevel) {
  const std::vector<int64_t> suit = {1, 2};
  const R::SuitScan none = R::scanOutfit(suit, {{1, {6, false}}, {2, {6, false}}}, LC::TLZZ_EQUIP_LV);
  EXPECT_EQ(none.count, 0);
  EXPECT_FALSE(none.complete) << "worn but not converted";
  const R::SuitScan mixed = R::scanOutfit(suit, {{1, {6, true}}, {2, {4, true}}}, LC::TLZZ_EQUIP_LV);
  EXPECT_TRUE(mixed.complete);
  EXPECT_EQ(mixed.level, 4) << "the lowest, not the last";
  EXPECT_EQ(R::scanOutfit(suit, {}, 3).level, 3) << "never below the outfit's own floor";
}

// The selection is remembered by position, not by its index in the list, so 32 stays chosen when
// 30 is inserted before it. An empty list gives 0, which callers must read as no selection.
TEST(LegendEquipRules, TheSelectionFollowsItsPieceWhenTheListChanges) {
  EXPECT_EQ(R::keepSelected({31, 32}, 32), 32);
  EXPECT_EQ(R::keepSelected({30, 31, 32}, 32), 32) << "a piece entering ahead of it does not move the choice";
  EXPECT_EQ(R::keepSelected({31}, 32), 31) << "a piece that left gives way to the first";
  EXPECT_EQ(R::keepSelected({}, 32), 0);
}

// The first argument of follow identifies the piece and the second is its number of attributes.
// Slots passed to toggle count from 1. A new lock is refused once only one attribute is unlocked,
// so three attributes take two locks and a single attribute takes none.
TEST(LegendEquipRules, RefiningLocksKeepOneAttributeFreeAndBelongToTheirPiece) {
  R::RefineLocks locks;
  locks.follow(501, 1);
  EXPECT_FALSE(locks.toggle(1)) << "a single attribute cannot be locked";
  EXPECT_EQ(locks.list(), (std::vector<int64_t>{0}));

  locks.follow(502, 3);
  EXPECT_TRUE(locks.toggle(1));
  EXPECT_TRUE(locks.toggle(3));
  EXPECT_FALSE(locks.toggle(2)) << "the third lock would leave nothing to roll";
  EXPECT_FALSE(locks.toggle(4)) << "a slot beyond the attributes is not activated";
  EXPECT_EQ(locks.list(), (std::vector<int64_t>{1, 0, 1}));
  locks.follow(502, 3);
  EXPECT_EQ(locks.locked(), 2) << "a refresh of the same piece keeps its locks";
  // The limit applies to locking alone. Were it checked before unlocking too, a piece already at
  // its two locks could never release one.
  EXPECT_TRUE(locks.toggle(1)) << "unlocking is always allowed";
  EXPECT_TRUE(locks.toggle(1));

  // Another piece, with fewer attributes: the list never outgrows its attributes.
  locks.follow(503, 2);
  EXPECT_EQ(locks.locked(), 0);
  EXPECT_EQ(locks.state(3), R::RefineLocks::Inactive);
  EXPECT_EQ(locks.list(), (std::vector<int64_t>{0, 0}));
  // The same piece refined into fewer attributes starts over as well.
  locks.follow(503, 2);
  // This must succeed for the next step to mean anything: the lock on slot 2 is the one that has
  // to vanish when the same piece drops to one attribute.
  ASSERT_TRUE(locks.toggle(2));
  locks.follow(503, 1);
  EXPECT_EQ(locks.list(), (std::vector<int64_t>{0}));
}

// Both number tables are read by count, starting at 1. Three attributes cost 3 of each reset item,
// and two locks add 7, giving 10. The cl_costItem amount follows the attributes only, so it stays
// at 2 when locks are added.
TEST(LegendEquipRules, RefiningCostsGrowWithAttributesAndLocks) {
  const Value table = Value::table({
      {"x_reset_consume_it", Value::table({{1401, Value::array({Value(4080121)})},
                                           {1402, Value::array({Value(4080121), Value(4080110)})}})},
      {"x_reset_consume_num", Value::array({Value(1), Value(2), Value(3)})},
      {"x_lock_consume_num", Value::array({Value(5), Value(7)})},
      {"cl_costItem", 4080111},
      {"cl_ss_num", Value::array({Value(1), Value(1), Value(2)})},
  });
  using Items = std::vector<std::pair<int64_t, int64_t>>;
  EXPECT_EQ(R::refineCost(table, 1402, 3, 0).items, (Items{{4080121, 3}, {4080110, 3}, {4080111, 2}}));
  EXPECT_EQ(R::refineCost(table, 1402, 3, 2).items, (Items{{4080121, 10}, {4080110, 10}, {4080111, 2}}));
  // Zero attributes still list the items, with amounts of 0, so the rows remain to be drawn. This
  // differs from an unknown position type, which returns no items at all, not even cl_costItem.
  EXPECT_EQ(R::refineCost(table, 1401, 0, 0).items, (Items{{4080121, 0}, {4080111, 0}}));
  EXPECT_TRUE(R::refineCost(table, 1409, 2, 0).items.empty()) << "a position type without reset items";
}

// The arguments are value, minimum and maximum, and the place in the range is scaled to ten stars.
// For 85 in 10 to 110 that is 75 / 100 * 10 = 7.5, which becomes 8. When minimum equals maximum
// the division has no meaning, so the result is set to full.
TEST(LegendEquipRules, PremiumStarsByThePlaceInTheRange) {
  EXPECT_EQ(R::premiumStars(10, 10, 110), 0);
  EXPECT_EQ(R::premiumStars(110, 10, 110), 10);
  EXPECT_EQ(R::premiumStars(85, 10, 110), 8);
  EXPECT_EQ(R::premiumStars(5, 10, 110), 0) << "below the minimum";
  EXPECT_EQ(R::premiumStars(50, 50, 50), 10) << "an empty range is full";
}

// The results are compared letter by letter because the font draws from these codes. A second
// argument of 0 has its own short name, and 11 lies outside the names and gives an empty string.
TEST(LegendEquipRules, HotBloodNamesInTheHotBloodFont) {
  EXPECT_EQ(LC::getTheRXEquipName(1, 0, 1), "au");
  EXPECT_EQ(LC::getTheRXEquipName(1, 1, 1), "zbro");
  EXPECT_EQ(LC::getTheRXEquipName(2, 1, 1), "zbyo");
  EXPECT_EQ(LC::getTheRXEquipName(2, 3, 4), "zdyq");
  EXPECT_EQ(LC::getTheRXEquipName(1, 11, 1), "");
}

// The arguments are the sub-entry, the worn level and the last level. Beyond the first sub-entry
// the target is the worn level plus one, capped at the last, and from is one below the target but
// not under 1. Worn 3 gives 3 to 4, worn 10 gives 9 to 10 with atTop set, and worn 0 gives 1 to 1.
TEST(LegendEquipRules, GodEquipmentStepsAimAtTheNextLevelAndStopAtTheLast) {
  struct Case {
    int place;
    int64_t worn;
    bool compose;
    int64_t target, from;
    bool atTop;
  };
  for (const Case& c : std::vector<Case>{
           {1, 0, true, 1, 0, false},    // the first sub-entry composes, filled or not
           {1, 3, true, 1, 0, false},
           {2, 3, false, 4, 3, false},   // every later sub-entry shows the same next step
           {4, 3, false, 4, 3, false},
           {2, 0, false, 1, 1, false},   // nothing worn: the step from level 1 to itself is no step
           {5, 9, false, 10, 9, false},
           {10, 10, false, 10, 9, true},  // the last level
       }) {
    SCOPED_TRACE(testing::Message() << c.place << " worn " << c.worn);
    const R::GodStep s = R::godStep(c.place, c.worn, 10);
    EXPECT_EQ(s.compose, c.compose);
    EXPECT_EQ(s.target, c.target);
    EXPECT_EQ(s.from, c.from);
    EXPECT_EQ(s.atTop, c.atTop);
  }
}

// An empty tip means the step may go ahead. The checks run in a fixed order and the first that
// fails supplies the text, so at the last level plentiful material changes nothing.
TEST(LegendEquipRules, GodEquipmentTipsPutTheLastLevelThenTheMaterialThenTheWornPiece) {
  const R::GodStep raise = R::godStep(2, 3, 10), top = R::godStep(3, 10, 10), compose = R::godStep(1, 0, 10);
  struct Case {
    R::GodStep step;
    // Whether the piece the step starts from is worn. It matters for raising only; a composing
    // step ignores it.
    bool fromWorn;
    int64_t owned, need;
    std::string tip;
  };
  for (const Case& c : std::vector<Case>{
           {raise, true, 2, 2, ""},
           {raise, false, 2, 2, "穿戴三阶头甲才能合成"},
           {raise, false, 1, 2, "精华不足"},  // short of material and of the piece: the material is named
           {top, true, 9, 1, "已满级"},
           {compose, false, 1, 2, "精华不足"},
           {compose, false, 2, 2, ""},         // composing wears nothing first
       }) {
    SCOPED_TRACE(c.tip);
    EXPECT_EQ(R::godStepTip(c.step, c.fromWorn, "三阶头甲", c.owned, c.need, "精华", "已满级"), c.tip);
  }
}

// Positions are filtered in list order, and a position without an entry in the day map has no
// waiting time. On day 0 both 9 and 10 are held back; day 8 meets the later of their two days.
TEST(LegendEquipRules, APositionShowsFromItsOpenDay) {
  const std::vector<int64_t> list = {3, 4, 5, 7, 9, 10};
  const std::map<int64_t, int64_t> days = {{9, 3}, {10, 8}};
  struct Case {
    int64_t day;
    std::vector<int64_t> open;
  };
  for (const Case& c : std::vector<Case>{
           {0, {3, 4, 5, 7}},
           {3, {3, 4, 5, 7, 9}},  // the open day itself counts
           {8, {3, 4, 5, 7, 9, 10}},
       }) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(R::openPositions(list, days, c.day), c.open);
  }
  EXPECT_EQ(R::openPositions(list, {}, 0), list) << "an unlisted position is open from the first day";
}

// This runs the same filter over the real constant tables, so editing either the position list or
// the open days shows up here.
TEST(LegendEquipRules, TheGodEquipmentPageOpensItsPairsDayByDay) {
  namespace LC = game::LegendEquipConst;
  struct Case {
    int64_t day;
    std::vector<int64_t> open;
  };
  for (const Case& c : std::vector<Case>{
           {1, {3, 4}},
           {3, {3, 4, 5, 6}},
           {6, {3, 4, 5, 6, 7, 8}},
           {7, {3, 4, 5, 6, 7, 8, 9, 10}},
       }) {
    SCOPED_TRACE(c.day);
    EXPECT_EQ(R::openPositions(LC::LEGEND_VIEW_POS_CHANGE_TAB(), LC::LEGEND_EQUIP_OPEN_LEVEL(), c.day), c.open);
  }
}

// The list runs from the kind's first level, 0 for kind 1 and 1 for kind 2, to the worn level plus
// one, capped at the top. Kind 1 at level 10 lists 0 to 11, which is 12 entries; kind 2 lists 1 to
// 11, which is 11.
TEST(LegendEquipRules, TheGodWeaponAndArmourListRunToTheLevelAfterTheWornOne) {
  struct Case {
    int64_t kind;
    // Nothing worn is kept apart from level 0, because it lists the first level alone instead of
    // the first and its successor.
    std::optional<int64_t> worn;
    int64_t first;
    int count;
  };
  // With a top level of 12: the weapon lists levels 0..12 at most, the armour 1..12.
  for (const Case& c : std::vector<Case>{
           {1, std::nullopt, 0, 1},  // nothing worn: the first level alone
           {2, std::nullopt, 1, 1},
           {1, 1, 0, 3},             // worn level 1: levels 0, 1 and 2
           {2, 1, 1, 2},             // worn level 1: levels 1 and 2
           {1, 10, 0, 12},
           {2, 10, 1, 11},
           {1, 11, 0, 13},           // the next level is the top
           {2, 11, 1, 12},
           {1, 12, 0, 13},           // at the top: the list stops there
           {2, 12, 1, 12},
           {1, 30, 0, 13},           // a level beyond the top never lists past it
           {2, 0, 1, 1},             // a level below the first still lists one entry
       }) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " worn " << c.worn.value_or(-1));
    const R::GodLevels g = R::godLevels(c.kind, c.worn, 12);
    EXPECT_EQ(g.first, c.first);
    EXPECT_EQ(g.count, c.count);
  }
}

}  // namespace

