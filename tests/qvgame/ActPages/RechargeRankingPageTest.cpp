// The recharge ranking's places: names as other players' text, the empty
// places, the fourth place without a name, the player's own place and the
// recharge shown in yuan; the first-place variant's figure ids and its page
// before the first place is known.
#include <gtest/gtest.h>

#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/Widget.h"
#include "qvgame/ActPages/view/ActTypeCZPM.h"
#include "support/HeadlessHost.h"
#include "support/ScreenCapture.h"

namespace {

using game::ActTypeCZPM;
using game::RankList;
using game::RankRow;

// Index 0 is the first place. The middle slot is left as constructed and serves as the vacant
// second place, between player 7 on place 1 and player 9 on place 3.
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

// Places count from 1. Place 2 is vacant within the list and gets the waiting text, as does a null
// list, while place 4 lies past the three slots and gets an empty string. The order lookup goes by
// player id and answers 0 for an id that is not on the board, such as 8.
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

// A whole number of yuan drops its decimals, so 64800 gives 648, while a remainder keeps two
// digits with a leading zero: 5 cents give 0.05.
TEST(RechargeRankingPage, CentsShowAsYuan) {
  const struct {
    int64_t cents;
    const char* yuan;
  } cases[] = {{12345, "123.45"}, {64800, "648"}, {0, "0"}, {5, "0.05"}, {100, "1"}};
  for (const auto& c : cases) EXPECT_EQ(ActTypeCZPM::yuanText(c.cents), c.yuan) << c.cents;
}

// A wing stage spans ten levels: level 10 is still stage 1 (30001), 11 starts stage 2, and 35
// falls in stage 4 (30004). A skin of 30009 replaces the stage's wing, but 30000 counts as no
// skin. Weapon and body ids add the sex to a base, 3000100 + 2 = 3000102, and a weapon id of 0
// stays 0 with no sex added. An appearance differs between the two: a weapon's is used unchanged,
// a body's still gets the sex, 2050000 + 2 = 2050002.
TEST(RechargeRankingPage, TheFirstPlacesFigureIdsFromItsLookWingAndGear) {
  using game::ActTypeCZPMT;
  EXPECT_EQ(ActTypeCZPMT::sexOf(0), 1) << "no look reads as sex 1";
  EXPECT_EQ(ActTypeCZPMT::sexOf(12), 2);
  const struct {
    int64_t level, skin, shown;
  } wings[] = {{0, 0, 0}, {1, 0, 30001}, {10, 0, 30001}, {11, 0, 30002}, {35, 30009, 30009}, {35, 30000, 30004}};
  for (const auto& w : wings) EXPECT_EQ(ActTypeCZPMT::wingShown(w.level, w.skin), w.shown) << w.level << " " << w.skin;
  EXPECT_EQ(ActTypeCZPMT::weaponId(3000100, 2, 0), 3000102);
  EXPECT_EQ(ActTypeCZPMT::weaponId(3000100, 2, 3100500), 3100500) << "an appearance stands without the sex";
  EXPECT_EQ(ActTypeCZPMT::weaponId(0, 2, 0), 0);
  EXPECT_EQ(ActTypeCZPMT::bodyId(false, 0, 0, 2, 0), 2010002) << "the bare body of the sex";
  EXPECT_EQ(ActTypeCZPMT::bodyId(true, 2020100, 0, 2, 0), 2020102) << "a body for both sexes";
  EXPECT_EQ(ActTypeCZPMT::bodyId(true, 2020101, 1, 2, 0), 2020101) << "a body for one sex";
  EXPECT_EQ(ActTypeCZPMT::bodyId(true, 2020101, 1, 2, 2050000), 2050002) << "an appearance plus the sex";
}

class RechargeRankingPageHost : public testhost::HeadlessTest {};

// The steps build on one another: the freshly opened page, then a record without a leaderboard,
// then a request for one player, then the answers to it. The silhouette has to last until the
// matching answer arrives.
TEST_F(RechargeRankingPageHost, TheFirstPlaceVariantWaitsInSilhouetteAndShowsTheRecordsRecharge) {
  auto page = std::dynamic_pointer_cast<game::ActTypeCZPMT>(core::UI::instance().open("ActTypeCZPMT"));
  ASSERT_TRUE(page);
  qv::Widget* cloth = page->widget("cloth");
  ASSERT_NE(cloth, nullptr);
  EXPECT_EQ(cloth->getPicture(), "ui/role/2010001.png");
  EXPECT_EQ(cloth->getColor(), engine::Color3B::BLACK) << "the silhouette is tinted black";
  EXPECT_FALSE(page->widget("firstDest2")->isVisible());
  EXPECT_EQ(page->widget("firstDest1")->getText(), "<font color='#fdcd04'>绝版翅膀<br/>拥有专属技能</font>");
  const core::Value row = core::Value::table({{"module_type_id", core::Value(int64_t{1})},
                                              {"condition_show", core::Value("充值第一")},
                                              {"prize_item", core::Value::array({core::Value(int64_t{3010001})})},
                                              {"prize_num", core::Value::array({core::Value(int64_t{1})})}});
  // The recharge is handed over in cents, 12345, and must appear as 123.45 yuan.
  page->updateViewInfo(0, core::Value::table({{"configData", core::Value::array({row})}, {"rechargeNum", core::Value(int64_t{12345})}}));
  EXPECT_NE(page->widget("myLevel")->getText().find(">123.45元<"), std::string::npos) << page->widget("myLevel")->getText();
  EXPECT_EQ(page->widget("player_view_base")->getChild("rank_name")->getText(), "虚位以待");
  EXPECT_EQ(page->askedId(), 0) << "nothing asked before a leaderboard";
  // The first place's record: its wing by stage, and with no worn gear known the bare body of its sex, untinted.
  page->askFirstPlace(4242);
  // The id asked for is remembered, because the answers come over a shared event and are told
  // apart only by their role_id.
  EXPECT_EQ(page->askedId(), 4242);
  // Level 50 would be wing stage 5, picture 30005. Player 9 was not asked for, so that wing must
  // not appear. The check joins visibility and picture, so it fails only if this very record was
  // drawn.
  core::EventBus::instance().dispatchEvent(core::Event::OtherInfoChange,
                                           core::Value::table({{"role_id", core::Value(int64_t{9})}, {"winglevel", core::Value(int64_t{50})}}));
  EXPECT_FALSE(page->widget("wing")->isVisible() && page->widget("wing")->getPicture() == "ui/role/30005.png")
      << "another player's record drew the figure";
  // Now the id matches: level 15 is stage 2, so wing 30002, and look 12 reads as sex 2, so the
  // bare body is 2010000 + 2.
  core::EventBus::instance().dispatchEvent(
      core::Event::OtherInfoChange, core::Value::table({{"role_id", core::Value(int64_t{4242})}, {"look", core::Value(int64_t{12})},
                                                        {"winglevel", core::Value(int64_t{15})}}));
  EXPECT_TRUE(page->widget("wing")->isVisible());
  EXPECT_EQ(page->widget("wing")->getPicture(), "ui/role/30002.png");
  EXPECT_EQ(cloth->getPicture(), "ui/role/2010002.png");
  // Changing the picture does not by itself undo the black tint set for the silhouette, so the
  // colour is checked apart from the picture.
  EXPECT_EQ(cloth->getColor(), engine::Color3B::WHITE) << "the silhouette's tint stays";
  host.tick(0.1);
  EXPECT_TRUE(testhost::captureScreen("ActTypeCZPMT"));
  core::UI::instance().close("ActTypeCZPMT");
}

}  // namespace
