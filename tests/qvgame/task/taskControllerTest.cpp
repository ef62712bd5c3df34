// The daily-task controller on its own: the derivation of the two daily-task
// records, the stage lookups, the bounty reads and red flag, the gathering
// stop, and the client rows it writes into the main screen's tracker.
#include "qvgame/task/taskController.h"

#include <gtest/gtest.h>

#include "config/AttributeConsts.h"
#include "core/base/EventBus.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/task/model/taskModel.h"
#include "tests/core/managers/TableFixture.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace D = game::HudDefine;
namespace TC = game::taskConst;

// Fixture for testing the controller without a server: tests feed it module records through
// arrive(), which stores them and announces them on the event bus, then read the outcome from the
// controller's getters and from the tracker rows kept by a real HudController. MainPlayData,
// GameData and the event bus are shared singletons, so a test has to set the attributes it depends
// on itself.
class TaskControllerTest : public TableFixture {
 protected:
  // The tables are written before either controller is created and initialised, so both start with
  // the rows in place. The tracker controller comes first because the task controller's rows are
  // read back from it.
  void SetUp() override {
    TableFixture::SetUp();
    writeTable("TaskData",
               "{ tasks = { [300101] = { id = 300101, name = \"经验任务\", type = 4, req = {{ type = 2, num = 1 }} } } }");
    writeTable("ClientTask",
               "{ [400101] = { name = \"官职任务\", type = 4, req = {{ type = 2, num = 10 }} },"
               " [1100000] = { name = \"天书任务\", type = 11, req = {{ type = 999, num = 10 }} },"
               " [1200000] = { name = \"押镖任务\", type = 12, req = {{ type = 999, num = 1 }} },"
               " [1400000] = { name = \"行会悬赏\", type = 14, req = {{ type = 999, num = 10 }} },"
               " [1800002] = { name = \"龙岭任务2\", des = \"击败守卫\", type = 18, req = {{ type = 999, num = 6 }} },"
               " [1800005] = { name = \"跨服龙岭2\", des = \"跨服守卫\", type = 18, req = {{ type = 999, num = 6 }} } }");
    writeTable("MonsterTypeData", "{ [1] = { id = 1, name = \"野狼\" } }");
    // No VIP privileges: the experience task's free attempts are the day's five.
    writeTable("VipPrivilegeData", "{ }");
    // Both features open at 500, compared with the combined level, which is reincarnation times
    // 1000 plus level. Level 149 stays below it at reincarnation 0, while reincarnation 1 gives
    // 1149 and passes.
    writeTable("function_open", "{ [13100] = { open_level = 500, open_day = 0 }, [8340] = { open_level = 500, open_day = 0 } }");
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    task = core::create<game::taskController>(game::ModuleId::task);
    task->init();
    me().setAttr("level", Value(60));
  }
  void TearDown() override {
    // The service hooks are static and outlive the controller. The bounty test installs a lambda
    // that captures a local variable by reference, so leaving it in place would let a later test
    // call into a dead stack frame.
    game::taskController::services() = {};
    task.reset();
    hud.reset();
    TableFixture::TearDown();
  }
  static game::MainPlayData& me() { return game::MainPlayData::instance(); }
  static Value rec(std::initializer_list<std::pair<int64_t, int64_t>> kv) {
    Value v = Value::table();
    for (auto [k, x] : kv) v.set(core::Key(k), Value(static_cast<long long>(x)));
    return v;
  }
  // A module record arriving as the module-data layer announces it.
  static void arrive(int64_t type, const Value& ints) {
    // Clearing first makes the new record replace the old one instead of merging with it: a key
    // left out of ints must read as absent, as when a later bounty record no longer carries task
    // 4's progress. The event goes out last, so listeners find the complete record stored.
    me().setModuleInfoToNil(type);
    ints.asTable()->forEach([&](const core::Key& k, const Value& v) { me().setLocalModuleInfo(type, k.asInt(), v); });
    core::EventBus::instance().dispatchEvent(core::Event::ModuleInfoChange,
                                             Value::table({{"type", Value(static_cast<long long>(type))},
                                                           {"IntValues", me().getModuleData(type)}}));
  }
  static int64_t today() { return game::GameData::instance().getCurrentDay(); }
  // True for a row in whatever state, so a can-accept placeholder counts as listed just as a
  // running task does.
  bool listed(int64_t id) const { return hud->getTaskById(id).has_value(); }

  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<game::taskController> task;
};

TEST_F(TaskControllerTest, DailyRecordsDeriveRemainingAttemptsAndThePlaceholderRow) {
  // Field 1 arrives as attempts used (2), field 2 as extra attempts (3), and field 6 takes off one
  // more. Deriving overwrites field 1 with the attempts left and sets field 2 to 0, so from then
  // on field 1 has the opposite meaning.
  arrive(MT::MODULE_TYPE_EXP_TASK, rec({{0, today()}, {1, 2}, {2, 3}, {6, 1}}));
  Value exp = task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK);
  EXPECT_EQ(exp.get(1).asInt(), 5) << "3 + 5 - 2 - 1";
  EXPECT_EQ(exp.get(2).asInt(), 0);
  EXPECT_EQ(exp.get("state").asInt(), TC::RC_TASK_STATE_ACPET);
  EXPECT_TRUE(listed(300101)) << "the can-accept row";
  EXPECT_FALSE(task->initRC(MT::MODULE_TYPE_EXP_TASK));

  // Deriving the same record again keeps the count.
  task->finishTask(3);
  // Running the formula over the derived fields again would give 0 + 5 - 5 - 1 = -1, so a second
  // derivation has to recognise a record that is already done.
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(1).asInt(), 5);

  // This kind has no free daily attempts: 4 extra less 4 used leaves 0, and the empty record
  // further down gives 0 as well, where the experience task gets 5.
  arrive(MT::MODULE_TYPE_MASTER_TASK, rec({{0, today()}, {1, 4}, {2, 4}}));
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_MASTER_TASK).get(1).asInt(), 0);
  EXPECT_FALSE(listed(400101)) << "no attempt left: no row";

  // A record without a day stamp is today's with no attempt used; an unknown task type does nothing.
  arrive(MT::MODULE_TYPE_EXP_TASK, rec({{1, 4}}));
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(0).asInt(), today());
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(1).asInt(), 5);
  task->finishTask(9);

  // The day change empties both records; deriving an empty one gives today's count.
  core::EventBus::instance().dispatchEvent(core::Event::IsOtherDayChange, Value(true));
  // The day change leaves no fields at all, not even a day stamp. The count returns only once
  // finishTask derives the record again.
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).asTable()->countFields(), 0u);
  task->finishTask(3);
  task->finishTask(4);
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(1).asInt(), 5);
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_MASTER_TASK).get(1).asInt(), 0);
}

TEST_F(TaskControllerTest, TheStateFollowsTheCurrentTasksTrackerRow) {
  struct Case {
    const char* what;
    std::optional<int64_t> flag;  // the server's record of the task; none: no row
    int want;
  };
  // Progress stays at 0 in both cases that have a row, although the task asks for 1, so the flag
  // alone separates running from target reached.
  const Case cases[] = {
      {"no row", std::nullopt, TC::RC_TASK_STATE_ACPET},
      {"running", 0, TC::RC_TASK_STATE_YIJIE},
      {"target reached", D::TASKFLAG_REACH_TARGET, TC::RC_TASK_STATE_GET},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops the row an earlier case may have left, since the first case needs none and the others
    // bring their own.
    hud->_removeKeJie(300101);
    if (c.flag) {
      game::TaskRecord r;
      r.taskid = 300101;
      r.flag = *c.flag;
      r.target_data = {0};
      hud->task_info(r);
    }
    // Field 3 names the current task. The tracker row has to be in place before this arrival,
    // because the state is worked out from it while the record is derived.
    arrive(MT::MODULE_TYPE_EXP_TASK, rec({{0, today()}, {3, 300101}}));
    EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get("state").asInt(), c.want);
  }
}

TEST_F(TaskControllerTest, StagesAreLookedUpByServerDayOrByReincarnation) {
  // Builds stage rows from begin and end pairs. The reincarnation lookup reads the same begin_day
  // and end_day fields, so there the spans are levels, not days.
  auto rows = [](std::initializer_list<std::pair<int64_t, int64_t>> spans) {
    Value v = Value::array();
    for (auto [b, e] : spans) v.push(Value::table({{"begin_day", Value(static_cast<long long>(b))}, {"end_day", Value(static_cast<long long>(e))}}));
    return v;
  };
  auto& gd = game::GameData::instance();
  gd.openTime = 20251101;  // long before the clock's day
  auto byDay = game::taskController::getTheStage(rows({{1, 7}, {8, 30}}));
  EXPECT_EQ(byDay.index, 2);
  EXPECT_TRUE(byDay.isMax);
  // The two lookups disagree on an empty list: by day it is index 0 with isMax set, by
  // reincarnation index 1 with isMax clear. A caller cannot swap one for the other without
  // handling that.
  auto none = game::taskController::getTheStage(Value::array());
  EXPECT_EQ(none.index, 0);
  EXPECT_TRUE(none.isMax);

  me().setAttr("metemLevel", Value(12));
  auto byLevel = game::taskController::getTheStageByLevel(rows({{1, 3}, {4, 6}}));
  EXPECT_EQ(byLevel.index, 1) << "no row holds 12: the first";
  EXPECT_FALSE(byLevel.isMax);
  me().setAttr("metemLevel", Value(0));
  EXPECT_EQ(game::taskController::getTheStageByLevel(rows({{1, 3}})).index, 1) << "0 counts as 1";
  me().setAttr("metemLevel", Value(5));
  // Level 5 lies in 4 to 6, the second of two rows, so the index is 2 and isMax is set because no
  // row follows.
  auto second = game::taskController::getTheStageByLevel(rows({{1, 3}, {4, 6}}));
  EXPECT_EQ(second.index, 2);
  EXPECT_TRUE(second.isMax);
  auto empty = game::taskController::getTheStageByLevel(Value::array());
  EXPECT_EQ(empty.index, 1);
  EXPECT_FALSE(empty.isMax);
}

TEST_F(TaskControllerTest, BountyClaimsProgressOrderAndRedFlag) {
  me().setAttr("metemLevel", Value(2));
  // Tasks 1 and 3 claimed (bits 0 and 2), task 4 at its target, task 2 counted from the bag.
  int64_t bagCount = 3;
  // The lambda reads bagCount by reference, so changing the variable later changes what the
  // controller counts without installing the hook again.
  game::taskController::services().countBagEquipAtLeast = [&](int64_t) { return bagCount; };
  // Field 100 is a bit mask of claimed tasks, with task n at bit n - 1: 5 is binary 101, tasks 1
  // and 3. Fields numbered like a task hold its progress, and 101 holds the score.
  arrive(MT::MODULE_TYPE_METEM_TASK, rec({{0, today()}, {100, 5}, {4, 40}, {5, 1}, {101, 30}}));
  EXPECT_TRUE(task->isHasGetAward(1));
  EXPECT_FALSE(task->isHasGetAward(2));
  EXPECT_TRUE(task->isHasGetAward(3));
  EXPECT_EQ(task->getCurFinishPro(), 2);
  EXPECT_EQ(task->getRTTaskPro(2), 3) << "stored 0: the bag's count";
  arrive(MT::MODULE_TYPE_METEM_TASK, rec({{0, today()}, {100, 5}, {2, 2}, {4, 40}, {101, 30}}));
  EXPECT_EQ(task->getRTTaskPro(2), 2) << "a stored progress stands";

  std::vector<int64_t> order;
  for (const auto& t : task->getRewardTaskShowData()) order.push_back(t.id);
  // Three groups, each in id order: task 4, ready to claim, then the unfinished ones, then the
  // claimed 1 and 3.
  EXPECT_EQ(order, (std::vector<int64_t>{4, 2, 5, 6, 7, 8, 9, 10, 1, 3}));
  EXPECT_TRUE(task->checkRewardRedDot());
  EXPECT_EQ(hud->getTaskById(1400000)->state, D::TASKSTATE_CANGET);
  EXPECT_EQ(hud->getTaskById(1400000)->target_data, (std::vector<int64_t>{2, 10}));
  EXPECT_EQ(hud->getTaskById(1400000)->count, 1);
  // The ClientTask row written in SetUp carries a different name, so the one expected here does
  // not come from that table.
  EXPECT_EQ(hud->getTaskById(1400000)->name, "行会赏金");

  // Score 150 against tiers of 50, 100, 150, 250: tiers 1 and 2 claimed, 3 open -> red; all claimed -> not.
  arrive(MT::MODULE_TYPE_METEM_TASK, rec({{0, today()}, {100, 5}, {101, 150}, {102, 3}}));
  // With an empty bag, task 2 cannot be what turns the flag red, which leaves the score tier as
  // the reason. Changing the variable dispatches no event, hence the explicit update.
  bagCount = 0;
  task->updateRedState();
  EXPECT_TRUE(task->checkRewardRedDot());
  arrive(MT::MODULE_TYPE_METEM_TASK, rec({{0, today()}, {100, 5}, {101, 150}, {102, 7}}));
  EXPECT_FALSE(task->checkRewardRedDot());
  // Field 102 is a mask like field 100: 7 covers tiers 1 to 3. Tier 4 is unclaimed, but its 250 is
  // above the score of 150, so it does not raise the flag.
  EXPECT_FALSE(task->hasGetExtraAward(4));
  EXPECT_EQ(hud->getTaskById(1400000)->state, D::TASKSTATE_ING2);

  // Ten claimed: the row goes.
  arrive(MT::MODULE_TYPE_METEM_TASK, rec({{0, today()}, {100, 1023}}));
  EXPECT_FALSE(listed(1400000));
}

// An exact match counts, so 4 takes the condition at 4, while 7 moves up to the one at 9. Past the
// last condition the lookup stays on it: 10 also gives 8000.
TEST_F(TaskControllerTest, TheEquipmentLevelOfTheSecondBountyTaskIsTheNearestConditionAtOrAbove) {
  struct Case {
    int64_t metem, want;
  };
  // Conditions at reincarnation 2, 4, 6 and 9.
  for (const Case& c : {Case{1, 1000}, Case{3, 3000}, Case{4, 3000}, Case{7, 8000}, Case{10, 8000}}) {
    SCOPED_TRACE(c.metem);
    me().setAttr("metemLevel", Value(static_cast<long long>(c.metem)));
    EXPECT_EQ(task->getEquipShowZs(), c.want);
  }
}

TEST_F(TaskControllerTest, GatheringStopsWhenAGatheringBountyTaskReachesItsTarget) {
  me().setAttr("metemLevel", Value(2));
  struct Case {
    const char* what;
    int64_t task, before, after;
    bool stops;
  };
  const Case cases[] = {
      {"task 6 reaching 5", 6, 4, 5, true},
      {"task 6 staying at 5", 6, 5, 5, false},
      {"task 7 reaching 5", 7, 4, 5, true},
      {"kill task 1 reaching its target", 1, 4, 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Forgets the previous case's record, so this case's first arrival has no earlier progress to
    // be compared with.
    core::EventBus::instance().dispatchEvent(core::Event::IsOtherDayChange, Value(true));
    game::AIController::setAIState(game::AI_STATA_CAIJI);
    arrive(MT::MODULE_TYPE_METEM_TASK, rec({{0, today()}, {c.task, c.before}}));
    // The second case already starts at 5 here and gathering still goes on: what stops it is the
    // step from below the target to the target, not standing at it.
    EXPECT_EQ(game::AIController::aiState(), game::AI_STATA_CAIJI) << "the first record seen never stops it";
    arrive(MT::MODULE_TYPE_METEM_TASK, rec({{0, today()}, {c.task, c.after}}));
    EXPECT_EQ(game::AIController::aiState() == game::AI_STATA_NONE, c.stops);
  }
}

TEST_F(TaskControllerTest, SkyBookEscortAndDragonHillRowsFollowTheirRecordsAndGates) {
  // Sky book: from reincarnation 1, while runs are left.
  arrive(MT::MODULE_TYPE_SKY_BOOK, rec({{0, today()}, {1, 3}}));
  EXPECT_FALSE(listed(1100000)) << "reincarnation 0: unchanged";
  me().setAttr("metemLevel", Value(1));
  arrive(MT::MODULE_TYPE_SKY_BOOK, rec({{0, today()}, {1, 3}}));
  EXPECT_TRUE(listed(1100000));
  // Field 1 counts runs used, so the full count leaves none and the row is removed, where 3 used
  // kept it.
  arrive(MT::MODULE_TYPE_SKY_BOOK, rec({{0, today()}, {1, TC::TSTASKCOUNT}}));
  EXPECT_FALSE(listed(1100000));

  // Escort: combined level 1010 >= 150 with a cart taken.
  me().setAttr("level", Value(10));
  arrive(MT::MODULE_TYPE_CARRIAGE, rec({{2, 1}}));
  EXPECT_TRUE(listed(1200000));
  me().setAttr("metemLevel", Value(0));
  me().setAttr("level", Value(149));
  // Field 2 falls to 0, yet the row stays: below the gate the escort record is not acted on, so a
  // row listed earlier is neither refreshed nor removed.
  arrive(MT::MODULE_TYPE_CARRIAGE, rec({{2, 0}}));
  EXPECT_TRUE(listed(1200000)) << "combined level 149: unchanged";

  // Dragon hill (combined level 149: both features closed) removes; slot 2 with its reward taken goes; a merge after day 7 uses the second set.
  arrive(MT::MODULE_TYPE_DRAGON_HILL, rec({{2, 7}}));
  EXPECT_FALSE(listed(1800002));
  me().setAttr("metemLevel", Value(1));  // combined 1149: the features open
  arrive(MT::MODULE_TYPE_DRAGON_HILL, rec({{2, 7}}));
  ASSERT_TRUE(listed(1800002));
  // The 7 in field 2 is shown capped at the 6 that ClientTask asks for. Field 12, ten above the
  // slot's own number, marks its reward as taken.
  EXPECT_EQ(hud->getTaskById(1800002)->state, D::TASKSTATE_WANCHENG) << "7 of 6";
  EXPECT_EQ(hud->getTaskById(1800002)->count, 6);
  EXPECT_EQ(hud->getTaskById(1800002)->des, std::vector<std::string>{"击败守卫"});
  arrive(MT::MODULE_TYPE_DRAGON_HILL, rec({{2, 7}, {12, 1}}));
  EXPECT_FALSE(listed(1800002));
  auto& gd = game::GameData::instance();
  gd.mergeTime = 20251101;
  // Day 8 is the first past the limit of 7. Slot 2 then maps to 1800005 instead of 1800002, three
  // ids higher.
  gd.mergeDay = 8;
  arrive(MT::MODULE_TYPE_DRAGON_HILL, rec({{2, 2}}));
  EXPECT_TRUE(listed(1800005));
  EXPECT_EQ(hud->getTaskById(1800005)->state, D::TASKSTATE_ING);
  EXPECT_FALSE(listed(1800002));
}

// Units use the single Unicode numerals from U+2160, but tens are plain letters X, so 12 is X
// followed by U+2161. The result is empty at 23, and callers must expect that.
TEST_F(TaskControllerTest, JobChangeNumeralsUseTheRomanSignsWhereTheyExist) {
  EXPECT_EQ(game::taskController::jobChangeNumeral(1), "\u2160");
  EXPECT_EQ(game::taskController::jobChangeNumeral(9), "\u2168");
  EXPECT_EQ(game::taskController::jobChangeNumeral(10), "X");
  EXPECT_EQ(game::taskController::jobChangeNumeral(12), "X\u2161");
  EXPECT_EQ(game::taskController::jobChangeNumeral(20), "XX");
  EXPECT_EQ(game::taskController::jobChangeNumeral(22), "XX\u2161");
  EXPECT_EQ(game::taskController::jobChangeNumeral(23), "");
}

}  // namespace

// The bounty list of the client and of the stand-in server must name the
// same tasks with the same targets and scores.
#include "tools/gameserver/DailyTasks.h"
TEST(TaskConstTest, TheClientsBountyListIsTheServers) {
  const auto& client = game::taskConst::RewardTask();
  const auto& server = gameserver::DailyTasks::bountyTasks();
  // Entries are compared by position, so the order has to agree too. The assertion ends the test
  // on a length mismatch, before the loop could index past the shorter list.
  ASSERT_EQ(client.size(), server.size());
  for (size_t i = 0; i < client.size(); ++i) {
    EXPECT_EQ(client[i].id, server[i].id);
    EXPECT_EQ(client[i].target, server[i].target);
    EXPECT_EQ(client[i].score, server[i].score);
  }
  // Tiers are claimed by position in a bit mask, so a ladder in another order would make one bit
  // stand for different scores on the two sides.
  ASSERT_EQ(game::taskConst::RwardProb().size(), gameserver::DailyTasks::ladderScores().size());
  for (size_t i = 0; i < game::taskConst::RwardProb().size(); ++i)
    EXPECT_EQ(game::taskConst::RwardProb()[i].score, gameserver::DailyTasks::ladderScores()[i]);
}
