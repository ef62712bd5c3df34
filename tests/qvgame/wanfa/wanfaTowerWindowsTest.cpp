// The play features' tower windows and badges in the headless host: the
// recommendation window lists the growth guide's ways for its page and
// opens nothing for an id without one; the sky-god tower's result window
// tells a cleared level (with its reward or the line saying there is none)
// from a lost fight; the tower badges follow the tower's records.
#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/RedDot/RedDotConfig.h"
#include "core/UI.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/tip/TipDefine.h"
#include "qvgame/tower/TowerRules.h"
#include "qvgame/wanfa/view/wanfaRecommendView.h"
#include "qvgame/wanfa/wanfaController.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;
using game::wanfaController;

class WanfaTowerWindowsTest : public testhost::HeadlessTest {
 protected:
  // Each test gets a GameMode of its own, with just the FuBen controller started once the wiring
  // is in place.
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::FuBen);
  }
  // Closes the windows by name and runs a frame while `game` is still held: gtest destroys the
  // fixture, and this pointer with it, after TearDown.
  void TearDown() override {
    for (const char* v : {"wanfaRecommendView", "wanfaLGFResultView"}) core::UI::instance().close(v);
    host.tick(0.1);
  }
  static bool opened(const char* n) { return core::UI::instance().isOpened(n); }
  std::shared_ptr<GameMode> game;
};

TEST_F(WanfaTowerWindowsTest, TheRecommendationListsThePagesWaysAndAnUnknownIdOpensNothing) {
  wanfaController::showRecommendView(Value::table({{"jump_id", Value(int64_t{999})}}));
  EXPECT_FALSE(opened("wanfaRecommendView")) << "an id without a page";
  wanfaController::showRecommendView(Value::table({{"jump_id", Value(game::TipDefine::JumpView_Id_112)}}));
  // The same id again while the window is open: the seven ways must not become fourteen rows,
  // which the lookup of way8 below checks.
  wanfaController::showRecommendView(Value::table({{"jump_id", Value(game::TipDefine::JumpView_Id_112)}}));
  host.tick(0.05);
  // The cast gives null both when no window is open and when it is of another class, so one ASSERT
  // covers the two.
  auto* view = dynamic_cast<game::wanfaRecommendView*>(core::UI::instance().getOpenedUI("wanfaRecommendView"));
  ASSERT_NE(view, nullptr);
  // The ways of the growth guide's combat-power page, in its order.
  const char* names[] = {"材料副本", "世界首领", "个人首领", "寻宝", "开服活动", "商城", "充值"};
  // The loop reads way1 to way7 without a null check, so a wrong count has to end the test first.
  ASSERT_EQ(view->wayCount(), std::size(names));
  for (size_t i = 0; i < std::size(names); ++i)
    EXPECT_EQ(host.find("wanfaRecommendView/way" + std::to_string(i + 1) + "/title")->getText(), names[i]);
  EXPECT_EQ(host.find("wanfaRecommendView/way8"), nullptr) << "the second call replaced the window's rows";
  // The third way is graded four stars, so star_4 is the last one shown.
  EXPECT_FALSE(host.find("wanfaRecommendView/way3/star_5")->isVisible());
  EXPECT_TRUE(host.find("wanfaRecommendView/way3/star_4")->isVisible());
}

TEST_F(WanfaTowerWindowsTest, TheSkyGodResultTellsAClearedLevelFromALostFight) {
  // `noAwardShown` is true for the win alone: level 7 has no reward, and a lost fight says nothing
  // about one.
  struct Case {
    const char* what;
    bool won;
    const char* title;
    const char* line;
    bool noAwardShown;
  } cases[] = {{"cleared", true, "挑战成功", "第7层", true}, {"lost", false, "挑战失败", "提升战力后再来挑战", false}};
  EXPECT_FALSE(wanfaController::getSkyGodAward(7).has_value()) << "the tables give the levels no rewards";
  // The window isn't closed between the cases, so the lost fight has to overwrite the title, the
  // line and the no-reward text left by the win.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.won)
      wanfaController::showLGFSuc(7);
    else
      wanfaController::showLGFFail();
    host.tick(0.05);
    ASSERT_TRUE(opened("wanfaLGFResultView"));
    EXPECT_EQ(host.find("wanfaLGFResultView/titleTxt")->getText(), c.title);
    EXPECT_EQ(host.find("wanfaLGFResultView/levelTxt")->getText(), c.line);
    EXPECT_EQ(host.find("wanfaLGFResultView/noAwardTxt")->isVisible(), c.noAwardShown);
    EXPECT_FALSE(host.find("wanfaLGFResultView/awards")->isVisible());
  }
  ASSERT_TRUE(host.click("wanfaLGFResultView/btnOk"));
  EXPECT_FALSE(opened("wanfaLGFResultView"));
}

TEST_F(WanfaTowerWindowsTest, TheTowerBadgesFollowTheTowersRecords) {
  auto& me = game::MainPlayData::instance();
  constexpr int64_t kTower = GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER;
  constexpr int64_t kLottery = GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER_GAMBING;
  // The wheel's badge needs a draw left: with a highest level of 10, one draw used leaves none,
  // while with 25 it still leaves some. The daily badge needs a level reached and the day
  // unclaimed; the last case shows that a used draw doesn't darken it.
  struct Case {
    int64_t highest, drawsUsed, dayClaimed;
    bool wheel, daily;
  } cases[] = {{0, 0, 0, false, false}, {10, 0, 0, true, true}, {10, 1, 1, false, false}, {25, 1, 0, true, true}};
  for (const Case& c : cases) {
    // The sum tells the cases apart in a failure: 0, 1000, 1001 and 2501.
    SCOPED_TRACE(c.highest * 100 + c.drawsUsed);
    me.setModuleInfoToNil(kTower);
    me.setModuleInfoToNil(kLottery);
    me.setLocalModuleInfo(kTower, game::tower::KEY_HIGHEST, Value(c.highest));
    me.setLocalModuleInfo(kTower, game::tower::KEY_DAY_CLAIMED, Value(c.dayClaimed));
    me.setLocalModuleInfo(kLottery, game::tower::KEY_DRAWS_USED, Value(c.drawsUsed));
    EXPECT_EQ(wanfaController::checkTtt_ZP(), c.wheel);
    EXPECT_EQ(wanfaController::checkTttDaily(), c.daily);
    // The badge system's predicates of the same names ask the play features.
    const core::RedDotPredicate wheel = core::CheckFunction::find("checkTtt_ZP");
    ASSERT_TRUE(wheel);
    // A predicate may give no answer, which counts as no badge.
    EXPECT_EQ(wheel().value_or(false), c.wheel);
  }
  // The records sit in a singleton and TearDown only closes windows, so the test clears them
  // itself.
  me.setModuleInfoToNil(kTower);
  me.setModuleInfoToNil(kLottery);
}

}  // namespace
