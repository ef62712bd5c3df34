// The hook record: its defaults and reset, the hook points to visit, and the
// skill waits that decide which bar positions the loop may use.
#include "qvgame/scene/model/OnHookModel.h"

#include <gtest/gtest.h>

#include "core/base/Class.h"

#include "qvgame/scene/subcontroller/OnHookController.h"

namespace {

using game::OnHookModel;

// The record is dirtied first, with switches moved away from their defaults and both point lists
// filled, so each check after reset can tell a real reset from an untouched default. Auto battle
// is the exception: it was set to true and is still true afterwards.
TEST(OnHookModel, ResetTurnsTheSwitchesBackButKeepsTheBattleSwitchAndStartTime) {
  OnHookModel m;
  EXPECT_FALSE(m.getAutoUseXpSkill());
  EXPECT_FALSE(m.getAutoRelive());
  EXPECT_FALSE(m.getAutoBattle());
  EXPECT_TRUE(m.getAutoStart());
  EXPECT_EQ(m.getAutoStartTime(), 60);
  m.setAutoUseXpSkill(true);
  m.setAutoRelive(true);
  m.setAutoBattle(true);
  m.setAutoStart(false);
  m.setIsDisconnect(true);
  m.pushMonsterPoint(1, {10, 10});
  // Goes straight into the visited list, without a pending point 2, so that reset has something to
  // empty there as well.
  m.addOneHasDoMonsterPoint(2, OnHookModel::MonsterPoint{5, 5});
  m.reset();
  EXPECT_FALSE(m.getAutoUseXpSkill());
  EXPECT_FALSE(m.getAutoRelive());
  EXPECT_TRUE(m.getAutoStart());
  EXPECT_FALSE(m.getIsDisconnect());
  EXPECT_TRUE(m.getAutoBattle());
  EXPECT_TRUE(m.getMonsterPointList().empty());
  EXPECT_TRUE(m.getHasDoMonsterPointList().empty());
}

TEST(OnHookModel, VisitedPointsMoveOverAndTheNearestIsStrictlyNearer) {
  OnHookModel m;
  EXPECT_FALSE(m.getNearestMonsterPoint({0, 0}).has_value());
  m.pushMonsterPoint(1, {300, 0});
  m.pushMonsterPoint(2, {0, 100});
  m.pushMonsterPoint(3, {100, 0});  // as near as point 2: the first found stays
  m.pushMonsterPoint(4, {200000, 0});  // beyond the search's start
  auto nearest = m.getNearestMonsterPoint({0, 0});
  ASSERT_TRUE(nearest.has_value());
  // Points 2 and 3 both lie 100 away and point 1 lies 300 away. With a non-strict comparison point
  // 3 would replace point 2 here.
  EXPECT_EQ(nearest->first, 2);
  m.removeMonsterPoint(2);
  m.removeMonsterPoint(9);  // never listed: visited, without a point
  EXPECT_EQ(m.getMonsterPointList().count(2), 0u);
  ASSERT_EQ(m.getHasDoMonsterPointList().count(2), 1u);
  EXPECT_EQ(m.getHasDoMonsterPointList().at(2)->posy, 100);
  ASSERT_EQ(m.getHasDoMonsterPointList().count(9), 1u);
  EXPECT_FALSE(m.getHasDoMonsterPointList().at(9).has_value());
  EXPECT_EQ(m.getNearestMonsterPoint({0, 0})->first, 3);
  // Leaves point 4 as the one pending entry, so the missing answer below comes from its distance
  // and not from an empty list.
  m.removeMonsterPoint(1);
  m.removeMonsterPoint(3);
  EXPECT_FALSE(m.getNearestMonsterPoint({0, 0}).has_value()) << "no point nearer than the search's start";
}

// Skills 100 (the normal attack) on position 1, 201 on 2, 301 on 3; the
// player's settings switch position 3 off.
TEST(OnHookModel, AfterACastOnlyThePositionsWhoseWaitIsOverAreOffered) {
  OnHookModel::SkillSource skills{
      .getSkillPosById = [](int64_t id) -> std::optional<int> {
        if (id == 100) return 1;
        if (id == 201) return 2;
        if (id == 301) return 3;
        // Rush has a position here although skillOnPos offers nothing on 4, so it can be cast and
        // leave a wait without appearing in the skill list.
        if (id == OnHookModel::RushSkillId) return 4;
        return std::nullopt;
      },
      .skillOnPos = [](int pos) -> std::optional<int64_t> {
        if (pos == 1) return 100;
        if (pos == 2) return 201;
        if (pos == 3) return 301;
        return std::nullopt;
      },
      .settingValue = [](const std::string& key) -> int64_t { return key == "skill3" ? 0 : 1; }};
  OnHookModel m;
  EXPECT_EQ(m.getAutoSkillList(skills), (std::vector<int64_t>{100, 201})) << "position 3 is switched off";
  m.refreshSkillPosRef(201, skills);  // position 2's wait: 1 normal attack
  EXPECT_EQ(m.posRef(2), OnHookModel::OnHookSkillRefList().at(2));
  EXPECT_EQ(m.posRef(1), 0) << "the normal attack never waits";
  EXPECT_EQ(m.getAutoSkillList(skills), std::vector<int64_t>{100});
  // The cast of the normal attack counts the other wait down: position 2 goes from 1 to 0, and 201
  // is offered again.
  m.refreshSkillPosRef(100, skills);
  EXPECT_EQ(m.getAutoSkillList(skills), (std::vector<int64_t>{100, 201}));
  // The source puts this skill on position 4, yet its wait is read from position 3.
  m.refreshSkillPosRef(OnHookModel::RushSkillId, skills);
  EXPECT_EQ(m.posRef(3), OnHookModel::RushSkillRef);
  m.refreshSkillPosRef(999, skills);  // a skill without a position changes nothing
  EXPECT_EQ(m.posRef(3), OnHookModel::RushSkillRef);
}

TEST(OnHookController, EveryMapEntryMakesAFreshRecordWithoutHookPoints) {
  auto hook = core::create<game::OnHookController>();
  EXPECT_EQ(hook->getModel(), nullptr);
  hook->enterScene();
  ASSERT_NE(hook->getModel(), nullptr);
  hook->getModel()->setAutoBattle(true);
  hook->getModel()->pushMonsterPoint(1, {1, 1});
  hook->enterScene();
  // A reset would have kept auto battle on, so false here shows that a new record replaced the old
  // one.
  EXPECT_FALSE(hook->getModel()->getAutoBattle());
  EXPECT_TRUE(hook->getModel()->getMonsterPointList().empty());
}

}  // namespace
