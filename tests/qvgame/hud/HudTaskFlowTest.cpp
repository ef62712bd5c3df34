// A task of the starter town end to end against the stand-in game server,
// through the windows: talking to the trainer opens the dialogue window with
// its answer, accepting puts a row in the task panel, the server's progress
// updates the row, tapping the row walks to the trainer, and arriving opens
// the hand-in dialogue whose answer ends the task. Also the dialogue
// window's own rules: the main line answers by itself, a short text gives
// way to the task's description, the buttons of several events, the window
// kept hidden for reuse; and the member menu's commands as the server reads
// them.
#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "core/UI.h"
#include "platform/engine/Ref.h"
#include "platform/qv/RichText.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "app/AISceneWorld.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/drop/DropController.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudMainTaskView.h"
#include "qvgame/hud/view/HudTaskView.h"
#include "qvgame/hud/view/HudTeamSamllView.h"
#include "qvgame/main/MainController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/SceneViewPort.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/team/constData/TeamConsts.h"
#include "support/HeadlessHost.h"
#include "tools/gameserver/Tasks.h"

namespace {

using core::Value;
using game::HudMainTaskView;
using game::HudTaskView;

// A scene view that records the walks it is asked for.
struct WalkView : scene::SceneViewPort {
  void onServerEntityMove(int64_t, double, double, int, int) override {}
  bool hasActor(int64_t) const override { return true; }
  void stopActor(int64_t, int) override {}
  void actorIdle(int64_t) override {}
  void actorMoveToOne(int64_t, int) override {}
  void mainPlayerTryMovePath() override {}
  void stopMainPlayerMove() override {}
  bool mainPlayerIsMoving() const override { return false; }
  bool hasMainPlayer() const override { return true; }
  bool mainPlayerIsIdle() const override { return true; }
  bool playerSnapMapMoveTo(int mapId, double x, double y, std::function<void()> arrive, int radius) override {
    walks.push_back({mapId, x, y, radius});
    onArrive = std::move(arrive);
    return true;
  }
  struct Walk {
    int map;
    double x, y;
    int radius;
  };
  std::vector<Walk> walks;
  std::function<void()> onArrive;
};

class HudTaskFlowTest : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    auto& net = core::Network::instance();
    net.unregisterCtrl(world.get());
    net.registerCtrlSocketLister(world.get(), *home.server2client().idOf("login_roles"));
    game::SceneController::services().makeView = [v = view] { return v; };
    scene = core::create<game::SceneController>(game::ModuleId::Scene);
    scene->init();
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    ai = core::create<game::AIController>(game::ModuleId::AI);
    ai->init();
    game::AIController::setWorld(std::make_shared<game::AISceneWorld>());
    game::AIController::setAIState(game::AI_STATA_NONE);
  }
  void TearDown() override {
    game::AIController::setAIState(game::AI_STATA_NONE);
    game::AIController::setWorld(nullptr);
    ai->withdraw();
    ai.reset();
    core::UI::instance().closeAllTopUI();
    game::SceneController::services().makeView = nullptr;
    game::DropController::clearSceneDrop();
    scene->withdraw();
    scene.reset();
    hud.reset();
    ConnectionFixture::TearDown();
    engine::AutoreleasePool::instance().drain();
  }
  void enter() {
    game::MainController::instance().reqConnect();
    ASSERT_TRUE(pumpUntil([&] { return scene->getCurSceneId() != 0 && panel() != nullptr; })) << "no main screen";
    settle();
  }
  HudTaskView* panel() { return hud->getActivityParent(); }
  // The dialogue window while it shows (a closed one stays hidden for reuse).
  HudMainTaskView* dialog() {
    if (!core::UI::instance().isOpened(HudMainTaskView::kUIName)) return nullptr;
    return dynamic_cast<HudMainTaskView*>(core::UI::instance().getOpenedUI(HudMainTaskView::kUIName));
  }
  std::string rowText(int64_t id, const char* label) {
    qv::Widget* row = panel() ? panel()->rowText(id) : nullptr;
    qv::Widget* w = row ? row->getChild(label) : nullptr;
    return w ? w->getText() : "";
  }
  // A real touch at the centre of a widget.
  void tap(qv::Widget* w) {
    ASSERT_NE(w, nullptr);
    const engine::Rect r = w->getWorldRect();
    host.tapAt(engine::Vec2(r.getMidX(), r.getMidY()));
  }
  // Virtual time passes in frames, with the network settling between them.
  void pass(double seconds) {
    for (double t = 0; t < seconds - 1e-9; t += 0.05) frame(0.05);
  }
  testhost::HeadlessHost host;
  std::shared_ptr<WalkView> view = std::make_shared<WalkView>();
  std::shared_ptr<game::SceneController> scene;
  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<game::AIController> ai;
};

TEST_F(HudTaskFlowTest, TheTrainerGivesATaskThatThePanelTracksAndWhoseRowWalksBackToHim) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(home.placeRole(roleId, 24, 19));
  hud->trigger_npc(10229);
  ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; })) << "the offer opens the dialogue window";
  EXPECT_EQ(host.get("mainTask/bg/name").getText(), "初入江湖");
  EXPECT_NE(host.get("des").getText().find("少侠初来乍到"), std::string::npos);
  ASSERT_EQ(dialog()->answerButtons().size(), 1u);

  // Accepting puts a row in the panel.
  tap(&host.get("doBtn"));
  ASSERT_TRUE(pumpUntil([&] {
    frame(0.05);
    return panel()->rowGraphic(100101) != nullptr;
  }));
  EXPECT_FALSE(core::UI::instance().isOpened(HudMainTaskView::kUIName)) << "hidden after the answer";
  EXPECT_NE(rowText(100101, "num").find("(0/1)"), std::string::npos);

  // The server's progress completes the row.
  ASSERT_TRUE(home.tasks().progress(roleId, 100101, 1));
  ASSERT_TRUE(pumpUntil([&] {
    frame(0.05);
    return rowText(100101, "state") == "[完成]";
  }));
  EXPECT_NE(rowText(100101, "dest").find("回复 ：修炼导师"), std::string::npos);

  // Tapping the row walks to the trainer (the client still stands at the entry).
  tap(panel()->rowText(100101));
  ASSERT_TRUE(pumpUntil([&] {
    frame(0.05);
    return !view->walks.empty();
  })) << "automatic play runs the task: a walk to the trainer";
  ASSERT_EQ(view->walks.size(), 1u);
  const core::Point npc = scene->model()->getSceneInfo()->getPixelByGrid(25, 19);
  EXPECT_EQ(view->walks[0].map, 101);
  EXPECT_DOUBLE_EQ(view->walks[0].x, npc.x);
  EXPECT_DOUBLE_EQ(view->walks[0].y, npc.y);
  // Arriving talks to him: the hand-in dialogue, whose answer ends the task.
  ASSERT_TRUE(view->onArrive);
  view->onArrive();
  ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
  EXPECT_NE(host.get("des").getText().find("做得好，阿丽。"), std::string::npos);
  tap(&host.get("closeBtn"));
  ASSERT_TRUE(pumpUntil([&] {
    frame(0.05);
    return panel()->rowGraphic(100101) == nullptr;
  }));
  EXPECT_EQ(home.tasks().finished(roleId), std::set<int64_t>{100101});
}

TEST_F(HudTaskFlowTest, AMainLineDialogueAnswersByItselfAndASideDialogueWaits) {
  ASSERT_NO_FATAL_FAILURE(enter());
  ASSERT_TRUE(home.placeRole(roleId, 24, 19));
  hud->trigger_npc(10229);
  ASSERT_TRUE(pumpUntil([&] { return dialog() != nullptr; }));
  EXPECT_TRUE(dialog()->autoCloseRunning());
  EXPECT_DOUBLE_EQ(game::AIController::idleTime(), -game::HudDefine::AutoCommitTime);
  pass(game::HudDefine::AutoCommitTime - 0.5);
  EXPECT_TRUE(core::UI::instance().isOpened(HudMainTaskView::kUIName));
  EXPECT_EQ(home.count("task_event"), 0u);
  pass(1);
  ASSERT_TRUE(pumpUntil([&] { return hud->model().getTaskById(100101) != nullptr; })) << "accepted by itself";
  EXPECT_EQ(home.count("task_event"), 1u);
  EXPECT_GE(game::AIController::idleTime(), 0) << "the answer restarted the idle count";
  EXPECT_LT(game::AIController::idleTime(), 1);

  // A side task's dialogue (a record of the client) stays until tapped.
  EXPECT_FALSE(core::UI::instance().isOpened(HudMainTaskView::kUIName)) << "hidden";
  game::TaskEntry side;
  side.taskid = 300101;
  side.taskname = "经验副本";
  side.txt = "ok";  // shorter than five bytes: the configured description instead
  core::UI::instance().open(HudMainTaskView::kUIName);
  ASSERT_NE(dialog(), nullptr);
  dialog()->UpdataRenWu(side);
  EXPECT_FALSE(dialog()->autoCloseRunning());
  EXPECT_EQ(host.get("des").getText(), "    ");
  pass(game::HudDefine::AutoCommitTime + 1);
  EXPECT_TRUE(core::UI::instance().isOpened(HudMainTaskView::kUIName));
}

TEST_F(HudTaskFlowTest, TheDialogueWindowPlacesTheButtonsOfSeveralEventsAndIsReusedWhileHidden) {
  ASSERT_NO_FATAL_FAILURE(enter());
  core::UI::instance().open(HudMainTaskView::kUIName);
  HudMainTaskView* win = dialog();
  ASSERT_NE(win, nullptr);
  struct Case {
    size_t events;
    std::vector<float> ys;
  };
  for (const Case& c : {Case{3, {134, 94, 54}}, Case{2, {114, 74}}}) {
    SCOPED_TRACE(c.events);
    game::TaskEntry record;
    record.taskid = 300101;
    record.taskname = "经验副本";
    record.txt = "<font color='#ff0000'>{name}</font>，选一个吧。";
    for (size_t i = 1; i <= c.events; ++i)
      record.events.push_back({10229, 300101, static_cast<int64_t>(i), 1, "选项" + std::to_string(i)});
    record.awards = Value::array({Value::table({{"type", 1}, {"id", 5010001}, {"num", 5}})});
    win->UpdataRenWu(record);
    ASSERT_EQ(win->answerButtons().size(), c.events);
    for (size_t i = 0; i < c.events; ++i) EXPECT_FLOAT_EQ(win->answerButtons()[i]->getPosition().y, c.ys[i]);
    EXPECT_EQ(win->answerButtons()[1]->getChild("linkTex")->getText(), "选项2");
    // The markup renders; the player's name inside it stays text.
    auto* des = dynamic_cast<qv::RichText*>(&host.get("des"));
    ASSERT_NE(des, nullptr);
    EXPECT_EQ(des->getPlainText(), "    阿丽，选一个吧。");
  }
  // Closing hides the window; a new dialogue within the wait reuses it.
  win->closeDialog();
  EXPECT_FALSE(core::UI::instance().isOpened(HudMainTaskView::kUIName));
  EXPECT_TRUE(win->destructionPending());
  pass(1);
  hud->model().task_talk(10229, 100101, "初入江湖");
  hud->model().task_talk_txt(100101, "再来一次吧，少侠。");
  hud->openTaskView();
  EXPECT_EQ(dialog(), win) << "the hidden window comes back";
  EXPECT_FALSE(win->destructionPending());
  EXPECT_EQ(win->answerButtons().size(), 1u) << "copies of the earlier dialogue go";
}

TEST_F(HudTaskFlowTest, TheMemberMenuSendsItsCommandForTheSelectedPlayer) {
  ASSERT_NO_FATAL_FAILURE(enter());
  namespace T = game::TeamConsts;
  struct Case {
    int command;
    const char* message;
    bool withId;
  };
  for (const Case c : {Case{T::BtnIdx_GiveUpCaptin, "change_leader", true}, Case{T::BtnIdx_KickOutTeam, "kick_user", true},
                       Case{T::BtnIdx_DismissTeam, "team_break_up", false}, Case{T::BtnIdx_LeaveTeam, "team_leave", false}}) {
    SCOPED_TRACE(c.message);
    home.clearReceived();
    core::UI::instance().open(game::HudTeamSamllView::kUIName);
    auto* menu = dynamic_cast<game::HudTeamSamllView*>(core::UI::instance().getOpenedUI(game::HudTeamSamllView::kUIName));
    ASSERT_NE(menu, nullptr);
    menu->showViewDetail({c.command}, 4242);
    menu->buttons()[0]->fireEvent("Clicked");
    settle();
    ASSERT_EQ(home.count(c.message), 1u);
    if (c.withId) { EXPECT_EQ(home.received(c.message).at(0).args.at(0).asInt(), 4242); }
    EXPECT_FALSE(core::UI::instance().isOpened(game::HudTeamSamllView::kUIName));
    frame(0.05);
  }
  // The panel's own team row when the player has no team.
  home.clearReceived();
  panel()->teamRows().at(1)->fireEvent("Clicked");
  settle();
  EXPECT_EQ(home.count("team_create"), 1u);
}

}  // namespace
