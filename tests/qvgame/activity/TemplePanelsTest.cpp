// The sun temple's and the holy-spirit war's panels in the headless host:
// the temple's wave line and the pause after a cleared wave, the finished
// mark after the sixth; the holy-spirit war's countdown running on through
// the claim phase, its streak badge and roll, and the final ranking when the
// player leaves in the fight's last 30 s or in the claim phase.
#include <gtest/gtest.h>

#include "qvgame/ModuleDefine.h"
#include "qvgame/activity/view/templePanels.h"
#include "tests/qvgame/activity/PanelTestSupport.h"

namespace {

using core::Value;
using panelsupport::ints;
constexpr int64_t kTempleMap = 285, kSpiritMap = 286;

class TemplePanelsTest : public panelsupport::InstancePanelTest {
 protected:
  void SetUp() override { boot({game::ModuleId::Hud, game::ModuleId::FuBen, game::ModuleId::Rank}); }
  void TearDown() override { closeAll({"mainZhuRiPanel", "mainShengLingPanel", "fubenRankView"}); }
};

TEST_F(TemplePanelsTest, TheTempleShowsWavesThePauseAndTheFinish) {
  enter(kTempleMap);
  auto* panel = dynamic_cast<game::mainZhuRiPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  struct Case {
    int64_t wave, killed;
    const char *waves, *left;
    bool pause, done;
  };
  const Case cases[] = {
      {0, 0, "1/6", "12/12", false, false},
      {2, 12, "3/6", "1/1", true, false},  // the second wave cleared: the pause, then the single boss
      {6, 1, "6/6", "0/1", true, true},
  };
  for (const Case& c : cases) {
    mapParam(kTempleMap, ints({2, 3}), ints({c.wave, c.killed}));
    EXPECT_EQ(text("mainZhuRiPanel/monsterNum/num"), c.waves) << c.wave << "/" << c.killed;
    EXPECT_EQ(text("mainZhuRiPanel/monsterRelease/num"), c.left) << c.wave << "/" << c.killed;
    EXPECT_EQ(panel->pausing(), c.pause);
    EXPECT_EQ(host.find("mainZhuRiPanel/jsFlag")->isVisible(), c.done);
  }
  // The pause shows 19 down to 0 over 20 s, then hides.
  for (int i = 0; i < 19; ++i) panel->tickPause();
  EXPECT_EQ(text("mainZhuRiPanel/timeBG/time"), "1");
  panel->tickPause();
  EXPECT_FALSE(panel->pausing());
  EXPECT_FALSE(host.find("mainZhuRiPanel/timeBG")->isVisible());
  EXPECT_EQ(panel->pauseLeft(), game::mainZhuRiPanel::kPause);
  // The prizes of the cross realm's row, one cell each.
  EXPECT_TRUE(host.find("mainZhuRiPanel/awardList/cell1")->isVisible());
}

TEST_F(TemplePanelsTest, TheHolySpiritWarCountsOnThroughTheClaimPhaseAndRollsTheStreak) {
  mapParam(kSpiritMap, ints({1}), ints({now() + 60}));
  enter(kSpiritMap);
  auto* panel = dynamic_cast<game::mainShengLingPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_GE(panel->secondsLeft(), 359) << "fight plus claim phase";
  EXPECT_LE(panel->secondsLeft(), 360);
  EXPECT_TRUE(panel->timeText() == "剩余时间：05:59" || panel->timeText() == "剩余时间：06:00") << panel->timeText();
  EXPECT_FALSE(host.find("mainShengLingPanel/getBtn")->isVisible());

  mapParam(kSpiritMap, ints({3}), ints({0}));
  EXPECT_FALSE(host.find("mainShengLingPanel/s_lz_bg")->isVisible());
  EXPECT_EQ(text("mainShengLingPanel/s_lz_num"), "0%");
  mapParam(kSpiritMap, ints({3}), ints({5}));
  EXPECT_TRUE(host.find("mainShengLingPanel/s_lz_bg")->isVisible());
  EXPECT_TRUE(panel->rolling());
  for (int i = 0; i < 40 && panel->rolling(); ++i) host.tick(0.03);
  EXPECT_FALSE(panel->rolling());
  EXPECT_EQ(text("mainShengLingPanel/s_lz_num"), "5%");
  EXPECT_EQ(game::mainShengLingPanel::rollRange(10), (std::pair<int, int>{1, 9}));
  EXPECT_EQ(game::mainShengLingPanel::rollRange(12), (std::pair<int, int>{10, 99}));
  EXPECT_EQ(game::mainShengLingPanel::rollRange(101), (std::pair<int, int>{100, 999}));
  // Without a place the claim button is never raised.
  panel->onTimer();
  EXPECT_FALSE(panel->claimRaised());
}

TEST_F(TemplePanelsTest, LeavingTheHolySpiritWarLateOpensTheFinalRanking) {
  struct Case {
    int64_t fightLeft;  // seconds of the fight left
    bool ranking;
  };
  for (const Case& c : {Case{31, false}, Case{29, true}, Case{-100, true}}) {
    fb()->dtor();
    core::UI::instance().close("fubenRankView");
    host.tick(0.05);
    mapParam(kSpiritMap, ints({1}), ints({now() + c.fightLeft}));
    enter(kSpiritMap);
    ASSERT_NE(fb()->currentPanel(), nullptr);
    enter(101);
    EXPECT_EQ(core::UI::instance().isOpened("fubenRankView"), c.ranking) << c.fightLeft;
  }
}

}  // namespace

namespace {

// The temple's pick-up records: slots in order, absent slots skipped, each
// player's latest record in place of his previous one.
TEST_F(TemplePanelsTest, ThePickUpRecordsAreKeptByPlayerInSlotOrder) {
  enter(kTempleMap);
  auto* panel = dynamic_cast<game::mainZhuRiPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  auto record = [](int64_t role, std::initializer_list<int64_t> keys, std::initializer_list<int64_t> vals) {
    return Value::table({{"role_id", Value(role)}, {"type", Value(int64_t{259})}, {"data_keys", ints(keys)},
                         {"datas", ints(vals)}});
  };
  // Slot 1 with its stamp, slot 2 empty (0), slot 3 without a stamp, slot 4 negative.
  const Value list = game::mainZhuRiPanel::pickUpsOf(record(7, {1, 11, 2, 12, 3, 4}, {4190003, 1000, 0, 1005, 3190001, -1}));
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list.get(int64_t{1}).get("itemType").asInt(), 4190003);
  EXPECT_EQ(list.get(int64_t{1}).get("time").asInt(), 1000);
  EXPECT_EQ(list.get(int64_t{2}).get("itemType").asInt(), 3190001);
  EXPECT_TRUE(list.get(int64_t{2}).get("time").isNil());
  // Through the controller, whichever player it belongs to; a new record replaces the old.
  game::fubenController::updateZRSDData(record(7, {1, 11}, {4190003, 1000}));
  game::fubenController::updateZRSDData(record(8, {2, 12}, {3190001, 1001}));
  game::fubenController::updateZRSDData(record(7, {1, 2}, {0, 0}));
  ASSERT_EQ(panel->pickUps().size(), 2u);
  EXPECT_EQ(panel->pickUps().at(7).size(), 0u);
  EXPECT_EQ(panel->pickUps().at(8).size(), 1u);
  // Outside the temple nothing keeps them.
  enter(101);
  game::fubenController::updateZRSDData(record(9, {1}, {4190003}));
  EXPECT_EQ(fb()->currentPanel(), nullptr);
}

}  // namespace
