// The skill list: records of the main player's skills from magic_info, their
// cooldowns on the two clocks, the switches and the breakthrough levels.
#include "qvgame/skill/SkillController.h"

#include <gtest/gtest.h>

#include "../../core/net/ConnectionFixture.h"
#include "core/base/EventBus.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/global/model/GameData.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "support/HeadlessHost.h"

namespace {

using core::Value;

// One skill record as the update event carries it. The cooldown field is a server stamp in
// milliseconds at which the cooldown ends, not a length; 0 means none is running.
Value record(int64_t role, int64_t skill, int64_t level, int64_t exp, int64_t cd) {
  return Value::table({{"role_id", Value(role)},
                       {"magic_type", Value(skill)},
                       {"magic_level", Value(level)},
                       {"magic_exp", Value(exp)},
                       {"magic_cd", Value(cd)}});
}

// Drives the controller through the event bus, as the client does, and listens on the same bus for
// what it announces: cds collects the cooldown lengths in milliseconds, changes counts the list's
// change events.
class SkillListTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    // Updates are matched against this role id, so records for role 7 are taken and those for role
    // 8 dropped.
    game::MainPlayData::instance().playerId = 7;
    game::MainPlayData::instance().job = 1;
    ctrl = core::create<game::SkillController>(game::ModuleId::Skill);
    ctrl->init();
    core::EventBus::instance().addEventListener(core::Event::MainPlayerSkillCd, core::HandlerKey::unique(),
                                                [this](const Value& e) { cds.push_back(e.get("time").asInt()); });
    core::EventBus::instance().addEventListener(core::Event::SkillInfoChange, core::HandlerKey::unique(),
                                                [this](const Value&) { ++changes; });
  }
  void update(const Value& r) { core::EventBus::instance().dispatchEvent(core::Event::MainPlayerSkillUpdate, r); }
  std::vector<std::string> tips() { return game::TipController::instance().floatingTips(); }
  // getServerTime is in seconds while the record's stamps are in milliseconds, hence the factor.
  double serverMs() { return game::GameData::instance().getServerTime() * 1000.0; }

  std::shared_ptr<game::SkillController> ctrl;
  std::vector<int64_t> cds;
  int changes = 0;
};

TEST_F(SkillListTest, RecordsOfOtherRolesChangeNothing) {
  update(record(8, 10008, 1, 0, 0));
  EXPECT_EQ(ctrl->getSkillInfo(10008), nullptr);
  EXPECT_TRUE(cds.empty());
}

TEST_F(SkillListTest, FirstRecordStartsTheLocalCooldownFromTheServerStamp) {
  // The stamp lies 3000 ms ahead of the server clock, so the event must carry about 3000. The
  // tolerance covers the cut to whole milliseconds and the time that passes meanwhile. getRemainCd
  // answers in seconds.
  const int64_t ahead = static_cast<int64_t>(serverMs()) + 3000;
  update(record(7, 10008, 1, 0, ahead));
  game::SkillVo* vo = ctrl->getSkillInfo(10008);
  ASSERT_NE(vo, nullptr);
  EXPECT_EQ(changes, 1);
  ASSERT_EQ(cds.size(), 1u);
  EXPECT_NEAR(static_cast<double>(cds[0]), 3000, 1);
  EXPECT_NEAR(vo->getRemainCd(), 3.0, 0.01);
  EXPECT_TRUE(vo->getIsCd());
  // A skill already known keeps its local cooldown: only the stamp changes.
  update(record(7, 10008, 1, 0, ahead + 9000));
  // The new stamp is nine seconds later, yet the remaining time is still 3.0: the running cooldown
  // was not restarted.
  EXPECT_EQ(vo->_timeStamp, ahead + 9000);
  EXPECT_NEAR(vo->getRemainCd(), 3.0, 0.01);
  // A stamp in the past fires nothing.
  cds.clear();
  update(record(7, 10009, 1, 0, static_cast<int64_t>(serverMs()) - 10));
  EXPECT_TRUE(cds.empty());
  // The skill itself is added all the same; only its cooldown is left out.
  EXPECT_FALSE(ctrl->getSkillInfo(10009)->getIsCd());
}

TEST_F(SkillListTest, ProficiencyTipsAboveTwentyAndLevelUpsAreAnnounced) {
  int levelUps = 0;
  core::EventBus::instance().addEventListener(core::Event::SkillLevelUp, core::HandlerKey::unique(),
                                              [&levelUps](const Value&) { ++levelUps; });
  update(record(7, 10008, 1, 0, 0));
  // A gain of exactly 20 stays silent. The next record goes from 20 to 41, a gain of 21, and is
  // the first to show a tip with the difference, not the total.
  update(record(7, 10008, 1, 20, 0));
  EXPECT_TRUE(tips().empty());
  update(record(7, 10008, 1, 41, 0));
  ASSERT_EQ(tips().size(), 1u);
  EXPECT_EQ(tips().back(), "获得技能熟练度21");
  // Only the level differs from the record before. The count of one also shows that the skill's
  // first record, at level 1, was not announced as a level-up.
  update(record(7, 10008, 2, 41, 0));
  EXPECT_EQ(levelUps, 1);
  EXPECT_EQ(ctrl->getSkillInfo(10008)->getLevel(), 2);
}

TEST_F(SkillListTest, SkillWithoutConfigurationIsNotAdded) {
  // The table's error reaches the caller (the network's guarded handler in the client).
  EXPECT_ANY_THROW(update(record(7, 4242424, 1, 0, 0)));
  // The failed update leaves no half-built entry behind; the lookup still gives null.
  EXPECT_EQ(ctrl->getSkillInfo(4242424), nullptr);
}

TEST_F(SkillListTest, MapEntryAddsTheNormalAttack) {
  // No record is sent for the normal attack here: entering the scene alone puts it in the list, at
  // level 1.
  core::EventBus::instance().dispatchEvent(core::Event::EnterGameScene);
  game::SkillVo* vo = ctrl->getSkillInfo(game::SkillConsts::MAGIC_NORMALATTACK);
  ASSERT_NE(vo, nullptr);
  EXPECT_EQ(vo->getLevel(), 1);
}

TEST_F(SkillListTest, CooldownStartedByCastingRunsOnTheScheduler) {
  // A stamp of 0 adds the skill without a cooldown event, so the single entry that cds holds at
  // the end comes from setSkillCd.
  update(record(7, 10008, 1, 0, 0));
  game::SkillVo* vo = ctrl->getSkillInfo(10008);
  ctrl->model().setSkillCd(10008);
  ASSERT_FALSE(cds.empty());
  EXPECT_EQ(cds.back(), vo->getConfigCd());
  ctrl->model().setSkillCd(4242);  // not learned: nothing
  EXPECT_EQ(cds.size(), 1u);
}

TEST_F(SkillListTest, SwitchesBreaksAwakeningsAndTheRebirthSkill) {
  EXPECT_TRUE(ctrl->model().isStatus(10008));  // nothing stored, no no_select row
  auto [inCd, left] = ctrl->isRebornIsInCD();
  EXPECT_FALSE(inCd);
  EXPECT_LE(left, 0);  // minus the server clock
  // An awakening of level 0 reads back as no entry at all, while 3 under the same two keys is
  // returned as it is.
  ctrl->model().setAwaken(9, 100081, 0);
  EXPECT_FALSE(ctrl->getPlayerBreakInfo(9, 100081).has_value());
  ctrl->model().setAwaken(9, 100081, 3);
  EXPECT_EQ(ctrl->getPlayerBreakInfo(9, 100081), 3);
  // A skill without a breakthrough gives a value with level 0, so callers need no test for a
  // missing one.
  EXPECT_EQ(ctrl->getSkillBreakById(10008).level, 0);
}

TEST_F(SkillListTest, ResetEmptiesTheTables) {
  update(record(7, 10008, 1, 0, 0));
  // dtor is an ordinary method that clears the model; the object lives on and can still be asked.
  ctrl->model().dtor();
  EXPECT_EQ(ctrl->getSkillInfo(10008), nullptr);
}

// Against the stand-in server: the switch record and the breakthrough message.
class SkillServerTest : public nettest::ConnectionFixture {};

TEST_F(SkillServerTest, SwitchesAreSavedWholeAndBreaksArriveFromTheServer) {
  auto ctrl = core::create<game::SkillController>(game::ModuleId::Skill);
  ctrl->init();
  enterWorld();
  constexpr int64_t kType = GameConsts::MODULE_TYPE::MODULE_TYPE_C_DEFINE_SKILL_STATUS;
  // The server already holds one switch, skill 10008 turned off.
  home.setModule(roleId, kType, {{{10008, 0}}, {}});
  game::GlobalController::instance().queryModuleInfo(kType);
  // A save carries the whole set, so the stored switches have to be in before setStatus runs;
  // otherwise 10008 would be absent from what is sent.
  ASSERT_TRUE(pumpUntil([&] { return ctrl->model().initialised; }));
  EXPECT_FALSE(ctrl->model().isStatus(10008));
  // Drops the requests made so far, so that the count below sees nothing but the save.
  home.clearReceived();
  ctrl->model().setStatus(10009, 1);
  settle();
  auto sent = home.received("set_module_data");
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].args[1].size(), 2u);  // the whole set, both keys
  EXPECT_EQ(sent[0].args[4][1].asString(), "0");
  EXPECT_TRUE(ctrl->model().isStatus(10009));

  // Two parallel lists, skills and levels: 10008 goes to 2 and 10009 to 5. Waiting for the second
  // pair is enough to read the first.
  home.push("magic_break_info", {Value::array({Value(10008), Value(10009)}), Value::array({Value(2), Value(5)})});
  ASSERT_TRUE(pumpUntil([&] { return ctrl->getSkillBreakById(10009).level == 5; }));
  EXPECT_EQ(ctrl->getSkillBreakById(10008).level, 2);
}

// The breakthrough badge: the first skill in the list whose next step is
// reached in skill level and whose item is held beyond the step's count.
TEST(SkillBreakBadge, AStepReachedWithMoreItemsThanItTakesLightsTheBadge) {
  using Step = game::SkillController::BreakStep;
  struct Case {
    const char* what;
    int64_t broken, learned, held;
    bool learnt, lit;
  };
  // The step tested is the broken level plus one. With 0 broken it is step 1: skill level 10
  // reaches it, and 4 items exceed its 3, so the badge lights; 3 items do not. With 2 broken there
  // is no step 3, and no amount of levels or items helps.
  const Case cases[] = {
      {"reached, one more item than the step takes", 0, 10, 4, true, true},
      {"exactly the step's count is not enough", 0, 10, 3, true, false},
      {"the skill level below the step's", 0, 9, 9, true, false},
      {"not learned", 0, 10, 9, false, false},
      {"the last step broken already", 2, 99, 99, true, false},
      {"the second step from the first broken", 1, 20, 4, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The badge rule gets its facts as functions, so it runs here without skill tables, a bag or a
    // controller.
    game::SkillController::BreakFacts f;
    f.brokenLevel = [&](int64_t) { return c.broken; };
    // Two steps: level 10 and 3 items, then level 20 and 3 items.
    f.step = [](int64_t, int64_t level) -> std::optional<Step> {
      if (level < 1 || level > 2) return std::nullopt;
      return Step{level * 10, 4190001, 3};
    };
    // An empty optional means not learned, which is distinct from a learned skill of too low a
    // level.
    f.learnedLevel = [&](int64_t) -> std::optional<int64_t> {
      if (!c.learnt) return std::nullopt;
      return c.learned;
    };
    f.held = [&](int64_t item) { return item == 4190001 ? c.held : 0; };
    EXPECT_EQ(game::SkillController::breakBadge({10008}, f), c.lit);
  }
  // The list is read in order: a later skill may light it.
  game::SkillController::BreakFacts f;
  // 10008 has broken its only step, so its next one does not exist. 10009 still faces step 1,
  // which takes level 1 and 0 items; level 5 and one item held pass it. The last check, with 10008
  // alone, proves that 10009 lit the badge.
  f.brokenLevel = [](int64_t skill) { return skill == 10008 ? 1 : 0; };
  f.step = [](int64_t, int64_t level) -> std::optional<Step> {
    if (level != 1) return std::nullopt;
    return Step{1, 7, 0};
  };
  f.learnedLevel = [](int64_t) -> std::optional<int64_t> { return 5; };
  f.held = [](int64_t) { return 1; };
  EXPECT_TRUE(game::SkillController::breakBadge({10008, 10009}, f));
  EXPECT_FALSE(game::SkillController::breakBadge({10008}, f));
}

}  // namespace
