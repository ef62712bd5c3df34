// The companions, carts, portals and other players as the scene view draws
// them on the real scene model: pets and summons step by step with their own
// show switch, the escort cart with its owner's line and invisibility, the
// portal's stop of the main player, and the display rules of other players.
#include "core/base/Shader.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "core/settings/Config.h"
#include "platform/engine/Layer.h"
#include "platform/native/AnimationNode.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/components/actor_states/ActorStates.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/model/consts/FeatureConsts.h"
#include "qvgame/skill/SkillController.h"
#include "qvgame/skill/constData/SkillConsts.h"
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/Event.h"
#include "core/base/EventBus.h"
#include "platform/engine/Label.h"
#include "qvgame/scene/components/ActorStatesComponent.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "core/utils/Color.h"
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/scene/model/vo/CarVo.h"
#include "qvgame/scene/model/vo/ExitVo.h"
#include "qvgame/scene/model/vo/MainPlayerVo.h"
#include "qvgame/scene/subcontroller/CreateController.h"
#include "qvgame/scene/model/vo/PetVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/model/vo/SummonVo.h"
#include "qvgame/scene/scene_objects/CarSo.h"
#include "qvgame/scene/scene_objects/ExitsSo.h"
#include "qvgame/scene/scene_objects/PetSo.h"
#include "qvgame/scene/scene_objects/NpcSo.h"
#include "platform/native/FrameAnimationCache.h"
#include "qvgame/scene/scene_objects/PlayerSo.h"
#include "qvgame/scene/scene_objects/SummonSo.h"
#include "qvgame/scene/view/FlyTextUtil.h"
#include "qvgame/scene/view/SceneViewFixture.h"
#include "platform/engine/FileUtils.h"
#include "platform/native/ResourceThreadPool.h"
#include <filesystem>
#include <fstream>
#include "platform/engine/Director.h"

namespace {

using core::Value;
using scene::BaseSo;
namespace Parts = RenderObjectConsts::Parts;
namespace States = StateConsts::States;
namespace ST = ObjectConsts::STATUS_TYPE;

class SceneActorsTest : public SceneViewTest {
 protected:
  void moreTables() override {
    // Drawing offsets of the models drawn here (no action pictures).
    std::string frames = "{";
    for (int id : {6001, 7001, 7101, 1168, 1169, 1170, 1171, 1172, 100101, 500101, 110101, 30001, 2010990, 2010991, 8101, 8102, 40002, 41002, 2010101, 2010102})
      frames += " [" + std::to_string(id) + "] = { offsetX = 0, offsetY = 10 },";
    writeTable("ModelFrameData", frames + " }");
    writeTable("HorseRoleData", "{ [40002] = { appearance = 40002, man_roleID = 2010101, woman_roleID = 2010102,"
               " wing_X = 0, wing_Y = 20, horse_Y = 30, up_look = 41002 } }");
    writeTable("GoldghostData", "{ [1] = { level = 1, lookID = 8101 } }");
    writeTable("ArtifactData", "-- keys: group type\n{ [1] = { { type = 1, level = 1, look = 30001 } } }");
    writeTable("PetTypeData", "{ [1] = { look = 7001, name = \"小狼\", name_color = \"#00FF00\" } }");
    writeTable("SummonTypeData", "{ [401] = { [1] = { look = 7101, name = \"骷髅\" } } }");
    // The east gate three cells from where the player stands.
    writeTable("PortalData", "{ [1001] = { posx = 16, posy = 12, name = \"东门\" } }");
  }
  void TearDown() override {
    scene::PlayerSo::flags() = {};
    SceneViewTest::TearDown();
  }
  void addPet(int64_t id, int64_t owner, int gx, int gy) {
    model->addPet(Value::table({{"role_id", id}, {"owner_id", owner}, {"owner_name", owner == 7 ? "阿青" : "路人"},
                                {"level", 1}, {"pos_x", gx}, {"pos_y", gy}}));
  }
  void addSummon(int64_t id, int64_t owner, int gx, int gy, std::optional<std::string> cloneName = std::nullopt) {
    Value r = Value::table({{"role_id", id}, {"owner_id", owner}, {"owner_name", "路人"}, {"summon_type", 401},
                            {"level", 1}, {"pos_x", gx}, {"pos_y", gy}});
    if (cloneName) r.asTable()->rawset("name", *cloneName);
    model->addSummon(r);
  }
  void addCar(int64_t id, int64_t owner, int gx, int gy) {
    model->addCar(Value::table({{"role_id", id}, {"owner_id", owner}, {"owner_name", owner == 7 ? "阿青" : "路人"},
                                {"name", "镖车"}, {"pos_x", gx}, {"pos_y", gy}}));
  }
  template <class T>
  T* so(int64_t actorId) const {
    return dynamic_cast<T*>(view->getActor(actorId));
  }
  bool hasPart(int64_t actorId, int part) const {
    BaseSo* s = view->getActor(actorId);
    return s && s->getRo() && s->getRo()->getParts(part);
  }
  std::optional<long long> bodyModel(int64_t actorId) const {
    BaseSo* s = view->getActor(actorId);
    auto* body = s && s->getRo() ? s->getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::Body) : nullptr;
    if (!body) return std::nullopt;
    return body->getRealConfigId();
  }
  // Sets one status flag of an actor through its status mask.
  static void setFlag(ObjectVo& vo, int statusId, bool on) {
    vo.setStatusMask({on ? std::ldexp(1.0, statusId) : 0.0});
    ASSERT_EQ(vo.HavaStatuBit(statusId), on) << "status " << statusId;
  }
  void settle() { step(40); }
};

// A pet gets its name, HP bar and body in three frame-spread steps; the pet
// switch takes body and title from every pet but the main player's own and
// gives them back through the queue when switched off again.
TEST_F(SceneActorsTest, PetsAreDrawnStepByStepAndThePetSwitchSparesTheOwnPet) {
  settle();  // the portal nearby first
  addPet(51, 7, 11, 12);
  addPet(52, 31, 12, 12);
  ASSERT_TRUE(so<scene::PetSo>(51));
  ASSERT_TRUE(so<scene::PetSo>(52));
  step();
  EXPECT_TRUE(hasPart(51, Parts::Title));
  EXPECT_FALSE(hasPart(51, Parts::Body)) << "the body is the last step";
  settle();
  for (int64_t id : {51, 52}) {
    EXPECT_TRUE(hasPart(id, Parts::Body)) << id;
    EXPECT_TRUE(hasPart(id, Parts::Title)) << id;
    EXPECT_TRUE(hasPart(id, Parts::Shadow)) << id;
  }
  EXPECT_TRUE(so<scene::PetSo>(51)->isOwn());
  EXPECT_EQ(so<scene::PetSo>(52)->getNameColor(), core::Color::parseStr("#00FF00"));

  for (int64_t id : {51, 52}) view->setActorShow(id, scene::ActorShowPart::Body, id == 52);
  EXPECT_TRUE(hasPart(51, Parts::Body));
  EXPECT_FALSE(hasPart(52, Parts::Body));
  EXPECT_FALSE(hasPart(52, Parts::Title));
  EXPECT_FALSE(view->actorBodyShown(52));
  // A pet that comes later starts hidden too, the own pet whatever order the calls came in.
  addPet(53, 32, 13, 12);
  settle();
  EXPECT_FALSE(hasPart(53, Parts::Body));

  for (int64_t id : {51, 52, 53}) view->setActorShow(id, scene::ActorShowPart::Body, false);
  EXPECT_FALSE(hasPart(52, Parts::Body)) << "showing again goes through the queue";
  settle();
  for (int64_t id : {51, 52, 53}) EXPECT_TRUE(hasPart(id, Parts::Body)) << id;
}

// HP at 0: a pet enters its death at once, a summon waits for the kill; a
// tap on a pet or on the own summon selects nothing, on another's summon it
// selects it on release.
TEST_F(SceneActorsTest, CompanionDeathAndTouch) {
  addPet(51, 31, 12, 12);
  addSummon(61, 31, 14, 12);
  addSummon(62, 7, 16, 12);
  settle();
  ASSERT_TRUE(hasPart(61, Parts::Body));

  view->onTouchMap(touch(core::Event::Touch_began, so<BaseSo>(51)->getPosition()));
  view->onTouchMap(touch(core::Event::Touch_ended, so<BaseSo>(51)->getPosition()));
  EXPECT_EQ(view->mainPlayerTargetId(), 0) << "a pet is never a target";
  EXPECT_FALSE(me().isPathMoving()) << "nor is a tap on it a walk";
  tap(so<BaseSo>(62)->getPosition());
  EXPECT_EQ(view->mainPlayerTargetId(), 0) << "the own summon";
  tap(so<BaseSo>(61)->getPosition());
  EXPECT_EQ(view->mainPlayerTargetId(), 61);

  model->getPet(51)->setHp(0);
  EXPECT_EQ(so<BaseSo>(51)->getStatesConsts(), States::Died);
  auto summon = model->getAllSummon().at(61);
  summon->setHp(0);
  EXPECT_NE(so<BaseSo>(61)->getStatesConsts(), States::Died) << "only the kill message ends a summon";
  const auto inGrid = [&] {
    const core::Point p = summon->getPosition();
    for (cc::AoiId id : AoiManager::querObjByCircle(p.x, p.y, 60, ObjectConsts::ObjectType::Summon, 4))
      if (id == summon->getAoiObjID()) return true;
    return false;
  };
  EXPECT_TRUE(inGrid());
  view->actorDied(61, "");
  EXPECT_EQ(so<BaseSo>(61)->getStatesConsts(), States::Died);
  EXPECT_FALSE(inGrid()) << "a dead summon leaves the grid";
}

// A clone attacks with the second action and keeps its ready pose; another
// summon attacks with the first and goes straight to idle without running
// the completion.
TEST_F(SceneActorsTest, CloneReadyPoseAndOtherSummonsIdle) {
  addSummon(61, 31, 14, 12, "路人");
  addSummon(62, 31, 15, 12);
  settle();
  auto* clone = so<scene::SummonSo>(61);
  auto* other = so<scene::SummonSo>(62);
  ASSERT_TRUE(clone && other);
  EXPECT_EQ(clone->getJob(), 2);
  EXPECT_EQ(other->getJob(), 0);
  EXPECT_EQ(clone->titleHeight(), std::nullopt);
  bool ran = false;
  other->doReady([&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_EQ(other->getStatesConsts(), States::Idle);
  clone->doReady([&] { ran = true; });
  EXPECT_EQ(clone->getStatesConsts(), States::Ready);
}

// The cart: the body of its level (1168 for levels outside 1 to 5), the line
// "<owner>的<cart>", HP announced only while drawn, the death at HP 0, and
// invisibility that hides a foreign cart and fades the own one.
TEST_F(SceneActorsTest, CartBodyNameHpAndInvisibility) {
  struct Case {
    std::optional<int64_t> level;
    int64_t model;
  };
  for (const Case c : {Case{3, 1170}, Case{1, 1168}, Case{5, 1172}, Case{0, 1168}, Case{6, 1168}, Case{std::nullopt, 1168}})
    EXPECT_EQ(CarVo::getCarModeId(c.level), c.model) << c.level.value_or(-1);

  int announced = 0;
  core::EventBus::instance().addEventListener(core::Event::YaBiao_CarHp_Change, core::HandlerKey::token(&announced),
                                              [&](const Value&) { ++announced; });
  addCar(71, 31, 13, 12);
  addCar(72, 7, 11, 13);
  addCar(73, 32, 75, 12);  // far away: never drawn
  auto far = model->getCarVo(32);
  ASSERT_TRUE(far);
  announced = 0;
  far->setHp(5);
  EXPECT_EQ(announced, 0) << "an undrawn cart tells the escort panel nothing";
  settle();
  ASSERT_TRUE(view->getCarSo(31));
  ASSERT_EQ(view->getCarSo(31), so<scene::CarSo>(71));
  EXPECT_EQ(view->getCarSo(31)->carName(), "路人的镖车");
  EXPECT_EQ(view->getCarSo(7)->carName(), "阿青的镖车");
  EXPECT_TRUE(hasPart(71, Parts::Body));
  EXPECT_TRUE(hasPart(71, Parts::Title));

  auto foreign = model->getCarVo(31), own = model->getCarVo(7);
  announced = 0;
  foreign->maxHp = 100;
  foreign->setHp(40);
  EXPECT_EQ(announced, 1);

  engine::Node* foreignRoot = view->getCarSo(31)->getRo()->getNode();
  engine::Node* ownRoot = view->getCarSo(7)->getRo()->getNode();
  setFlag(*foreign, ST::STATUS_INVISIBLE, true);
  setFlag(*own, ST::STATUS_INVISIBLE, true);
  EXPECT_FALSE(foreignRoot->isVisible());
  EXPECT_TRUE(ownRoot->isVisible());
  EXPECT_EQ(ownRoot->getOpacity(), BattleConsts::ROLE_TRANSLUCENCE_VALUE);
  view->getCarSo(7)->onLeaveTransparent();
  EXPECT_EQ(ownRoot->getOpacity(), BattleConsts::ROLE_TRANSLUCENCE_VALUE) << "invisible carts stay faded";
  setFlag(*foreign, ST::STATUS_INVISIBLE, false);
  setFlag(*own, ST::STATUS_INVISIBLE, false);
  EXPECT_TRUE(foreignRoot->isVisible());
  EXPECT_EQ(ownRoot->getOpacity(), 255);

  // Tapping the own cart makes it the target, without the highlight.
  tap(so<BaseSo>(72)->getPosition());
  EXPECT_EQ(view->mainPlayerTargetId(), 72);
  foreign->setHp(0);
  EXPECT_EQ(so<BaseSo>(71)->getStatesConsts(), States::Died);
  tap(so<BaseSo>(71)->getPosition());
  EXPECT_EQ(view->mainPlayerTargetId(), 72) << "a dead cart ignores taps";
  core::EventBus::instance().removeEventListener(core::Event::YaBiao_CarHp_Change, core::HandlerKey::token(&announced));
}

// The portal six cells east: coming within three cells arms the stop,
// reaching a cell next to it stops the walk once; leaving the area and
// coming back arms it again. Leaving and re-entering the screen draws the
// effect and one name label again.
TEST_F(SceneActorsTest, PortalStopsTheMainPlayerOncePerEntry) {
  step(3);
  ASSERT_EQ(model->getAllExits().size(), 1u);
  auto exitVo = model->getAllExits().begin()->second;
  auto* portal = dynamic_cast<scene::ExitsSo*>(view->getSoByAoiid(exitVo->getAoiObjID()));
  ASSERT_TRUE(portal);
  settle();
  ASSERT_TRUE(portal->getRo());
  EXPECT_TRUE(portal->getRo()->getParts(Parts::EffectBody));
  ASSERT_TRUE(portal->nameLabel());
  EXPECT_EQ(portal->nameLabel()->getString(), "东门");

  auto main = model->getMainPlayer();
  auto standAt = [&](int gx) {
    const core::Point p = centre(gx, 12);
    main->setPosition(p.x, p.y);
    main->setBlock(p.x, p.y);
    step();
  };
  struct Move {
    int cell;
    bool armedAfter;
    bool stopped;
  };
  const Move walk[] = {{12, false, false}, {14, true, false}, {15, false, true}, {16, false, false},
                       {17, false, false}, {20, false, false}, {18, true, false}, {17, false, true}};
  for (const Move& m : walk) {
    ASSERT_TRUE(view->playerMoveTo(centre(30, 12).x, centre(30, 12).y));
    standAt(m.cell);
    EXPECT_EQ(portal->playerEnter(), m.armedAfter) << "at cell " << m.cell;
    EXPECT_EQ(!me().isPathMoving(), m.stopped) << "at cell " << m.cell;
    me().stopMovePath();
  }

  const auto labels = [&] {
    int n = 0;
    for (engine::Node* child : portal->getRo()->getNode()->getChildren()) n += dynamic_cast<engine::Label*>(child) != nullptr;
    return n;
  };
  EXPECT_EQ(labels(), 1);
  portal->destroyRenderObject();
  EXPECT_FALSE(portal->getRo());
  view->createController().addCreateSo(portal);
  step();
  ASSERT_TRUE(portal->getRo());
  EXPECT_TRUE(portal->getRo()->getParts(Parts::EffectBody));
  EXPECT_EQ(labels(), 1);
}

// Other players by the display rules: setting 1 takes the body group of
// every other player (and their titles count as hidden) and gives it back
// through the queue; the main player is never hidden.
TEST_F(SceneActorsTest, OtherPlayersFollowTheDisplayRules) {
  addPlayer(31, 12, 12);
  addPlayer(32, 13, 12);
  settle();
  auto* a = so<scene::PlayerSo>(31);
  ASSERT_TRUE(a && a->getRo());
  EXPECT_TRUE(hasPart(31, Parts::Body));
  ASSERT_TRUE(hasPart(31, Parts::Shadow));
  EXPECT_FALSE(a->getRo()->getParts(Parts::Shadow)->isVisible()) << "the round shadow shows only when mounted";

  for (int64_t id : {7, 31, 32}) view->setActorShow(id, scene::ActorShowPart::Body, true);
  EXPECT_FALSE(hasPart(31, Parts::Body));
  EXPECT_FALSE(hasPart(32, Parts::Body));
  EXPECT_TRUE(hasPart(7, Parts::Body)) << "the main player";
  EXPECT_TRUE(a->judgeIsNotShowTheParts(scene::PlayerSo::Title));
  for (int64_t id : {7, 31, 32}) view->setActorShow(id, scene::ActorShowPart::Body, false);
  EXPECT_FALSE(hasPart(31, Parts::Body));
  settle();
  EXPECT_TRUE(hasPart(31, Parts::Body));
  EXPECT_TRUE(hasPart(32, Parts::Body));
  EXPECT_FALSE(a->judgeIsNotShowTheParts(scene::PlayerSo::Title));
}

// On the arena's map every other player shows all its parts, whatever the
// hiding says; off it the hiding holds again.
TEST_F(SceneActorsTest, OnTheArenasMapOtherPlayersShowAllTheirParts) {
  addPlayer(31, 12, 12);
  settle();
  auto* a = so<scene::PlayerSo>(31);
  ASSERT_TRUE(a && a->getRo());
  for (int64_t id : {7, 31}) view->setActorShow(id, scene::ActorShowPart::Body, true);
  auto& me = game::MainPlayData::instance();
  const int64_t before = me.mapId;
  me.mapId = 505;
  for (int rule : {scene::PlayerSo::Title, scene::PlayerSo::Wing, scene::PlayerSo::WeaponCloth})
    EXPECT_FALSE(a->judgeIsNotShowTheParts(rule)) << "rule " << rule << " on the arena's map";
  me.mapId = 101;
  EXPECT_TRUE(a->judgeIsNotShowTheParts(scene::PlayerSo::Title)) << "in the town the hiding holds";
  me.mapId = before;
  for (int64_t id : {7, 31}) view->setActorShow(id, scene::ActorShowPart::Body, false);
}

// A mounted player shows horse, front part, rider body and the round shadow,
// never the standing body, weapon or body-shaped shadow, and its title
// stands higher; an attack shows it on foot again without a server message.
TEST_F(SceneActorsTest, RidingSwapsTheStandingBodyForTheHorse) {
  addPlayer(31, 12, 12);
  settle();
  auto* p = so<scene::PlayerSo>(31);
  ASSERT_TRUE(p && p->getRo());
  auto vo = model->getPlayer(31);
  const auto shown = [&](int part) {
    scene::BaseRo* ro = p->getRo()->getParts(part);
    return ro && ro->isVisible();
  };
  vo->editDetails().ride = 40002;
  vo->dispatchEvent(ObjectConsts::Events::RideChange);
  EXPECT_TRUE(p->getRideState());
  for (int part : {Parts::HorseStand, Parts::HorseFront, Parts::BodyHorse, Parts::Shadow}) EXPECT_TRUE(shown(part)) << part;
  for (int part : {Parts::Body, Parts::Weapon, Parts::ShadowBody}) EXPECT_FALSE(shown(part)) << part;
  ASSERT_TRUE(p->title());
  EXPECT_EQ(p->title()->getOffset().second, scene::PlayerSo::kTitleRideY);
  EXPECT_EQ(p->getRo()->getParts(Parts::BodyHorse)->getPosition(), std::make_pair(0.0, 30.0));

  p->doAttack(0, 0, p->getPosition());
  EXPECT_FALSE(p->getRideState()) << "on foot while attacking";
  EXPECT_TRUE(shown(Parts::Body));
  EXPECT_FALSE(shown(Parts::HorseStand));
  EXPECT_EQ(p->title()->getOffset().second, scene::PlayerSo::kTitleY);
}

// Parts built while the main player strikes cut the blow: he stands; another
// player's blow goes on.
TEST_F(SceneActorsTest, PartsBuiltDuringTheMainPlayersBlowLeaveHimStanding) {
  addPlayer(31, 12, 12);
  addMonster(41, 11, 12);
  settle();
  auto* other = so<scene::PlayerSo>(31);
  scene::MainPlayerSo* me = view->getMainPlayer();
  ASSERT_TRUE(other && other->getRo() && me && me->getRo());
  other->doAttack(0, 0, other->getPosition());
  ASSERT_TRUE(me->doAttack(static_cast<int>(game::SkillConsts::MAGIC_NORMALATTACK), 41, centre(11, 12)));
  ASSERT_EQ(me->getStatesConsts(), States::Attack);
  ASSERT_EQ(other->getStatesConsts(), States::Attack);
  for (scene::PlayerSo* p : {static_cast<scene::PlayerSo*>(me), other}) p->createBodyRenderObject();
  EXPECT_EQ(me->getStatesConsts(), States::Idle);
  EXPECT_EQ(other->getStatesConsts(), States::Attack);
}

// The spirit beside a player shows its skin over its level's look and goes
// with its display rule; the artifact shows its type's first look and goes
// when the type drops to 0.
TEST_F(SceneActorsTest, SpiritAndArtifact) {
  addPlayer(31, 12, 12);
  settle();
  auto* p = so<scene::PlayerSo>(31);
  ASSERT_TRUE(p && p->getRo());
  auto vo = model->getPlayer(31);
  const auto figure = [&](int part) -> std::optional<long long> {
    auto* ro = p->getRo()->getPartsAs<scene::SplitModelAnimationRo>(part);
    if (!ro) return std::nullopt;
    return ro->getRealConfigId();
  };
  EXPECT_EQ(figure(Parts::HuanLing), std::nullopt) << "no spirit level, no spirit";
  vo->editDetails().ghost_level = 1;
  EXPECT_TRUE(p->createHL(view->layers()));
  EXPECT_EQ(figure(Parts::HuanLing), 8101);
  EXPECT_FALSE(p->createHL(view->layers())) << "the same look is not built again";
  vo->onHuanLingSkin(8102);
  settle();
  EXPECT_EQ(figure(Parts::HuanLing), 8102) << "the skin wins";
  view->setActorShow(31, scene::ActorShowPart::SpiritSkin, true);
  settle();
  EXPECT_EQ(figure(Parts::HuanLing), std::nullopt);

  vo->editDetails().ShenQiType = 1;
  EXPECT_TRUE(p->updateShenQi());
  EXPECT_EQ(figure(Parts::ShenQi), 30001);
  vo->editDetails().ShenQiType = 0;
  vo->dispatchEvent(ObjectConsts::Events::ShenQiChange);
  EXPECT_EQ(figure(Parts::ShenQi), std::nullopt);
}

namespace {

engine::Color3B bodyColour(scene::BaseSo& so) {
  return so.getRo()->getParts(RenderObjectConsts::Parts::Body)->getNode()->getColor();
}

int bodyEffect(scene::BaseSo& so) {
  auto* body = so.getRo()->getPartsAs<scene::SplitModelAnimationRo>(RenderObjectConsts::Parts::Body);
  return body && body->getAnimationNode() ? body->getAnimationNode()->getEffect() : -1;
}

double mask(std::initializer_list<int> statuses) {
  unsigned bits = 0;
  for (int s : statuses) bits |= 1u << s;
  return static_cast<double>(bits);
}

}  // namespace

// Poison tints the body green, stiffness red over it, palsy turns it to stone,
// which a hit cannot light up; when the stronger look ends the poison shows
// again; an actor drawn while poisoned is green a frame after its drawing.
TEST_F(SceneActorsTest, StatusLooksFollowTheFlagsAndComeBackOnANewDrawing) {
  namespace ST = ObjectConsts::STATUS_TYPE;
  addPlayer(301, 14, 12);
  settle();
  scene::BaseSo* so = view->getActor(301);
  ASSERT_TRUE(so && so->getRo() && so->getRo()->getParts(RenderObjectConsts::Parts::Body));
  auto vo = model->getActor(301);
  const engine::Color3B white(255, 255, 255), green(24, 160, 28), red(255, 0, 0);
  struct Step {
    std::initializer_list<int> statuses;
    engine::Color3B colour;
    const char* what;
  };
  const Step steps[] = {
      {{ST::STATUS_POISON}, green, "poisoned"},
      {{ST::STATUS_POISON, ST::STATUS_STIFF}, red, "stiffness shows over the poison"},
      {{ST::STATUS_POISON}, green, "the stiffness ended while poisoned"},
      {{}, white, "cured"},
      {{ST::STATUS_STIFF}, red, "stiff"},
      {{ST::STATUS_STIFF, ST::STATUS_POISON}, red, "poison coming while stiff is not shown"},
      {{}, white, "both ended"},
  };
  for (const Step& s : steps) {
    vo->setStatusMask({mask(s.statuses)});
    const engine::Color3B c = bodyColour(*so);
    EXPECT_TRUE(c.r == s.colour.r && c.g == s.colour.g && c.b == s.colour.b) << s.what;
  }

  auto* actor = dynamic_cast<scene::ActorSo*>(so);
  ASSERT_TRUE(actor);
  vo->setStatusMask({mask({ST::STATUS_PALSY, ST::STATUS_POISON})});
  actor->doHurt();
  EXPECT_EQ(bodyEffect(*so), core::Shader::SHADER_EFFECT_TYPE_NONE) << "stone does not flash";
  vo->setStatusMask({mask({ST::STATUS_POISON})});
  EXPECT_EQ(bodyColour(*so).g, 160) << "the palsy ended while poisoned";
  actor->doHurt();
  EXPECT_EQ(bodyEffect(*so), core::Shader::SHADER_EFFECT_TYPE_HIGHLIGHT) << "flesh again";

  addPlayer(302, 15, 11);
  model->getActor(302)->setStatusMask({mask({ST::STATUS_POISON})});
  settle();
  scene::BaseSo* later = view->getActor(302);
  ASSERT_TRUE(later && later->getRo() && later->getRo()->getParts(RenderObjectConsts::Parts::Body));
  EXPECT_EQ(bodyColour(*later).g, 160) << "poisoned before it was drawn";
}

// A player's combo strike ends standing rather than in the ready pose; under the
// combo buff a charge is a fast move that leaves the state alone, and the
// client's own charge without a point does nothing but turn the actor.
TEST_F(SceneActorsTest, CombosEndStandingAndTheComboBuffTurnsAChargeIntoAFastMove) {
  addPlayer(301, 14, 12);
  settle();
  auto* actor = dynamic_cast<scene::ActorSo*>(view->getActor(301));
  ASSERT_TRUE(actor);
  const int64_t combo = *game::SkillConsts::MAIN_SKILL_DOUBLE_HIT().begin();
  ASSERT_TRUE(actor->doAttack(static_cast<int>(combo), 7, centre(10, 12)));
  for (int i = 0; i < 60 && actor->getStatesConsts() == States::Attack; ++i) step();
  EXPECT_EQ(actor->getStatesConsts(), States::Idle);
  ASSERT_TRUE(actor->doAttack(game::SkillConsts::MAGIC_NORMALATTACK, 7, centre(10, 12)));
  for (int i = 0; i < 60 && actor->getStatesConsts() == States::Attack; ++i) step();
  EXPECT_EQ(actor->getStatesConsts(), States::Ready) << "an ordinary blow ends ready";
  for (int i = 0; i < 90 && actor->getStatesConsts() != States::Idle; ++i) step();

  auto vo = model->getActor(301);
  vo->setStatusInfo(Value::table({{"role_id", 301},
                                  {"status_id", static_cast<int>(game::FeatureConsts::kComboBuffStatus)},
                                  {"timeout", Value(int64_t{4102444800000})}}));
  ASSERT_TRUE(vo->getStatusInfo(static_cast<int>(game::FeatureConsts::kComboBuffStatus)));
  const core::Point from = vo->getPosition();
  actor->doRush({-1, -1}, {}, 2);
  EXPECT_EQ(actor->getStatesConsts(), States::Idle);
  EXPECT_EQ(actor->dirState->getDir(), 2);
  EXPECT_TRUE(vo->getPosition() == from);
  bool arrived = false;
  actor->doRush(centre(16, 12), [&] { arrived = true; }, 2);
  EXPECT_EQ(actor->getStatesConsts(), States::Idle) << "no rush state";
  EXPECT_TRUE(actor->isMoveState());
  for (int i = 0; i < 60 && !arrived; ++i) step();
  EXPECT_TRUE(arrived);
  EXPECT_TRUE(vo->getPosition() == centre(16, 12));
}

// A player's combo strike: the first skill starts it on the combo part, a
// further one only changes the shown action, the displacement moves once the
// first action is over, and stopping returns to standing.
TEST_F(SceneActorsTest, AComboStrikeChainsItsActionsOnTheComboPart) {
  addPlayer(302, 14, 12);
  settle();
  auto* p = so<scene::PlayerSo>(302);
  ASSERT_TRUE(p && p->getRo());
  const int prof = p->getVo().getProfession();
  const int base = prof == 2 ? 20100 : prof == 4 ? 30100 : 10100;
  ASSERT_TRUE(scene::DoubleHitState::comboAction(prof, base + 1)) << "a profession with combo actions";
  p->doDoubleHitMove(centre(18, 12));
  EXPECT_FALSE(p->moveControl->isMoving()) << "no displacement outside a strike";
  p->doDoubleHit(10, 12, 7, base + 1);
  EXPECT_EQ(p->getStatesConsts(), States::DoubleHit);
  auto strikeAction = [&]() -> std::optional<int> {
    auto* part = p->getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::DoubleHit);
    return part ? part->getLastAction() : std::nullopt;
  };
  if (scene::BaseSo::drawableModel(model->getPlayer(302)->getDoubleHitModelId(), 0))
    EXPECT_EQ(strikeAction(), StateConsts::Actions::Atk3);
  EXPECT_EQ(p->dirState->getDir(), StateConsts::Directions::Left) << "facing the struck cell";
  p->doDoubleHitMove(centre(18, 12));
  EXPECT_FALSE(p->moveControl->isMoving()) << "the first action moves nothing";
  p->doDoubleHit(10, 12, 7, base + 2);
  EXPECT_EQ(p->getStatesConsts(), States::DoubleHit);
  auto* strike = dynamic_cast<scene::DoubleHitState*>(p->states->getState(States::DoubleHit).get());
  ASSERT_TRUE(strike);
  EXPECT_EQ(strike->getShownAction(), StateConsts::Actions::Atk4);
  p->doDoubleHitMove(centre(18, 12));
  EXPECT_TRUE(p->moveControl->isMoving());
  p->stopDoubleHit();
  EXPECT_EQ(p->getStatesConsts(), States::Idle);
}

// A throw sends an actor away from its thrower and only death takes it out;
// a thrower that is not in the scene throws nothing. A stun holds until it is
// lifted.
TEST_F(SceneActorsTest, AThrowFliesAwayFromTheThrowerAndAStunHoldsUntilLifted) {
  addMonster(42, 14, 12);
  settle();
  auto* m = so<scene::ActorSo>(42);
  scene::MainPlayerSo* me = view->getMainPlayer();
  ASSERT_TRUE(m && me);
  const core::Point at = m->getPosition();
  int landed = 0;
  m->doBeatFly(centre(12, 12), [&] { ++landed; }, me->getId());
  EXPECT_EQ(m->getStatesConsts(), States::BeatFly);
  EXPECT_TRUE(m->moveControl->isMoving());
  for (int i = 0; i < 60 && m->moveControl->isMoving(); ++i) step();
  EXPECT_EQ(landed, 1);
  EXPECT_NEAR(m->getPosition().x, at.x + StateConsts::BeatFlyDistance, 1e-6) << "thrown away from the thrower";
  EXPECT_NEAR(m->getPosition().y, at.y, 1e-6);
  m->doIdle();
  EXPECT_EQ(m->getStatesConsts(), States::BeatFly) << "only death leaves a throw";
  m->states->changeStateForce(States::Idle);

  int called = 0;
  const core::Point still = m->getPosition();
  m->doBeatFly(centre(12, 12), [&] { ++called; }, 999999);
  EXPECT_EQ(called, 1) << "a thrower not in the scene: called back at once";
  EXPECT_FALSE(m->moveControl->isMoving());
  EXPECT_TRUE(m->getPosition() == still);
  m->states->changeStateForce(States::Idle);

  m->doDizzy();
  EXPECT_EQ(m->getStatesConsts(), States::Dizzy);
  m->doIdle();
  EXPECT_EQ(m->getStatesConsts(), States::Dizzy) << "a stun holds";
  m->stopDizzy();
  EXPECT_EQ(m->getStatesConsts(), States::Idle);

  // Death only at 0 hit points; revival only out of death with hit points again.
  auto vo = std::dynamic_pointer_cast<ActorVo>(model->getActor(42));
  ASSERT_TRUE(vo);
  m->doDied();
  EXPECT_EQ(m->getStatesConsts(), States::Idle) << "alive: no death";
  vo->setHp(0);
  m->doDied();
  EXPECT_EQ(m->getStatesConsts(), States::Died);
  m->doIdle();
  m->doRelive();
  EXPECT_EQ(m->getStatesConsts(), States::Died) << "no request leaves death, nor a revival at 0";
  vo->setHp(10);
  m->doRelive();
  EXPECT_EQ(m->getStatesConsts(), States::Idle);
}

// Debug builds with the centre-point setting mark each drawn object's centre
// with a red dot above its parts; without the setting nothing is added.
TEST_F(SceneActorsTest, TheCentrePointShowsOnlyInDebugBuildsThatAskForIt) {
  auto dots = [this](int64_t id) {
    int n = 0;
    for (engine::Node* child : view->getActor(id)->getRo()->getNode()->getChildren())
      if (auto* d = dynamic_cast<engine::DrawNode*>(child); d && d->getLocalZOrder() == 9999) ++n;
    return n;
  };
  const core::Value debug = Config::instance().get("Debug"), centre = Config::instance().get("showSoCenterPoint");
  Config::instance().set("Debug", core::Value(true));
  addPlayer(31, 12, 12);
  settle();
  ASSERT_TRUE(view->getActor(31) && view->getActor(31)->getRo());
  EXPECT_EQ(dots(31), 0) << "the setting is off";
  Config::instance().set("showSoCenterPoint", core::Value(true));
  addPlayer(32, 13, 12);
  settle();
  ASSERT_TRUE(view->getActor(32) && view->getActor(32)->getRo());
  EXPECT_EQ(dots(32), 1);
  Config::instance().set("Debug", debug);
  Config::instance().set("showSoCenterPoint", centre);
}

// The magic shield's flag puts the shield around a player and takes it away
// again; a player drawn while shielded shows it from the start.
TEST_F(SceneActorsTest, TheMagicShieldStandsWhileItsFlagIsOn) {
  auto shield = [this](int64_t id) -> std::optional<int> {
    BaseSo* s = view->getActor(id);
    auto* e = s && s->getRo() ? dynamic_cast<scene::EffectAnimationRo*>(s->getRo()->getParts(Parts::EffectBody)) : nullptr;
    if (!e) return std::nullopt;
    return e->getEffectId();
  };
  addPlayer(31, 12, 12);
  settle();
  ASSERT_TRUE(so<scene::PlayerSo>(31) && so<scene::PlayerSo>(31)->getRo());
  EXPECT_EQ(shield(31), std::nullopt);
  auto vo = model->getActor(31);
  setFlag(*vo, ST::STATUS_DAMAGE_DEC, true);
  EXPECT_EQ(shield(31), ObjectConsts::HUDUN_EFEECT_ID);
  setFlag(*vo, ST::STATUS_DAMAGE_DEC, false);
  EXPECT_EQ(shield(31), std::nullopt);

  addPlayer(32, 13, 12);
  setFlag(*model->getActor(32), ST::STATUS_DAMAGE_DEC, true);
  settle();
  EXPECT_EQ(shield(32), ObjectConsts::HUDUN_EFEECT_ID) << "shielded before it was drawn";
}

// Invincibility stands as its glow 35 px up in the effect layer and a word
// floats over the player; the killer god's possession stands as its figure
// 180 px up at opacity 180 until its flag or its status record goes. Both are
// drawn for a player drawn while they last.
TEST_F(SceneActorsTest, InvincibilityAndTheKillerGodsPossessionStandWhileTheyLast) {
  addPlayer(31, 12, 12);
  settle();
  auto* p = so<scene::PlayerSo>(31);
  ASSERT_TRUE(p && p->getRo());
  auto vo = model->getActor(31);
  engine::RefPtr<engine::Node> texts = engine::Node::create();
  FlyTextUtil::setHost({[&] { return texts.get(); },
                        [&](int64_t id) -> std::optional<core::Point> {
                          auto a = model->getActor(id);
                          return a ? std::optional<core::Point>(a->getPosition()) : std::nullopt;
                        },
                        [] { return int64_t{7}; }});
  const size_t words = FlyTextUtil::count();
  vo->setStatusMask({std::ldexp(1.0, ST::STATUS_UNATKABLE)});
  auto* glow = dynamic_cast<scene::UnatkableRo*>(p->getRo()->getParts(Parts::Unatkable));
  ASSERT_NE(glow, nullptr);
  EXPECT_EQ(glow->getEffectId(), ObjectConsts::UNATKABLE_EFEECT_ID);
  ASSERT_NE(glow->getNode(), nullptr);
  EXPECT_FLOAT_EQ(glow->getNode()->getPositionY(), 35.f);
  EXPECT_EQ(glow->getNode()->getLocalZOrder(), RenderObjectConsts::ZOrders::Effect);
  EXPECT_EQ(FlyTextUtil::count(), words + 1) << "the invincible word";

  vo->setStatusMask({std::ldexp(1.0, ST::STATUS_UNATKABLE) + std::ldexp(1.0, ST::STATUS_MS_APPEND)});
  EXPECT_TRUE(p->isShowKillerGod());
  scene::BaseRo* god = p->getRo()->getParts(Parts::Killler);
  ASSERT_NE(god, nullptr);
  EXPECT_EQ(god->getPosition(), std::make_pair(0.0, 180.0));
  ASSERT_NE(god->getNode(), nullptr);
  EXPECT_EQ(god->getNode()->getOpacity(), 180);
  EXPECT_EQ(FlyTextUtil::count(), words + 2) << "the possession's word";
  EXPECT_TRUE(hasPart(31, Parts::Unatkable)) << "a standing glow is not drawn twice";
  // Re-applying the display settings draws the figure again, with no word.
  p->getRo()->removeParts(Parts::Killler);
  p->setShowStateAll();
  EXPECT_TRUE(hasPart(31, Parts::Killler));
  EXPECT_EQ(FlyTextUtil::count(), words + 2);

  vo->setStatusMask({std::ldexp(1.0, ST::STATUS_MS_APPEND)});
  EXPECT_FALSE(hasPart(31, Parts::Unatkable));
  EXPECT_TRUE(hasPart(31, Parts::Killler));
  // The possession's status record going also ends it.
  auto record = std::make_shared<StatusVo>(Value::table({{"role_id", 31}, {"status_id", ST::STATUS_MS_APPEND}}));
  core::EventBus::instance().dispatchEvent(core::Event::RemoveStatus, core::Value(std::static_pointer_cast<core::Referent>(record)));
  EXPECT_FALSE(p->isShowKillerGod());
  EXPECT_FALSE(hasPart(31, Parts::Killler));
  FlyTextUtil::clear();
  FlyTextUtil::setHost({});

  addPlayer(32, 13, 12);
  setFlag(*model->getActor(32), ST::STATUS_UNATKABLE, true);
  settle();
  EXPECT_TRUE(hasPart(32, Parts::Unatkable)) << "invincible before it was drawn";
}

// A record of the shield skill draws the shield on a shielded main player
// who stands without one, in the look of the skill's new level; a record of
// another skill, a record while he is not shielded, and a record while his
// shield stands leave him as he is.
TEST_F(SceneActorsTest, AShieldSkillRecordDrawsAMissingShieldOnAShieldedMainPlayer) {
  writeTable("MagicTypeData", "-- keys: group\n{"
             " [200041] = { { id = 200041, level = 1 }, { id = 200041, level = 2 }, { id = 200041, level = 3 } },"
             " [20001] = { { id = 20001, level = 1 } },"
             "}");
  writeTable("UserMagicData", "{}");
  auto skills = core::create<game::SkillController>(game::ModuleId::Skill);
  skills->init();
  const auto record = [](int64_t type, int64_t level) {
    return Value::table({{"role_id", 7}, {"magic_type", type}, {"magic_level", level}, {"magic_exp", 0}, {"magic_cd", 0}});
  };
  auto& bus = core::EventBus::instance();
  bus.dispatchEvent(core::Event::MainPlayerSkillUpdate, record(200041, 1));
  settle();
  BaseSo* me = view->getActor(7);
  ASSERT_TRUE(me && me->getRo());
  auto shield = [me]() -> std::optional<int> {
    auto* e = dynamic_cast<scene::EffectAnimationRo*>(me->getRo()->getParts(Parts::EffectBody));
    if (!e) return std::nullopt;
    return e->getEffectId();
  };
  bus.dispatchEvent(core::Event::MainPlayerSkillUpdate, record(200041, 2));
  EXPECT_EQ(shield(), std::nullopt) << "not shielded";
  setFlag(*model->getActor(7), ST::STATUS_DAMAGE_DEC, true);
  ASSERT_EQ(shield(), ObjectConsts::HUDUN_EFEECT_ID + 2000);
  bus.dispatchEvent(core::Event::MainPlayerSkillUpdate, record(200041, 3));
  EXPECT_EQ(shield(), ObjectConsts::HUDUN_EFEECT_ID + 2000) << "a standing shield is not drawn twice";
  // The shield's picture lost while the status holds.
  me->getRo()->removeParts(Parts::EffectBody);
  bus.dispatchEvent(core::Event::MainPlayerSkillUpdate, record(20001, 1));
  EXPECT_EQ(shield(), std::nullopt) << "another skill's record";
  bus.dispatchEvent(core::Event::MainPlayerSkillUpdate, record(200041, 3));
  EXPECT_EQ(shield(), ObjectConsts::HUDUN_EFEECT_ID + 3000) << "drawn again in the new level's look";
  skills->withdraw();
}

}  // namespace

namespace {

// The own pet's form: it follows the buff records once its body is drawn,
// half seen while the invisible status holds (a region's end does not make
// it whole meanwhile) and whole when the status ends; an afterimage needs a
// drawn part. The kind tests tell the own pet and the own cart apart.
TEST_F(SceneActorsTest, TheOwnPetsFormIsHalfSeenWhileInvisible) {
  addPet(51, 7, 11, 12);
  addPet(52, 31, 12, 12);
  addCar(71, 7, 13, 12);
  addCar(72, 31, 14, 12);
  settle();
  EXPECT_TRUE(so<BaseSo>(51)->isMainPetType());
  EXPECT_FALSE(so<BaseSo>(52)->isMainPetType());
  EXPECT_TRUE(so<BaseSo>(71)->isMainCarType());
  EXPECT_FALSE(so<BaseSo>(72)->isMainCarType());
  EXPECT_FALSE(so<BaseSo>(51)->isMainCarType());
  EXPECT_FALSE(so<BaseSo>(51)->isRobotType());

  auto vo = model->getActor(51);
  scene::MainPetSo pet(vo);
  pet.createRenderObject(view->layers());
  setFlag(*vo, ST::STATUS_INVISIBLE, true);
  ASSERT_TRUE(pet.getRo());
  EXPECT_EQ(pet.getRo()->getNode()->getOpacity(), 255) << "no buff followed before the body is drawn";
  EXPECT_TRUE(pet.createBodyRenderObject());
  pet.onAddBuff();
  EXPECT_EQ(pet.getRo()->getNode()->getOpacity(), BattleConsts::ROLE_TRANSLUCENCE_VALUE);
  pet.onLeaveTransparent();
  EXPECT_EQ(pet.getRo()->getNode()->getOpacity(), BattleConsts::ROLE_TRANSLUCENCE_VALUE) << "still invisible";
  setFlag(*vo, ST::STATUS_INVISIBLE, false);
  EXPECT_EQ(pet.getRo()->getNode()->getOpacity(), 255);
  setFlag(*vo, ST::STATUS_INVISIBLE, true);
  EXPECT_EQ(pet.getRo()->getNode()->getOpacity(), BattleConsts::ROLE_TRANSLUCENCE_VALUE) << "the status itself";
  setFlag(*vo, ST::STATUS_INVISIBLE, false);

  EXPECT_EQ(pet.createPartShadow(Parts::Weapon), nullptr) << "a pet has no weapon part";
  EXPECT_TRUE(pet.getCanChangeToMove());
  pet.destroy();
  EXPECT_EQ(pet.createPartShadow(Parts::Body), nullptr) << "nothing once gone";
}

// An afterimage is the first picture of the body's current animation, left
// in the render object's parent where the body stands, mirrored as the pet
// faces, starting at 200 of 255 and gone after 0.6 s.
// Models whose pictures load: 7001 (the pet's, and an NPC's) and 7002 (an
// NPC's, whose frame record gives its box), each standing in five directions.
class SceneLoadedModelsTest : public SceneActorsTest {
 protected:
  void moreTables() override {
    SceneActorsTest::moreTables();
    std::string frame = "{ delay = 0.1, fileNum = 1";
    for (int d = 1; d <= 5; ++d)
      frame += ", dir_" + std::to_string(d) + " = { " + std::to_string(2 * d - 1) + ", " + std::to_string(2 * d) + " }";
    frame += " }";
    writeTable("ModelFrameData", "{ [7001] = { offsetX = 0, offsetY = 10, scale = 100, frame = { stand = " + frame + " } },"
               " [7002] = { offsetX = 0, offsetY = 0, scale = 100, boundingbox = { x = 4, y = 2, width = 60, height = 120 },"
               " frame = { stand = " + frame + " } } }");
    writeTable("NpcData", "{ [10101] = { look = 5001, name = \"老兵\" }, [10102] = { look = 7001, name = \"驯兽师\" },"
               " [10103] = { look = 7002, name = \"药师\" } }");
  }
  void SetUp() override {
    SceneActorsTest::SetUp();
    // The sheets go into the fixture's own resource folder (never the shipped one).
    std::string res;
    for (const std::string& p : engine::FileUtils::getInstance()->getSearchPaths())
      if (p.find(dir_.string()) != std::string::npos) res = p;
    ASSERT_FALSE(res.empty());
    std::string sheet = "CSPRITE 1\nsize 100 10\n";
    for (int f = 0; f < 10; ++f) sheet += "frame " + std::to_string(f * 10) + " 0 10 10 0 0\n";
    for (long long model : {7001LL, 7002LL}) {
      const std::filesystem::path file =
          std::filesystem::path(res) / scene::SplitModelAnimationRo::files(model, StateConsts::Actions::Stand, 1, false)[0];
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << sheet;
    }
    ResourceThreadPool::getInstance()->setDeterministic(true);
  }
  void TearDown() override {
    ResourceThreadPool::getInstance()->setDeterministic(false);
    SceneActorsTest::TearDown();
  }
  // Frames in which the queued loads finish.
  void load(int frames = 5) {
    for (int i = 0; i < frames; ++i) {
      ResourceThreadPool::getInstance()->runQueued();
      engine::Director::getInstance()->tick(0);
      step();
    }
  }
};

// Once its pictures are in, an NPC's touch box is its frame record's box
// when the record gives one, else its standing picture's, lifted 10 px into
// the body; its name has the NPC colour.
TEST_F(SceneLoadedModelsTest, AnNpcsTouchBoxTakesItsBodysSizeOnceLoaded) {
  addNpc(61, 12, 12);
  model->initNPC(core::Value::table({{"role_id", 62}, {"npc_type", 10102}, {"pos_x", 13}, {"pos_y", 12}}));
  model->initNPC(core::Value::table({{"role_id", 63}, {"npc_type", 10103}, {"pos_x", 14}, {"pos_y", 12}}));
  step(6);
  const auto rect = [&](int64_t config) {
    scene::NpcSo* so = scene::NpcSo::find(config);
    return so && so->getRo() ? so->getRo()->getCheckRect() : engine::Rect();
  };
  const engine::Rect before = rect(10101);
  ASSERT_GT(before.size.width, 0);
  load();
  EXPECT_EQ(rect(10101).size.width, before.size.width) << "a model without pictures keeps the default box";
  const engine::Rect boxed = rect(10103);
  EXPECT_FLOAT_EQ(boxed.origin.x, 4 - 30);
  EXPECT_FLOAT_EQ(boxed.origin.y, 2);
  EXPECT_FLOAT_EQ(boxed.size.width, 60);
  EXPECT_FLOAT_EQ(boxed.size.height, 120);
  scene::NpcSo* tamer = scene::NpcSo::find(10102);
  ASSERT_TRUE(tamer);
  auto* body = tamer->getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::Body);
  ASSERT_TRUE(body);
  const AnimationData* stand = body->getAnimationByActionAndDir(StateConsts::Actions::Stand, StateConsts::Directions::Down);
  ASSERT_TRUE(stand);
  const engine::Rect picture = rect(10102);
  EXPECT_FLOAT_EQ(picture.size.width, stand->boundingBox.size.width);
  EXPECT_FLOAT_EQ(picture.size.height, stand->boundingBox.size.height);
  EXPECT_FLOAT_EQ(picture.origin.y, body->getNode()->getPositionY() - 10);
  EXPECT_EQ(scene::NpcSo::nameColour(), engine::Color3B(255, 255, 102));
}

TEST_F(SceneLoadedModelsTest, TheOwnPetsAfterimageFadesWhereTheBodyStood) {

  addPet(51, 7, 11, 12);
  auto vo = model->getActor(51);
  scene::MainPetSo pet(vo);
  pet.createRenderObject(view->layers());
  ASSERT_TRUE(pet.createBodyRenderObject());
  pet.doIdle();
  load();
  engine::Node* parent = pet.getRo()->getNode()->getParent();
  const size_t before = parent->getChildrenCount();
  engine::Node* ghost = pet.createPartShadow(Parts::Body);
  ASSERT_TRUE(ghost);
  EXPECT_EQ(ghost->getParent(), parent);
  EXPECT_EQ(parent->getChildrenCount(), before + 1);
  EXPECT_EQ(ghost->getOpacity(), scene::MainPetSo::kGhostOpacity);
  auto* body = pet.getRo()->getPartsAs<scene::SplitModelAnimationRo>(Parts::Body);
  EXPECT_EQ(ghost->getScaleX() < 0, body->isMirroredFacing());
  const engine::Vec2 at = parent->convertToNodeSpace(
      body->getAnimationNode()->getParent()->convertToWorldSpace(body->getAnimationNode()->getPosition()));
  EXPECT_EQ(ghost->getPosition(), at);
  // The world layer is not in a running scene here: its actions are let run by hand.
  ghost->resume();
  auto* actions = engine::Director::getInstance()->getActionManager();
  actions->update(0.5f);
  EXPECT_EQ(parent->getChildrenCount(), before + 1) << "still fading";
  EXPECT_LT(ghost->getOpacity(), scene::MainPetSo::kGhostOpacity);
  actions->update(0.2f);
  EXPECT_EQ(parent->getChildrenCount(), before) << "faded out and gone";
  pet.destroy();
}

}  // namespace

namespace {

// A summon's window copy is its body alone, drawn at once in the window.
TEST_F(SceneActorsTest, ASummonsWindowCopyIsItsBodyDrawnAtOnce) {
  engine::Node* window = engine::Node::create();
  window->retain();
  model->addSummon(Value::table({{"role_id", 5}, {"owner_id", 7}, {"owner_name", "阿青"}, {"summon_type", 401}, {"level", 1},
                                 {"pos_x", 0}, {"pos_y", 0}, {"isUIModel", true}}));
  BaseSo* copy = view->addUISo(view->actorVo(5), window);
  ASSERT_TRUE(copy && copy->getRo());
  EXPECT_EQ(copy->getRo()->getNode()->getParent(), window);
  EXPECT_TRUE(copy->getRo()->getParts(Parts::Body));
  EXPECT_FALSE(copy->getRo()->getParts(Parts::Title)) << "no name or bar in a window";
  model->removeEntity(5);
  step(2);
  EXPECT_EQ(window->getChildrenCount(), 0u);
  window->release();
}

}  // namespace
