// Teleport requests with their refusals, the link that survives a teleport
// and runs on arrival, the command that waits for the player to stand still,
// and walks to NPCs.
#include "qvgame/scene/SceneTeleport.h"
#include "qvgame/scene/model/vo/NPCVo.h"

#include "core/base/EventBus.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/mvc/Globals.h"
#include "qvgame/scene/SceneHelpersFixture.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
using scene::PendingLink;
using scene::SceneTeleport;

class SceneTeleportTest : public SceneHelpers {
 protected:
  void SetUp() override {
    SceneHelpers::SetUp();
    writeTable("ActiveTeleport",
               "{ [23] = { id = 23, mapid = 1002, posx = { 3.0 }, posy = { 5.0 }, level_req = 1, linktext = \"\" },"
               "  [24] = { id = 24, mapid = 1001, posx = { 6.0 }, posy = { 4.0 }, level_req = 1, linktext = \"{导师:111,0,10229,1001,25,19}\" },"
               "  [27] = { id = 27, mapid = 1001, posx = { 8.0 }, posy = { 2.0 }, level_req = 1, linktext = \"{打怪:112,0,1001,1020101,8,2}\" },"
               "  [28] = { id = 28, mapid = 1001, posx = { 8.0 }, posy = { 2.0 }, level_req = 1, linktext = \"{打怪:112,0,1001,1020101,8,2}\" },"
               "  [40] = { id = 40, mapid = 1001, posx = { 1.0 }, posy = { 1.0 }, level_req = 3000, linktext = \"0\" },"
               "  [41] = { id = 41, mapid = 1001, posx = { 1.0 }, posy = { 1.0 }, level_req = 80, linktext = \"\" },"
               "  [8999] = { id = 8999, mapid = 1001, posx = { 1.0 }, posy = { 1.0 }, level_req = 1, linktext = \"\" },"
               "  [9001] = { id = 9001, mapid = 1001, posx = { 1.0 }, posy = { 1.0 }, level_req = 1, linktext = \"\" } }");
    writeTable("TaskData", "{ tasks = { [27] = { id = 27 } } }");
    writeTable("ClientTask", "{}");
    writeTable("NpcData",
               "{ [10229] = { id = 10229, map_id = 1001, posx = 5, posy = 3, name = \"导师\" },"
               "  [10230] = { id = 10230, map_id = 1001, posx = 6, posy = 3, name = \"铁匠\" } }");
    core::EventBus::instance().addEventListener(core::Event::NPCClicked, core::HandlerKey::token(&clicked),
                                                [this](const Value& id) { clicked.push_back(id.asInt()); });
    auto& player = game::MainPlayData::instance();
    player.setAttr("level", 50);
    player.setAttr("metemLevel", 0);
    game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  }
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::NPCClicked, core::HandlerKey::token(&clicked));
    SceneHelpers::TearDown();
  }
  void run(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) core::TimerManager::instance().update(0.05);
  }
  std::string lastTip() {
    auto tips = game::TipController::instance().floatingTips();
    return tips.empty() ? "" : tips.back();
  }
  size_t teleportsSent() { return sent("teleport_event").size(); }

  std::vector<int64_t> clicked;
  SceneTeleport teleport{access};
};

TEST_F(SceneTeleportTest, LinkTextsAreReadIntoTheirElements) {
  auto e = SceneTeleport::parseLinkText("{修炼导师:111,0,10229,101,25,19}");
  ASSERT_TRUE(e.has_value());
  ASSERT_EQ(e->size(), 6u);
  EXPECT_EQ((*e)[0].asString(), "111");
  EXPECT_EQ((*e)[2].asString(), "10229");
  for (const char* none : {"", "0", "{}", "{标签}", "no link"}) {
    SCOPED_TRACE(none);
    EXPECT_FALSE(SceneTeleport::parseLinkText(none).has_value());
  }
}

// On a cross server activity teleports from 9000 on are sent; below 9000 and
// every quest teleport ask to leave the cross server instead.
TEST_F(SceneTeleportTest, OnACrossServerOnlyItsOwnTeleportsAreSent) {
  game::GameData::instance().netServerId = 10001;
  teleport.onActivityTeleport(9001);
  EXPECT_EQ(teleportsSent(), 1u);
  auto& tips = game::TipController::instance();
  teleport.onActivityTeleport(8999);
  EXPECT_EQ(teleportsSent(), 1u);
  const int dialog = tips.topConfirm();
  ASSERT_NE(dialog, 0);
  EXPECT_EQ(tips.dialog(dialog)->title, "提示");
  EXPECT_EQ(tips.dialog(dialog)->text, "跨服地图无法直接传送，确认退出跨服?");
  tips.press(dialog, 1);
  EXPECT_EQ(sent("leave_cross_server").size(), 1u);
  teleport.onTaskTeleport(27);
  EXPECT_NE(tips.topConfirm(), 0);
  tips.press(tips.topConfirm(), 2);
  EXPECT_TRUE(sent("teleport_task").empty());
}

// Level rules (1000 and more: reincarnation levels), the combo status and the
// instance maps refuse; a refused teleport sends nothing and stores no link.
TEST_F(SceneTeleportTest, RefusedTeleportsSendNothing) {
  auto& player = game::MainPlayData::instance();
  struct Case {
    int64_t id, level, metem;
    bool sent;
  };
  for (const Case c : {Case{40, 99, 2, false}, Case{40, 1, 3, true}, Case{41, 79, 5, false}, Case{41, 80, 0, true}}) {
    SCOPED_TRACE(c.id * 1000 + c.level);
    clearSent();
    player.setAttr("level", c.level);
    player.setAttr("metemLevel", c.metem);
    teleport.onActivityTeleport(c.id);
    EXPECT_EQ(teleportsSent(), c.sent ? 1u : 0u);
    if (!c.sent) {
      EXPECT_EQ(lastTip(), "等级不足");
    }
  }
  player.setAttr("level", 50);
  clearSent();
  model->getMainPlayer()->setStatusInfo(Value::table({{"role_id", kMe}, {"status_id", 9001}, {"level", 1},
                                                      {"timeout", game::GameData::instance().getServerTime() * 1000 + 60000}}));
  teleport.onActivityTeleport(24);
  teleport.onTaskTeleport(27);
  EXPECT_EQ(lastTip(), "连击状态不能传送");
  EXPECT_TRUE(sentNames().empty());
  EXPECT_FALSE(teleport.pendingLink().has_value());
}

TEST_F(SceneTeleportTest, ATeleportFromAnInstanceMapNeedsTheForcedFlag) {
  const core::Point p = at(3, 3);
  model->leaveScene();
  game::MainPlayData::instance().mapId = 201;
  model->enterScene(201, p.x, p.y);
  ASSERT_EQ(model->getCurSceneId(), 201);
  teleport.onActivityTeleport(23);
  EXPECT_EQ(lastTip(), "您处于副本中,请先退出");
  EXPECT_EQ(teleportsSent(), 0u);
  teleport.onActivityTeleport(23, true);
  EXPECT_EQ(teleportsSent(), 1u);
}

// A talk-to-NPC link opens the NPC 0.5 s after an arrival on the row's cell;
// an arrival elsewhere does nothing. Automatic play is told either way.
TEST_F(SceneTeleportTest, ATalkLinkOpensTheNpcHalfASecondAfterArrivingOnItsCell) {
  for (const auto& [gx, gy, opens] : {std::tuple{6, 4, true}, std::tuple{5, 4, false}}) {
    SCOPED_TRACE(gx);
    clicked.clear();
    teleport.onActivityTeleport(24);
    ASSERT_TRUE(teleport.pendingLink().has_value());
    EXPECT_EQ(teleport.pendingLink()->number(5), 6) << "the arrival cell comes from the row";
    EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_NONE);
    const int arrivals = game::AIController::arrivals();
    teleport.onMainPlayerTeleport(at(gx, gy).x, at(gx, gy).y);
    EXPECT_FALSE(teleport.pendingLink().has_value()) << "taken at once";
    EXPECT_EQ(game::AIController::arrivals(), arrivals + 1);
    run(0.45);
    EXPECT_TRUE(clicked.empty());
    run(0.1);
    EXPECT_EQ(clicked, opens ? std::vector<int64_t>{10229} : std::vector<int64_t>{});
  }
}

// A kill link fights for its quest when the task table knows it, else
// fights monsters.
TEST_F(SceneTeleportTest, AKillLinkStartsTheQuestOrMonsterFight) {
  for (const auto& [id, state] : {std::pair{27, game::AI_STATA_TASK}, std::pair{28, game::AI_STATA_KILLLMONSTER}}) {
    SCOPED_TRACE(id);
    teleport.onActivityTeleport(id);
    teleport.onMainPlayerTeleport(at(8, 2).x, at(8, 2).y);
    run(0.6);
    EXPECT_EQ(game::AIController::aiState(), state);
    if (state == game::AI_STATA_TASK) {
      EXPECT_EQ(game::AIController::aiData().get("task_id").asInt(), 27);
    }
  }
}

// A link stored for 3 s is gone when the arrival comes later; one that
// arrives in time runs.
TEST_F(SceneTeleportTest, AStoredLinkExpires) {
  int calls = 0;
  auto link = [&] { return PendingLink{{Value(114)}, [&calls] { ++calls; }, 36}; };
  teleport.addLinkInfo(link(), 3);
  EXPECT_EQ(teleport.curTaskId(), 36);
  run(3.1);
  EXPECT_FALSE(teleport.pendingLink().has_value());
  teleport.onMainPlayerTeleport(at(3, 3).x, at(3, 3).y);
  run(1);
  EXPECT_EQ(calls, 0);
  teleport.addLinkInfo(link(), 3);
  run(1);
  teleport.onMainPlayerTeleport(at(3, 3).x, at(3, 3).y);
  run(1);
  EXPECT_EQ(calls, 1);
}

// Teleport 36 opens the trainer's functions after the arrival.
TEST_F(SceneTeleportTest, TheTrainersTeleportOpensItsFunctionsOnArrival) {
  auto hud = core::create<game::HudController>(game::ModuleId::Hud);
  game::Globals::instance().publish("HudController", hud);
  writeTable("ActiveTeleport", "{ [36] = { id = 36, mapid = 1001, posx = { 6.0 }, posy = { 4.0 }, level_req = 1, linktext = \"\" } }");
  teleport.onActivityTeleport(36);
  teleport.onMainPlayerTeleport(at(6, 4).x, at(6, 4).y);
  run(0.6);
  auto opened = sent("trigger_npc");
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].args[0].asInt(), 10229);
  game::Globals::instance().remove("HudController");
}

// A request made while the player walks waits: the player is made idle (its
// object sends the stop), and the teleport leaves once it stands.
TEST_F(SceneTeleportTest, ARequestWhileWalkingWaitsForThePlayerToStand) {
  view.idle = false;
  view.idleAtOnce = false;
  teleport.onActivityTeleport(23);
  EXPECT_EQ(view.lines, (std::vector<std::string>{"idle", "queue 13", "idle"}));
  EXPECT_EQ(teleportsSent(), 0u);
  view.idle = true;
  view.mainPlayerIdle();
  EXPECT_EQ(teleportsSent(), 1u);
  // In the attack state (or without the object) it leaves at once.
  view.attacking = true;
  view.idle = false;
  teleport.onActivityTeleport(23);
  EXPECT_EQ(teleportsSent(), 2u);
}

// Walking to an NPC two cells away talks at once; three cells away walks.
TEST_F(SceneTeleportTest, WalkingToAnNpcTalksAtOnceWhenClose) {
  for (int64_t npc : {10229, 10230}) {
    model->initNPC(Value::table({{"role_id", npc}, {"npc_type", npc}, {"pos_x", npc == 10229 ? 5 : 6}, {"pos_y", 3}, {"direction", 4}}));
    ASSERT_NE(model->getNpc(npc), nullptr);
  }
  teleport.GotoNpcById(10229);
  EXPECT_EQ(clicked, std::vector<int64_t>{10229});
  EXPECT_TRUE(view.lines.empty());
  teleport.GotoNpcById(10230);
  const core::Point goal = at(6, 3);
  EXPECT_EQ(view.lines, std::vector<std::string>{"walk 1001 " + std::to_string(int64_t(goal.x)) + " " +
                                                 std::to_string(int64_t(goal.y)) + " 2"});
  ASSERT_TRUE(view.onArrive);
  view.onArrive();
  EXPECT_EQ(clicked, (std::vector<int64_t>{10229, 10230}));
}

// The server names NPCs by actor ids of its own: the NPC is still found by its table id.
TEST_F(SceneTeleportTest, AnNpcIsFoundByItsTableIdWhateverItsActorId) {
  model->initNPC(Value::table({{"role_id", 70001}, {"npc_type", 10229}, {"pos_x", 5}, {"pos_y", 3}, {"direction", 4}}));
  ASSERT_NE(model->getNpc(10229), nullptr);
  EXPECT_EQ(model->getNpc(10229)->getConfigId(), 10229);
  EXPECT_EQ(model->getNpc(70001), nullptr) << "an actor id is no table id";
  teleport.GotoNpcById(10229);
  EXPECT_EQ(clicked, std::vector<int64_t>{10229}) << "close by: the talk at once";
}

}  // namespace
