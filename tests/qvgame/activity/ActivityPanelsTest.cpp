// The activity panels in the headless host: the demon-realm floor panel
// keeps the bosses' kill states of its map values to itself (the shared boss
// table keeps what the server reported), shows the living first and the
// fireworks the way up needs; the world boss's panel greys a used-up
// inspiration and opens the final ranking once, 10 s after the boss counter
// falls to 0 (a boss back in between cancels it); the end ranking hides
// empty places and falls back to the reward of place 0.
#include <gtest/gtest.h>

#include "core/base/EventBus.h"
#include "core/uiutil/AwardFormats.h"

#include <string>
#include <vector>

#include "core/UIUtil.h"

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/net/NetMessage.h"
#include "core/net/ScriptInit.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/activity/view/ActivityRankViews.h"
#include "qvgame/activity/view/mainBossPanel.h"
#include "qvgame/activity/view/mainSWMYPanel.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/global/model/MainPlayData.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/rank/RankController.h"
#include "qvgame/tower/TowerRules.h"
#include "qvgame/tower/view/mainTTTPanel.h"
#include "qvgame/tower/view/maintstPanel.h"
#include "qvgame/fuben/constData/FubenConst.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/rank/constData/RankConst.h"
#include "support/HeadlessHost.h"
#include "support/ScreenCapture.h"
#include "tests/qvgame/activity/PanelTestSupport.h"

namespace {

using core::Value;
constexpr int64_t kFloor = 1991, kFloorBoss = 9190421, kWorldBossMap = 241;

using panelsupport::ints;
using panelsupport::message;

class ActivityPanelsTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    for (int id : {game::ModuleId::Hud, game::ModuleId::FuBen, game::ModuleId::boss, game::ModuleId::Rank})
      game->initController(id);
    game::GameData::instance().openDay = 3;
    game::MainPlayData::instance().setAttr("level", Value(80));
  }
  void TearDown() override {
    for (const char* v : {"mainSWMYPanel", "mainBossPanel", "fubenRankView"}) core::UI::instance().close(v);
    host.tick(0.1);
  }
  static game::fubenController* fb() { return game::fubenController::instance(); }
  void mapParam(int64_t map, std::initializer_list<int64_t> types, std::initializer_list<int64_t> values) {
    fb()->map_param(message("map_param", {Value(map), ints(types), ints(values), ints({}), Value::array()}));
  }
  std::shared_ptr<GameMode> game;
};

// The demon realm's floors of the day: the first group whose first row's
// conditions hold, by merge count and merge day or by open day.
TEST_F(ActivityPanelsTest, TheDemonRealmsFloorsFollowTheServersDays) {
  struct Case {
    const char* what;
    int64_t mergeCount, mergeDay, openDay;
    int64_t map;  // a floor of the chosen group, 0 when none is chosen
    size_t floors;
  } cases[] = {
      {"an unmerged server's first fortnight", 0, 0, 3, 1991, 12},
      {"an unmerged server later", 0, 0, 20, 2011, 10},
      {"merged twice", 2, 5, 40, 2051, 6},
      {"merged once", 1, 5, 40, 2031, 8},
      {"a merge day outside every window", 1, 1000, 40, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Value rows = game::fubenController::getSWMYConfig(c.mergeCount, c.mergeDay, c.openDay);
    size_t floors = 0;
    if (auto t = rows.asTable()) t->forEach([&](const core::Key&, const Value&) { ++floors; });
    EXPECT_EQ(floors, c.floors) << "one group's floors";
    if (c.map) EXPECT_EQ(rows.get(c.map).get("mapid").asInt(), c.map);
  }
}

// The demon realm's floor: its bosses listed at entry, a boss reported dead
// stays dead until the next entry and goes on to the boss feature with a
// respawn stamp ten hours ahead; the fireworks line in its colour.
TEST_F(ActivityPanelsTest, TheFloorPanelHandsItsDeadBossesToTheBossFeature) {
  auto* boss = game::bossController::instance();
  boss->battle_boss_flush(message("battle_boss_flush", {ints({kFloorBoss}), ints({0}), ints({kFloor})}));
  ASSERT_EQ(game::bossController::getCanNotKillBossById(kFloorBoss), 0);
  fb()->onMapChange(Value::table({{"mapId", Value(kFloor)}}));
  host.tick(0.05);
  auto* panel = dynamic_cast<game::mainSWMYPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->bossOrder(), std::vector<int64_t>{kFloorBoss});
  EXPECT_TRUE(host.find("mainSWMYPanel/boss1")->isVisible()) << "listed at entry";
  EXPECT_EQ(host.find("mainSWMYPanel/boss1/name")->getText().rfind("<font underline =1>", 0), 0u);
  EXPECT_EQ(host.find("mainSWMYPanel/boss1/level")->getText().rfind("Lv.", 0), 0u);
  EXPECT_FALSE(host.find("mainSWMYPanel/boss1/killed")->isVisible());
  EXPECT_EQ(host.find("mainSWMYPanel/fireCap")->getText(), "下一层焰火:");
  EXPECT_EQ(panel->fireworkText(), "0/1");
  EXPECT_NE(host.find("mainSWMYPanel/fireTxt")->getText().find("#ff0000"), std::string::npos);
  EXPECT_FALSE(panel->canGoUp());

  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  mapParam(kFloor, {kFloorBoss}, {1});
  EXPECT_TRUE(panel->dead(kFloorBoss));
  EXPECT_TRUE(host.find("mainSWMYPanel/boss1/killed")->isVisible());
  const int64_t stamp = game::bossController::getCanNotKillBossById(kFloorBoss);
  EXPECT_GE(stamp, now + game::mainSWMYPanel::kDeadReportSeconds);
  EXPECT_LE(stamp, now + game::mainSWMYPanel::kDeadReportSeconds + 2);
  mapParam(kFloor, {kFloorBoss}, {0});
  EXPECT_TRUE(panel->dead(kFloorBoss)) << "the dead stay dead until the next entry";
  fb()->onMapChange(Value::table({{"mapId", Value(int64_t{101})}}));
  host.tick(0.05);
  fb()->onMapChange(Value::table({{"mapId", Value(kFloor)}}));
  host.tick(0.05);
  panel = dynamic_cast<game::mainSWMYPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->dead(kFloorBoss)) << "a new entry starts afresh";
}

TEST_F(ActivityPanelsTest, TheWorldBossEndWaitsForTheCounterAndOpensTheFinalRankingOnce) {
  constexpr int64_t kSelf = 77;
  game::MainPlayData::instance().playerId = kSelf;
  const int64_t end = static_cast<int64_t>(game::GameData::instance().getServerTime()) + 600;
  mapParam(kWorldBossMap, {1, 2, 3, 4, 5}, {end, 0, 2, 0, 0});
  fb()->onMapChange(Value::table({{"mapId", Value(kWorldBossMap)}}));
  host.tick(0.05);
  auto* panel = dynamic_cast<game::mainBossPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  game::RankController::instance()->user_rank_info(
      message("user_rank_info", {Value(int64_t{101}), Value(kSelf), Value(int64_t{1}), Value("我"), Value(int64_t{1}),
                                 Value(""), Value(int64_t{300}), Value(int64_t{1}), Value(int64_t{80})}));
  EXPECT_EQ(panel->score(), 300);

  // Ten inspirations of kind 1 grey its button.
  mapParam(kWorldBossMap, {2, 4}, {50, 10});
  EXPECT_FALSE(host.find("mainBossPanel/ybBtn")->isEnabled());
  EXPECT_EQ(host.find("mainBossPanel/valueyb")->getText(), "50b");
  EXPECT_TRUE(host.find("mainBossPanel/jbBtn")->isEnabled());

  // A counter of 0 waits; a boss back in between cancels the wait.
  mapParam(kWorldBossMap, {3}, {0});
  EXPECT_TRUE(panel->endPending());
  EXPECT_FALSE(host.find("mainBossPanel/wt3")->isVisible()) << "no inspirations while no boss stands";
  mapParam(kWorldBossMap, {3}, {1});
  EXPECT_FALSE(panel->endPending());
  mapParam(kWorldBossMap, {3}, {0});
  for (int i = 0; i < 60 && !core::UI::instance().isOpened("fubenRankView"); ++i) host.tick(0.2);
  EXPECT_TRUE(core::UI::instance().isOpened("fubenRankView"));
  core::UI::instance().close("fubenRankView");
  mapParam(kWorldBossMap, {3}, {0});
  for (int i = 0; i < 60; ++i) host.tick(0.2);
  EXPECT_FALSE(core::UI::instance().isOpened("fubenRankView")) << "opened once";
}

// A changed attack bonus is taken once (the same bonus with another use
// count is not); a large damage reads in ten-thousands; leaving in the last
// seconds before the final ranking showed opens it, leaving earlier does not.
TEST_F(ActivityPanelsTest, TheWorldBossBonusTheDamageAndALateLeave) {
  constexpr int64_t kSelf = 78;
  game::MainPlayData::instance().playerId = kSelf;
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  struct Case {
    const char* what;
    int64_t secondsLeft;
    bool opens;
  } cases[] = {{"45 seconds left", 45, false}, {"20 seconds left", 20, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    mapParam(kWorldBossMap, {1, 2, 3, 4, 5}, {now + c.secondsLeft, 0, 2, 0, 0});
    fb()->onMapChange(Value::table({{"mapId", Value(kWorldBossMap)}}));
    host.tick(0.05);
    auto* panel = dynamic_cast<game::mainBossPanel*>(fb()->currentPanel());
    ASSERT_NE(panel, nullptr);
    // The counter as the map sends it; before the first own row the damage line keeps what it showed.
    EXPECT_EQ(host.find("mainBossPanel/bossNum")->getText(), "2");
    if (&c == &cases[0]) EXPECT_EQ(host.find("mainBossPanel/s_myHeart")->getText(), "0");
    game::RankController::instance()->user_rank_info(
        message("user_rank_info", {Value(int64_t{101}), Value(kSelf), Value(int64_t{3}), Value("我"), Value(int64_t{1}),
                                   Value(""), Value(int64_t{1234567}), Value(int64_t{1}), Value(int64_t{80})}));
    EXPECT_EQ(host.find("mainBossPanel/s_myHeart")->getText(),
              core::AwardFormats::getFormatNum(1234567).toText() + "(第1名)")
        << host.find("mainBossPanel/s_myHeart")->getText();
    mapParam(kWorldBossMap, {2, 4}, {5, 1});
    EXPECT_EQ(panel->bonus(), 5);
    mapParam(kWorldBossMap, {2, 4}, {5, 2});
    EXPECT_EQ(panel->bonus(), 5);
    // The tenth inspiration of a kind is its last: its button greys.
    mapParam(kWorldBossMap, {4}, {10});
    EXPECT_FALSE(host.find("mainBossPanel/wt3/ybBtn")->isEnabled());
    EXPECT_TRUE(host.find("mainBossPanel/wt3/ybBtn")->isGrey());
    EXPECT_EQ(host.find("mainBossPanel/wt3/valueyb")->getText(), "50b");
    fb()->onMapChange(Value::table({{"mapId", Value(int64_t{101})}}));
    host.tick(0.05);
    EXPECT_EQ(core::UI::instance().isOpened("fubenRankView"), c.opens);
    core::UI::instance().close("fubenRankView");
    host.tick(0.05);
  }
}

// The final ranking of the holy-spirit war shows its first six places; the
// world boss's shows eight of eight; the first three wear medals.
TEST_F(ActivityPanelsTest, TheHolySpiritWarsFinalRankingShowsSixPlaces) {
  auto* rc = game::RankController::instance();
  ASSERT_NE(rc, nullptr);
  const int64_t kHolySpirit = game::RankConst::RANK_TYPE::RANK_TYPE_SHENGLINGZHIZHAN;
  const int64_t kWorldBoss = game::RankConst::RANK_TYPE::RANK_TYPE_WORLD_BOSS;
  for (int64_t type : {kHolySpirit, kWorldBoss})
    for (int64_t i = 1; i <= 8; ++i)
      rc->user_rank_info(message("user_rank_info", {Value(type), Value(500 + i), Value(i), Value("玩家" + std::to_string(i)),
                                                    Value(int64_t{1}), Value(""), Value(1000 - i), Value(int64_t{1}),
                                                    Value(int64_t{80})}));
  const std::pair<int64_t, size_t> cases[] = {{kHolySpirit, 6}, {kWorldBoss, 8}};
  for (const auto& [type, places] : cases) {
    SCOPED_TRACE(type);
    core::UI::instance().open("fubenRankView", nullptr, {Value(type)});
    auto* view = dynamic_cast<game::fubenRankView*>(core::UI::instance().getOpenedUI("fubenRankView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->shown().size(), places);
    EXPECT_EQ(host.find("fubenRankView/row7") && host.find("fubenRankView/row7")->isVisible(), places > 6);
    // The value column's picture by the type; rows alternate their backings.
    EXPECT_EQ(host.find("fubenRankView/s_valueImg")->getPicture(), type == kWorldBoss ? "rank_txt5.png" : "rank_txt6.png");
    EXPECT_EQ(host.find("fubenRankView/row1")->getPicture(), "txt_bg_a2.png");
    EXPECT_EQ(host.find("fubenRankView/row2")->getPicture(), "txt_bg_a1.png");
    // The first three wear their medals in place of their numbers; the fourth shows its number.
    for (int i = 1; i <= 3; ++i) {
      qv::Widget* medal = view->widget("row" + std::to_string(i))->getChild("rank1");
      ASSERT_NE(medal, nullptr);
      EXPECT_TRUE(medal->isVisible());
      EXPECT_EQ(medal->getPicture(), "rank_pm2" + std::to_string(i) + ".png");
      // The medal stands in the place column: the name keeps the numbered rows' column.
      EXPECT_EQ(view->widget("row" + std::to_string(i))->getText().rfind("     玩家" + std::to_string(i), 0), 0u);
    }
    EXPECT_EQ(view->widget("row4")->getText().rfind("4 ", 0), 0u) << view->widget("row4")->getText();
    core::UI::instance().close("fubenRankView");
    host.tick(0.05);
  }
}

// Leaving the tower at the end of its countdown, or without one, offers the
// lottery while draws are left (one per ten floors cleared); leaving with
// time to fight on, or with every draw used, does not.
TEST_F(ActivityPanelsTest, LeavingTheTowerAtItsEndOffersTheLotteryWhileDrawsAreLeft) {
  constexpr int64_t kTower = 420, kTown = 101;
  auto& me = game::MainPlayData::instance();
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  struct Case {
    const char* what;
    int64_t highest, used, secondsLeft;
    bool opens;
  } cases[] = {{"no countdown, a draw left", 10, 0, 0, true},
               {"45 seconds left", 10, 0, 45, false},
               {"20 seconds left, a draw left", 20, 1, 20, true},
               {"every draw used", 10, 1, 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    me.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER, game::tower::KEY_HIGHEST, Value(c.highest));
    me.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_GRUB_MONSTER_GAMBING, game::tower::KEY_DRAWS_USED,
                          Value(c.used));
    if (c.secondsLeft > 0) mapParam(kTower, {1}, {now + c.secondsLeft});
    fb()->onMapChange(Value::table({{"mapId", Value(kTower)}}));
    host.tick(0.05);
    ASSERT_NE(dynamic_cast<game::mainTTTPanel*>(fb()->currentPanel()), nullptr);
    fb()->onMapChange(Value::table({{"mapId", Value(kTown)}}));
    host.tick(0.05);
    EXPECT_EQ(core::UI::instance().isOpened("TttTurntable"), c.opens);
    if (auto* wheel = dynamic_cast<game::BaseView*>(core::UI::instance().getOpenedUI("TttTurntable"))) {
      // The cycle's prizes stand on the wheel as tiles, nothing over another.
      EXPECT_TRUE(host.find("TttTurntable/slot1/icon")->isVisible());
      EXPECT_FALSE(host.find("TttTurntable/slot1/mark")->isVisible()) << "nothing drawn yet this cycle";
      for (const std::string& fault : qv::layoutFaults(*wheel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
        ADD_FAILURE() << "TttTurntable: " << fault;
    }
    core::UI::instance().close("TttTurntable");
    host.tick(0.05);
  }
}

// The tower panel names the next star-fate slot the climb opens while the
// top-right menu is closed; the menu's expanding hides it and its closing
// shows it again; above the last slot's floor nothing is previewed.
TEST_F(ActivityPanelsTest, TheTowerPanelPreviewsTheNextStarFateSlotWhileTheMenuIsClosed) {
  EXPECT_EQ(game::mainTTTPanel::nextSlot(0), 2) << "slot 1 is open from the start";
  EXPECT_EQ(game::mainTTTPanel::nextSlot(5), 2) << "slot 2 opens at floor 10";
  EXPECT_EQ(game::mainTTTPanel::nextSlot(100000), 0);
  EXPECT_EQ(game::mainTTTPanel::previewName(2), "七杀·冥想星命槽");
  EXPECT_EQ(game::mainTTTPanel::previewLine(2), "1重天10层解锁");
  EXPECT_EQ(game::mainTTTPanel::previewItem(7), 7076001);

  auto& me = game::MainPlayData::instance();
  me.setLocalModuleInfo(GameConsts::MODULE_TYPE::MODULE_TYPE_MONSTER_TOWER, game::tower::KEY_HIGHEST, Value(int64_t{3}));
  game::HudController* hud = game::HudController::instance();
  const bool menuOpen = hud && hud->getOpenState();
  fb()->onMapChange(Value::table({{"mapId", Value(int64_t{420})}}));
  mapParam(420, {10}, {4});
  host.tick(0.05);
  auto* panel = dynamic_cast<game::mainTTTPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  ASSERT_EQ(panel->floor(), 4);
  qv::Widget* preview = panel->widget("preview");
  ASSERT_NE(preview, nullptr);
  EXPECT_EQ(preview->isVisible(), !menuOpen) << "the menu's state at the floor's drawing";
  game::fubenController::setTttIconShow(true);  // the menu closed
  EXPECT_TRUE(preview->isVisible());
  EXPECT_EQ(preview->getChild("name")->getText(), "七杀·冥想星命槽");
  EXPECT_EQ(preview->getChild("line")->getText(), "1重天10层解锁");
  EXPECT_EQ(preview->getChild("icon")->getPicture(), core::UIUtil::getItemIcon(game::mainTTTPanel::previewItem(2)));
  // The floor's rewards a tile each: bound ingots, bound coins, its items last.
  const auto counts = [&] {
    std::vector<std::string> out;
    for (int k = 1; k <= 4; ++k)
      if (qv::Widget* tile = panel->widget("award" + std::to_string(k)); tile && tile->isVisible())
        out.push_back(tile->getChild("count")->getText());
    return out;
  };
  EXPECT_EQ(counts(), (std::vector<std::string>{"x40", "x4000", "x4"}));
  EXPECT_EQ(panel->widget("award3")->getChild("icon")->getPicture(), core::UIUtil::getItemIcon(4100102));
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  game::fubenController::setTttIconShow(false);  // the menu expanded
  EXPECT_FALSE(preview->isVisible());
  mapParam(420, {10}, {12});  // the top floor's rewards are the longest line
  EXPECT_EQ(counts(), (std::vector<std::string>{"x120", "x12000", "x12"}));
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;
  fb()->onMapChange(Value::table({{"mapId", Value(int64_t{101})}}));
  host.tick(0.05);
  core::UI::instance().close("TttTurntable");
}

// A cleared floor settles what dropped until then (money drops under their
// money's item), after 3.6 s up to floor 35 and 5 s above; drops after the
// clear count toward the next settlement. A loss with a clear is a loss only.
TEST_F(ActivityPanelsTest, TheTowerSettlesTheDropsUntilTheClearAfterItsDelay) {
  auto& tips = game::TipController::instance();
  auto drop = [](int kind, int64_t item, int64_t n) {
    core::EventBus::instance().dispatchEvent(core::Event::AddSceneDrops,
                                             Value::table({{"type", kind}, {"itemtype", item}, {"data", n}}));
  };
  EXPECT_EQ(game::mainTTTPanel::dropItem(Value::table({{"type", 1}, {"itemtype", 4100102}})), 4100102);
  EXPECT_EQ(game::mainTTTPanel::dropItem(Value::table({{"type", 2}, {"itemtype", 0}})), 1) << "coins";
  EXPECT_EQ(game::mainTTTPanel::dropItem(Value::table({{"type", 9}, {"itemtype", 0}})), 0);
  const struct {
    int64_t floor;
    double delay;
  } cases[] = {{35, game::mainTTTPanel::kSettleDelay}, {36, game::mainTTTPanel::kSettleDelayHigh}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.floor);
    tips.closeFbGetTipsA();
    fb()->onMapChange(Value::table({{"mapId", Value(int64_t{420})}}));
    mapParam(420, {10}, {c.floor});
    host.tick(0.05);
    auto* panel = dynamic_cast<game::mainTTTPanel*>(fb()->currentPanel());
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->floor(), c.floor);
    drop(1, 4100102, 2);
    drop(2, 0, 500);
    mapParam(420, {4}, {1});
    drop(1, 4100102, 7);  // after the clear: the next floor's
    host.advance(c.delay - 0.3);
    EXPECT_EQ(tips.fbResultWindow(), nullptr) << "too early";
    host.advance(0.5);
    const auto* w = tips.fbResultWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->entries.size(), 2u);
    EXPECT_EQ(w->entries[0].item_type, 1);
    EXPECT_EQ(w->entries[0].count, 500);
    EXPECT_EQ(w->entries[1].item_type, 4100102);
    EXPECT_EQ(w->entries[1].count, 2);
    EXPECT_EQ(w->leftText, "领取奖励");
    EXPECT_EQ(w->rightText, "下一层");
    EXPECT_EQ(w->imgDesPath, "a_ttt_jlb_2.png");
    EXPECT_EQ(panel->dropTally().at(4100102), 7);
    fb()->onMapChange(Value::table({{"mapId", Value(int64_t{101})}}));
    host.tick(0.05);
  }
  tips.closeFbGetTipsA();
  fb()->onMapChange(Value::table({{"mapId", Value(int64_t{420})}}));
  mapParam(420, {10}, {3});
  mapParam(420, {3, 4}, {1, 1});
  host.advance(6);
  EXPECT_EQ(tips.fbResultWindow(), nullptr) << "a loss is not settled";
  fb()->onMapChange(Value::table({{"mapId", Value(int64_t{101})}}));
  host.tick(0.05);
  core::UI::instance().close("TttTurntable");
}

// The sky-god tower: a floor start (values 1 and 3) sets the floor from the
// table and counts down to value 3; the player's damage per second reads
// against the floor's need; a loss opens the failure window, a win the
// success window and the reached target. Every message is read alone.
TEST_F(ActivityPanelsTest, TheSkyGodTowerFollowsItsFloorsEventsOneMessageAtATime) {
  auto& ui = core::UI::instance();
  const int64_t now = static_cast<int64_t>(game::GameData::instance().getServerTime());
  fb()->onMapChange(Value::table({{"mapId", Value(game::FubenConst::MAP_TST)}}));
  host.tick(0.05);
  mapParam(game::FubenConst::MAP_TST, {1, 3}, {2, now + 60});
  auto* panel = dynamic_cast<game::maintstPanel*>(fb()->currentPanel());
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->floor(), 2);
  EXPECT_EQ(panel->killValue(), 8000);
  EXPECT_GT(panel->countdownLeft(), 55) << "the countdown runs to value 3, not to the floor";
  EXPECT_EQ(host.find("maintstPanel/mapName")->getText(), "");
  EXPECT_EQ(host.find("maintstPanel/chapterImg")->getPicture(), "lgf_chapter_name1.png");
  EXPECT_EQ(host.find("maintstPanel/chapterLab")->getText(), "第一章");
  EXPECT_EQ(host.find("maintstPanel/needLab")->getText(), "8000");
  EXPECT_EQ(host.find("maintstPanel/targetTxt")->getText(), game::maintstPanel::targetText("野狼", false));
  EXPECT_NE(host.find("maintstPanel/targetTxt")->getText().find("#ff0000"), std::string::npos);
  EXPECT_FALSE(host.find("maintstPanel/awardGroup")->isVisible()) << "the training room gives this floor no rewards";
  EXPECT_TRUE(host.find("maintstPanel/noAwardLab")->isVisible());
  EXPECT_TRUE(game::fubenController::getActivityData(game::FubenConst::MAP_TST).get("InitValues").asTable() == nullptr ||
              game::fubenController::getActivityData(game::FubenConst::MAP_TST).get("InitValues").asTable()->empty())
      << "the values are read once";
  for (const auto& [dps, green] : std::vector<std::pair<int64_t, bool>>{{9000, true}, {8000, true}, {100, false}}) {
    mapParam(game::FubenConst::MAP_TST, {5}, {dps});
    EXPECT_NE(host.find("maintstPanel/curLab")->getText().find(std::to_string(dps)), std::string::npos);
    EXPECT_NE(host.find("maintstPanel/curLab")->getText().find(green ? "#00ff00" : "#ff0000"), std::string::npos) << dps;
  }
  // A loss (its value 0 counts), then a win.
  mapParam(game::FubenConst::MAP_TST, {4}, {0});
  EXPECT_TRUE(ui.isOpened("wanfaLGFResultView"));
  ui.close("wanfaLGFResultView");
  mapParam(game::FubenConst::MAP_TST, {6}, {1});
  EXPECT_TRUE(ui.isOpened("wanfaLGFResultView"));
  EXPECT_EQ(host.find("maintstPanel/targetTxt")->getText(), game::maintstPanel::targetText("野狼", true));
  ui.close("wanfaLGFResultView");
  fb()->onMapChange(Value::table({{"mapId", Value(int64_t{101})}}));
  host.tick(0.05);
}

// The end ranking: a place without a score is hidden in its slot and the
// next place keeps its own number; the place shown is the row's position; an
// own row without a score is not ranked.
TEST_F(ActivityPanelsTest, TheEndRankingHidesAScorelessPlaceInItsSlot) {
  constexpr int64_t kType = game::RankConst::RANK_TYPE::RANK_TYPE_WORLD_BOSS;
  constexpr int64_t kSelf = 777;
  game::MainPlayData::instance().playerId = kSelf;
  auto texts = [](size_t n) {
    Value a = Value::array();
    for (size_t i = 0; i < n; ++i) a.push(Value("p" + std::to_string(i + 1)));
    return a;
  };
  auto* rc = game::RankController::instance();
  ASSERT_NE(rc, nullptr);
  // Places told as 11 to 16 (not their positions); the last has no score.
  rc->rank_info(message("rank_info", {Value(kType), Value(int64_t{1}), Value(int64_t{1}), ints({1, 2, 3, 4, 5, 6}),
                                      ints({11, 12, 13, 14, 15, 16}), texts(6), ints({1, 1, 1, 1, 1, 1}), texts(6),
                                      ints({90, 80, 70, 60, 50, 0}), ints({50, 50, 50, 50, 50, 50}),
                                      ints({1, 1, 1, 1, 1, 1})}));
  rc->user_rank_info(message("user_rank_info", {Value(kType), Value(kSelf), Value(int64_t{5}), Value("me"), Value(int64_t{1}),
                                                Value(""), Value(int64_t{0}), Value(int64_t{1}), Value(int64_t{60})}));
  game::fubenController::showActivityRankView(kType);
  host.tick(0.1);
  ASSERT_TRUE(core::UI::instance().isOpened("fubenRankView"));
  for (int i = 4; i <= 5; ++i) {
    qv::Widget* row = host.find("fubenRankView/row" + std::to_string(i));
    ASSERT_TRUE(row && row->isVisible()) << i;
    EXPECT_EQ(row->getText().rfind(std::to_string(i) + " ", 0), 0u) << "its position: " << row->getText();
  }
  EXPECT_FALSE(host.find("fubenRankView/row6")->isVisible()) << "the place without a score";
  EXPECT_FALSE(host.find("fubenRankView/row7")->isVisible());
  EXPECT_EQ(host.find("fubenRankView/myRank")->getText(), "我的排名：未上榜") << "an own row without a score";
  EXPECT_EQ(host.find("fubenRankView/head")->getText(), "排名    名字    伤害");
  EXPECT_TRUE(testhost::captureScreen("end-ranking"));
}

TEST(ActivityRankTest, EmptyPlacesHideAndRewardsFallBackToPlaceZero) {
  game::RankList list(12);
  for (int64_t i = 0; i < 12; ++i) {
    game::RankRow r;
    r.id = i + 1;
    r.order = i + 1;
    r.value = i == 2 ? 0 : 100 - i;
    list[static_cast<size_t>(i)] = r;
  }
  list[5].reset();
  const auto shown = game::mainActivityRank::rowsOf(&list, 10, true);
  ASSERT_EQ(shown.size(), 10u);
  EXPECT_EQ(shown[2].id, 4) << "the value-0 place is hidden";
  EXPECT_EQ(game::mainActivityRank::rowsOf(&list, 10, false)[2].id, 3) << "the live list shows it";
  EXPECT_EQ(game::mainActivityRank::rowsOf(nullptr, 10, false).size(), 0u);
  EXPECT_EQ(game::fubenRankView::rewardTexts(101, 1).size(), 2u);
  EXPECT_EQ(game::fubenRankView::rewardTexts(101, 15), game::fubenRankView::rewardTexts(101, 0));
  EXPECT_EQ(game::fubenRankView::rewardTexts(101, 15).size(), 1u);
  EXPECT_TRUE(game::fubenRankView::rewardTexts(999, 1).empty());
  // On the cross server without a cross table of the type, the type's own table.
  auto& gd = game::GameData::instance();
  const int64_t server = gd.netServerId;
  gd.netServerId = 20001;
  ASSERT_TRUE(gd.isKuaFu());
  EXPECT_EQ(game::fubenRankView::rewardTexts(101, 1).size(), 2u);
  gd.netServerId = server;
}

}  // namespace
