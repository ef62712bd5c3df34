// The scene controller against the stand-in game server, on the shipped
// tables and maps: entering the world and other maps, the events of an
// entry, the start-up queries' pacing, refused entries and the reset.
#include "qvgame/scene/SceneController.h"

#include <gtest/gtest.h>

#include "config/AttributeConsts.h"
#include "core/RedDot/RedDotManager.h"
#include "core/sdk/FakeBridge.h"
#include "core/sdk/Sdk.h"
#include "core/sdk/SdkUtil.h"
#include "qvgame/AI/AIController.h"
#include "core/base/EventBus.h"
#include "core/managers/ModelManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/main/MainController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/SceneConsts.h"
#include "qvgame/scene/subcontroller/OnHookController.h"
#include "qvgame/scene/subcontroller/WorldBacklog.h"
#include "platform/engine/Director.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/model/vo/SceneTrapVo.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/SceneHelpersFixture.h"
#include "tests/core/net/ConnectionFixture.h"
#include "platform/base/Log.h"
#include "tools/gameserver/World.h"

namespace {

using core::Value;
namespace E = core::Event;

class SceneControllerTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    auto& net = core::Network::instance();
    net.unregisterCtrl(world.get());
    net.registerCtrlSocketLister(world.get(), *home.server2client().idOf("login_roles"));
    ctrl = core::create<game::SceneController>(game::ModuleId::Scene);
    ctrl->init();
    for (core::EventId e : {E::EnterGameEndUI, E::EnterGameEnd, E::FirstEnterGameEnd, E::MainPlayerTeleport,
                            E::EnterGameScene, E::InitPlayInfo})
      core::EventBus::instance().addEventListener(e, core::HandlerKey::token(&events),
                                                  [this, e](const Value&) { events.push_back(e); });
  }
  void TearDown() override {
    for (core::EventId e : {E::EnterGameEndUI, E::EnterGameEnd, E::FirstEnterGameEnd, E::MainPlayerTeleport,
                            E::EnterGameScene, E::InitPlayInfo})
      core::EventBus::instance().removeEventListener(e, core::HandlerKey::token(&events));
    game::DropController::clearSceneDrop();
    ctrl->withdraw();
    ctrl.reset();
    ConnectionFixture::TearDown();
  }
  void enter() {
    game::MainController::instance().reqConnect();
    ASSERT_TRUE(pumpUntil([&] { return ctrl->getCurSceneId() != 0; })) << "never entered a map";
    settle();
  }
  size_t count(core::EventId e) const { return static_cast<size_t>(std::count(events.begin(), events.end(), e)); }

  std::shared_ptr<game::SceneController> ctrl;
  std::vector<core::EventId> events;
};

TEST_F(SceneControllerTest, TheFirstEntryPlacesThePlayerAndFiresTheEntryEventsInOrder) {
  ASSERT_NO_FATAL_FAILURE(enter());
  auto& player = game::MainPlayData::instance();
  SceneModel* model = ctrl->model();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(ctrl->getCurSceneId(), 101);
  EXPECT_EQ(player.mapId, 101);
  EXPECT_EQ(player.map_template_id.asInt(), 1001) << "the instance id crosses over into map_template_id";
  const core::Point entry = model->getSceneInfo()->getPixelByGrid(20, 12);  // the town's relive point
  EXPECT_EQ(player.pos_x, entry.x);
  EXPECT_EQ(player.pos_y, entry.y);
  ASSERT_NE(ctrl->getMainPlayerVo(), nullptr);
  EXPECT_EQ(game::GameData::instance().accountId, std::to_string(roleId));
  EXPECT_TRUE(ctrl->mapAllowsHideAll()) << "town 101 allows quick hiding";
  EXPECT_TRUE(core::RedDotManager::instance().polling());
  EXPECT_EQ(events, (std::vector<core::EventId>{E::InitPlayInfo, E::EnterGameEndUI, E::EnterGameEnd,
                                                E::FirstEnterGameEnd, E::MainPlayerTeleport}));
  frame(0.02);
  frame(0.02);
  EXPECT_EQ(count(E::EnterGameScene), 1u) << "a later frame";
  // The pay group id the platform does not give goes as 1003, the channel as 1.
  auto sent = home.received("set_module_data");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent[0].args[4].get(1).asString(), "1003");
  EXPECT_EQ(sent[0].args[4].get(2).asString(), "1");
}

// The start-up queries: a first burst, then one request per 0.05 s tick; the
// timer goes with the list.
TEST_F(SceneControllerTest, TheStartUpQueriesLeaveOnePerTick) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const size_t left = ctrl->pendingQueries();
  ASSERT_GT(left, 3u);
  home.clearReceived();
  frame(0.06);
  EXPECT_EQ(ctrl->pendingQueries(), left - 1);
  for (int i = 0; i < 40 && ctrl->pendingQueries() > 0; ++i) frame(0.06);
  EXPECT_EQ(ctrl->pendingQueries(), 0u);
  frame(0.06);
  EXPECT_EQ(ctrl->queryTimer(), core::kNoTimer);
}

// A new server day (found by the heartbeat's clock) asks the login set of
// records again: the first burst at once, then the paced list afresh.
TEST_F(SceneControllerTest, ANewServerDayAsksTheStartUpRecordsAgain) {
  ASSERT_NO_FATAL_FAILURE(enter());
  for (int i = 0; i < 40 && ctrl->pendingQueries() > 0; ++i) frame(0.06);
  ASSERT_EQ(ctrl->pendingQueries(), 0u);
  auto& gd = game::GameData::instance();
  const int64_t today = gd.getServerStartDay();
  home.clearReceived();
  gd.heart_beat(gd.getServerMillisecond());
  EXPECT_EQ(ctrl->pendingQueries(), 0u) << "the same day asks nothing";
  gd.heart_beat(gd.getServerMillisecond() + 86'400'000);
  ASSERT_EQ(gd.getServerStartDay(), today + 1);
  EXPECT_GT(ctrl->pendingQueries(), 3u);
  settle();
  EXPECT_FALSE(home.received("query_systemdata").empty());
  EXPECT_FALSE(home.received("query_module_info").empty());
}

// A store-review build's player of level 138 or more is toured: 0.5 s after
// the login's first entry an activity teleport is asked, 1 s later automatic
// play fights. A lower level, or an ordinary build, stays put.
TEST_F(SceneControllerTest, AStoreReviewBuildToursAHighLevelPlayerAfterTheFirstEntry) {
  struct Case {
    const char* account;
    int level;
    bool review;
    bool toured;
  };
  const Case cases[] = {{"rev138", 138, true, true}, {"rev137", 137, true, false}, {"plain140", 140, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.account);
    home.addRole(c.account, {0, "评审", 21, c.level, 0});
    core::sdk::setBridge(std::make_shared<core::sdk::FakeBridge>(core::sdk::Platform::Ios));
    core::sdk::SdkUtil::g_isShenhe = c.review ? core::Value(true) : core::Value();
    game::GameData::instance().account = c.account;
    ASSERT_NO_FATAL_FAILURE(enter());
    ASSERT_EQ(game::MainPlayData::instance().getLevel(), c.level);
    for (int i = 0; i < 5; ++i) frame(0.4);
    EXPECT_EQ(game::AIController::getAIStata() == game::AI_STATA_KILLLMONSTER, c.toured);
    core::sdk::SdkUtil::g_isShenhe = core::Value();
    core::sdk::setBridge(nullptr);
    core::Network::instance().disconnect();
    game::GlobalController::instance().relogin();
    ctrl->dtor();
    settle();
  }
}

// Another map without a leave_map first leaves the old one; a map the client
// has no table row for is refused whole, and the player stays.
TEST_F(SceneControllerTest, EnteringAnotherMapLeavesTheOldAndAnUnknownMapIsRefused) {
  ASSERT_NO_FATAL_FAILURE(enter());
  home.push("monster_info", {Value(900001LL), Value(1020101LL), Value(22LL), Value(29LL), Value(2LL)});
  settle();
  ASSERT_NE(ctrl->model()->getActor(900001), nullptr);
  events.clear();
  home.push("enter_map", {Value(5005LL), Value(3LL), Value(5LL), Value(102LL)});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getCurSceneId() == 102; }));
  EXPECT_EQ(ctrl->model()->getActor(900001), nullptr) << "the old map's objects are gone";
  EXPECT_EQ(count(E::FirstEnterGameEnd), 0u);
  EXPECT_EQ(count(E::MainPlayerTeleport), 1u);
  EXPECT_EQ(ctrl->moveProtocol().counter(), 0);

  events.clear();
  home.push("enter_map", {Value(5006LL), Value(3LL), Value(5LL), Value(99999LL)});
  settle();
  EXPECT_EQ(ctrl->getCurSceneId(), 102);
  EXPECT_FALSE(ctrl->hasLeft());
  EXPECT_TRUE(events.empty());
}

// The main player's own entry at a cell off the map (2^31 once wrapped to a
// negative cell) is refused whole: the player stays where it stood.
TEST_F(SceneControllerTest, AnEntryAtACellOffTheMapIsRefused) {
  ASSERT_NO_FATAL_FAILURE(enter());
  const int before = ctrl->getCurSceneId();
  const auto x = game::MainPlayData::instance().pos_x;
  events.clear();
  for (long long cell : {1LL << 31, (1LL << 32) - 1, 100000LL})
    home.push("enter_map", {Value(5007LL), Value(cell), Value(5LL), Value(102LL)});
  home.push("enter_map", {Value(5007LL), Value(3LL), Value(1LL << 31), Value(102LL)});
  settle();
  EXPECT_EQ(ctrl->getCurSceneId(), before);
  EXPECT_EQ(game::MainPlayData::instance().pos_x, x);
  EXPECT_TRUE(events.empty());
}

// However many actors the server sends into view, the scene keeps a bounded
// number (one line tells of the refusal); an actor sent again is the one kept.
TEST_F(SceneControllerTest, TheActorsInViewAreBounded) {
  ASSERT_NO_FATAL_FAILURE(enter());
  SceneModel& model = *ctrl->model();
  size_t lines = 0;
  const int capture = platform::log::addCapture([&lines](platform::log::Level, const std::string& line) {
    lines += line.find("actors in view") != std::string::npos;
  });
  const long long n = static_cast<long long>(SceneModel::kMaxEntities) + 100;
  for (int pass = 0; pass < 2; ++pass)
    for (long long id = 800000; id < 800000 + n; ++id)
      model.addPlayer(Value::table({{"role_id", id}, {"name", "客"}, {"look", 11}, {"pos_x", 20}, {"pos_y", 12}}));
  platform::log::removeCapture(capture);
  size_t kept = 0;
  for (long long id = 800000; id < 800000 + n; ++id) kept += model.getPlayer(id) != nullptr;
  EXPECT_LE(kept, SceneModel::kMaxEntities);
  EXPECT_GT(kept, SceneModel::kMaxEntities - 100) << "the town's own actors take the rest";
  EXPECT_EQ(lines, 1u);
  EXPECT_NE(model.getPlayer(800000), nullptr);
  EXPECT_EQ(model.getPlayer(800000 + n - 1), nullptr);
  EXPECT_EQ(model.getActor(roleId), ctrl->getMainPlayerVo());
}

// The reset at relogin: the start-up timer, the badge poller and the move
// state go; the next login's first entry fires FirstEnterGameEnd again.
TEST_F(SceneControllerTest, TheResetLeavesNoTimerOrPollerOfTheOldLogin) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_NE(ctrl->queryTimer(), core::kNoTimer);
  SceneModel* const model = ctrl->model();
  ASSERT_NE(model, nullptr);
  ctrl->onBackLogin();
  ctrl->dtor();
  // The controller's model is remembered after its first lookup: it must be
  // the one the controller holds, before and after the reset.
  EXPECT_EQ(static_cast<game::BaseModel*>(model), ctrl->getModel());
  EXPECT_EQ(ctrl->model(), ctrl->getModel());
  EXPECT_EQ(ctrl->queryTimer(), core::kNoTimer);
  EXPECT_EQ(ctrl->pendingQueries(), 0u);
  EXPECT_FALSE(core::RedDotManager::instance().polling());
  EXPECT_EQ(ctrl->getMainPlayerVo(), nullptr);
  EXPECT_EQ(ctrl->getCurSceneId(), 0);
  EXPECT_TRUE(ctrl->isLoginEvent());
  EXPECT_EQ(ctrl->moveProtocol().mask(), 0u);
}

// The return to the login screen from inside the world leaves nothing of the
// old map behind: what is registered afterwards is what was registered
// before the login.
TEST_F(SceneControllerTest, TheWayBackToLoginLeavesNoActorTimerOrListenerBehind) {
  auto& timers = core::TimerManager::instance();
  auto& bus = core::EventBus::instance();
  const std::vector<core::EventId> watched = {E::EnterGameEnd, E::BackLogin, E::UIOpen, E::UIClose, E::MainPlayerTeleport,
                                              E::AddPlayerEntity, E::AddStatus};
  auto listeners = [&] {
    size_t n = 0;
    for (core::EventId e : watched) n += bus.listenerCount(e);
    return n;
  };
  // On the login screen, as before every login (its network watch runs).
  game::LoginController::instance().setState(0);
  const size_t timersBefore = timers.timerCount(), framesBefore = timers.eachFrameCount(), listenersBefore = listeners();
  ASSERT_NO_FATAL_FAILURE(enter());
  home.push("monster_info", {Value(900001LL), Value(1020101LL), Value(22LL), Value(12LL), Value(2LL)});
  home.push("role_info", {Value(900002LL), Value("路人"), Value(21LL), Value(24LL), Value(12LL), Value(0LL), Value(0LL), Value("")});
  settle();
  ASSERT_GE(ctrl->model()->getAllEntity().size(), 3u);
  // A step held back by the spacing is still waiting when the player leaves.
  auto p = std::make_shared<scene::StepPoint>();
  ctrl->trySendMapPlayermove(BattleConsts::DIRECTION_RIGHT, BattleConsts::ROLE_MOVE_TYPE_RUN, p);
  ASSERT_TRUE(ctrl->trySendMapPlayermove(BattleConsts::DIRECTION_RIGHT, BattleConsts::ROLE_MOVE_TYPE_RUN, p).has_value());
  ctrl->moveProtocol().onMoveError(true);
  EXPECT_GT(timers.timerCount(), timersBefore);

  game::GlobalController::instance().relogin();
  frame(0.02);
  EXPECT_TRUE(ctrl->model()->getAllEntity().empty());
  EXPECT_EQ(ctrl->model()->getSceneInfo(), nullptr);
  EXPECT_EQ(ctrl->moveProtocol().pendingSends(), 0u);
  EXPECT_FALSE(ctrl->canNotMove());
  EXPECT_EQ(timers.timerCount(), timersBefore);
  EXPECT_EQ(timers.eachFrameCount(), framesBefore);
  EXPECT_EQ(listeners(), listenersBefore);
}

// Hostile or inconsistent entity messages are logged and dropped: a second
// record for a monster in view, updates for ids never seen or already gone,
// attribute lists of unequal length. Nothing is half-made.
TEST_F(SceneControllerTest, InconsistentEntityMessagesAreLoggedAndDropped) {
  ASSERT_NO_FATAL_FAILURE(enter());
  SceneModel& model = *ctrl->model();
  const size_t before = model.getAllEntity().size();
  const std::vector<Value> monster = {Value(900001LL), Value(1020101LL), Value(22LL), Value(12LL), Value(2LL)};
  home.push("monster_info", monster);
  home.push("monster_info", monster);
  settle();
  EXPECT_EQ(model.getAllEntity().size(), before + 1);
  EXPECT_EQ(model.getAllMonsters().size(), 1u);
  auto vo = model.getMonster(900001);
  ASSERT_NE(vo, nullptr);
  // Updates: an id never seen, then the monster after it left.
  home.push("role_attribute", {Value(777777LL), Value(1LL), Value(5LL)});
  home.push("status_mask", {Value(777777LL), Value::array({Value(3LL)})});
  home.push("role_attributes", {Value(900001LL), Value::array({Value(1LL), Value(2LL)}), Value::array({Value(5LL)})});
  home.push("role_disappear", {Value(900001LL)});
  home.push("role_attribute", {Value(900001LL), Value(1LL), Value(5LL)});
  home.push("role_disappear", {Value(900001LL)});
  home.push("grub_info", {Value(900001LL), Value::array({Value(static_cast<long long>(roleId))})});
  home.push("user_guild_info", {Value(777777LL), Value(3LL), Value("青龙")});
  settle();
  EXPECT_EQ(model.getMonster(900001), nullptr);
  EXPECT_EQ(model.getActor(777777), nullptr);
  EXPECT_EQ(model.getAllEntity().size(), before);
}

// Text attributes reach the actor they name, one or a list at a time; a
// list whose types and values differ in length is dropped, and an actor out
// of view gets nothing.
TEST_F(SceneControllerTest, TextAttributesReachTheActorTheyName) {
  ASSERT_NO_FATAL_FAILURE(enter());
  SceneModel& model = *ctrl->model();
  home.push("role_info", {Value(900002LL), Value("路人"), Value(21LL), Value(24LL), Value(12LL), Value(0LL), Value(0LL), Value("")});
  settle();
  auto vo = std::dynamic_pointer_cast<PlayerVo>(model.getActor(900002));
  ASSERT_NE(vo, nullptr);
  const Value guildName(int64_t{AttributeConsts::_ROLEATTRIB_GUILD_NAME});
  home.push("role_attribute_string", {Value(900002LL), guildName, Value("青龙会")});
  settle();
  EXPECT_EQ(vo->getPlainGuildName(), "青龙会");
  home.push("role_attributes_string", {Value(900002LL), Value::array({guildName}), Value::array({Value("白虎堂")})});
  settle();
  EXPECT_EQ(vo->getPlainGuildName(), "白虎堂");
  home.push("role_attributes_string",
            {Value(900002LL), Value::array({guildName, guildName}), Value::array({Value("朱雀殿")})});
  home.push("role_attribute_string", {Value(777777LL), guildName, Value("玄武门")});
  settle();
  EXPECT_EQ(vo->getPlainGuildName(), "白虎堂") << "unequal lists are dropped";
  EXPECT_EQ(model.getActor(777777), nullptr);
}

// What a hostile or broken server may send about the world: a trap as the
// message table has it is drawn; actors on cells off the map (up to the
// unsigned range's end) are refused with one line per kind; the main
// player's own id can neither be removed nor taken by another actor.
TEST_F(SceneControllerTest, HostileWorldMessagesAreRefusedAndThePlayerIsKept) {
  ASSERT_NO_FATAL_FAILURE(enter());
  SceneModel& model = *ctrl->model();
  std::vector<std::string> refused;
  const int capture = platform::log::addCapture([&refused](platform::log::Level level, const std::string& line) {
    if (level == platform::log::Level::Error && line.find("scene: refused") != std::string::npos)
      refused.push_back(line);
  });
  const auto me = ctrl->getMainPlayerVo();
  ASSERT_NE(me, nullptr);
  const Value myId(static_cast<long long>(roleId));

  home.push("trap_info", {Value(900100LL), Value(9000001LL), Value(22LL), Value(12LL), Value(0LL), Value(777LL)});
  const long long far[] = {1LL << 31, (1LL << 32) - 1, 1LL << 40};
  long long id = 900200;
  for (long long cell : far) {
    home.push("monster_info", {Value(++id), Value(1020101LL), Value(cell), Value(12LL), Value(2LL)});
    home.push("monster_info", {Value(++id), Value(1020101LL), Value(22LL), Value(cell), Value(2LL)});
    home.push("npc_info", {Value(++id), Value(1LL), Value(cell), Value(cell), Value(0LL)});
    home.push("role_info", {Value(++id), Value("远客"), Value(11LL), Value(cell), Value(3LL), Value(0LL), Value(0LL), Value("")});
  }
  home.push("monster_info", {myId, Value(1020101LL), Value(22LL), Value(12LL), Value(2LL)});
  home.push("role_disappear", {myId});
  settle();
  platform::log::removeCapture(capture);

  ASSERT_EQ(model.getAllTrap().count(900100), 1u) << "the trap's type is the table's `type`";
  EXPECT_EQ(model.getAllTrap().at(900100)->getTrapId(), 9000001);
  for (long long i = 900201; i <= id; ++i) EXPECT_EQ(model.getActor(i), nullptr) << i;
  EXPECT_EQ(ctrl->getMainPlayerVo(), me);
  EXPECT_EQ(model.getActor(roleId), me) << "no other actor under the main player's id";
  EXPECT_EQ(model.getPlayer(roleId), me);
  EXPECT_TRUE(me->isRegisterToAoi());
  size_t offMap = 0, ownId = 0;
  for (const auto& line : refused) {
    offMap += line.find("off the map") != std::string::npos;
    ownId += line.find("main player") != std::string::npos;
  }
  EXPECT_EQ(offMap, 3u) << "one line per kind (monster, NPC, player)";
  EXPECT_EQ(ownId, 2u) << "the monster under the player's id and the removal";
}

// The scene view the test stands in for: it records the controller's asks.
struct RecordingView : scene::SceneViewPort {
  void onServerEntityMove(int64_t id, double x, double y, int, int) override { moves.push_back({id, x, y}); }
  bool hasActor(int64_t) const override { return true; }
  void stopActor(int64_t id, int) override { stops.push_back(id); }
  void actorIdle(int64_t) override {}
  void actorMoveToOne(int64_t, int) override {}
  void mainPlayerTryMovePath() override { ++repaths; }
  void stopMainPlayerMove() override {}
  bool mainPlayerIsMoving() const override { return false; }
  void createEnterScene() override {
    if (onCreateEnter) onCreateEnter();
  }
  std::function<void()> onCreateEnter;
  struct Move {
    int64_t id;
    double x, y;
  };
  std::vector<Move> moves;
  std::vector<int64_t> stops;
  int repaths = 0;
};

// Every map entry runs the sub-controllers' entry hooks inside the entry's
// EnterGameEnd, after the model is in the new map and in the list's order:
// the render-part queue first, the hook record (made afresh for each map) later.
TEST_F(SceneControllerTest, EachMapEntryRunsTheEntryHooksInTheListsOrder) {
  auto view = std::make_shared<RecordingView>();
  game::SceneController::services().makeView = [view] { return view; };
  struct Seen {
    int sceneId;
    const game::OnHookModel* hookRecord;
  };
  std::vector<Seen> atCreate;
  view->onCreateEnter = [&] {
    auto* hook = game::OnHookController::instance();
    atCreate.push_back({ctrl->getCurSceneId(), hook ? hook->getModel() : nullptr});
  };
  std::vector<const game::OnHookModel*> afterEntry;
  core::EventBus::instance().addEventListener(E::EnterGameEnd, core::HandlerKey::token(&afterEntry), [&](const Value&) {
    afterEntry.push_back(game::OnHookController::instance()->getModel());
  });

  std::vector<std::string> order;
  for (const auto& sub : ctrl->subControllers()) order.push_back(sub->classInfo().name);
  EXPECT_EQ(order, (std::vector<std::string>{"qvgame.scene.subcontroller.FightSkillController",
                                             "qvgame.scene.subcontroller.OnHookController",
                                             "qvgame.scene.subcontroller.TargetController"}));

  ASSERT_NO_FATAL_FAILURE(enter());
  home.push("enter_map", {Value(5005LL), Value(3LL), Value(5LL), Value(102LL)});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getCurSceneId() == 102; }));
  core::EventBus::instance().removeEventListener(E::EnterGameEnd, core::HandlerKey::token(&afterEntry));
  game::SceneController::services().makeView = nullptr;

  ASSERT_EQ(atCreate.size(), 2u);
  ASSERT_EQ(afterEntry.size(), 2u);
  EXPECT_EQ(atCreate[0].sceneId, 101) << "the model is in the map before the hooks run";
  EXPECT_EQ(atCreate[1].sceneId, 102);
  EXPECT_EQ(atCreate[0].hookRecord, nullptr) << "the render queue goes before the hook record";
  EXPECT_EQ(atCreate[1].hookRecord, afterEntry[0]) << "the second map's queue still sees the first map's record";
  EXPECT_NE(afterEntry[0], nullptr) << "the hook record is made within the entry, not a frame later";
  EXPECT_NE(afterEntry[1], afterEntry[0]) << "each map gets a fresh hook record";
}

// Steps against the stand-in's world: accepted steps agree cell for cell, a
// step into the town's well comes back as the true cell and is corrected in
// place, a forged step is pushed back.
TEST_F(SceneControllerTest, WalkingAgainstTheStandInKeepsBothSidesOnTheSameCell) {
  auto view = std::make_shared<RecordingView>();
  game::SceneController::services().makeView = [view] { return view; };
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(ctrl->hasView());
  const SceneInfoVo& map = *ctrl->model()->getSceneInfo();
  auto target = [&](int gx, int gy) {
    const core::Point p = map.getPixelByGrid(gx, gy);
    return std::make_shared<scene::StepPoint>(scene::StepPoint{p.x, p.y, 0});
  };
  const int RIGHT = BattleConsts::DIRECTION_RIGHT, DOWN = BattleConsts::DIRECTION_DOWN, RUN = BattleConsts::ROLE_MOVE_TYPE_RUN;
  // Three cells east of the entry (20, 12), one step every 0.3 s.
  for (int x = 21; x <= 23; ++x) {
    EXPECT_FALSE(ctrl->trySendMapPlayermove(RIGHT, RUN, target(x, 12)).has_value());
    frame(0.3);
  }
  ASSERT_TRUE(pumpUntil([&] { return home.placeOf(roleId) && home.placeOf(roleId)->steps == 3; }));
  settle();
  EXPECT_EQ(home.placeOf(roleId)->x, 23);
  EXPECT_EQ(home.placeOf(roleId)->y, 12);
  EXPECT_EQ(ctrl->moveProtocol().counter(), 3);
  EXPECT_TRUE(view->stops.empty()) << "no correction for agreed steps";
  EXPECT_FALSE(ctrl->canNotMove());

  // Back west and down into the well at (20, 14): the server holds (20, 13).
  for (int x = 22; x >= 20; --x) {
    ctrl->trySendMapPlayermove(BattleConsts::DIRECTION_LEFT, RUN, target(x, 12));
    frame(0.3);
  }
  auto intoWell = target(20, 14);
  ctrl->trySendMapPlayermove(DOWN, RUN, target(20, 13));
  frame(0.3);
  ctrl->trySendMapPlayermove(DOWN, RUN, intoWell);
  frame(0.3);
  settle();
  ASSERT_EQ(home.placeOf(roleId)->x, 20);
  ASSERT_EQ(home.placeOf(roleId)->y, 13);
  EXPECT_EQ(intoWell->x, map.getPixelByGrid(20, 13).x);
  EXPECT_EQ(intoWell->y, map.getPixelByGrid(20, 13).y) << "the step was corrected in place";
  EXPECT_EQ(view->stops.size(), 1u);
  EXPECT_FALSE(ctrl->canNotMove()) << "a correction does not block";
  EXPECT_GE(view->repaths, 1);

  // A step with another login's key is pushed back: stop, block, re-path on the next tick.
  core::Network::instance().sendMsg("move", {Value(int64_t{RIGHT}), Value(int64_t{RUN}), Value(int64_t{12345}), Value(int64_t{9})});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->canNotMove(); }));
  EXPECT_EQ(view->stops.size(), 2u);
  const core::Point held = map.getPixelByGrid(20, 13);
  EXPECT_EQ(ctrl->getMainPlayerVo()->getPosition().x, held.x);
  EXPECT_EQ(ctrl->getMainPlayerVo()->getPosition().y, held.y);
  frame(0.02);
  EXPECT_FALSE(ctrl->canNotMove());
  game::SceneController::services().makeView = nullptr;
}

// The world's combat, ground and gathering messages arrive through the
// message tables at the controller's helpers; the getters that need a view
// or a map answer nothing before the first map entry; a teleport request
// leaves for the stand-in.
TEST_F(SceneControllerTest, CombatDropAndGatheringMessagesReachTheirHandlers) {
  auto view = std::make_shared<RecordingSceneView>();
  game::SceneController::services().makeView = [view] { return view; };
  EXPECT_FALSE(ctrl->getMainPlayerPosition().has_value());
  EXPECT_TRUE(ctrl->getRouteList(101, 102, 0, 0, 10, 10, 1).empty());
  EXPECT_FALSE(ctrl->checkIsInRadius(101, 20, 12));
  EXPECT_EQ(ctrl->getStatusInfo(9001), 0);
  ASSERT_NO_FATAL_FAILURE(enter());
  EXPECT_TRUE(ctrl->checkIsInRadius(101, 20, 12));
  EXPECT_FALSE(ctrl->checkIsInRadius(102, 20, 12)) << "another map, the same cell";
  EXPECT_EQ(ctrl->getStatusInfo(9001), 0);
  std::vector<Value> drops;
  core::EventBus::instance().addEventListener(E::AddSceneDrops, core::HandlerKey::token(&drops),
                                              [&](const Value& r) { drops.push_back(r); });
  home.push("role_info", {Value(900002LL), Value("路人"), Value(21LL), Value(22LL), Value(12LL), Value(0LL), Value(0LL), Value("")});
  home.push("show_damage", {Value(900002LL), Value(static_cast<long long>(roleId)), Value(35LL), Value(0LL)});
  home.push("beatback", {Value(900002LL), Value(23LL), Value(12LL), Value(6LL)});
  home.push("mapitem_in_view", {Value(41LL), Value(2101001LL), Value(21LL), Value(12LL), Value(1LL), Value(1LL), Value(0LL), Value(0LL), Value(0LL)});
  settle();
  core::EventBus::instance().removeEventListener(E::AddSceneDrops, core::HandlerKey::token(&drops));
  EXPECT_TRUE(view->said("hurt " + std::to_string(roleId)));
  const core::Point knocked = ctrl->model()->getSceneInfo()->getPixelByGrid(23, 12);
  EXPECT_TRUE(view->said("beatback 900002 " + std::to_string(int64_t(knocked.x)) + " " + std::to_string(int64_t(knocked.y)) + " 6"));
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].get("itemtype").asInt(), 2101001);
  ASSERT_EQ(ctrl->checkPlayerDis(900002), 2);

  // The main player's stop echo on a drop's cell asks for the drop.
  game::DropController::listen();
  home.push("mapitem_in_view", {Value(42LL), Value(0LL), Value(20LL), Value(12LL), Value(2LL), Value(100LL), Value(0LL), Value(0LL), Value(0LL)});
  settle();
  ASSERT_NE(game::DropController::dropOn(20, 12), nullptr);
  home.clearReceived();
  home.push("move_to", {Value(static_cast<long long>(roleId)), Value(20LL), Value(12LL), Value(4LL),
                        Value(int64_t{scene::MoveProtocol::MOVEMODE_STOP}), Value(0LL)});
  ASSERT_TRUE(pumpUntil([&] { return !home.received("pick_item").empty(); }));
  EXPECT_EQ(home.received("pick_item")[0].args[0].asInt(), 42);

  home.clearReceived();
  if (game::MainPlayData::instance().getLevel() < 1) game::MainPlayData::instance().setAttr("level", 1);
  ctrl->onActivityTeleport(2002);
  ASSERT_TRUE(pumpUntil([&] { return !home.received("teleport_event").empty(); }));
  EXPECT_EQ(home.received("teleport_event")[0].args[0].asInt(), 2002);
  game::SceneController::services().makeView = nullptr;
}

// Every scene object's removal asks for the controller (to drop its target),
// which remembers the lookup: the answer still follows each controller's
// publication and withdrawal.
TEST_F(SceneControllerTest, TheControllerFoundIsTheOnePublishedNow) {
  EXPECT_EQ(game::SceneController::instance(), ctrl.get());
  ctrl->withdraw();
  EXPECT_EQ(game::SceneController::instance(), nullptr);
  auto other = core::create<game::SceneController>(game::ModuleId::Scene);
  other->init();
  EXPECT_EQ(game::SceneController::instance(), other.get());
  other->withdraw();
  EXPECT_EQ(game::SceneController::instance(), nullptr);
}

// The world road against the stand-in: a teleport to the field, a wolf that
// comes is fought until it dies, its drop is asked for and leaves the
// ground, a teleport back; the server and the client agree on the map and
// the cell at the end.
TEST_F(SceneControllerTest, TheWorldRoadFightsPicksUpAndTeleportsAgainstTheStandIn) {
  auto view = std::make_shared<RecordingSceneView>();
  game::SceneController::services().makeView = [view] { return view; };
  ASSERT_NO_FATAL_FAILURE(enter());
  home.withWorld([](gameserver::World& w) { w.setRoll([](int) { return 0; }); });  // every drop comes true
  std::vector<Value> drops, gone;
  core::EventBus::instance().addEventListener(E::AddSceneDrops, core::HandlerKey::token(&drops),
                                              [&](const Value& r) { drops.push_back(r); });
  core::EventBus::instance().addEventListener(E::RemoveSceneDrop, core::HandlerKey::token(&drops),
                                              [&](const Value& id) { gone.push_back(id); });
  if (game::MainPlayData::instance().getLevel() < 1) game::MainPlayData::instance().setAttr("level", 1);
  ctrl->onActivityTeleport(27);
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getCurSceneId() == 102; }));
  settle();
  // The server's clock runs until a wolf stands beside the player; then it is hit until it falls.
  int64_t wolf = 0, clock = home.clockMillis();
  int wx = 0, wy = 0;
  for (int i = 0; i < 300 && !wolf; ++i) {
    home.setClockMillis(clock += 100);
    frame(0.02);
    home.withWorld([&](gameserver::World& w) {
      const auto* me = w.playerByRole(roleId);
      for (const auto& m : w.map(102)->monsters)
        if (me && m.alive && gameserver::World::distance(m.cell, me->cell) <= 1) {
          wolf = m.actorId;
          wx = m.cell.x;
          wy = m.cell.y;
        }
    });
  }
  ASSERT_NE(wolf, 0) << "no monster came";
  settle();
  ASSERT_NE(ctrl->getActorVo(wolf), nullptr) << "the client sees the monster that came";
  bool dead = false;
  for (int i = 0; i < 40 && !dead; ++i) {
    home.setClockMillis(clock += 600);
    ctrl->sendAttack(wolf, wx, wy, 0, 0);
    settle();
    home.withWorld([&](gameserver::World& w) { dead = !w.findMonster(wolf).second->alive; });
  }
  ASSERT_TRUE(dead);
  ASSERT_TRUE(pumpUntil([&] { return !drops.empty(); })) << "the drop reaches the scene";
  const int64_t dropId = drops[0].get("mapitem_id").asInt();
  EXPECT_EQ(drops[0].get("idOwner").asInt(), roleId);
  ctrl->sendPickItem(dropId);
  ASSERT_TRUE(pumpUntil([&] {
    for (const Value& g : gone)
      if (g.asInt() == dropId) return true;
    return false;
  })) << "picked up, it leaves the ground";
  home.withWorld([&](gameserver::World& w) { EXPECT_EQ(w.drops().count(dropId), 0u); });
  ctrl->onActivityTeleport(3);
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getCurSceneId() == 101; }));
  settle();
  core::EventBus::instance().removeEventListener(E::AddSceneDrops, core::HandlerKey::token(&drops));
  core::EventBus::instance().removeEventListener(E::RemoveSceneDrop, core::HandlerKey::token(&drops));
  const auto place = home.placeOf(roleId);
  ASSERT_TRUE(place.has_value());
  EXPECT_EQ(place->mapId, 101);
  const core::Point at = ctrl->model()->getSceneInfo()->getPixelByGrid(place->x, place->y);
  EXPECT_EQ(ctrl->getMainPlayerVo()->getPosition().x, at.x);
  EXPECT_EQ(ctrl->getMainPlayerVo()->getPosition().y, at.y);
  game::SceneController::services().makeView = nullptr;
}

}  // namespace

namespace {

// Another player's guild and display set from the server reach his value
// object: the guild id changes (with its event) before the guild name is
// told, so the name line reads the new id; his display set switches his
// wings off.
TEST_F(SceneControllerTest, AnotherPlayersGuildAndDisplaySetReachHisValueObject) {
  ASSERT_NO_FATAL_FAILURE(enter());
  home.push("role_info", {Value(900002LL), Value("路人"), Value(21LL), Value(24LL), Value(12LL), Value(0LL), Value(0LL), Value("")});
  settle();
  auto other = ctrl->model()->getPlayer(900002);
  ASSERT_NE(other, nullptr);
  std::vector<std::string> seen;
  namespace OE = ObjectConsts::Events;
  other->addEventListener(OE::GuildIDChange, core::HandlerKey::token(&seen), [&](const Value&) {
    seen.push_back("id " + std::to_string(other->getGuildId().value_or(0)));
  });
  other->addEventListener(OE::GuildInfoChange, core::HandlerKey::token(&seen), [&](const Value&) {
    seen.push_back("name with id " + std::to_string(other->getGuildId().value_or(0)));
  });
  home.push("user_guild_info", {Value(900002LL), Value(3LL), Value("青龙")});
  settle();
  EXPECT_EQ(seen, (std::vector<std::string>{"id 3", "name with id 3"}));

  other->editDetails().wing = 30001;
  ASSERT_NE(other->getWingModelId(), 0);
  const Value none = Value::array();
  home.push("module_info", {Value(900002LL), Value(static_cast<long long>(GameConsts::MODULE_TYPE::MODULE_TYPE_SCENESET)),
                            Value::array({Value(3LL)}), Value::array({Value(1LL)}), none, none});
  settle();
  EXPECT_EQ(other->getSceneSet().count(3), 1u);
  EXPECT_EQ(other->getWingModelId(), 0);
  other->removeEventListener(OE::GuildIDChange, core::HandlerKey::token(&seen));
  other->removeEventListener(OE::GuildInfoChange, core::HandlerKey::token(&seen));
}

// A burst of actors once this frame's share for the world's messages is
// spent: the rest wait in order and later frames make them; a message about
// one of them waits behind its appearance instead of being dropped as about
// an actor not in view; the main player's own message does not wait.
TEST_F(SceneControllerTest, ABurstPastTheFramesShareWaitsInOrderForLaterFrames) {
  ASSERT_NO_FATAL_FAILURE(enter());
  SceneModel& model = *ctrl->model();
  // Each monster made takes 1.5 ms of the frame's share: the share holds three.
  int made = 0;
  model.addEventListener(SceneConsts::Events::AddMonster, core::HandlerKey::token(&made), [&](const Value&) {
    ++made;
    clocks->advance(0.0015);
  });
  ASSERT_LT(2 * 0.0015, scene::WorldBacklog::kBudgetSeconds);
  ASSERT_GE(3 * 0.0015, scene::WorldBacklog::kBudgetSeconds);
  engine::Director::getInstance()->tick(1.0f / 60);
  const auto monster = [](int64_t id) {
    return std::vector<Value>{Value(static_cast<long long>(id)), Value(1020101LL), Value(static_cast<long long>(id - 899980)), Value(12LL), Value(2LL)};
  };
  for (int64_t id = 900001; id <= 900006; ++id) home.push("monster_info", monster(id));
  home.push("role_disappear", {Value(900004LL)});
  settle();
  EXPECT_EQ(made, 3) << "this frame's share";
  EXPECT_EQ(ctrl->worldMessagesWaiting(), 4u);
  EXPECT_NE(model.getMonster(900003), nullptr);
  EXPECT_EQ(model.getMonster(900004), nullptr);
  // The main player's own message passes those that wait.
  home.push("role_attribute", {Value(static_cast<long long>(roleId)), Value(int64_t{AttributeConsts::_ROLEATTRIB_VIP_LEVEL}), Value(int64_t{2})});
  settle();
  EXPECT_EQ(game::MainPlayData::instance().getVip(), 2);
  EXPECT_EQ(ctrl->worldMessagesWaiting(), 4u);
  for (int i = 0; i < 10 && ctrl->worldMessagesWaiting() > 0; ++i) {
    engine::Director::getInstance()->tick(1.0f / 60);
    core::TimerManager::instance().update(1.0 / 60);
  }
  EXPECT_EQ(ctrl->worldMessagesWaiting(), 0u);
  EXPECT_EQ(made, 6);
  for (int64_t id : {900001, 900002, 900003, 900005, 900006}) EXPECT_NE(model.getMonster(id), nullptr) << id;
  EXPECT_EQ(model.getMonster(900004), nullptr) << "its disappearance came after it, and was handled after it";
  model.removeEventListener(SceneConsts::Events::AddMonster, core::HandlerKey::token(&made));
}

}  // namespace
