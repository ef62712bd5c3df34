// The rules of the draw, sacrifice and rename pages that need no running
// client: the selectors' runs and pauses, the wheels' turns, which stage,
// entry or card a page shows, the spending ranking's names, the texts built
// from other players' names (data, never markup) and the rename rule.
#include <gtest/gtest.h>

#include <vector>

#include "core/base/Value.h"
#include "qvgame/ActPages/view/ActDrawKit.h"
#include "qvgame/ActPages/view/ActTypeKFTHS.h"
#include "qvgame/ActPages/view/ActTypeLCFL.h"
#include "qvgame/ActPages/view/ActTypeLCZP.h"
#include "qvgame/ActPages/view/ActTypeSWBK.h"
#include "qvgame/ActPages/view/ActTypeSZJS.h"
#include "qvgame/ActPages/view/ActTypeXFSL.h"
#include "qvgame/ActPages/view/ActTypeXYJC.h"
#include "qvgame/ActPages/view/ActTypeXYLP.h"
#include "qvgame/ActPages/view/ActTypeXYZD.h"
#include "qvgame/ActPages/view/ActTypeXYZP.h"
#include "qvgame/ActPages/view/ActTypeYBKP.h"
#include "qvgame/ActPages/view/ActTypeZPHK.h"
#include "qvgame/ActPages/view/activityRename.h"

namespace {

using core::Value;
namespace K = game::ActDrawKit;
// Entries are pushed in order and the rules under test count them from 1, so ints({1}) marks stage
// 1 in a claim list and result 2 picks the second prize in a row.
Value ints(std::initializer_list<int64_t> v) {
  Value out = Value::array();
  for (int64_t x : v) out.push(Value(x));
  return out;
}
Value stageRow(int64_t days) { return Value::table({{"condition_value", ints({days})}}); }

// The step count is a full lap plus the forward distance, wrapping past the last slot: 5 to 8 of
// 20 is 20 + 3 = 23, and 15 to 3 is 20 + 8 = 28. A target equal to the start counts as a whole lap
// of distance instead of zero, which gives 40.
TEST(DrawPagesRules, SelectorsRunMoreThanALapAndSlowDownOverTheirLastSteps) {
  const struct {
    int from, to, n, steps;
  } runs[] = {
      {5, 8, 20, 23}, {8, 8, 20, 40}, {15, 3, 20, 28},  // the vault
      {4, 4, 8, 16}, {4, 5, 8, 9},  {1, 20, 20, 39},   // the jar: two laps on its own slot, N + 1 one ahead
  };
  for (const auto& r : runs) EXPECT_EQ(K::ringSteps(r.from, r.to, r.n), r.steps) << r.from << "->" << r.to;
  // The jar's outer run: the last ten pauses grow to 0.42 s.
  const int s = 23;
  // With 23 steps and a slow tail of 10, step 13 is the last quick one. Step 14 opens the tail at
  // 0.042 s and step 23, the tenth of it, waits ten times as long.
  EXPECT_DOUBLE_EQ(K::pauseAfter(1, s, 10), 0.02);
  EXPECT_DOUBLE_EQ(K::pauseAfter(13, s, 10), 0.02);
  EXPECT_NEAR(K::pauseAfter(14, s, 10), 0.042, 1e-9);
  EXPECT_NEAR(K::pauseAfter(23, s, 10), 0.42, 1e-9);
  // The cross wheel's marker: one lap on its own tile, 35 steps to the tile behind it.
  EXPECT_EQ(game::ActTypeXYZP::markerSteps(6, 6), 18);
  // The ring has 18 tiles, so 6 to 5 is 17 tiles forward plus a lap, and 18 to 1 is one tile plus
  // a lap. Unlike ringSteps, a target equal to the start adds no second lap.
  EXPECT_EQ(game::ActTypeXYZP::markerSteps(6, 5), 35);
  EXPECT_EQ(game::ActTypeXYZP::markerSteps(18, 1), 19);
}

// A family that draws in its own way names its event in the record; the page's own stands otherwise.
TEST(DrawPagesRules, ARequestGoesUnderTheFamilysEventWhenTheRecordNamesOne) {
  EXPECT_EQ(K::eventOr(Value::table(), 41), 41);
  EXPECT_EQ(K::eventOr(Value(), 41), 41);
  // A zero event counts as not named, just like a missing key or an empty record, so the caller's
  // 41 stands.
  EXPECT_EQ(K::eventOr(Value::table({{"enoughEvent", Value(int64_t{0})}}), 41), 41);
  EXPECT_EQ(K::eventOr(Value::table({{"enoughEvent", Value(int64_t{77})}}), 41), 77);
}

TEST(DrawPagesRules, TheCrossWheelsTilesGoClockwiseRoundSevenByFour) {
  using game::ActTypeXYZP;
  // Cells are (column, row) from 0 with row 3 at the top, which is what makes this order
  // clockwise. Tiles 1 to 7 cross the top, 10 is the bottom right corner, 16 the bottom left, and
  // the last two climb the left side, 18 in all.
  EXPECT_EQ(ActTypeXYZP::cellOf(1), std::make_pair(0, 3));
  EXPECT_EQ(ActTypeXYZP::cellOf(7), std::make_pair(6, 3));
  EXPECT_EQ(ActTypeXYZP::cellOf(9), std::make_pair(6, 1));
  EXPECT_EQ(ActTypeXYZP::cellOf(10), std::make_pair(6, 0));
  EXPECT_EQ(ActTypeXYZP::cellOf(16), std::make_pair(0, 0));
  EXPECT_EQ(ActTypeXYZP::cellOf(18), std::make_pair(0, 2));
}

TEST(DrawPagesRules, TheWheelsTurnForwardToTheServersSlot) {
  using game::ActTypeLCZP;
  // One slot is 360 / 7 degrees, and the wheel adds a full turn to the forward distance. From 4 to
  // 2 it must pass slot 7, five slots on: two turns less three slots plus one is the same as 360 +
  // 5 * 360 / 7.
  EXPECT_NEAR(ActTypeLCZP::turnDegrees(1, 4), 360 + 3 * 360.0 / 7, 1e-9);
  EXPECT_NEAR(ActTypeLCZP::turnDegrees(4, 2), 720 - 3 * 360.0 / 7 + 360.0 / 7, 1e-9);
  // The slot won since the last fill; of two, the lower one.
  EXPECT_EQ(ActTypeLCZP::newlyWon({0, 1, 0, 0, 0, 0, 0}, {0, 1, 0, 1, 0, 0, 0}), 4);
  EXPECT_EQ(ActTypeLCZP::newlyWon({0, 0, 0, 0, 0, 0, 0}, {0, 0, 1, 0, 0, 1, 0}), 3);
  // Slots count from 1, so 0 is free to mean that nothing new was won.
  EXPECT_EQ(ActTypeLCZP::newlyWon({0, 1, 0, 0, 0, 0, 0}, {0, 1, 0, 0, 0, 0, 0}), 0);
  using game::ActTypeXYLP;
  // On this wheel of 14 slots the same slot again takes two laps, while the next one takes a lap
  // and a single slot.
  EXPECT_EQ(ActTypeXYLP::slotsToTravel(5, 5), 28);
  EXPECT_EQ(ActTypeXYLP::slotsToTravel(5, 6), 15);
  EXPECT_EQ(ActTypeXYLP::spinsLeft(149, 2), 0);
  EXPECT_EQ(ActTypeXYLP::spinsLeft(150, 2), 1);
  EXPECT_LT(ActTypeXYLP::easedShare(1.30), 1.0);
  EXPECT_GE(ActTypeXYLP::easedShare(1.32), 1.0) << "a spin lasts about 1.31 s";
}

TEST(DrawPagesRules, TheRebateShowsTheLastReachedUnclaimedStageElseTheLast) {
  const Value rows = Value::array({stageRow(3), stageRow(7)});
  EXPECT_EQ(game::ActTypeLCFL::stageInView(5, rows, Value::array()), 1);
  EXPECT_EQ(game::ActTypeLCFL::stageInView(5, rows, ints({1})), 2) << "stage 1 claimed, stage 2 not reached";
  // With both stages reached and neither claimed, the later one wins even though stage 1 is still
  // open.
  EXPECT_EQ(game::ActTypeLCFL::stageInView(7, rows, Value::array()), 2);
  EXPECT_EQ(game::ActTypeLCFL::stageInView(9, rows, ints({1, 1})), 2);
  // Nothing reached falls back to the last stage, not the first.
  EXPECT_EQ(game::ActTypeLCFL::stageInView(0, rows, Value::array()), 2);
}

TEST(DrawPagesRules, TheSacrificeSelectsTheFirstHeldItemAndCentresItsPreview) {
  EXPECT_EQ(game::ActTypeSZJS::selectionOf({0, 0, 3}), 3);
  EXPECT_EQ(game::ActTypeSZJS::selectionOf({0, 0, 0}), 1);
  // An empty list is treated like one with nothing held: the selection is 1, not 0.
  EXPECT_EQ(game::ActTypeSZJS::selectionOf({}), 1);
  EXPECT_DOUBLE_EQ(game::ActTypeSZJS::previewLeft(3), 213);
}

TEST(DrawPagesRules, VaultBoxesFillByTheirOwnSegment) {
  using game::ActTypeSWBK;
  auto b = ActTypeSWBK::boxOf(0, 10, 0, false);
  EXPECT_EQ(std::make_tuple(b.value, b.maximum, b.state), std::make_tuple(int64_t{0}, int64_t{10}, 0));
  // A box measures only its own stretch above the previous stage: 25 - 10 = 15 filled out of 30 -
  // 10 = 20.
  b = ActTypeSWBK::boxOf(25, 30, 10, false);
  EXPECT_EQ(std::make_tuple(b.value, b.maximum, b.state), std::make_tuple(int64_t{15}, int64_t{20}, 0));
  // 40 - 10 = 30 would overrun the bar, so the value is capped at 20. State 1 is a reached stage,
  // and the claimed flag turns it into 2.
  b = ActTypeSWBK::boxOf(40, 30, 10, false);
  EXPECT_EQ(std::make_tuple(b.value, b.state), std::make_tuple(int64_t{20}, 1));
  EXPECT_EQ(ActTypeSWBK::boxOf(40, 30, 10, true).state, 2);
  EXPECT_EQ(ActTypeSWBK::boxOf(3, 30, 10, false).value, 0) << "below the previous stage the bar is empty";
}

TEST(DrawPagesRules, CardsUnlockBeyondTheFlipsEarnedAndTheClockShowsTheDaysRest) {
  using game::ActTypeYBKP;
  EXPECT_EQ(ActTypeYBKP::nextToUnlock(ints({0, 0, 0, 0, 0}), 2), 3);
  // The second argument is the total earned, including flips already used: one card is open and
  // one flip earned, so card 2 is the first beyond reach. When all five are earned the answer is
  // 0.
  EXPECT_EQ(ActTypeYBKP::nextToUnlock(ints({88, 0, 0, 0, 0}), 1), 2);
  EXPECT_EQ(ActTypeYBKP::nextToUnlock(ints({0, 0, 0, 0, 0}), 5), 0);
  EXPECT_EQ(ActTypeYBKP::restText(10), "<font color='#00ff00'>0时0分10秒</font>");
  // 3 * 3600 + 61 splits into 3 hours, 1 minute and 1 second, and the parts carry no leading
  // zeros.
  EXPECT_EQ(ActTypeYBKP::restText(3 * 3600 + 61), "<font color='#00ff00'>3时1分1秒</font>");
}

TEST(DrawPagesRules, TheRankingNamesHoldersAndTheOwnPlace) {
  Value rank = Value::table();
  // Entries are keyed by place, and the gap at 2 and 3 separates a vacant place from a holder
  // whose name is missing.
  rank.set(int64_t{1}, Value::table({{"order", Value(int64_t{1})}, {"id", Value(int64_t{77})}, {"name", Value("甲")}}));
  rank.set(int64_t{4}, Value::table({{"order", Value(int64_t{4})}, {"id", Value(int64_t{78})}}));
  EXPECT_EQ(game::ActTypeXFSL::holderOf(rank, 1), "甲");
  EXPECT_EQ(game::ActTypeXFSL::holderOf(rank, 2), "虚位以待");
  EXPECT_EQ(game::ActTypeXFSL::holderOf(rank, 4), "") << "a holder without a name shows an empty name";
  EXPECT_EQ(game::ActTypeXFSL::holderOf(Value::table(), 1), "虚位以待");
  // The own place is found by player id and given as text from the entry's order.
  EXPECT_EQ(game::ActTypeXFSL::ownPlace(rank, 77), "1");
  EXPECT_EQ(game::ActTypeXFSL::ownPlace(rank, 5), "尚未入榜");
}

TEST(DrawPagesRules, TheJarsRecordLinesTellNamesAsTextAndNameTheRingTheServerDrewOn) {
  const Value rows = Value::array({Value::table({{"prize_item", ints({3190001, 3190002})}, {"prize_num", ints({1, 3})}}),
                                   Value::table({{"prize_item", ints({4190004})}, {"prize_num", ints({2})}})});
  // The first row is the outer ring and the second the inner one. Result 2 on the outer ring takes
  // the second item and the second count, 3.
  const std::string outer = game::ActTypeXYJC::ownLine(rows, Value::table({{"result", Value(int64_t{2})}, {"is_inner", Value(int64_t{0})}}));
  EXPECT_NE(outer.find("value='3190002'"), std::string::npos) << outer;
  EXPECT_NE(outer.find("*3个"), std::string::npos);
  const std::string inner = game::ActTypeXYJC::ownLine(rows, Value::table({{"result", Value(int64_t{1})}, {"is_inner", Value(int64_t{1})}}));
  EXPECT_NE(inner.find("value='4190004'"), std::string::npos) << inner;
  EXPECT_EQ(game::ActTypeXYJC::ownLine(rows, Value::table({{"result", Value(int64_t{9})}})), "") << "a slot outside the ring names nothing";
  const std::string all = game::ActTypeXYJC::serverLine(
      Value::table({{"user_name", Value("<font color='red'>x</font>")}, {"data", ints({3190001, 1})}, {"attrs", Value("1|2")}}));
  EXPECT_EQ(all.find("<font color='red'>x"), std::string::npos) << "another player's name is not markup: " << all;
  EXPECT_NE(all.find("value='3190001_1|2'"), std::string::npos) << all;
}

TEST(DrawPagesRules, PageTextsFromTheirRecords) {
  EXPECT_EQ(game::ActTypeKFTHS::priceText(false, 68), "68元购买");
  EXPECT_EQ(game::ActTypeKFTHS::priceText(true, 68), "已购买");
  EXPECT_EQ(game::ActTypeXYZD::taskText("累计充值%s元", 98), "累计充值98元");
  EXPECT_EQ(game::ActTypeXYZD::taskText("", 98), "");
  EXPECT_EQ(game::ActTypeZPHK::refreshQuestion(20), "是否花费20元宝刷新当前珍品?");
}

TEST(DrawPagesRules, ANewNameIsTrimmedAndCheckedByTheRenameRule) {
  using game::activityRename;
  EXPECT_EQ(activityRename::trim("  新的名字  "), "新的名字");
  // The escaped bytes are one U+3000 space in UTF-8. A hex escape swallows any hex digits that
  // follow it, so a name starting with one would need a split literal here.
  EXPECT_EQ(activityRename::trim("\xE3\x80\x80名字\xE3\x80\x80 "), "名字") << "full-width spaces too";
  EXPECT_EQ(activityRename::trim("   "), "");
  // Lengths count characters, not bytes: the two-character name is refused although it fills six
  // bytes. The two names with markup characters are 5 and 4 long, within the limits, so only the
  // character rule can refuse them.
  const struct {
    const char* name;
    std::string why;
  } cases[] = {
      {"新的名字", ""},
      {"新名", "名字最少3个字"},
      {"八个字的名字太长", "名字最多7个字"},
      {"<b>名字", "名字含有非法字符"},
      {"a&b字", "名字含有非法字符"},
      {"旧的名字", "名字重复，请重新输入新名字"},
  };
  for (const auto& c : cases) EXPECT_EQ(activityRename::roleNameRefusal(c.name, "旧的名字"), c.why) << c.name;
  // Guild names have their own bounds: two characters pass here but not for a role, and the upper
  // limit is 8 instead of 7.
  EXPECT_EQ(activityRename::guildNameRefusal("两字", "行会!"), "");
  EXPECT_EQ(activityRename::guildNameRefusal("九个字的行会名字长", "行会!"), "名字最多8个字");
}

}  // namespace
