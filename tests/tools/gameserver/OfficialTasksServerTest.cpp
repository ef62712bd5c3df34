// The official-rank tasks are judged on the server's own counts: the
// reincarnation tier the character keeps and the sky-tower floors of the
// tower record, not on what a client claims; a task not reached is refused
// and a reached one paid once.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"
#include "support/Probe.h"
#include "tools/gameserver/Bag.h"
#include "tools/gameserver/Official.h"
#include "tools/gameserver/Refusal.h"

namespace {

using core::Value;
using gameserver::Refusal;
using gameserver::errorNo;
namespace MT = GameConsts::MODULE_TYPE;
Value L(int64_t v) { return Value(static_cast<long long>(v)); }
constexpr int64_t kRebirthTask = 2, kTowerTask = 22, kArenaTask = 23;

class OfficialTasksServerTest : public ::testing::Test {
 protected:
  void TearDown() override { server.stop(); }
  void SetUp() override {
    server.start();
    server.addRole("alice", {0, "alice", 11, 80, 1});
    alice = server.roles("alice").at(0).id;
    official.rebirthsOf = [this](int64_t) { return rebirths; };
  }
  int64_t taken(int64_t type) {
    auto rec = server.module(alice, MT::MODULE_TYPE_OFFICIAL_TASK_FLAG);
    return rec && rec->ints.count(type) ? rec->ints.at(type) : 0;
  }
  gameserver::GameServer server;
  gameserver::Bag bag{server};
  gameserver::Official official{server, bag};
  nettest::Probe probe;
  int64_t alice = 0, rebirths = 0;
};

TEST_F(OfficialTasksServerTest, TheRebirthAndTowerTasksFollowTheServersCounts) {
  gameserver::ModuleRecord tower;
  tower.ints[1] = 4;  // one floor short of the task's five
  server.setModule(alice, MT::MODULE_TYPE_MONSTER_TOWER, tower);
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  probe.send("take_official_task_award", {L(kRebirthTask)});
  EXPECT_EQ(probe.refusal(1), errorNo(Refusal::NotReached)) << "no rebirth yet";
  probe.send("take_official_task_award", {L(kTowerTask)});
  EXPECT_EQ(probe.refusal(2), errorNo(Refusal::NotReached)) << "four floors of five";
  probe.send("take_official_task_award", {L(kArenaTask)});
  EXPECT_EQ(probe.refusal(3), errorNo(Refusal::NotReached)) << "unranked never meets the arena task";

  rebirths = 1;
  probe.send("take_official_task_award", {L(kRebirthTask)});
  ASSERT_TRUE(probe.pumpUntil([&] { return taken(kRebirthTask) == 1; }, 10)) << "the first rebirth was not paid";
  EXPECT_EQ(official.record(alice).feat, 500);
  probe.send("take_official_task_award", {L(kRebirthTask)});
  EXPECT_EQ(probe.refusal(4), errorNo(Refusal::AlreadyClaimed));

  tower.ints[1] = 5;
  server.setModule(alice, MT::MODULE_TYPE_MONSTER_TOWER, tower);
  probe.send("take_official_task_award", {L(kTowerTask)});
  ASSERT_TRUE(probe.pumpUntil([&] { return taken(kTowerTask) == 1; }, 10)) << "five floors were not paid";
  EXPECT_EQ(official.record(alice).feat, 800);
  EXPECT_EQ(bag.countOf(alice, 4010002), 2);
}

// The arena task counts the role's place on the ladder: lower is better, and
// a place past the grade's (or none) is refused.
TEST_F(OfficialTasksServerTest, TheArenaTaskFollowsTheLaddersPlace) {
  int64_t place = 0;
  official.arenaPlaceOf = [&](int64_t) { return place; };
  ASSERT_NO_FATAL_FAILURE(probe.enter(server, "alice", alice));
  struct Case {
    int64_t place;
    bool paid;
  };
  int refusals = 0;
  for (const Case& c : {Case{0, false}, Case{11, false}, Case{10, true}}) {
    place = c.place;
    probe.send("take_official_task_award", {L(kArenaTask)});
    if (c.paid) {
      EXPECT_TRUE(probe.pumpUntil([&] { return taken(kArenaTask) == 1; }, 10)) << "place " << c.place;
    } else {
      EXPECT_EQ(probe.refusal(++refusals), errorNo(Refusal::NotReached)) << "place " << c.place;
    }
  }
  EXPECT_EQ(official.record(alice).feat, 600);
}

}  // namespace
