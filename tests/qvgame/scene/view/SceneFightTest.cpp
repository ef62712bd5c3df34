// Fighting on the real scene view and its scene objects: the ready pose
// after every attack, targets chosen by the range check and by a tap on a
// monster, the deaths of monsters and of the main player, and the hurt flash.
#include <gtest/gtest.h>

#include "qvgame/global/model/constData/GameConsts.h"

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "core/base/Shader.h"
#include "platform/engine/Sprite.h"
#include "platform/qv/Widgets.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/components/render_objects/BubbleRo.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/components/render_objects/TitleRo.h"
#include "qvgame/scene/scene_objects/ActorSo.h"
#include "qvgame/scene/scene_objects/MonsterSo.h"
#include "qvgame/scene/view/SceneViewFixture.h"
#include "qvgame/tip/TipController.h"

namespace {

using core::Value;
namespace States = StateConsts::States;
namespace Parts = RenderObjectConsts::Parts;

class SceneFightTest : public SceneViewHudTest {
 protected:
  void moreTables() override {
    // The stand-in monster's drawing offsets (no action pictures).
    writeTable("ModelFrameData", "{ [500101] = { offsetX = 0, offsetY = 10 }, [100101] = { offsetX = 0, offsetY = 10 } }");
    writeTable("MonsterTypeData", "{ [3001] = { id = 3001, look = 3132, level = 10, radius = 1, type = 1, name = \"稻草人\" },"
               " [3002] = { id = 3002, look = 3132, level = 40, radius = 1, type = 3, name = \"牛魔王\","
               " level_1 = 2, spend_km_num = 5, atk_effect = 3 } }");
    writeTable("modelHeightDate", "{ [3132] = { height = 150 } }");
    // The boss speaks at every timed try, once a second.
    writeTable("monsterSay", "{ massage = { [1] = \"哞！\" }, skill = {},"
               " monsters = { [3002] = { msg = { 1 }, time = 1, timeRate = 10001, hurRate = 0, hp = 0, hpRate = 0 } } }");
  }
  void TearDown() override {
    game::AIController::setAIState(game::AI_STATA_NONE);
    core::EventBus::instance().removeEventListener(core::Event::MainPlayerTargetChange, core::HandlerKey::token(this));
    core::EventBus::instance().removeEventListener(core::Event::BOSSDIE, core::HandlerKey::token(this));
    game::TipController::instance().closeReBorn();
    SceneViewHudTest::TearDown();
  }
  void addBoss(int64_t id, int gx, int gy) {
    model->addMonster(Value::table({{"role_id", id}, {"monster_type", 3002}, {"pos_x", gx}, {"pos_y", gy}}));
  }
  scene::ActorSo& actor(int64_t id) const { return dynamic_cast<scene::ActorSo&>(*view->getActor(id)); }
  ActorVo& actorVo(int64_t id) const { return dynamic_cast<ActorVo&>(*view->actorVo(id)); }
  void listenTargets() {
    core::EventBus::instance().addEventListener(core::Event::MainPlayerTargetChange, core::HandlerKey::token(this),
                                                [this](const Value& v) { targets.push_back(v); });
  }
  // Frames worth `seconds`.
  void run(double seconds) { step(static_cast<int>(seconds * 60 + 0.5)); }
  int bodyEffect(int64_t id) const {
    auto* body = actor(id).getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::Body);
    return body && body->getAnimationNode() ? body->getAnimationNode()->getEffect() : -1;
  }
  core::Value touchAt(core::EventId phase, int64_t id) const {
    const core::Point p = view->actorVo(id)->getPosition();
    return touch(phase, {p.x, p.y + 10});
  }
  std::vector<Value> targets;
};

// An attack ends in the ready pose: 0.8 s for a player of the second job,
// 0.45 s for the main player (first job), who refuses new requests until
// its last 0.15 s; a command cached meanwhile runs when the pose ends, in
// place of the pose's own continuation.
TEST_F(SceneFightTest, EveryAttackEndsInTheReadyPose) {
  addPlayer(20, 13, 12);
  step(40);
  ASSERT_TRUE(drawn(20));
  scene::ActorSo& other = actor(20);
  ASSERT_TRUE(other.doAttack(0, 7, me().getPosition()));
  run(0.45);
  EXPECT_EQ(other.getStatesConsts(), States::Ready);
  run(0.6);
  EXPECT_EQ(other.getStatesConsts(), States::Ready);
  run(0.25);
  EXPECT_TRUE(other.isIdleState());

  // A player past the fight level in free mode may attack another player.
  game::MainPlayData::instance().setAttr("level", Value(int64_t{GameConsts::PK_LEVEL + 1}));
  game::MainPlayData::instance().pkMode = GameConsts::PK_MODE::PKSAFE_FREE;
  const core::Point at = view->actorVo(20)->getPosition();
  bool continued = false, command = false;
  ASSERT_TRUE(me().doAttack(0, 20, at, [&] { continued = true; }));
  run(0.45);
  EXPECT_TRUE(view->mainPlayerIsReady());
  EXPECT_FALSE(me().doAttack(0, 20, at)) << "the pose holds the main player";
  me().addCommandFunc([&] { command = true; }, 5);
  run(0.45);
  EXPECT_TRUE(command);
  EXPECT_FALSE(continued);
  EXPECT_FALSE(view->mainPlayerIsReady());
}

// The range check's target is chosen the way a tap chooses one: the target
// change fires (selection mark, target head, pet) and automatic attacking of
// an attackable monster starts while automatic play is off.
TEST_F(SceneFightTest, TheRangeChecksTargetFiresTheTargetChange) {
  addMonster(101, 11, 12);
  step(3);
  listenTargets();
  view->checkDistance(0, 101);
  EXPECT_EQ(view->mainPlayerTargetId(), 101);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(targets[0].asInt(), 101);
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_KILLLTARGET);
  EXPECT_EQ(game::AIController::aiData().get("targetId").asInt(), 101);
  // While automatic play kills monsters, its own choice leaves it in that state.
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  addMonster(102, 10, 11);
  step(3);
  view->checkDistance(0, 102);
  EXPECT_EQ(targets.back().asInt(), 102);
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_KILLLMONSTER);
}

// A tap acts on the release: the landing only lights the monster up; the
// release makes it the target and starts automatic attacking of it (which
// chooses the skills). A drag that lands on the monster and ends off it
// neither targets nor leaves it lit; a dead monster whose corpse cannot be
// dug takes no touch.
TEST_F(SceneFightTest, ATapOnAMonsterTargetsItOnTheRelease) {
  addMonster(101, 14, 12);
  addMonster(102, 12, 14);
  step(4);
  ASSERT_TRUE(drawn(101));
  listenTargets();
  const int lit = core::Shader::SHADER_EFFECT_TYPE_HIGHLIGHT, plain = core::Shader::SHADER_EFFECT_TYPE_NONE;

  view->onTouchMap(touchAt(core::Event::Touch_began, 101));
  EXPECT_EQ(bodyEffect(101), lit);
  EXPECT_TRUE(targets.empty());
  view->onTouchMap(touchAt(core::Event::Touch_ended, 102));
  EXPECT_EQ(bodyEffect(101), plain);
  EXPECT_TRUE(targets.empty()) << "a drag off the monster chose it";
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_NONE);

  view->onTouchMap(touchAt(core::Event::Touch_began, 101));
  view->onTouchMap(touchAt(core::Event::Touch_ended, 101));
  EXPECT_EQ(bodyEffect(101), plain);
  EXPECT_EQ(view->mainPlayerTargetId(), 101);
  ASSERT_EQ(targets.size(), 1u);
  EXPECT_EQ(game::AIController::getAIStata(), game::AI_STATA_KILLLTARGET);
  EXPECT_FALSE(me().isAttackState()) << "the attack is automatic play's, not a plain one of the tap";

  actorVo(102).setHp(0);
  view->actorDied(102, "");
  view->onTouchMap(touchAt(core::Event::Touch_began, 102));
  view->onTouchMap(touchAt(core::Event::Touch_ended, 102));
  EXPECT_EQ(view->mainPlayerTargetId(), 101);
}

// A dead monster leaves the area-of-interest grid at once, so the range
// queries of automatic play no longer count it; only a boss's death is
// announced, with its value object.
TEST_F(SceneFightTest, DeadMonstersLeaveTheGridAndABossDeathIsAnnounced) {
  addMonster(101, 14, 12);
  addBoss(102, 15, 12);
  step(4);
  std::vector<int64_t> bossDeaths;
  core::EventBus::instance().addEventListener(core::Event::BOSSDIE, core::HandlerKey::token(this), [&](const Value& v) {
    auto vo = v.as<ObjectVo>();
    bossDeaths.push_back(vo ? vo->getId() : -1);
  });
  const core::Point c = centre(14, 12);
  EXPECT_EQ(model->getMonsterInRange(c.x - 200, c.y - 200, 400, 400).size(), 2u);
  for (int64_t id : {101, 102}) {
    actorVo(id).setHp(0);
    view->actorDied(id, "");
    EXPECT_EQ(actor(id).getStatesConsts(), States::Died) << id;
  }
  EXPECT_TRUE(model->getMonsterInRange(c.x - 200, c.y - 200, 400, 400).empty());
  EXPECT_EQ(bossDeaths, (std::vector<int64_t>{102}));
}

// A hit lights the body up for 0.2 s; the main player's own body never.
TEST_F(SceneFightTest, AHitLightsTheBodyForAFifthOfASecond) {
  addMonster(101, 14, 12);
  step(4);
  ASSERT_TRUE(drawn(101));
  view->actorHurt(101);
  EXPECT_EQ(bodyEffect(101), core::Shader::SHADER_EFFECT_TYPE_HIGHLIGHT);
  run(0.1);
  view->actorHurt(101);
  run(0.12);
  EXPECT_EQ(bodyEffect(101), core::Shader::SHADER_EFFECT_TYPE_NONE) << "the first hit's timer ends the flash";
  view->actorHurt(7);
  EXPECT_NE(bodyEffect(7), core::Shader::SHADER_EFFECT_TYPE_HIGHLIGHT);
}

// The kill message of the main player names the killer in the rebirth
// prompt; one that comes while the HP is still above 0 is ignored.
TEST_F(SceneFightTest, TheRebirthPromptNamesTheKiller) {
  auto& tips = game::TipController::instance();
  view->actorDied(7, "恶狼");
  EXPECT_EQ(tips.reBornText(), "");
  EXPECT_NE(me().getStatesConsts(), States::Died);
  actorVo(7).setHp(0);
  view->actorDied(7, "恶狼");
  EXPECT_EQ(me().getStatesConsts(), States::Died);
  EXPECT_NE(tips.reBornText().find("恶狼"), std::string::npos) << tips.reBornText();
}

// Over a monster's head: a small monster shows no title until it is the
// target and an empty name after; a boss shows its name, its rebirth line,
// its picture title and the token badge at the model's height, an HP bar
// once hurt (kept at its last value when healed to full), speaks by its
// speech record and starts the shared voice cooldown of its model.
TEST_F(SceneFightTest, MonsterTitlesBubblesAndVoices) {
  addMonster(101, 14, 12);
  addBoss(102, 15, 12);
  step(6);
  ASSERT_TRUE(drawn(101) && drawn(102));
  auto& small = dynamic_cast<scene::MonsterSo&>(actor(101));
  auto& boss = dynamic_cast<scene::MonsterSo&>(actor(102));
  EXPECT_EQ(small.title(), nullptr);
  small.onSelected();
  ASSERT_NE(small.title(), nullptr);
  EXPECT_NE(small.title()->getRow(scene::TitleRo::Name)->getText().find("稻草人"), std::string::npos);
  small.onUnSelected();
  EXPECT_EQ(small.title()->getRow(scene::TitleRo::Name)->getText(), "");

  scene::TitleRo* t = boss.title();
  ASSERT_NE(t, nullptr);
  EXPECT_NE(t->getRow(scene::TitleRo::Name)->getText().find("牛魔王"), std::string::npos);
  ASSERT_NE(t->getRow(scene::TitleRo::Guild), nullptr);
  EXPECT_EQ(t->getRow(scene::TitleRo::Guild)->getText(), "【2转BOSS】");
  ASSERT_NE(t->getRow(scene::TitleRo::PictureTitle), nullptr);
  ASSERT_NE(t->getCounter(), nullptr);
  EXPECT_EQ(t->getCounter()->getChild("value")->getText(), "5");
  EXPECT_DOUBLE_EQ(t->getOffset().second, 150);
  EXPECT_EQ(t->getBar(scene::TitleRo::HpBar), nullptr);
  ActorVo& bossVo = actorVo(102);
  bossVo.maxHp = 100;
  bossVo.setHp(40);
  ASSERT_NE(t->getBar(scene::TitleRo::HpBar), nullptr);
  auto* pro = dynamic_cast<qv::ProgressBar*>(t->getBar(scene::TitleRo::HpBar)->getChild("pro"));
  ASSERT_NE(pro, nullptr);
  EXPECT_DOUBLE_EQ(pro->getValue(), 0.4);
  bossVo.setHp(100);
  EXPECT_DOUBLE_EQ(pro->getValue(), 0.4) << "a bar at full HP keeps its last value";

  // Voice 1 played when the body was made: 8 s for every monster of the model.
  EXPECT_GT(scene::MonsterSo::voiceLeft(3132, scene::MonsterSo::Appear), 7);
  run(1.2);
  auto* bubble = boss.getRo()->getPartsAs<scene::BubbleRo>(Parts::Bubble);
  ASSERT_NE(bubble, nullptr);
  EXPECT_EQ(bubble->getContent(), "哞！");
  EXPECT_EQ(small.getRo()->getParts(Parts::Bubble), nullptr) << "no speech record, no speech";
  // Two monsters of the model count its cooldown down together.
  EXPECT_LT(scene::MonsterSo::voiceLeft(3132, scene::MonsterSo::Appear), 8 - 2 * 1.2 + 0.1);

  // The boss shield shows its effect while it holds points.
  const auto shield = [&](int power) {
    bossVo.setStatusInfo(Value::table({{"status_id", ObjectConsts::STATUS_TYPE::STATUS_BOSS_SHIELD},
                                       {"role_id", 102}, {"power", power}, {"timeout", 0}}));
  };
  shield(300);
  auto* effect = boss.getRo()->getPartsAs<scene::EffectAnimationRo>(Parts::EffectBody);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->getEffectId(), scene::MonsterSo::kShieldEffect);
  shield(0);
  EXPECT_EQ(boss.getRo()->getParts(Parts::EffectBody), nullptr);
}

}  // namespace
