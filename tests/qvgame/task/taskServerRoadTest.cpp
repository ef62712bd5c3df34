// The daily tasks against the stand-in game server: the bounty record
// arrives with the world entry, bounty tasks advance as the player's kills
// land on the server and are claimed once their target is reached (a claim
// that is not earned, or a second one, is refused); the experience task is
// accepted, completed by a kill and handed in; the tracker carries the
// client's bounty row; and the server's day change brings fresh records.
#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "core/utils/Calendar.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/task/taskController.h"
#include "tools/gameserver/Monsters.h"
#include "tools/gameserver/DailyTasks.h"

namespace {

using core::Value;
namespace MT = GameConsts::MODULE_TYPE;
namespace D = game::HudDefine;
using gameserver::DailyTasks;
using gameserver::World;

constexpr int64_t kWolf = 1020101;
constexpr int64_t kBountyRow = 1400000;

class TaskServerRoad : public nettest::ConnectionFixture {
 protected:
  void SetUp() override {
    ConnectionFixture::SetUp();
    daily = std::make_unique<DailyTasks>(home);
    hud = core::create<game::HudController>(game::ModuleId::Hud);
    hud->init();
    task = core::create<game::taskController>(game::ModuleId::task);
    task->init();
    game::MainPlayData::instance().setAttr("metemLevel", Value(2));
  }
  void TearDown() override {
    task.reset();
    hud.reset();
    ConnectionFixture::TearDown();
  }
  // One wolf of one hit point beside the role, struck by the client's normal
  // attack (a second apart, the attack's spacing): the server's fight kills it.
  void killAWolf() {
    clocks->advance(1);
    syncServerClocks();
    int64_t target = 0;
    home.withWorld([&](World& w) {
      World::Player* p = w.mutablePlayerByRole(roleId);
      if (!p) return;
      World::Map* m = w.mutableMap(p->mapId);
      for (int dx = -1; dx <= 1 && target == 0; ++dx) {
        for (int dy = -1; dy <= 1 && target == 0; ++dy) {
          World::Cell c{p->cell.x + dx, p->cell.y + dy};
          if ((dx == 0 && dy == 0) || !m->walkable(c) || gameserver::Monsters::occupied(w, m->id, c, 0)) continue;
          World::Monster wolf;
          wolf.actorId = target = w.newActorId();
          wolf.monsterType = kWolf;
          wolf.hp = 1;
          wolf.cell = wolf.home = c;
          m->monsters.push_back(wolf);
        }
      }
    });
    ASSERT_NE(target, 0) << "no free cell beside the role";
    const size_t before = home.count("attack");
    core::Network::instance().sendMsg("attack", {Value(static_cast<long long>(target)), Value(0), Value(0)});
    ASSERT_TRUE(home.waitUntil([&] { return home.count("attack") > before; }));
    settle();
  }
  std::unique_ptr<DailyTasks> daily;
  std::shared_ptr<game::HudController> hud;
  std::shared_ptr<game::taskController> task;
};

TEST_F(TaskServerRoad, ABountyTaskAdvancesAsMonstersDieAndIsClaimedOnceEarned) {
  enterWorld();
  ASSERT_TRUE(pumpUntil([] { return !game::MainPlayData::instance().getModuleInfo(MT::MODULE_TYPE_METEM_TASK).isNil(); }));
  ASSERT_TRUE(hud->getTaskById(kBountyRow).has_value()) << "the bounty row is listed from reincarnation 2";
  EXPECT_EQ(hud->getTaskById(kBountyRow)->state, D::TASKSTATE_ING2);
  EXPECT_EQ(hud->getTaskById(kBountyRow)->target_data, (std::vector<int64_t>{0, 10}));

  // Not earned yet: the server refuses the claim and nothing changes.
  core::Network::instance().sendMsg("metem_task", {Value(1), Value(1)});
  settle();
  EXPECT_FALSE(task->isHasGetAward(1));

  for (int i = 0; i < 5; ++i) killAWolf();
  ASSERT_TRUE(pumpUntil([&] { return task->getRTTaskPro(1) == 5; }));
  EXPECT_EQ(task->getRTTaskPro(3), 5) << "every kill task counts the same kills";
  EXPECT_TRUE(task->hasCanGetAward());
  EXPECT_TRUE(task->checkRewardRedDot());
  EXPECT_EQ(hud->getTaskById(kBountyRow)->state, D::TASKSTATE_CANGET);
  EXPECT_EQ(task->getRewardTaskShowData().front().id, 1) << "the claimable task leads the list";

  // The page's finish button.
  core::Network::instance().sendMsg("metem_task", {Value(1), Value(1)});
  ASSERT_TRUE(pumpUntil([&] { return task->isHasGetAward(1); }));
  EXPECT_EQ(task->getModuleData(101), 10) << "the task's score";
  EXPECT_EQ(task->getCurFinishPro(), 1);
  EXPECT_EQ(hud->getTaskById(kBountyRow)->target_data, (std::vector<int64_t>{1, 10}));
  EXPECT_EQ(hud->getTaskById(kBountyRow)->state, D::TASKSTATE_ING2);
  EXPECT_EQ(task->getRewardTaskShowData().back().id, 1) << "claimed tasks go last";

  // Claimed once: a second claim, a tier short of its score and a quick
  // finish below VIP 3 are refused; the kills after the target leave task 1 alone.
  home.clearReceived();
  core::Network::instance().sendMsg("metem_task", {Value(1), Value(1)});
  core::Network::instance().sendMsg("metem_task", {Value(1), Value(3)});
  core::Network::instance().sendMsg("metem_task", {Value(3), Value(2)});
  killAWolf();
  ASSERT_TRUE(pumpUntil([&] { return task->getRTTaskPro(3) == 6; }));
  EXPECT_EQ(task->getRTTaskPro(1), 5);
  EXPECT_EQ(task->getModuleData(101), 10);
  EXPECT_FALSE(task->hasGetExtraAward(1));
  EXPECT_EQ(task->getRTTaskPro(3), 6);
}

TEST_F(TaskServerRoad, GatheringAHerbAdvancesTheHerbTaskAndAMineTheMineTask) {
  enterWorld();
  struct Case {
    int kind;
    int64_t task, other;
  };
  for (const Case& c : {Case{2, 6, 7}, Case{3, 7, 6}}) {
    SCOPED_TRACE(c.kind);
    const int64_t id = 900000 + c.kind;
    home.withWorld([&](World& w) {
      const World::Player* p = w.playerByRole(roleId);
      ASSERT_NE(p, nullptr);
      World::Interactive herb;
      herb.id = id;
      herb.kind = c.kind;
      herb.mapId = p->mapId;
      herb.cell = p->cell;
      w.interactives()[id] = herb;
    });
    const int64_t before = task->getRTTaskPro(c.task), otherBefore = task->getRTTaskPro(c.other);
    core::Network::instance().sendMsg("active_mapinteractive", {Value(static_cast<long long>(id))});
    settle();
    run(4, 1.0);  // the gathering takes three seconds
    ASSERT_TRUE(pumpUntil([&] { return task->getRTTaskPro(c.task) == before + 1; }));
    EXPECT_EQ(task->getRTTaskPro(c.other), otherBefore);
    EXPECT_EQ(task->getRTTaskPro(1), 0) << "no kill task counts a gathering";
  }
}

TEST_F(TaskServerRoad, TheExperienceTaskIsAcceptedCompletedByAKillAndHandedIn) {
  enterWorld();
  ASSERT_TRUE(pumpUntil([&] { return !task->initRC(MT::MODULE_TYPE_EXP_TASK); }));
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(1).asInt(), 5) << "five free attempts";
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get("state").asInt(), game::taskConst::RC_TASK_STATE_ACPET);

  task->send_accept_day_task(300101);
  ASSERT_TRUE(pumpUntil([&] { return task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(3).asInt() == 300101; }));
  settle();
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get("state").asInt(), game::taskConst::RC_TASK_STATE_YIJIE);

  killAWolf();
  ASSERT_TRUE(pumpUntil([&] {
    return task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get("state").asInt() == game::taskConst::RC_TASK_STATE_GET;
  })) << "the tracker row reached its target and the record was derived again";

  task->send_submit_day_task(300101, 1);
  ASSERT_TRUE(pumpUntil([&] { return task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(3).asInt() == 0; }));
  EXPECT_EQ(task->getRCTaskData(MT::MODULE_TYPE_EXP_TASK).get(1).asInt(), 4);
  EXPECT_FALSE(hud->getTaskById(300101).has_value() && hud->getTaskById(300101)->state != D::TASKSTATE_KEJIE);
}

// With no current task, a kind's one-key finish names that kind's own task,
// so the server finishes the kind the player asked for.
TEST_F(TaskServerRoad, AOneKeyFinishWithNoCurrentTaskNamesItsOwnKind) {
  enterWorld();
  ASSERT_TRUE(pumpUntil([&] { return !task->initRC(MT::MODULE_TYPE_MASTER_TASK); }));
  const std::pair<int64_t, int64_t> cases[] = {{MT::MODULE_TYPE_EXP_TASK, 300101}, {MT::MODULE_TYPE_MASTER_TASK, 400101}};
  for (const auto& [type, sent] : cases) {
    SCOPED_TRACE(type);
    home.clearReceived();
    task->one_key_finish(type);
    ASSERT_TRUE(home.waitUntil([&] { return home.count("one_key_finish") == 1; }));
    EXPECT_EQ(home.received("one_key_finish").back().args[0].asInt(), sent);
  }
}

TEST_F(TaskServerRoad, KillsOfTheDaysLastMinuteDoNotCountOnTheNextDay) {
  // 23:59:00 on the server's calendar (UTC+8), the client's clock with it.
  core::calendar::Fields f;
  f.year = 2026;
  f.month = 3;
  f.day = 14;
  f.hour = 23;
  f.min = 59;
  f.sec = 0;
  clocks->setWall(static_cast<double>(core::calendar::epochAtOffset(f, DailyTasks::kZoneSeconds)));
  syncServerClocks();
  enterWorld();
  for (int i = 0; i < 5; ++i) killAWolf();
  ASSERT_TRUE(pumpUntil([&] { return task->getRTTaskPro(1) == 5; }));
  EXPECT_EQ(home.module(roleId, MT::MODULE_TYPE_METEM_TASK)->ints.at(0), 20260314);
  EXPECT_TRUE(task->hasCanGetAward());

  // A minute and a half later it is the next day: fresh records, and
  // yesterday's kills earn nothing.
  run(90, 1.0);
  EXPECT_EQ(home.module(roleId, MT::MODULE_TYPE_METEM_TASK)->ints.at(0), 20260315);
  EXPECT_EQ(home.module(roleId, MT::MODULE_TYPE_METEM_TASK)->ints.count(1), 0u);
  EXPECT_EQ(task->getRTTaskPro(1), 0);
  EXPECT_FALSE(task->hasCanGetAward());
  core::Network::instance().sendMsg("metem_task", {Value(1), Value(1)});
  settle();
  EXPECT_FALSE(task->isHasGetAward(1));
  EXPECT_EQ(home.module(roleId, MT::MODULE_TYPE_METEM_TASK)->ints.count(100), 0u) << "the claim was refused";
}

}  // namespace
