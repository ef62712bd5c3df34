// Attacks and casts leaving the socket with their public cooldowns, the
// server's combat reports reaching the view and the player-fight check, and
// the main player's target with its selection mark.
#include "qvgame/scene/SceneCombat.h"

#include "core/base/EventBus.h"
#include "qvgame/scene/SceneHelpersFixture.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
namespace SC = game::SkillConsts;
constexpr int64_t kOther = 900002;

class SceneCombatTest : public SceneHelpers {
 protected:
  void SetUp() override {
    SceneHelpers::SetUp();
    model->addPlayer(Value::table({{"role_id", kOther}, {"name", "路人"}, {"look", 21}, {"pos_x", 5},
                                   {"pos_y", 3}, {"direction", 2}, {"guild_id", 0}, {"guild_name", ""}}));
    ASSERT_NE(model->getPlayer(kOther), nullptr);
    core::EventBus::instance().addEventListener(core::Event::MainPlayerPublicCd, core::HandlerKey::token(&cds),
                                                [this](const Value& e) { cds.push_back(e.get("time").asInt()); });
  }
  void TearDown() override {
    core::EventBus::instance().removeEventListener(core::Event::MainPlayerPublicCd, core::HandlerKey::token(&cds));
    game::MainPlayData::instance().job = 1;
    SceneHelpers::TearDown();
  }
  std::vector<int64_t> cds;
  scene::SceneCombat combat{access};
};

// What leaves for each kind of attack, and the public cooldown that follows.
TEST_F(SceneCombatTest, AttacksSendTheirMessagesAndStartTheProfessionsPublicCooldown) {
  struct Case {
    int64_t job, skill;
    std::vector<std::string> sent;
    std::optional<int64_t> cd;
  };
  const Case cases[] = {
      {1, 0, {"pre_attack", "attack"}, std::nullopt},
      {2, SC::MAGIC_NORMALATTACK, {"pre_attack", "attack"}, std::nullopt},
      {1, SC::MAGICWARRIOR_FIRE, {"magic_attack"}, std::nullopt},
      {1, 10008, {"magic_attack"}, SC::WARRIOR_SKILL_PUBLIC_CD},
      {2, 20001, {"magic_attack"}, SC::NORMAL_SKILL_PUBLIC_CD},
      {4, 30009, {"magic_attack"}, SC::NORMAL_SKILL_PUBLIC_CD},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skill);
    clearSent();
    cds.clear();
    game::MainPlayData::instance().job = c.job;
    combat.sendAttack(kOther, 5, 3, c.skill, 2);
    EXPECT_EQ(sentNames(), c.sent);
    EXPECT_EQ(cds.empty(), !c.cd.has_value());
    if (c.cd && !cds.empty()) {
      EXPECT_EQ(cds.back(), *c.cd);
    }
  }
  // The fields in order: a normal attack's cell, a cast's skill and level.
  clearSent();
  combat.sendAttack(kOther, 5, 3, 0, 0);
  combat.sendAttack(kOther, 6, 4, 20001, 3);
  auto pre = sent("pre_attack");
  ASSERT_EQ(pre.size(), 1u);
  EXPECT_EQ(pre[0].args, (std::vector<Value>{Value(kOther), Value(5), Value(3), Value(0)}));
  auto cast = sent("magic_attack");
  ASSERT_EQ(cast.size(), 1u);
  EXPECT_EQ(cast[0].args, (std::vector<Value>{Value(kOther), Value(6), Value(4), Value(20001), Value(3)}));
}

// The priest's summon raises the skill list's summoning mark as it is sent.
TEST_F(SceneCombatTest, ThePriestsSummonTellsTheSkillListBeforeItLeaves) {
  auto skills = core::create<game::SkillController>(game::ModuleId::Skill);
  skills->init();
  game::MainPlayData::instance().job = 4;
  ASSERT_FALSE(skills->isCallingHero());
  clearSent();
  combat.sendAttack(0, 3, 3, SC::MAGICPRIEST_SUMMON, 1);
  EXPECT_TRUE(skills->isCallingHero());
  EXPECT_EQ(sentNames(), std::vector<std::string>{"magic_attack"});
  skills->withdraw();
}

// Taps and skill buttons go to the view's skill use; a combo skill only to
// its range check, and without its parts it tells the player.
TEST_F(SceneCombatTest, StartingAnAttackChoosesTheSkillAndTheCombosRangeCheck) {
  combat.playerClickAttack(kOther);
  view.curSkill = 20001;
  combat.playerClickAttack(kOther);
  combat.playerSkillAttack(10008, kOther, core::Point{96, 64});
  combat.playerSkillAttack(50002, kOther);
  EXPECT_EQ(view.lines, (std::vector<std::string>{"use 100 900002 -1", "use 20001 900002 -1", "use 10008 900002 96",
                                                  "range 50002 900002"}));
  combat.playerLJSkillAttack(50002, 0);
  EXPECT_EQ(game::TipController::instance().floatingTips().back(), "释放失败");
  view.mainPlayer = false;
  view.lines.clear();
  combat.playerClickAttack(kOther);
  combat.playerSkillAttack(10008, kOther);
  EXPECT_TRUE(view.lines.empty()) << "nothing without the main player's object";
}

// show_damage: the number and the hurt for an attacker in view; a heal never
// starts the player fight, a blow on a player does.
TEST_F(SceneCombatTest, DamageReportsAndThePlayerFightCheck) {
  struct Case {
    int64_t attacker, target, type;
    bool hurt, pk;
  };
  const Case cases[] = {
      {777777, kOther, BattleConsts::DAMAGE_NORMAL, false, false},  // attacker not in view
      {kMe, kOther, BattleConsts::DAMAGE_HEAL, true, false},
      {kMe, kOther, BattleConsts::DAMAGE_CRIT, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    view.lines.clear();
    combat.show_damage(message("show_damage", {Value(c.attacker), Value(c.target), Value(120), Value(c.type)}));
    EXPECT_EQ(view.said("hurt " + std::to_string(c.target)), c.hurt);
    EXPECT_EQ(model->getMainPlayer()->getPKIng(), c.pk);
  }
}

// A cast's results start the fight check only for a caster and a first
// target in view and a first result that is not a heal.
TEST_F(SceneCombatTest, CastResultsCheckTheFightOnlyForTheFirstTargetInView) {
  auto effect = [&](int64_t caster, int64_t first, int64_t type) {
    combat.magic_effect(message("magic_effect", {Value(caster), Value(5), Value(3), Value(20001), Value(1),
                                                 Value::array({Value(first)}), Value::array({Value(30)}),
                                                 Value::array({Value(type)})}));
  };
  effect(kMe, kOther, BattleConsts::DAMAGE_HEAL);
  effect(kMe, 777777, BattleConsts::DAMAGE_NORMAL);
  EXPECT_FALSE(model->getMainPlayer()->getPKIng());
  effect(kMe, kOther, BattleConsts::DAMAGE_NORMAL);
  EXPECT_TRUE(model->getMainPlayer()->getPKIng());
}

// Kills: the death with the killer's name; the selected target goes with it,
// any other target stays.
TEST_F(SceneCombatTest, KillingTheSelectedTargetClearsIt) {
  view.target = kOther;
  combat.be_kill(message("be_kill", {Value(555), Value(kOther), Value(1), Value(1)}));
  EXPECT_TRUE(view.said("died 555 路人"));
  EXPECT_EQ(view.target, kOther);
  combat.be_kill(message("be_kill", {Value(kOther), Value(888), Value(5), Value(3)}));
  EXPECT_TRUE(view.said("died 900002 ")) << "a killer not in view has no name";
  EXPECT_EQ(view.target, 0);
}

// The selection mark follows the target; destroying the selected object
// drops the target, destroying another leaves it.
TEST_F(SceneCombatTest, TheSelectionMarkFollowsTheTargetAndLeavesWithItsObject) {
  combat.onMainPlayerTargetChange(kOther);
  combat.onMainPlayerTargetChange(555);
  EXPECT_EQ(view.lines, (std::vector<std::string>{"select 900002", "unselect 900002", "select 555"}));
  view.target = 555;
  combat.destroyEntity(kOther);
  EXPECT_EQ(view.target, 555);
  EXPECT_EQ(combat.lastSelectTarget(), 555);
  combat.destroyEntity(555);
  EXPECT_EQ(view.target, 0);
  EXPECT_EQ(combat.lastSelectTarget(), 0);
}

// Knock-backs, pulls, jumps and rushes reach the view as pixels of the cell;
// without a view nothing happens.
TEST_F(SceneCombatTest, MovesOfAFightReachTheViewAsPixels) {
  const core::Point p = at(6, 2);
  const std::string where = std::to_string(int64_t(p.x)) + " " + std::to_string(int64_t(p.y));
  const std::vector<Value> args = {Value(kOther), Value(6), Value(2), Value(3)};
  combat.beatback(message("beatback", args));
  combat.beatback(message("pull", args));
  combat.jump(message("jump", args));
  combat.rush(message("rush", args));
  EXPECT_EQ(view.lines, (std::vector<std::string>{"beatback 900002 " + where + " 3", "beatback 900002 " + where + " 3",
                                                  "jump 900002 " + where + " 3", "rush 900002 " + where + " 3"}));
  viewOn = false;
  view.lines.clear();
  combat.jump(message("jump", args));
  combat.be_kill(message("be_kill", {Value(kOther), Value(kMe), Value(5), Value(3)}));
  EXPECT_TRUE(view.lines.empty());
}

}  // namespace
