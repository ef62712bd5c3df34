// The task tracker against a small task table: merging server records and
// client rows, the derived states and goals, the guidance row, the listing
// order, automatic running of main-line tasks and the NPC dialogue record.
#include "qvgame/hud/model/HudModel.h"
#include "qvgame/hud/model/TaskProgressCounts.h"

#include <gtest/gtest.h>

#include "core/base/EventBus.h"
#include "tests/core/managers/TableFixture.h"

namespace {

using game::HudModel;
using game::TaskRecord;
namespace D = game::HudDefine;

class HudModelTest : public TableFixture {
 protected:
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("TaskData",
               "{ tasks = {"
               " [100101] = { id = 100101, name = \"初入江湖\", type = 1, pubNpc = 10229, subNpc = 10229, req = {{ type = 2, num = 3, id = 1 }} },"
               " [100102] = { id = 100102, name = \"整装待发\", type = 1, pubNpc = 10229, subNpc = 10230, req = {{ type = 0, num = 1 }} },"
               " [100103] = { id = 100103, name = \"升级\", type = 1, req = {{ type = 4, num = 2000 }} },"
               " [100104] = { id = 100104, name = \"升级二\", type = 1, req = {{ type = 4, num = 1500 }} },"
               " [100105] = { id = 100105, name = \"升级三\", type = 1, req = {{ type = 4, num = 150 }} },"
               " [100106] = { id = 100106, name = \"灵宠\", type = 1, req = {{ type = 20, num = 50 }} },"
               " [100107] = { id = 100107, name = \"转职\", type = 1, req = {{ type = 16, num = 1 }} },"
               " [100108] = { id = 100108, name = \"爬塔\", type = 1, req = {{ type = 19, num = 10 }} },"
               " [100109] = { id = 100109, name = \"练功\", type = 1, req = {{ type = 18, num = 5 }} },"
               " [300101] = { id = 300101, name = \"副本\", type = 4, req = {{ type = 2, num = 1 }} },"
               " [700200] = { id = 700200, name = \"支线\", type = 7, subNpc = 10240, req = {{ type = 2, num = 1 }} },"
               " [700300] = { id = 700300, name = \"无声\", type = 18, req = {{ type = 2, num = 1 }} },"
               " [500100] = { id = 500100, name = \"经验\", type = 5, req = {{ type = 2, num = 1 }} },"
               "} }");
    writeTable("MonsterTypeData", "{ [1] = { id = 1, name = \"野狼\" } }");
    writeTable("ClientTask", "{ [1600000] = { name = \"指引\", type = 16, req = {} },"
                             "  [1700000] = { name = \"礼包\", type = 17, req = {{ type = 999, num = 1 }} } }");
    m = core::create<HudModel>();
    m->hooks.setKeyJieData = [this](int64_t id, int state) { m->setKeyJieData(id, state); };
    m->hooks.removeKeJie = [this](int64_t id) { m->removeKeJieFB(id); };
    m->hooks.aiIdle = [this] { return aiIdle; };
    m->hooks.aiRunTask = [this](int64_t id) { aiRuns.push_back(id); };
    m->hooks.playerLevel = [] { return 40; };
    m->addEventListener(HudModel::kUpdataRenWu, core::HandlerKey::token(this), [this] { ++updates; });
  }
  static TaskRecord rec(int64_t id, std::vector<int64_t> progress = {0}, int64_t flag = 0) {
    TaskRecord r;
    r.taskid = id;
    r.flag = flag;
    r.target_data = std::move(progress);
    return r;
  }
  std::shared_ptr<HudModel> m;
  bool aiIdle = true;
  std::vector<int64_t> aiRuns;
  int updates = 0;
};

// The view mode holds 2 from the start and after every reset, and 2 is the
// normal layout the screen is built in: the first switch gives the PK layout.
TEST_F(HudModelTest, TheViewModeIsTheNormalTwoAtStartAndAfterEveryReset) {
  EXPECT_EQ(m->getTheViewShowState(), 2);
  EXPECT_EQ(m->getTheViewShowState(), D::NORMAL_VIEW_SHOW_TYPE);
  m->setTheViewShowState();
  EXPECT_EQ(m->getTheViewShowState(), 1);
  EXPECT_EQ(m->getTheViewShowState(), D::PK_VIEW_SHOW_TYPE);
  m->dtor();
  EXPECT_EQ(m->getTheViewShowState(), 2) << "a reset returns to the normal layout's value";
  m->setTheViewShowState();
  m->setTheViewShowState();
  EXPECT_EQ(m->getTheViewShowState(), D::NORMAL_VIEW_SHOW_TYPE);
}

TEST_F(HudModelTest, TheGuidanceRowIsListedExactlyWhileNothingElseIs) {
  m->finish_zx_id({});
  EXPECT_EQ(m->getOrder(), std::vector<int64_t>{HudModel::kGuideRow});
  m->setTaskData(rec(100101));
  EXPECT_EQ(m->getOrder(), std::vector<int64_t>{100101});
  m->task_end(100101);
  EXPECT_EQ(m->getOrder(), std::vector<int64_t>{HudModel::kGuideRow});
  EXPECT_TRUE(m->getTaskIsFinishById(100101));
}

TEST_F(HudModelTest, FinishedRecordsAreDroppedAndAnInProgressMergeKeepsTheRest) {
  m->finish_zx_id({100101});
  m->setTaskData(rec(100101));
  EXPECT_EQ(m->getTaskById(100101), nullptr) << "a main-line id named finished";
  m->finish_zx_id({});
  m->setTaskData(rec(100101, {0}, D::TASKFLAG_FINISHED));
  EXPECT_EQ(m->getTaskById(100101), nullptr) << "the finished bit drops the record";

  TaskRecord first = rec(100101, {1});
  first.name = "自定义";
  m->setTaskData(first);
  ASSERT_NE(m->getTaskById(100101), nullptr);
  EXPECT_EQ(m->getTaskById(100101)->state, D::TASKSTATE_ING);
  m->setTaskData(rec(100101, {2}));
  const game::TaskEntry* e = m->getTaskById(100101);
  EXPECT_EQ(e->target_data, std::vector<int64_t>({2}));
  EXPECT_EQ(e->name, "自定义") << "an update replaces progress and flags only";
  EXPECT_EQ(e->state, D::TASKSTATE_ING);
  m->setTaskData(rec(100101, {3}));
  EXPECT_EQ(m->getTaskById(100101)->state, D::TASKSTATE_WANCHENG);
  EXPECT_TRUE(m->getTaskIsFinish(100101));
  m->setTaskData(rec(100101, {0}, D::TASKFLAG_REACH_TARGET));
  EXPECT_EQ(m->getTaskById(100101)->state, D::TASKSTATE_WANCHENG) << "the reached bit completes it";
}

// A server's flood of task records fills a bounded store: past its bound a
// new task is not kept, while a kept one still follows its records.
TEST_F(HudModelTest, TheTaskStoreStopsGrowingAtItsBound) {
  m->setTaskData(rec(100101, {1}));
  for (int64_t id = 900000; id < 902000; ++id) m->setTaskData(rec(id));
  const size_t kept = m->getTaskData().size();
  EXPECT_LT(kept, 2001u);
  for (int64_t id = 910000; id < 910100; ++id) m->setTaskData(rec(id));
  EXPECT_EQ(m->getTaskData().size(), kept) << "the store grew past its bound";
  m->setTaskData(rec(100101, {2}));
  ASSERT_NE(m->getTaskById(100101), nullptr);
  EXPECT_EQ(m->getTaskById(100101)->target_data, std::vector<int64_t>({2}));
}

TEST_F(HudModelTest, GoalsAndStatesByRequirementKind) {
  struct Case {
    int64_t id;
    std::vector<int64_t> progress;
    double goal;
    int state;
  };
  const Case cases[] = {
      {100103, {0}, 210, D::TASKSTATE_ING},         // level 2000 shows 210; progress 0 reads the level 40
      {100104, {0}, 195, D::TASKSTATE_ING},
      {100105, {0}, 150, D::TASKSTATE_ING},
      {100106, {57}, 5, D::TASKSTATE_WANCHENG},     // pet level 57 is tier 6 of goal 5
      {100107, {3}, 4, D::TASKSTATE_ING},           // a job change of 1 counts as 4
      {100102, {0}, 1, D::TASKSTATE_WANCHENG},      // a talk task is complete once stored
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    m->setTaskData(rec(c.id, c.progress));
    const game::TaskEntry* e = m->getTaskById(c.id);
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->count, c.goal);
    EXPECT_EQ(e->state, c.state);
  }
  EXPECT_EQ(m->getTaskById(100106)->target_data.front(), 6);
  m->setTaskData(rec(100106, {57}));
  EXPECT_EQ(m->getTaskById(100106)->target_data.front(), 6) << "each received value is converted once";
}

// Goals the server leaves at 0 take the client's own count: the tower floor,
// the training stage and the pet's tier; the job change's progress always
// replaces the server's number. A number the server did send stands.
TEST_F(HudModelTest, GoalsTheServerLeavesAtZeroTakeTheClientsOwnCount) {
  auto& counts = game::TaskProgressCounts::instance();
  struct Restore {
    game::TaskProgressCounts saved;
    ~Restore() { game::TaskProgressCounts::instance() = saved; }
  } restore{counts};
  counts.towerFloor = [] { return 12; };
  counts.trainingStage = [] { return 2; };
  counts.petTier = [] { return 5; };
  int64_t jobProgress = 4;
  counts.jobChangeProgress = [&] { return jobProgress; };
  struct Case {
    int64_t id;
    int64_t sent;
    int64_t shown;
    int state;
  };
  const Case cases[] = {
      {100108, 0, 12, D::TASKSTATE_WANCHENG},  // floor 12 of 10
      {100108, 7, 7, D::TASKSTATE_ING},        // the server's floor stands
      {100109, 0, 2, D::TASKSTATE_ING},        // stage 2 of 5
      {100106, 0, 5, D::TASKSTATE_WANCHENG},   // the pet's own tier 5 of goal 5
      {100107, 1, 4, D::TASKSTATE_WANCHENG},   // the job change's 4 of 4, whatever the server sent
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " sent " << c.sent);
    m->setTaskData(rec(c.id, {c.sent}));
    const game::TaskEntry* e = m->getTaskById(c.id);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->target_data.front(), c.shown);
    EXPECT_EQ(e->state, c.state);
    m->task_end(c.id);
    m->finish_zx_id({});
  }
  jobProgress = 2;
  m->setTaskData(rec(100107, {4}));
  EXPECT_EQ(m->getTaskById(100107)->target_data.front(), 2);
  EXPECT_EQ(m->getTaskById(100107)->state, D::TASKSTATE_ING);
}

// Each derivation that finds a target reached plays the completion effect,
// also for a record sent again; a task of kind 18 never plays it.
TEST_F(HudModelTest, EveryDerivationOfAReachedTargetPlaysTheCompletionEffect) {
  std::vector<int64_t> effects;
  m->hooks.showEffect = [&](int64_t id, double) { effects.push_back(id); };
  const auto completions = [&] { return std::count(effects.begin(), effects.end(), int64_t{79983}); };
  m->setTaskData(rec(700200, {0}));
  EXPECT_EQ(completions(), 0);
  m->setTaskData(rec(700200, {1}));
  EXPECT_EQ(completions(), 1);
  m->setTaskData(rec(700200, {1}));
  EXPECT_EQ(completions(), 2) << "the record sent again for a reached target";
  m->setTaskData(rec(700300, {1}));
  EXPECT_EQ(completions(), 2) << "kind 18 plays nothing";
  EXPECT_TRUE(m->getTaskIsFinish(700300));
}

// A client row's record is stored unchanged and then derived like any other:
// its goal reached makes it complete, until its maker gives it its own state.
TEST_F(HudModelTest, AClientRowIsDerivedAndThenCarriesItsMakersState) {
  TaskRecord r = rec(1700000, {0});
  r.name = "超值礼包";
  r.state = D::TASKSTATE_ING2;
  m->setTaskData(r);
  ASSERT_NE(m->getTaskById(1700000), nullptr);
  EXPECT_EQ(m->getTaskById(1700000)->state, D::TASKSTATE_ING) << "the goal is not reached yet";
  EXPECT_EQ(m->getTaskById(1700000)->name, "超值礼包") << "the record is kept as given";
  m->setTaskData(rec(1700000, {1}));
  EXPECT_EQ(m->getTaskById(1700000)->state, D::TASKSTATE_WANCHENG);
  m->setKeyJieData(1700000, D::TASKSTATE_CANGET);
  EXPECT_EQ(m->getTaskById(1700000)->state, D::TASKSTATE_CANGET);
}

TEST_F(HudModelTest, AnInstanceTaskInProgressIsStoredButNotListed) {
  m->setTaskData(rec(700200));
  m->setTaskData(rec(300101));
  ASSERT_NE(m->getTaskById(300101), nullptr);
  EXPECT_EQ(m->getOrder(), std::vector<int64_t>{700200});
  m->task_end(300101);
  EXPECT_EQ(m->getTaskById(300101), nullptr);
  EXPECT_EQ(m->getOrder(), std::vector<int64_t>{700200});
}

TEST_F(HudModelTest, MainLineFirstThenStateRankThenKindThenId) {
  m->setTaskData(rec(700200, {1}));  // complete side task
  m->setTaskData(rec(100101, {0}));  // main line in progress
  m->setTaskData(rec(500100, {0}));
  EXPECT_EQ(m->getOrder(), std::vector<int64_t>({100101, 700200, 500100}));
  m->setTaskData(rec(100105, {0}));
  EXPECT_EQ(m->getOrder(), std::vector<int64_t>({100101, 100105, 700200, 500100})) << "equal ranks: the lower id";
}

TEST_F(HudModelTest, OnlyLaterMainLineTasksStartAutomaticRunningAndOnlyWhenIdle) {
  m->setTaskData(rec(100101));
  EXPECT_TRUE(aiRuns.empty()) << "the first main-line entry after login";
  aiIdle = false;
  m->setTaskData(rec(100103));
  EXPECT_TRUE(aiRuns.empty()) << "automatic play is busy";
  aiIdle = true;
  m->setTaskData(rec(100104));
  EXPECT_EQ(aiRuns, std::vector<int64_t>{100104});
  m->dtor();
  m->setTaskData(rec(100105));
  EXPECT_EQ(aiRuns.size(), 1u) << "after a reset the first one again does not start it";
}

TEST_F(HudModelTest, ClientRowsRestateOnlyOnChangeAndWaitWhileADailyRuns) {
  m->setKeyJieData(700200);
  EXPECT_EQ(updates, 1);
  m->setKeyJieData(700200, D::TASKSTATE_KEJIE);
  EXPECT_EQ(updates, 1) << "an unchanged state dispatches nothing";
  m->setKeyJieData(700200, D::TASKSTATE_CANGET);
  EXPECT_EQ(updates, 2);
  EXPECT_EQ(m->getTaskById(700200)->state, D::TASKSTATE_CANGET);
  m->setTaskData(rec(500100));  // a daily experience task is taken
  const int before = updates;
  m->setKeyJieData(500999);
  EXPECT_EQ(updates, before);
  EXPECT_EQ(m->getTaskById(500999), nullptr);
}

TEST_F(HudModelTest, TheDialogueFollowsItsTaskAndOpensTheWindowOnlyWhenTrackedAndNotInProgress) {
  m->setTaskData(rec(100101, {0}));
  m->task_talk(10229, 100101, "初入江湖");
  m->task_talk_txt(100101, "你好，{name}！");
  m->task_talk_txt(999, "别的");
  m->task_event({10229, 100101, 1, 1, ""});
  m->task_event({10229, 999, 2, 1, ""});
  ASSERT_EQ(m->getCurEvents().size(), 1u);
  EXPECT_EQ(m->getTaskById(100101)->events.size(), 1u) << "a tracked task's entry is the dialogue record";
  EXPECT_EQ(m->dialogText("<font color='#f00'>x</font>"),
            "你好，&lt;font color=&apos;#f00&apos;&gt;x&lt;/font&gt;！");
  EXPECT_FALSE(m->task_talk_end(100101)) << "in progress";
  m->setTaskData(rec(100101, {3}));
  EXPECT_EQ(m->getCurEvents().size(), 1u);
  EXPECT_TRUE(m->task_talk_end(100101));
  EXPECT_FALSE(m->task_talk_end(999)) << "another task's end";
  m->task_talk(10229, 777, "");
  EXPECT_FALSE(m->task_talk_end(777)) << "never for an untracked task";
}

}  // namespace
