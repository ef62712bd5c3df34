// The map scripts of the castle siege's waiting map, the seventh dungeon and
// the arena, driven frame by frame in the headless host with a clock of the
// test's own: the siege wait reruns the map-change handling exactly once just
// after the start (and waits for the hall's schedule when it is not built
// yet), the dungeon turns switched-off automatic fighting back on at each
// 30-second mark, and the arena swaps the main screen for its scene and back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/base/Value.h"
#include "core/managers/TimerManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/AI/constData/AIConst.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/fuben/FubenSpecialScripts.h"
#include "qvgame/wanfa/wanfaController.h"
#include "support/HeadlessHost.h"

namespace {

using game::FubenSpecialScripts;
using game::AI_STATA_KILLLMONSTER;
using game::AI_STATA_NONE;
using game::AI_STATA_TASK;

constexpr int64_t kStart = 1'800'000'000;

class FubenSpecialScriptsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    core::TimerManager::instance().hookEngineTick();  // the host's ticks run the per-frame calls
    auto& h = scripts.hooks();
    h.serverNow = [this] { return clock; };
    h.siegeToday = [this] { return siege; };
    h.rerunMapChange = [this] { ++reruns; };
    h.mainScreen = [this](bool hide) { calls.push_back(hide ? "hide main" : "show main"); };
    h.arenaScene = [this](bool show) { calls.push_back(show ? "show arena" : "close arena"); };
  }
  void TearDown() override {
    scripts.reset();
    game::AIController::setAIState(AI_STATA_NONE);
  }
  // One frame at server time `at`.
  void frameAt(double at) {
    clock = at;
    host.tick(0.05);
  }

  FubenSpecialScripts scripts;
  double clock = 0;
  FubenSpecialScripts::SiegeToday siege{true, kStart};
  int reruns = 0;
  std::vector<std::string> calls;
};

TEST_F(FubenSpecialScriptsTest, TheSiegeWaitRerunsOnceJustAfterTheStart) {
  struct Case {
    const char* name;
    int64_t arrival;    // seconds from the start
    bool waits;         // a per-frame call after arrival
    int64_t quietUpTo;  // no rerun up to this many seconds past the start
  } cases[] = {
      {"ten minutes early", -600, true, 5},
      {"three seconds late", 3, true, 5},
      {"a minute late", 60, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    reruns = 0;
    clock = static_cast<double>(kStart + c.arrival);
    scripts.onMapChange(200);
    EXPECT_EQ(scripts.specialId(), FubenSpecialScripts::SPECIAL_SIEGE_WAIT);
    EXPECT_EQ(scripts.running(), c.waits);
    if (c.waits) {
      frameAt(static_cast<double>(kStart + c.arrival) + 0.5);
      frameAt(static_cast<double>(kStart + c.quietUpTo));
      EXPECT_EQ(reruns, 0) << "no rerun before the start's grace has passed";
      EXPECT_TRUE(scripts.running());
      frameAt(static_cast<double>(kStart + c.quietUpTo + 1));
      EXPECT_EQ(reruns, 1);
      EXPECT_FALSE(scripts.running()) << "the wait stops once it has handed over";
    }
    frameAt(static_cast<double>(kStart + 120));
    EXPECT_EQ(reruns, c.waits ? 1 : 0) << "never a second rerun";
    scripts.onMapChange(1);
  }
}

TEST_F(FubenSpecialScriptsTest, TheSiegeWaitHandlesTheHallsScheduleAndLeaving) {
  // No siege on today's list: nothing waits.
  siege = {true, std::nullopt};
  clock = kStart - 60;
  scripts.onMapChange(200);
  EXPECT_FALSE(scripts.running());

  // The schedule is built after the arrival: the wait keeps checking until it appears.
  siege = {false, std::nullopt};
  scripts.onMapChange(200);
  EXPECT_TRUE(scripts.running());
  frameAt(kStart + 10);
  EXPECT_TRUE(scripts.running()) << "nothing is known yet";
  EXPECT_EQ(reruns, 0);
  siege = {true, kStart};
  frameAt(kStart + 11);
  EXPECT_EQ(reruns, 1) << "the siege began while the player waited on the map";
  EXPECT_FALSE(scripts.running());

  // It appears with a later start: the wait goes on until then.
  reruns = 0;
  siege = {false, std::nullopt};
  clock = kStart - 60;
  scripts.onMapChange(200);
  siege = {true, kStart};
  frameAt(kStart - 30);
  EXPECT_TRUE(scripts.running());
  EXPECT_EQ(reruns, 0);
  frameAt(kStart + 6);
  EXPECT_EQ(reruns, 1);

  // It appears without a siege: the wait ends.
  siege = {false, std::nullopt};
  scripts.onMapChange(200);
  siege = {true, std::nullopt};
  frameAt(kStart + 7);
  EXPECT_FALSE(scripts.running());

  // Leaving the map before the start: no rerun afterwards.
  reruns = 0;
  siege = {true, kStart + 600};
  scripts.onMapChange(200);
  EXPECT_TRUE(scripts.running());
  scripts.onMapChange(1);
  EXPECT_FALSE(scripts.running());
  frameAt(kStart + 700);
  EXPECT_EQ(reruns, 0);
}

TEST_F(FubenSpecialScriptsTest, TheSeventhDungeonTurnsAutomaticFightingBackOnAtEachThirtySecondMark) {
  scripts.onMapChange(199);
  ASSERT_TRUE(scripts.running());
  game::AIController::setAIState(AI_STATA_NONE);
  for (int i = 0; i < 29; ++i) host.tick(1.0);
  EXPECT_TRUE(game::AIController::isNoAI()) << "before the mark";
  host.tick(1.0);
  host.tick(0.1);
  EXPECT_EQ(game::AIController::getAIStata(), AI_STATA_KILLLMONSTER);

  // Switched off again: back on at the next mark, not before.
  game::AIController::setAIState(AI_STATA_NONE);
  for (int i = 0; i < 25; ++i) host.tick(1.0);
  EXPECT_TRUE(game::AIController::isNoAI());
  for (int i = 0; i < 6; ++i) host.tick(1.0);
  EXPECT_EQ(game::AIController::getAIStata(), AI_STATA_KILLLMONSTER);

  // Another automatic play is left as it is.
  game::AIController::setAIState(AI_STATA_TASK);
  for (int i = 0; i < 31; ++i) host.tick(1.0);
  EXPECT_EQ(game::AIController::getAIStata(), AI_STATA_TASK);

  // Off the map nothing nudges.
  scripts.onMapChange(1);
  EXPECT_FALSE(scripts.running());
  game::AIController::setAIState(AI_STATA_NONE);
  for (int i = 0; i < 31; ++i) host.tick(1.0);
  EXPECT_TRUE(game::AIController::isNoAI());
}

TEST_F(FubenSpecialScriptsTest, TheArenaSwapsTheMainScreenForItsScene) {
  scripts.onMapChange(505);
  EXPECT_EQ(calls, (std::vector<std::string>{"hide main", "show arena"}));
  EXPECT_FALSE(scripts.running()) << "no per-frame call";
  calls.clear();
  // The same map again: the old script ends and the new one starts.
  scripts.onMapChange(505);
  EXPECT_EQ(calls, (std::vector<std::string>{"show main", "close arena", "hide main", "show arena"}));
  calls.clear();
  scripts.onMapChange(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"show main", "close arena"}));
  calls.clear();
  scripts.onMapChange(2);
  EXPECT_TRUE(calls.empty()) << "an ordinary map has no script";
}

// The instance controller's own scripts, with the client's production wiring.
class FubenSpecialScriptsWiredTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    for (int id : {game::ModuleId::Hud, game::ModuleId::FuBen}) game->initController(id);
    ASSERT_NE(fb(), nullptr);
  }
  void TearDown() override {
    fb()->onMapChange(core::Value::table({{"mapId", core::Value(1LL)}}));
    game::AIController::setAIState(AI_STATA_NONE);
    host.tick(0.1);
  }
  static game::fubenController* fb() { return game::fubenController::instance(); }
  void goTo(long long mapId) {
    fb()->onMapChange(core::Value::table({{"mapId", core::Value(mapId)}}));
    host.tick(0.05);
  }
  std::shared_ptr<GameMode> game;
};

TEST_F(FubenSpecialScriptsWiredTest, TheControllerRunsTheArenaAndDungeonScriptsOnItsMaps) {
  goTo(505);
  EXPECT_EQ(fb()->specialScripts().specialId(), FubenSpecialScripts::SPECIAL_ARENA);
  EXPECT_TRUE(game::wanfaController::jinjiSceneShown);
  goTo(199);
  EXPECT_FALSE(game::wanfaController::jinjiSceneShown) << "the arena's scene closes with its map";
  EXPECT_TRUE(fb()->specialScripts().running());
  game::AIController::setAIState(AI_STATA_NONE);
  for (int i = 0; i < 31; ++i) host.tick(1.0);
  EXPECT_EQ(game::AIController::getAIStata(), AI_STATA_KILLLMONSTER);
}

// The legend title's boss map runs the boss walker while the player is there.
TEST_F(FubenSpecialScriptsWiredTest, TheLegendBossMapRunsTheBossWalkerUntilLeft) {
  goTo(FubenSpecialScripts::MAP_LEGEND_BOSS);
  EXPECT_EQ(fb()->specialScripts().specialId(), FubenSpecialScripts::SPECIAL_BOSS_WALKER);
  EXPECT_TRUE(fb()->specialScripts().running());
  for (int i = 0; i < 5; ++i) host.tick(0.1);  // no player character: nothing happens
  goTo(101);
  EXPECT_FALSE(fb()->specialScripts().running()) << "leaving stops the walker";
}

}  // namespace
