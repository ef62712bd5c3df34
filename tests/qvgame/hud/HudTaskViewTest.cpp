// The task panel headless over small task tables: rows follow the tracker
// in one gathered refresh and are refilled in place, each row's state label
// and goal text by its state, the "more below" mark, the taps (link, task
// run to the NPC, fly shoe), the submit arrows of the daily kinds, the team
// page with its member menu, the toggle and the instance mode, and the panel
// at the design size and on a tall phone screen.
#include "qvgame/hud/view/HudTaskView.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <tuple>

#include "app/GameMode.h"
#include "core/UI.h"
#include "core/UIUtil.h"
#include "core/base/EventBus.h"
#include "platform/engine/Ref.h"
#include "platform/qv/ScrollView.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/hud/view/HudTeamSamllView.h"
#include "qvgame/team/TeamController.h"
#include "qvgame/team/view/TeamBaseView.h"
#include "qvgame/team/constData/TeamConsts.h"
#include "qvgame/tip/TipController.h"
#include "support/HeadlessHost.h"
#include "tests/core/managers/TableFixture.h"

namespace {

using core::Value;
using game::HudController;
using game::HudTaskView;
using game::TaskRecord;
namespace D = game::HudDefine;
namespace T = game::TeamConsts;

// Fixture that runs the real game mode with its hud and team controllers on a headless host, over
// the client's own config with a few tables replaced by small ones. A test calls enter() to bring
// up the main screen, changes the task or team model through the helpers, and calls settle()
// before it reads rows, because the panel gathers changes and refreshes later. Widgets are then
// read by task id through panel().
class HudTaskViewTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    // overwrite_existing lets this copy replace files already in the directory, so the small
    // tables are written after it; the other way round the client's full tables could take their
    // place.
    std::filesystem::copy(std::filesystem::path(CLIENT_RES_DIR) / "config", dir_,
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    // Each task stands for one case: 100101 needs 3 steps, so it has values below and at its goal;
    // 100102 carries a link; 100103 shows its own description; 200101 is the daily kind with a
    // goal of 2. All are given by NPC 10229 and taken back by 10230, so a text naming the wrong
    // one is noticed.
    writeTable("TaskData",
               "{ tasks = {"
               "  [100101] = { id = 100101, name = \"初入江湖\", type = 1, pubNpc = 10229, subNpc = 10230,"
               "               req = {{ type = 1, num = 3, id = 10201 }}, des = \"\" },"
               "  [100102] = { id = 100102, name = \"整装待发\", type = 1, pubNpc = 10229, subNpc = 10230,"
               "               req = {{ type = 1, num = 1, id = 10201 }}, des = \"\", link = \"@use,3,1504,4\" },"
               "  [100103] = { id = 100103, name = \"秘闻\", type = 1, pubNpc = 10229, subNpc = 10230, show = 1,"
               "               req = {{ type = 1, num = 1, id = 10201 }}, des = \"去村口看看\" },"
               "  [200101] = { id = 200101, name = \"日常\", type = 2, pubNpc = 10229, subNpc = 10230,"
               "               req = {{ type = 1, num = 2, id = 10201 }}, des = \"\" },"
               "  [1800001] = { id = 1800001, name = \"龙山\", type = 18, pubNpc = 10229, subNpc = 10230,"
               "               req = {{ type = 1, num = 2, id = 10201 }}, des = \"\" } } }");
    // 200000 has no NPC fields, which is why its row later reads "寻找 ：" with no name after the
    // colon. 1600000 is the guidance row that stands in the panel until real tasks arrive.
    writeTable("ClientTask",
               "{ [200000] = { id = 200000, name = \"材料副本\", type = 4 },"
               "  [1600000] = { id = 1600000, name = \"引导\", type = 16, show = 1, des = \"指引\" } }");
    writeTable("NpcData",
               "{ [10229] = { id = 10229, map_id = 101, posx = 25, posy = 19, name = \"村长\" },"
               "  [10230] = { id = 10230, map_id = 101, posx = 26, posy = 19, name = \"铁匠\" } }");
    // There is a teleport record for 100101 with idx 1 alone; the fly shoe test relies on this to
    // see the shoe in progress and not when the task is complete.
    writeTable("TaskTeleport", "{ [100101] = { idx = 1, mapid = 102, linktext = \"\" } }");
    game = core::create<GameMode>();
    game->init();
    game->initController(game::ModuleId::Hud);
    game->initController(game::ModuleId::Team);
    hud = HudController::instance();
    ASSERT_NE(hud, nullptr);
    auto& player = game::MainPlayData::instance();
    player.setAttr("level", Value(30));
    // Id 7 is the player's own in the team cases below: a member with this id is the own row,
    // another id is somebody else's.
    player.playerId = 7;
    player.mapId = 101;
    game::AIController::setAIState(game::AI_STATA_NONE);
  }
  void TearDown() override {
    // The widget manager is a singleton that outlives the test, and the last test widens the
    // screen to 1560. Without putting the size back, later tests would lay out their windows at
    // that width.
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(1280, 720));
    game::AIController::setAIState(game::AI_STATA_NONE);
    // The game goes before the pool is drained, so that objects autoreleased while it is taken
    // down are released too. The raw hud pointer must not be used from here on.
    game.reset();
    engine::AutoreleasePool::instance().drain();
    TableFixture::TearDown();
  }
  // Announces a first login, not a relogin, and gives the host one tick to bring up the main
  // screen. The result is whatever the controller holds by then and can be null, so a test that
  // depends on it asserts first.
  HudTaskView* enter() {
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEndUI, Value::table({{"isRelogin", false}}));
    host.tick();
    return panel();
  }
  // Asks the controller anew at each call instead of keeping a pointer, since the last test closes
  // the main screen and enters again.
  HudTaskView* panel() { return hud->getActivityParent(); }
  // A server record of a task with its progress.
  void task(int64_t id, int64_t progress = 0) {
    // The single target_data entry is counted against num of the task's req: for 100101, progress
    // 1 shows as (1/3) and 3 completes it. Only the model changes here; the rows follow after
    // settle().
    TaskRecord r;
    r.taskid = id;
    r.target_data = {progress};
    hud->model().setTaskData(r);
  }
  // A real touch at the centre of a widget.
  void tap(qv::Widget* w) {
    ASSERT_NE(w, nullptr);
    // The position is read at the moment of the tap, so the layout must have settled. Unlike
    // fireEvent, which hands the event straight to a given widget, a touch goes to whichever
    // widget takes it at that point, so overlapping layers are tested as well.
    const engine::Rect r = w->getWorldRect();
    host.tapAt(engine::Vec2(r.getMidX(), r.getMidY()));
  }
  game::TeamController& team() { return *game::TeamController::instance(); }
  // The team as the server lists it: the leader, then (id, name, job) of each member.
  void teamInfo(int64_t captain, const std::vector<std::tuple<int64_t, std::string, int>>& members) {
    // The server's form is parallel arrays: entry i of ids, names, jobs and levels describes the
    // same member, so each loop pass must push to all four.
    Value ids = Value::array(), names = Value::array(), jobs = Value::array(), levels = Value::array();
    for (const auto& [id, name, job] : members) {
      ids.push(Value(id));
      names.push(Value(name));
      jobs.push(Value(job));
      levels.push(Value(id == 7 ? 50 : 40));
    }
    // The former team is dropped first, so that each case starts from no team and not from the
    // members of the case before.
    team().model().team_break_up();
    team().model().team_info(Value::table({{"owner_id", Value(captain)}, {"team_id", Value(99)}, {"m_id", ids},
                                           {"m_name", names}, {"profession", jobs}, {"m_level", levels}}));
  }
  // The team window's page, 0 while it is not open.
  int teamWindowPage() {
    host.tick();
    // The dynamic_cast of a null pointer is null, so a window that is not open and one of another
    // type both end as page 0.
    auto* w = dynamic_cast<game::TeamBaseView*>(core::UI::instance().getOpenedUI("TeamBaseView"));
    return w ? w->currentPage() : 0;
  }
  // The gathered refresh runs.
  void settle() { host.advance(0.15); }
  std::string text(int64_t id, const char* label) {
    qv::Widget* row = panel()->rowText(id);
    qv::Widget* w = row ? row->getChild(label) : nullptr;
    return w ? w->getText() : "<none>";
  }
  testhost::HeadlessHost host;
  std::shared_ptr<GameMode> game;
  // Not owned: it is set in SetUp from the controller's instance and is valid only while game
  // lives.
  HudController* hud = nullptr;
};

TEST_F(HudTaskViewTest, RowsFollowTheTrackerInOneGatheredRefreshAndAreRefilledInPlace) {
  HudTaskView* view = enter();
  ASSERT_NE(view, nullptr);
  settle();
  const int before = view->refreshes();
  // Ten updates cycle through progress 0, 1, 2 and end at 0 for i = 9. With the daily task after
  // them that makes eleven changes, which must cost a single refresh.
  for (int i = 0; i < 10; ++i) task(100101, i % 3);
  task(200101);
  // Half of the waiting time: long enough for a refresh that does not wait to show up in the
  // counter, too short for the gathered one.
  host.advance(0.05);
  EXPECT_EQ(view->refreshes(), before) << "the refresh waits 0.1 s after the last request";
  settle();
  EXPECT_EQ(view->refreshes(), before + 1);
  EXPECT_EQ(view->rowIds(), hud->model().getOrder());
  ASSERT_EQ(view->rowIds().size(), 2u) << "the guidance row left when real rows came";
  // refreshes() counts each pass over the rows, rebuilds() only those that make the rows anew. A
  // changed progress must raise the first and leave the second, or the scroll position would be
  // lost.
  const int rebuilds = view->rebuilds();
  // A change of progress keeps the rows and the scroll position.
  auto* list = dynamic_cast<qv::ScrollView*>(view->widget("renwuList"));
  ASSERT_NE(list, nullptr);
  // Both lists get 200 units more content than they show, so that an offset of 30 is possible; two
  // rows alone might fit without scrolling. They get the same room because they scroll as one.
  for (const char* name : {"renwuList", "renwuList_text"}) {
    auto* l = dynamic_cast<qv::ScrollView*>(view->widget(name));
    l->setInnerContainerSize(engine::Size(l->getWidth(), l->getHeight() + 200));
  }
  list->jumpToOffset(30);
  host.tick();
  task(100101, 2);
  settle();
  EXPECT_EQ(view->rebuilds(), rebuilds);
  EXPECT_FLOAT_EQ(list->getScrollOffset(), 30);
  EXPECT_FLOAT_EQ(dynamic_cast<qv::ScrollView*>(view->widget("renwuList_text"))->getScrollOffset(), 30)
      << "the two lists scroll together";
  EXPECT_NE(text(100101, "num").find("(2/3)"), std::string::npos);
  EXPECT_NE(text(100101, "num").find("#ff0000"), std::string::npos) << "red below the goal";
  // 3 of 3 reaches the goal, so the text changes from the goal to the taking NPC, 10230, and the
  // state label appears without the server sending a state.
  task(100101, 3);
  settle();
  EXPECT_NE(text(100101, "dest").find("回复 ：铁匠"), std::string::npos) << "complete: back to the taking NPC";
  EXPECT_EQ(text(100101, "state"), "[完成]");
}

TEST_F(HudTaskViewTest, EachRowShowsItsStateLabelAndGoalByItsState) {
  enter();
  struct Case {
    const char* what;
    std::function<void()> make;
    int64_t id;
    std::string state, dest, num;  // "" for an empty label; num: a part of the markup
  };
  // Each case brings one row into the tracker by its own route: a server record, an acceptable
  // entry, or a record with an explicit state. Of the count "(2/" only the front is compared, and
  // the described task shows no count although it has a goal of 1.
  const Case cases[] = {
      {"in progress", [&] { task(100101, 1); }, 100101, "", "收集", "(1/3)"},
      {"can be accepted", [&] { hud->setKeyJieData(100101); }, 100101, "[可接]", "寻找 ：村长", ""},
      {"sweepable instance row", [&] { hud->setKeyJieData(200000, D::TASKSTATE_BUY); }, 200000, "[可扫荡]", "寻找 ：", ""},
      {"dragon hill complete keeps its goal",
       [&] {
         // Filled by hand because task() sets neither a state nor a description, and this row's
         // goal text comes from the record's des.
         TaskRecord r;
         r.taskid = 1800001;
         r.state = D::TASKSTATE_WANCHENG;
         r.des = {"龙山试炼"};
         r.target_data = {2};
         hud->model().setTaskData(r);
       },
       1800001, "[完成]", "龙山试炼", "(2/"},
      {"configured description", [&] { task(100103); }, 100103, "", "去村口看看", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    settle();
    ASSERT_NE(panel()->rowText(c.id), nullptr);
    EXPECT_EQ(text(c.id, "state"), c.state);
    EXPECT_NE(text(c.id, "dest").find(c.dest), std::string::npos) << text(c.id, "dest");
    // An empty expectation needs its own exact comparison: find("") succeeds at position 0 of any
    // string, so the other branch would check nothing.
    if (c.num.empty())
      EXPECT_EQ(text(c.id, "num"), "");
    else
      EXPECT_NE(text(c.id, "num").find(c.num), std::string::npos) << text(c.id, "num");
    // Cases enter the tracker either as records or as acceptable entries, so both are removed. The
    // first two share id 100101, and a leftover record would stand beside the acceptable entry.
    hud->model().task_end(c.id);
    hud->_removeKeJie(c.id);
  }
}

TEST_F(HudTaskViewTest, TheMoreBelowMarkNeedsThreeRowsOrTwoUnderTheTargetRowAndNeverInAnInstance) {
  writeTable("TargetTaskData", "{ [1] = { id = 1, name = \"十级\", level = 10, type = 4, target_num = 5, itemtype = 0,"
                               "          teleport = \"\" } }");
  HudTaskView* view = enter();
  qv::Widget& mark = host.get("is_bottom");
  task(100101);
  task(200101);
  settle();
  ASSERT_EQ(view->rowIds().size(), 2u);
  EXPECT_FALSE(mark.isVisible());
  task(1800001);
  settle();
  EXPECT_TRUE(mark.isVisible()) << "three rows";
  // Entering an instance hides the mark although three rows are still tracked; leaving it brings
  // the mark back without a new refresh in between.
  view->onEnterFuben();
  EXPECT_FALSE(mark.isVisible());
  EXPECT_FALSE(host.get("renwuBg").isVisible()) << "the list gives way to the instance panel";
  EXPECT_TRUE(host.get("openBtn_renwu").isVisible());
  view->onExitFuben();
  EXPECT_TRUE(mark.isVisible());
  // The target row on top: two task rows are enough.
  hud->model().task_end(1800001);
  hud->model().finish_zx_id({103580});
  hud->model().task_end(100102);  // any change: a new row count rebuilds
  // Added and ended again before settle(), so the gathered refresh still finds two task rows and
  // the count below stays 2.
  task(100102);
  hud->model().task_end(100102);
  settle();
  ASSERT_TRUE(view->targetShown());
  EXPECT_EQ(view->rowIds().size(), 2u);
  EXPECT_TRUE(mark.isVisible());
  EXPECT_EQ(host.find("target_row_text/name")->getText(), "目标 十级");
  EXPECT_NE(host.find("target_row_text/condition_des")->getText().find("(0/5)"), std::string::npos);
}

TEST_F(HudTaskViewTest, ATapFollowsTheLinkOrRunsTheTaskToItsNpc) {
  HudTaskView* view = enter();
  task(100102);
  task(100101, 3);
  hud->setKeyJieData(200000, D::TASKSTATE_KEJIE);
  settle();
  // A configured link is followed instead of a task run.
  game::AIController::setAIState(game::AI_STATA_NONE);
  // 100102 has a link in its table, so the click must not start a task run: the state set just
  // before stays as it was.
  view->rowGraphic(100102)->fireEvent("Clicked");
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_NONE);
  // A complete task runs to its taking NPC (no step); an acceptable row to the giving NPC.
  tap(view->rowText(100101));
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_TASK);
  EXPECT_EQ(game::AIController::aiData().get("task_id").asInt(), 100101);
  EXPECT_TRUE(game::AIController::aiData().get("step").isNil());
  view->rowGraphic(200000)->fireEvent("Clicked");
  EXPECT_EQ(game::AIController::aiData().get("task_id").asInt(), 200000);
  EXPECT_EQ(game::AIController::aiData().get("step").asInt(), game::TASK_STATA_KEJIE);
  // A row whose task left the tracker before the refresh does nothing.
  game::AIController::setAIState(game::AI_STATA_NONE);
  // The row widget is fetched first and clicked without a settle() in between, so it is still on
  // screen while its task has already left the tracker. The click has to look the task up again
  // and find nothing.
  qv::Widget* stale = view->rowGraphic(200000);
  hud->_removeKeJie(200000);
  stale->fireEvent("Clicked");
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_NONE);
}

TEST_F(HudTaskViewTest, TheFlyShoeShowsForATeleportableStateTakesItsOwnTapAndFlashesOnTheFirstRowOffItsMap) {
  HudTaskView* view = enter();
  task(100101, 1);
  settle();
  qv::Widget* shoe = view->rowText(100101)->getChild("fly_shose");
  ASSERT_NE(shoe, nullptr);
  EXPECT_TRUE(shoe->isVisible()) << "a teleport record for the state in progress";
  // The shoe takes its own tap: the row's quest run does not start under it
  // (the text layer over the row's pictures takes the row's taps).
  game::AIController::setAIState(game::AI_STATA_NONE);
  tap(shoe);
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_NONE) << "the tap went to the row under the shoe";
  // The counterpart of the tap above: the same row does start its run when touched beside the
  // shoe, so the earlier idle state was not due to a row that takes no taps.
  tap(view->rowText(100101)->getChild("name"));
  EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_TASK);
  game::AIController::setAIState(game::AI_STATA_NONE);
  task(100101, 3);
  settle();
  // The shoe pointer from before the refresh is still used, which relies on rows being refilled in
  // place when only their progress changes.
  EXPECT_FALSE(shoe->isVisible()) << "no record for the complete state";
}

TEST_F(HudTaskViewTest, ACompletedDailyRowShowsTheSubmitArrowWhichFollowsItsRow) {
  HudTaskView* view = enter();
  task(100101);
  task(200101, 1);
  settle();
  EXPECT_TRUE(view->arrowsShown().empty());
  // 2 of 2 completes the daily task; with 1 of 2 above there was no arrow. The arrow is listed by
  // the task's kind, not by its id.
  task(200101, 2);
  settle();
  EXPECT_EQ(view->arrowsShown(), std::vector<int>{D::TASK_TYPE_RC});
  qv::Widget& holder = host.get("ArrowEffect2");
  EXPECT_TRUE(holder.isVisible());
  auto* list = dynamic_cast<qv::ScrollView*>(view->widget("renwuList"));
  for (const char* name : {"renwuList", "renwuList_text"}) {
    auto* l = dynamic_cast<qv::ScrollView*>(view->widget(name));
    l->setInnerContainerSize(engine::Size(l->getWidth(), l->getHeight() + 100));
  }
  const float y0 = holder.getPosition().y;
  list->jumpToOffset(20);
  host.tick();
  const float h = list->getInnerContainerSize().height;
  // The y axis points up, so h minus the row's y is the row's distance below the top of the
  // content. With h = 400, a row at 360 and an offset of 20 the arrow stands at 246 - 40 + 20 =
  // 226: scrolling on by 20 lifts it by 20, together with its row.
  EXPECT_FLOAT_EQ(holder.getPosition().y, 246 - (h - view->rowGraphic(200101)->getPosition().y) + 20);
  EXPECT_NE(holder.getPosition().y, y0);
  task(200101, 0);
  hud->model().task_end(200101);
  settle();
  EXPECT_TRUE(view->arrowsShown().empty());
}

TEST_F(HudTaskViewTest, TheTeamTabRefusesBelowTheTeamLevelAndASecondTapOpensTheTeamWindow) {
  HudTaskView* view = enter();
  game::MainPlayData::instance().setAttr("level", Value(T::MakeTeam_MinLevel - 1));
  // Guards the case itself: with a minimum of 1 the level set above would be 0, which is no real
  // level.
  ASSERT_GT(T::MakeTeam_MinLevel, 1);
  tap(&host.get("btn2_renwu"));
  EXPECT_EQ(view->page(), 1);
  const auto tips = game::TipController::instance().floatingTips();
  ASSERT_FALSE(tips.empty());
  EXPECT_EQ(tips.back(), "等级不足" + std::to_string(T::MakeTeam_MinLevel) + "级");
  // Exactly the minimum is enough. This tap only changes the page; the team window opens on the
  // next one, when the team page is already showing.
  game::MainPlayData::instance().setAttr("level", Value(T::MakeTeam_MinLevel));
  tap(&host.get("btn2_renwu"));
  EXPECT_EQ(view->page(), 2);
  EXPECT_TRUE(host.get("zuduiList").isVisible());
  EXPECT_FALSE(host.get("renwuBg").isVisible());
  EXPECT_EQ(teamWindowPage(), 0);
  tap(&host.get("btn2_renwu"));
  EXPECT_EQ(teamWindowPage(), T::ViewPage::MyTeamPage);
}

TEST_F(HudTaskViewTest, TheTeamPageListsMembersAndTheMemberMenuOffersWhatThePlayerMayDo) {
  HudTaskView* view = enter();
  auto names = [&] {
    std::vector<std::string> out;
    for (qv::Widget* r : view->teamRows()) out.push_back(r->getChild("name")->getText());
    return out;
  };
  EXPECT_EQ(names(), (std::vector<std::string>{"附近队伍", "创建队伍"}));
  using Member = std::tuple<int64_t, std::string, int>;
  auto member = [](int64_t id, const char* name, int job) { return Member{id, name, job}; };
  struct Case {
    const char* what;
    int64_t captain;
    std::vector<Member> members;
    int64_t tapped;
    std::vector<std::string> buttons;  // empty: no menu
  };
  // The menu depends on who leads and whose row is tapped. A leader without other members can only
  // dismiss the team; with a second member he may also leave. The labels are compared exactly,
  // including the space in front of " 转让队长".
  const Case cases[] = {
      {"leader alone, own row", 7, {member(7, "我", 1)}, 7, {"解散队伍"}},
      {"leader, own row", 7, {member(7, "我", 1), member(8, "他", 2)}, 7, {"解散队伍", "退出队伍"}},
      {"member, own row", 8, {member(7, "我", 1), member(8, "他", 2)}, 7, {"退出队伍"}},
      {"leader, other row", 7, {member(7, "我", 1), member(8, "他", 2)}, 8, {"踢出队伍", " 转让队长"}},
      {"member, other row", 8, {member(7, "我", 1), member(8, "他", 2)}, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The menu of the previous case would otherwise still be open, and the last case, which
    // expects none, would find it.
    core::UI::instance().close(game::HudTeamSamllView::kUIName);
    teamInfo(c.captain, c.members);
    std::vector<std::string> expected;
    for (const auto& m : c.members) expected.push_back(std::get<1>(m));
    // The invitation row follows the members only while the team has a free place.
    if (c.members.size() < static_cast<size_t>(T::Team_Num_Max)) expected.push_back("邀请玩家");
    EXPECT_EQ(names(), expected);
    // Rows keep the order of the server's list, and each case names the player first, so his row
    // is 0 and the other member's is 1.
    const size_t row = c.tapped == 7 ? 0 : 1;
    view->teamRows()[row]->fireEvent("Clicked");
    auto* menu = dynamic_cast<game::HudTeamSamllView*>(core::UI::instance().getOpenedUI(game::HudTeamSamllView::kUIName));
    if (c.buttons.empty()) {
      EXPECT_EQ(menu, nullptr);
      continue;
    }
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->selectedPlayer(), c.tapped);
    std::vector<std::string> labels;
    for (qv::Widget* b : menu->buttons()) labels.push_back(b->getChild("lab")->getText());
    EXPECT_EQ(labels, c.buttons);
  }
  // These look at the team of the last case: the player with job 1 in the first row, and member 8
  // as leader in the second.
  EXPECT_EQ(view->teamRows()[0]->getChild("icon")->getPicture(), "job_icon_1.png");
  EXPECT_TRUE(view->teamRows()[1]->getChild("captin")->isVisible());
}

TEST_F(HudTaskViewTest, TheMemberMenuStacksItsButtonsFromTheTopOfItsBackdrop) {
  enter();
  for (size_t n : {1u, 2u}) {
    SCOPED_TRACE(n);
    core::UI::instance().open(game::HudTeamSamllView::kUIName);
    auto* menu = dynamic_cast<game::HudTeamSamllView*>(core::UI::instance().getOpenedUI(game::HudTeamSamllView::kUIName));
    ASSERT_NE(menu, nullptr);
    const std::vector<int> commands = n == 1 ? std::vector<int>{T::BtnIdx_LeaveTeam}
                                             : std::vector<int>{T::BtnIdx_KickOutTeam, T::BtnIdx_GiveUpCaptin};
    menu->showViewDetail(commands, 8);
    const float h = host.get("btnitem").getHeight();
    // Each button takes its height plus a gap of 5, and 45 is added once. With h = 40 and two
    // buttons that is 2 * 45 + 45 = 135, so the first stands at 95 and the second at 50.
    const float height = static_cast<float>(n) * (h + 5) + 45;
    ASSERT_EQ(menu->buttons().size(), n);
    EXPECT_GE(host.get("bg").getHeight(), height);
    EXPECT_FLOAT_EQ(menu->buttons()[0]->getPosition().y, height - 40);
    if (n == 2) EXPECT_FLOAT_EQ(menu->buttons()[1]->getPosition().y, height - 40 - (h + 5));
    // The position is taken as the button's middle, so half its height is added to reach its upper
    // edge.
    for (qv::Widget* b : menu->buttons())
      EXPECT_LE(b->getPosition().y + h / 2, host.get("bg").getHeight()) << "a button lies on its backdrop";
    EXPECT_EQ(menu->buttons()[0]->getIntParam("index"), commands[0]);
    core::UI::instance().close(game::HudTeamSamllView::kUIName);
    host.tick();
  }
}

TEST_F(HudTaskViewTest, TheToggleSlidesThePanelAndReportsItsFlag) {
  HudTaskView* view = enter();
  qv::Widget& move = host.get("moveBg");
  const float home = move.getPosition().x;
  const float width = host.get("renwuList").getWidth();
  tap(&host.get("openBtn_renwu"));
  // Both flags change with the tap itself, before the slide has run; the position is checked only
  // after 0.25 s, when the panel has moved left by the width of its list.
  EXPECT_FALSE(view->isOpen());
  EXPECT_FALSE(hud->getTaskViewState());
  host.advance(0.25);
  EXPECT_FLOAT_EQ(move.getPosition().x, home - width);
  // Despite its name the call toggles: on the closed panel it opens it, and false reports that it
  // is not hidden now.
  EXPECT_TRUE(hud->hideTaskView() == false) << "toggled open again";
  host.advance(0.25);
  EXPECT_FLOAT_EQ(move.getPosition().x, home);
  EXPECT_TRUE(hud->getTaskViewState());
}

TEST_F(HudTaskViewTest, ThePanelKeepsToTheLeftEdgeAtTheDesignSizeAndOnATallPhone) {
  for (const float width : {1280.0f, 1560.0f}) {
    SCOPED_TRACE(width);
    qv::WidgetManager::getSingleton().setScreenSize(engine::Size(width, 720));
    // The old main screen and the controller's state are taken down after the new size is set, so
    // that enter() builds the panel for this width and does not return one laid out for the
    // previous width.
    hud->model().dtor();
    hud->dtor();
    core::UI::instance().close("HudMainNew");
    host.tick();
    HudTaskView* view = enter();
    ASSERT_NE(view, nullptr);
    task(100101);
    task(200101);
    settle();
    const engine::Rect r = host.get("moveBg").getWorldRect();
    std::cout << "[" << width << "x720] moveBg " << r.origin.x << "," << r.origin.y << " " << r.size.width << "x"
              << r.size.height << "\n";
    EXPECT_NEAR(r.origin.x, 0, 0.5) << "at the left edge";
    EXPECT_GE(r.origin.y, 0);
    EXPECT_LE(r.getMaxY(), 720);
    const engine::Rect head = host.get("head_view").getWorldRect();
    // With y pointing up, the panel's upper edge must not pass the lower edge of the player head;
    // half a unit is allowed for rounding.
    EXPECT_LE(r.getMaxY(), head.getMinY() + 0.5) << "below the player head";
    for (int64_t id : view->rowIds()) EXPECT_TRUE(view->rowGraphic(id)->isVisible());
  }
}

}  // namespace
