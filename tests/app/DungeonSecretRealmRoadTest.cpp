// The secret realm and the cursed land in the client booted as main boots
// it. The realm: the entry the activity hall's realm page asks for takes the
// player in, the panel names the guardian, the automatic fight kills it, the
// goal turns reached and the count to leaving shows; coins lying off in the
// realm gather to the player; the exit picks up and
// leads back to the town with one request; the day's second entry waits for
// a recharge, told in words. The cursed land: its panel lists the map's boss
// and the curse, and follows the kill.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/ClientBootFixture.h"
#include "platform/qv/LayoutCheck.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/fuben/FubenController.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/fuben/view/mainMiJinPanel.h"
#include "qvgame/fuben/view/mainRXSDPanel.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/tip/TipController.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/BossMaps.h"
#include "tools/gameserver/Drops.h"
#include "tools/gameserver/Dungeons.h"
#include "tools/gameserver/SecretRealms.h"

namespace {

constexpr int64_t kTown = 101, kRealm = 430;

// Both roads' server: the bag and the dungeons, whose way out the realms extend.
class RealmMapsRoad : public apptest::ClientBootFixture {
 protected:
  RealmMapsRoad(std::string account, gameserver::Role role) : ClientBootFixture(std::move(account), std::move(role)) {}
  gameserver::Bag bag{server};
  gameserver::Dungeons dungeons{server, bag};
  int64_t mapOfRole() { return server.placeOf(roadRole) ? server.placeOf(roadRole)->mapId : 0; }
  int64_t curMap() {
    auto* scene = game::SceneController::instance();
    return scene ? scene->getCurSceneId() : 0;
  }
};

class DungeonSecretRealmRoadTest : public RealmMapsRoad {
 protected:
  DungeonSecretRealmRoadTest() : RealmMapsRoad("secretrealmacc", {0, "探秘者", 11, 85, 1}) {}
  gameserver::SecretRealms realms{server};

  static bool tipShown(const std::string& text) {
    const auto tips = game::TipController::instance().tips();
    return std::find(tips.begin(), tips.end(), text) != tips.end();
  }
  int64_t entries() {
    return server.module(roadRole, GameConsts::MODULE_TYPE::MODULE_TYPE_RESOURCE_SECRET)
        .value_or(gameserver::ModuleRecord{})
        .ints[1];
  }
};

TEST_F(DungeonSecretRealmRoadTest, EnterKillTheGuardianSeeTheCountAndLeave) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  auto* fb = game::fubenController::instance();
  ASSERT_NE(fb, nullptr);

  // The realm page's entry: one request, the server takes the player in.
  server.clearReceived();
  fb->enterResourceSecretArea(1);
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kRealm && curMap() == kRealm; }, 10)) << "not in the realm";
  EXPECT_EQ(server.count("enter_resource_secret_area"), 1u);
  EXPECT_EQ(entries(), 1);

  game::mainMiJinPanel* panel = nullptr;
  ASSERT_TRUE(until([&] { return (panel = dynamic_cast<game::mainMiJinPanel*>(fb->currentPanel())) != nullptr; }, 10))
      << "no secret-realm panel";
  EXPECT_EQ(panel->widget("s_fbdest")->getText(), "击杀金币守护者");
  EXPECT_FALSE(panel->widget("wt1")->isVisible());
  EXPECT_EQ(panel->widget("timeTxt")->getText(), "") << "the countdown runs unseen";
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // The automatic fight, switched on by the realm, kills the guardian.
  server.withWorld([&](gameserver::World& w) {
    for (auto& mo : w.mutableMap(static_cast<int>(kRealm))->monsters) mo.hp = std::min<int64_t>(mo.hp, 200);
  });
  ASSERT_TRUE(realTime([&] { return panel->finished(); }, 60)) << "the guardian did not fall";
  EXPECT_NE(panel->widget("s_fbdest")->getText(), "击杀金币守护者") << "the reached goal is coloured";
  EXPECT_TRUE(realTime([&] { return panel->widget("wt1")->isVisible(); }, 10)) << "no count to leaving";
  const int count = std::stoi(panel->widget("limitTime")->getText());
  EXPECT_GT(count, 0);
  EXPECT_LE(count, game::mainMiJinPanel::kExitCount);

  // The realm's drops gather to the player: coins lying six cells off fly in
  // and reach the purse without a step toward them.
  int64_t coins = 0, purse = 0;
  server.clearReceived();
  const int64_t nowMs = server.clockMillis();
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Player* me = w.playerByRole(roadRole);
    ASSERT_NE(me, nullptr);
    purse = me->money;
    gameserver::World::Cell far = me->cell;
    far.x += far.x > 10 ? -6 : 6;
    gameserver::World::Drop d;
    d.id = coins = w.newDropId();
    d.mapId = static_cast<int>(kRealm);
    d.cell = far;
    d.type = SceneConsts::DROP_TYPE::DT_COPPER;
    d.itemType = 1;
    d.count = 40;
    d.owner = roadRole;
    d.ownerUntilMs = nowMs + gameserver::Drops::kOwnerMs;
    d.expireAtMs = nowMs + gameserver::Drops::kLifetimeMs;
    w.drops()[d.id] = d;
    w.refreshAllSights();
  });
  bool gone = false;
  ASSERT_TRUE(realTime([&] {
    server.withWorld([&](gameserver::World& w) { gone = w.drops().count(coins) == 0; });
    return gone;
  }, 10)) << "the realm's coins stayed on the ground";
  EXPECT_GE(server.count("quick_pick"), 1u);
  EXPECT_EQ(server.count("pick_item"), 0u);
  server.withWorld([&](gameserver::World& w) { EXPECT_EQ(w.playerByRole(roadRole)->money, purse + 40); });

  // The exit leads back to the town with one request; the panel closes.
  server.clearReceived();
  ASSERT_NE(panel->widget("exitBtn"), nullptr);
  host.tapAt(panel->widget("exitBtn")->getWorldCenter());
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kTown && curMap() == kTown; }, 10)) << "the way back";
  EXPECT_EQ(server.count("leave_map"), 1u);
  EXPECT_TRUE(until([&] { return fb->currentPanel() == nullptr; }, 10));

  // The day's second entry waits for a recharge: told in words, the player stays.
  server.clearReceived();
  fb->enterResourceSecretArea(1);
  EXPECT_TRUE(until([&] { return tipShown("充值任意金额可免费进入"); }, 10));
  EXPECT_EQ(mapOfRole(), kTown);
  EXPECT_EQ(entries(), 1);
}

}  // namespace

namespace {

// The cursed land in the running client: the boss window's entry takes the
// player onto the cursed map, whose panel lists the map's boss with its
// state and the curse; the kill raises the curse and the boss's state counts
// down to its respawn.
class CursedLandRoadTest : public RealmMapsRoad {
 protected:
  CursedLandRoadTest() : RealmMapsRoad("cursedlandacc", {0, "咒行者", 11, 85, 1}) {
    bossMaps.rebirthsOf = [](int64_t) { return 2; };
    bossMaps.killGodOf = [](int64_t) { return 30; };  // the cursed land's first floor asks kill-god 10
  }
  gameserver::BossMaps bossMaps{server, bag};

  static std::string tile(game::mainRXSDPanel* p, const char* part) {
    qv::Widget* t = p ? p->widget("boss1") : nullptr;
    qv::Widget* w = t && t->isVisible() ? t->getChild(part) : nullptr;
    return w ? w->getText() : std::string();
  }
};

TEST_F(CursedLandRoadTest, ThePanelListsTheBossAndTheCurseAndFollowsTheKill) {
  constexpr int64_t kCursed = 621, kBoss = 9191701;
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  game::bossController::enterBossMap(kCursed);
  ASSERT_TRUE(realTime([&] { return mapOfRole() == kCursed && curMap() == kCursed; }, 10)) << "not on the cursed land";
  auto* fb = game::fubenController::instance();
  game::mainRXSDPanel* panel = nullptr;
  ASSERT_TRUE(until([&] { return (panel = dynamic_cast<game::mainRXSDPanel*>(fb->currentPanel())) != nullptr; }, 10))
      << "no cursed-land panel";
  ASSERT_FALSE(panel->rows().empty());
  EXPECT_EQ(panel->rows()[0].position.get("monsterId").asInt(), kBoss);
  EXPECT_TRUE(until([&] { return tile(panel, "state").find("已刷新") != std::string::npos; }, 10)) << tile(panel, "state");
  EXPECT_NE(tile(panel, "name").find("天梯守关者"), std::string::npos);
  EXPECT_EQ(panel->widget("countIcon")->getPicture(), "zzz_fuben.png");
  EXPECT_NE(panel->widget("s_count")->getText().find("0/100"), std::string::npos) << panel->widget("s_count")->getText();
  for (const std::string& fault : qv::layoutFaults(*panel->ui(), qv::WidgetManager::getSingleton().getScreenSize()))
    ADD_FAILURE() << fault;

  // The automatic fight, on from the entry, kills the boss: the curse rises, the respawn counts down.
  server.withWorld([&](gameserver::World& w) {
    for (auto& mo : w.mutableMap(static_cast<int>(kCursed))->monsters) mo.hp = std::min<int64_t>(mo.hp, 200);
  });
  ASSERT_TRUE(realTime([&] { return panel->widget("s_count")->getText().find("10/100") != std::string::npos; }, 60))
      << "the boss did not fall: " << panel->widget("s_count")->getText();
  EXPECT_TRUE(until([&] { return tile(panel, "state").find(":") != std::string::npos; }, 10)) << tile(panel, "state");
}

}  // namespace
