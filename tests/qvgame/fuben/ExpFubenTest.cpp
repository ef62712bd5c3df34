// The experience dungeon window's rules: what a press of the challenge or the
// sweep does for a record, the combined level and an escort; the rows' level
// suffix and colours.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/RiChangFuBen/RiChangFuBenController.h"
#include "qvgame/RiChangFuBen/view/ExpFuben.h"
#include "qvgame/RiChangFuBen/view/FubenEnterEffect.h"
#include "core/UI.h"
#include "qvgame/global/model/MainPlayData.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::ExpFuben;
using Challenge = ExpFuben::Challenge;
using Sweep = ExpFuben::Sweep;
Value L(int64_t n) { return Value(static_cast<long long>(n)); }

class ExpFubenTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::RiChangFuBen);
    ASSERT_NE(game::RiChangFuBenController::instance(), nullptr);
  }
  // The record as the server sends it; a negative cleared leaves key 100 out.
  static ExpFuben::Record record(int64_t cleared, int64_t used) {
    const auto& table = core::ScriptInit::instance().server2client();
    core::NetMessage m;
    m.id = table.idOf("module_info").value_or(0);
    m.row = table.row(m.id);
    Value keys = Value::array(), vals = Value::array();
    keys.push(L(ExpFuben::kUsedKey));
    vals.push(L(used));
    if (cleared >= 0) {
      keys.push(L(ExpFuben::kClearedKey));
      vals.push(L(cleared));
    }
    m.values = {L(1), L(134), keys, vals, Value::array(), Value::array()};
    game::MainPlayData::instance().parseModuleInfo(m);
    return ExpFuben::record();
  }
  std::shared_ptr<GameMode> game;
};

TEST_F(ExpFubenTest, TheRecordReadsTheClearedDifficultyAndTheAttemptsLeft) {
  const ExpFuben::Record none = record(-1, 0);
  EXPECT_FALSE(none.cleared.has_value()) << "no clear yet: no sweep";
  EXPECT_EQ(ExpFuben::left(none), 2);
  EXPECT_EQ(ExpFuben::next(none), 1);
  const ExpFuben::Record all = record(10, 1);
  EXPECT_EQ(all.cleared, 10);
  EXPECT_EQ(ExpFuben::left(all), 1);
  EXPECT_EQ(ExpFuben::next(all), 10) << "the next difficulty stops at the last";
  EXPECT_EQ(ExpFuben::record().cleared, 10);
  EXPECT_EQ(record(14, 0).cleared, 10) << "a record past the last difficulty reads as the last";
}

TEST_F(ExpFubenTest, ChallengeIsJudgedInOrder) {
  // Difficulty 2 asks level 60, 3 one reincarnation (1000).
  struct Case {
    int64_t cleared, used, allLevel;
    bool escorting;
    Challenge want;
  } cases[] = {
      {-1, 0, 50, false, Challenge::Enter},               // the first difficulty asks nothing
      {1, 0, 59, false, Challenge::SweepLocked},          // next is 2, asks 60
      {1, 0, 60, false, Challenge::Enter},
      {2, 0, 999, false, Challenge::SweepLocked},         // next is 3, one reincarnation
      {2, 0, 1000, false, Challenge::Enter},
      {10, 2, 9000, true, Challenge::SweepAllCleared},    // all cleared comes before attempts and escort
      {1, 0, 59, true, Challenge::SweepLocked},           // a locked level comes before the escort
      {1, 2, 60, false, Challenge::NoAttempts},
      {1, 2, 60, true, Challenge::NoAttempts},            // attempts before the escort
      {1, 1, 60, true, Challenge::Escorting},
  };
  for (const Case& c : cases) {
    const ExpFuben::Record r = record(c.cleared, c.used);
    EXPECT_EQ(ExpFuben::challengeStep(r, c.allLevel, c.escorting), c.want)
        << "cleared " << c.cleared << " used " << c.used << " level " << c.allLevel;
  }
}

TEST_F(ExpFubenTest, SweepAsksOnlyWhileANewDifficultyIsOpen) {
  struct Case {
    int64_t cleared, used, allLevel;
    Sweep want;
  } cases[] = {
      {1, 0, 60, Sweep::Ask},          // difficulty 2 is open to level 60
      {1, 0, 59, Sweep::Now},          // nothing new: at once
      {10, 0, 9000, Sweep::Now},       // all cleared: nothing new
      {1, 2, 60, Sweep::NoAttempts},
      {10, 3, 9000, Sweep::NoAttempts},  // more used than the day gives
  };
  for (const Case& c : cases)
    EXPECT_EQ(ExpFuben::sweepStep(record(c.cleared, c.used), c.allLevel), c.want)
        << "cleared " << c.cleared << " used " << c.used << " level " << c.allLevel;
}

TEST_F(ExpFubenTest, RowsShowTheLevelSuffixAndTheClearedColours) {
  struct Case {
    int64_t req;
    std::string suffix;
  } cases[] = {{0, ""}, {60, "(60级)"}, {999, "(999级)"}, {1000, "(1转)"}, {2500, "(2转)"}};
  for (const Case& c : cases) EXPECT_EQ(ExpFuben::levelSuffix(c.req), c.suffix) << c.req;
  EXPECT_EQ(ExpFuben::rowTitle(3, true), "<font color=#f6d456>难度:3</font>");
  EXPECT_EQ(ExpFuben::rowTitle(3, false), "<font color=#a96922>难度:3</font>");
  const std::string cleared = ExpFuben::rowExp(2, true, false), locked = ExpFuben::rowExp(2, false, false);
  EXPECT_NE(cleared.find("<font color=#e1d1bd>800000</font>(60级)"), std::string::npos) << cleared;
  EXPECT_NE(locked.find("<font color=#737373>800000</font>"), std::string::npos) << locked;
  EXPECT_NE(ExpFuben::rowExp(2, true, true).find(">1600000</font>"), std::string::npos) << "a double festival doubles";
}

TEST_F(ExpFubenTest, VipPrivilegesAddAttemptsAndAMissingFieldAddsOne) {
  Value table = Value::table();
  table.set(core::Key(int64_t{1}), Value::table({{"exp_fuben_times", L(1)}}));
  table.set(core::Key(int64_t{3}), Value::table({{"cailiaofb_times", L(2)}}));
  struct Case {
    int64_t vip;
    const char* key;
    int64_t want;
  } cases[] = {
      {0, "exp_fuben_times", 0},   // below the first row
      {1, "exp_fuben_times", 1},
      {2, "exp_fuben_times", 1},   // no row 2: row 1 holds
      {3, "exp_fuben_times", 1},   // row 3 lacks the field: one attempt
      {3, "cailiaofb_times", 2},
      {9, "cailiaofb_times", 2},   // above the last row: the last
      {INT64_MAX, "cailiaofb_times", 2},  // a level at the top of the range: the last, at once
  };
  for (const Case& c : cases)
    EXPECT_EQ(game::RiChangFuBenController::vipAddTimes(table, c.vip, c.key), c.want) << c.vip << " " << c.key;
  // The shipped privileges reach the day's totals.
  auto* daily = game::RiChangFuBenController::instance();
  game::MainPlayData::instance().setAttr("vipLevel", L(0));
  EXPECT_EQ(daily->getTheAllTimeByType(1), 2.0);
  EXPECT_EQ(daily->getTheAllTimeByType(5), 2.0);
  EXPECT_EQ(daily->getTheAllTimeByType(4), 5.0);
  game::MainPlayData::instance().setAttr("vipLevel", L(5));
  EXPECT_EQ(daily->getTheAllTimeByType(1), 4.0);
  EXPECT_EQ(daily->getTheAllTimeByType(5), 4.0);
  EXPECT_EQ(daily->getTheAllTimeByType(4), 6.0) << "the experience task's VIP attempts";
  EXPECT_EQ(ExpFuben::left(record(1, 3)), 1) << "a VIP's attempts left";
  game::MainPlayData::instance().setAttr("vipLevel", L(0));
}

TEST_F(ExpFubenTest, TheCurtainPlaysOnArrivalInAMaterialDungeonOnly) {
  using game::FubenEnterEffect;
  struct Case {
    double t;
    float top;
  } cases[] = {{0, 0}, {1.0, 0}, {1.5, 750}, {2.0, 1500}, {5.0, 1500}};
  for (const Case& c : cases) EXPECT_FLOAT_EQ(FubenEnterEffect::offsetAt(c.t, FubenEnterEffect::kTopRise), c.top) << c.t;
  EXPECT_FLOAT_EQ(FubenEnterEffect::offsetAt(1.5, FubenEnterEffect::kBottomDrop), -375);

  auto* daily = game::RiChangFuBenController::instance();
  auto& ui = core::UI::instance();
  game::MainPlayData::instance().mapId = 1961;  // the experience dungeon: no curtain
  daily->showFubenEnterEffect();
  EXPECT_FALSE(ui.isOpened("FubenEnterEffect"));
  game::MainPlayData::instance().mapId = 1951;
  daily->showFubenEnterEffect();
  ASSERT_TRUE(ui.isOpened("FubenEnterEffect"));
  auto* curtain = dynamic_cast<FubenEnterEffect*>(ui.getOpenedUI("FubenEnterEffect"));
  ASSERT_NE(curtain, nullptr);
  EXPECT_EQ(curtain->widget("fb_name")->getPicture(), "ab_fb_1951.png") << "the dungeon's name picture";
  daily->showFubenEnterEffect();  // already playing: not a second one
  for (int i = 0; i < 60; ++i) host.tick(0.05);
  EXPECT_FALSE(ui.isOpened("FubenEnterEffect")) << "the curtain closes once the halves are apart";
}

}  // namespace
