// The rules of the special entry windows: the temples' marked floors and
// refusals, the two-map entry's opening day and the healer's hero check.
#include <gtest/gtest.h>

#include "qvgame/bag/BagController.h"
#include "qvgame/fuben/view/npcShenYiView.h"
#include "qvgame/fuben/view/sqEnterView.h"
#include "qvgame/fuben/view/zsEnterView.h"
#include "qvgame/tower/view/fubenTTTView.h"
#include "qvgame/tower/view/tttRankView.h"
#include "tools/gameserver/SpecialNpcs.h"

namespace {

using game::npcShenYiView;
using game::rxEnterView;
using game::sqEnterView;
using game::zsEnterView;

// The expected rows fit half the reincarnations rounded up, held to floors 1 to 6. Eight give 4,
// eleven give 6, and thirty, past the end of the list, still give 6. Zero is lifted to floor 1, so
// there is a marked floor even for a player who can't enter yet.
TEST(ReincarnationTempleTest, TheMarkedFloorIsTheLastTheReincarnationsOpen) {
  const struct {
    int64_t rebirths;
    int row;
  } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 2}, {4, 2}, {5, 3}, {8, 4}, {10, 5}, {11, 6}, {30, 6}};
  for (const auto& c : cases) EXPECT_EQ(zsEnterView::markedRow(c.rebirths), c.row) << c.rebirths;
}

// The item's refusal goes in as text and comes back unchanged when it isn't empty. The
// reincarnations are compared with the marked floor's demand after that.
TEST(ReincarnationTempleTest, EnteringIsRefusedForShortItemsThenForTooFewReincarnations) {
  // One reincarnation: the first floor is marked, and it asks two.
  EXPECT_EQ(zsEnterView::entryRefusal("", 1, zsEnterView::markedRow(1)), "转生等级不足2转");
  // Four reincarnations mark floor 2 and meet its demand, so a player who passes floor 1 isn't
  // refused by the floor marked for them.
  EXPECT_EQ(zsEnterView::entryRefusal("", 4, zsEnterView::markedRow(4)), "");
  // The item's refusal comes first.
  EXPECT_EQ(zsEnterView::entryRefusal("令牌不足", 1, 1), "令牌不足");
  // A mark out of the list is held to it.
  EXPECT_EQ(zsEnterView::entryRefusal("", 11, 9), "");
}

TEST(ReincarnationTempleTest, TheCostLineIsRedAndRefusesWhileTheItemIsShort) {
  // The arguments are the item's name, the number held and the number needed. The line and the
  // refusal come from one call, so a red count and a refusal go together.
  const auto shortOf = zsEnterView::costOf("令牌", 3, 5);
  EXPECT_NE(shortOf.line.find("消耗令牌："), std::string::npos) << shortOf.line;
  EXPECT_NE(shortOf.line.find("#ff0000'>3/5"), std::string::npos) << shortOf.line;
  EXPECT_EQ(shortOf.refusal, "令牌不足");
  // Holding exactly the number needed is enough: 5 of 5 turns the count green and leaves the
  // refusal empty.
  const auto enough = zsEnterView::costOf("令牌", 5, 5);
  EXPECT_NE(enough.line.find("#00ff00'>5/5"), std::string::npos) << enough.line;
  EXPECT_EQ(enough.refusal, "");
}

TEST(LegendTempleTest, TheSwordWornMarksTheFloorAndItsAbsenceRefuses) {
  constexpr int64_t kGodSword = 1403031, kHotBlood = 1403731;
  // The expectations below rest on how these two types are judged, so the test stops here if the
  // judgement differs. An empty answer counts as no.
  ASSERT_TRUE(game::BagController::judge_is_sz_equip(kGodSword).value_or(false));
  ASSERT_FALSE(game::BagController::judge_is_rxsz_equip(kGodSword).value_or(false));
  ASSERT_TRUE(game::BagController::judge_is_rxsz_equip(kHotBlood).value_or(false));
  EXPECT_EQ(rxEnterView::markedRow(0), 1);
  // 1403031 has the tens digit 3, which gives floor 4.
  EXPECT_EQ(rxEnterView::markedRow(kGodSword), 4) << "the type's tens digit plus one";
  // 1403731 has the tens digit 3 as well and would give floor 4 by that rule, so the hot-blood
  // test has to come before the digit is read.
  EXPECT_EQ(rxEnterView::markedRow(kHotBlood), 6) << "hot-blood equipment wins";
  EXPECT_EQ(rxEnterView::markedRow(1001031), 1) << "ordinary equipment";
  EXPECT_EQ(rxEnterView::refusalFor(0), "未穿戴传说神装");
  EXPECT_EQ(rxEnterView::refusalFor(1001031), "未穿戴传说神装");
  EXPECT_EQ(rxEnterView::refusalFor(kGodSword), "");
  EXPECT_EQ(rxEnterView::refusalFor(kHotBlood), "");
  EXPECT_EQ(rxEnterView::linkFor(1), "@use,3,3300,1");
  // The argument 1 alone picks the other link here; 0 and 2 both fall back to the same one.
  EXPECT_EQ(rxEnterView::linkFor(0), "@use,3,3200,1");
  EXPECT_EQ(rxEnterView::linkFor(2), "@use,3,3200,1");
}

// The wait is five less the server day, so day 1 waits four days. From day 5 on the text is empty,
// which means open.
TEST(TwoMapEntryTest, TheMapsOpenOnTheFifthServerDay) {
  EXPECT_EQ(sqEnterView::waitText(1), "4天后开启");
  EXPECT_EQ(sqEnterView::waitText(3), "2天后开启");
  EXPECT_EQ(sqEnterView::waitText(4), "1天后开启");
  EXPECT_EQ(sqEnterView::waitText(5), "");
  EXPECT_EQ(sqEnterView::waitText(40), "");
}

TEST(HealerTest, HealingTheHeroAsksAHeroOutAndHurt) {
  // With no hero out the health reads 0 of 0, which would also pass for full. The test for a hero
  // must therefore come first, or the player would be told the wrong reason.
  EXPECT_EQ(npcShenYiView::heroRefusal(false, 0, 0), "当前没有英雄出战");
  EXPECT_EQ(npcShenYiView::heroRefusal(true, 500, 500), "英雄已满血");
  EXPECT_EQ(npcShenYiView::heroRefusal(true, 499, 500), "");
}

TEST(TowerRankTest, RowsNameThePlaceThePlayerAndTheFloor) {
  game::RankRow row;
  row.order = 2;
  row.name = "登塔者";
  // Value 11 reads as tier 2, floor 1, which fits ten floors to a tier.
  row.value = 11;
  struct Case {
    int place;
    std::optional<game::RankRow> row;
    std::string text;
  } cases[] = {
      {2, row, "登塔者  2重天1层"},            // a medal place shows no number
      {4, row, "4. 登塔者  2重天1层"},
      {3, std::nullopt, "虚位以待  虚位以待"},  // nobody holds the place: both halves vacant
      {10, std::nullopt, "10. 虚位以待  虚位以待"},
  };
  // Places 2 and 3 go without a number while 4 and 10 carry one, whether or not somebody holds the
  // place.
  for (const Case& c : cases) EXPECT_EQ(game::tttRankView::rowText(c.place, c.row), c.text) << c.place;
  // The own line is the name and the floor; the place is not part of it.
  EXPECT_EQ(game::tttRankView::ownText(row), "登塔者  2重天1层");
  // Without a row the own line keeps an empty name, the two spaces and zeros; it doesn't use the
  // vacant wording of the list.
  EXPECT_EQ(game::tttRankView::ownText(std::nullopt), "  0重天0层");
}

TEST(TowerWindowTest, AFloorsRewardsAreIngotsCoinsThenItsItems) {
  // The item types and their counts are parallel lists, paired by position: 4100102 comes with 4
  // and 4190001 with 1.
  const core::Value row = core::Value::table({{"bind_gold", core::Value(int64_t{40})},
                                              {"bind_money", core::Value(int64_t{4000})},
                                              {"itemtype", core::Value::array({core::Value(int64_t{4100102}), core::Value(int64_t{4190001})})},
                                              {"item_num", core::Value::array({core::Value(int64_t{4}), core::Value(int64_t{1})})}});
  // The two currencies come first and the two items follow, four in all. The order matters because
  // the window cuts the list from the end.
  const auto awards = game::fubenTTTView::floorAwards(row);
  ASSERT_EQ(awards.size(), 4u) << "the window shows the first three";
  EXPECT_EQ(awards[0].item, game::fubenTTTView::kBoundIngotItem);
  EXPECT_EQ(awards[0].count, 40);
  EXPECT_EQ(awards[1].item, game::fubenTTTView::kBoundCoinItem);
  EXPECT_EQ(awards[2].item, 4100102);
  EXPECT_EQ(awards[2].count, 4);
  // A row without any of the fields gives an empty list, not currency entries with a count of
  // zero.
  EXPECT_TRUE(game::fubenTTTView::floorAwards(core::Value::table({})).empty());
}

// The stand-in judges the legend temple by the same equipment kinds the window marks.
TEST(SpecialNpcsTest, TheLegendTempleKnowsTheWindowsLegendEquipment) {
  // The list mixes nothing worn (0), ordinary equipment and types of both legend kinds, so the two
  // judgements are compared on refusals as well as on admissions.
  for (int64_t t : {int64_t{0}, int64_t{1001031}, int64_t{1403031}, int64_t{1401031}, int64_t{1403731}, int64_t{1001731}, int64_t{5001731}}) {
    // An empty refusal means the window lets the player in.
    const bool window = rxEnterView::refusalFor(t).empty();
    EXPECT_EQ(gameserver::SpecialNpcs::legendGodEquip(t), window) << t;
  }
}

}  // namespace
