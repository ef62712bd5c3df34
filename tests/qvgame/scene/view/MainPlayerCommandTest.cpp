// The main player's walking and command slot on the real scene view: when the
// cached command runs around an idle, a step given during a step, re-planning
// a held walk, the shield cast that keeps the walk, and the teleport's order.
#include <gtest/gtest.h>

#include <cmath>

#include "core/base/EventBus.h"
#include "core/utils/FindPathUtil.h"
#include "qvgame/scene/CommandQueueUtil.h"
#include "qvgame/scene/MoveProtocol.h"
#include "qvgame/scene/components/MoveComponent.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneViewFixture.h"
#include "qvgame/global/model/constData/GameConsts.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/ActorVo.h"
#include "qvgame/tip/TipController.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/components/RenderObjectsComponent.h"
#include "qvgame/scene/components/MapRegionComponent.h"

namespace {

using core::Value;
namespace States = StateConsts::States;

using MainPlayerCommandTest = SceneViewTest;

// Free: the idle's callback first, then the command. Mid-step: nothing until
// the step ends, then the command before the callback. Past its time a
// command is dropped unrun; the newest of two is the one that runs.
TEST_F(MainPlayerCommandTest, TheCachedCommandRunsAroundTheIdleInItsOrder) {
  step(3);
  std::vector<std::string> order;
  me().addCommandFunc([&] { order.push_back("command"); });
  me().doIdle([&] { order.push_back("callback"); });
  EXPECT_EQ(order, (std::vector<std::string>{"callback", "command"}));
  EXPECT_FALSE(me().hasCommand());

  order.clear();
  ASSERT_TRUE(view->playerMoveTo(centre(30, 12).x, centre(30, 12).y));
  step();
  ASSERT_TRUE(me().moveControl->isMoving());
  me().addCommandFunc([&] { order.push_back("older"); });
  me().addCommandFunc([&] { order.push_back("command"); });
  me().doIdle([&] { order.push_back("callback"); });
  EXPECT_TRUE(order.empty()) << "the step under way finishes first";
  step(60);
  EXPECT_EQ(me().getStatesConsts(), States::Idle);
  EXPECT_EQ(order, (std::vector<std::string>{"command", "callback"}));

  order.clear();
  me().addCommandFunc([&] { order.push_back("late"); }, 0.2);
  step(30);
  me().doIdle();
  EXPECT_TRUE(order.empty()) << "a command past its time is dropped";
  EXPECT_FALSE(me().hasCommand());
  me().addCommandFunc([&] { order.push_back("late"); }, 0.2);
  step(30);
  EXPECT_FALSE(me().doCommand());
  EXPECT_TRUE(order.empty());
}

// A step given while one runs starts when the running one ends; the running
// step's own callback never runs.
TEST_F(MainPlayerCommandTest, AStepGivenDuringAStepIsChainedBehindIt) {
  step(3);
  bool first = false, second = false;
  ASSERT_TRUE(me().doMove(centre(11, 12), [&] { first = true; }));
  step();
  ASSERT_TRUE(me().moveControl->isMoving());
  EXPECT_TRUE(me().doMove(centre(12, 12), [&] { second = true; }));
  step(60 * 2);
  EXPECT_FALSE(first);
  EXPECT_TRUE(second);
  EXPECT_EQ(me().getPosition(), centre(12, 12));
  EXPECT_EQ(me().getStatesConsts(), States::Idle);
}

// Re-planning without a held walk does nothing; with one, the walk goes on
// from where the player stands and its reach callback still comes.
TEST_F(MainPlayerCommandTest, ReplanningKeepsTheWalksGoalAndItsReachCallback) {
  step(3);
  me().tryMovePath();
  EXPECT_FALSE(me().isPathMoving());
  EXPECT_EQ(me().getStatesConsts(), States::Idle);

  int reached = 0;
  ASSERT_TRUE(view->playerMoveTo(centre(20, 12).x, centre(20, 12).y, [&](bool) { ++reached; }));
  step(40);
  me().tryMovePath();
  EXPECT_TRUE(me().isPathMoving());
  step(60 * 10);
  EXPECT_EQ(me().getPosition(), centre(20, 12));
  EXPECT_EQ(reached, 1);
}

// The shield during a walk: the player stops at the end of the step, casts,
// and the walk goes on to the same goal along a path found at the call (at
// once when the cast was refused, as here: the skill is not learned); a busy
// player keeps the cast in the slot instead.
TEST_F(MainPlayerCommandTest, TheShieldDuringAWalkStopsAndThenGoesOn) {
  step(3);
  int reached = 0;
  ASSERT_TRUE(view->playerMoveTo(centre(24, 12).x, centre(24, 12).y, [&](bool) { ++reached; }));
  step(20);
  me().userMFD(10012);
  EXPECT_FALSE(me().isPathMoving()) << "the walk stops for the cast";
  step(30);
  EXPECT_TRUE(me().isPathMoving()) << "the walk goes on";
  EXPECT_EQ(reached, 0);
  step(60 * 10);
  EXPECT_EQ(me().getPosition(), centre(24, 12));
  EXPECT_EQ(reached, 1);

  me().doDizzy();
  ASSERT_EQ(me().getStatesConsts(), States::Dizzy);
  me().userMFD(10012);
  EXPECT_TRUE(me().hasCommand()) << "a busy player casts once free";
}

// A teleport echo mid-walk: the player stands at once at the new place, the
// walk is over, the target is dropped (announced without one), then the
// teleport is announced with the pixel position.
TEST_F(MainPlayerCommandTest, ATeleportPlacesStopsDropsTheTargetAndAnnounces) {
  addMonster(101, 14, 12);
  step(3);
  view->setMainPlayerTargetId(101);
  ASSERT_TRUE(view->playerMoveTo(centre(30, 12).x, centre(30, 12).y));
  step(5);
  std::vector<std::string> events;
  auto& bus = core::EventBus::instance();
  const auto key = core::HandlerKey::token(this);
  bus.addEventListener(core::Event::MainPlayerTargetChange, key, [&](const Value& v) {
    events.push_back(v.isNil() ? "no target" : "target");
  });
  bus.addEventListener(core::Event::MainPlayerTeleport, key, [&](const Value& v) {
    events.push_back("teleport " + std::to_string(static_cast<int>(v.get("x").asNumber())));
  });
  const core::Point to = centre(5, 5);
  view->onServerEntityMove(7, to.x, to.y, 2, scene::MoveProtocol::MOVEMODE_TELEPORT);
  bus.removeEventListener(core::Event::MainPlayerTargetChange, key);
  bus.removeEventListener(core::Event::MainPlayerTeleport, key);
  EXPECT_EQ(me().getPosition(), to);
  EXPECT_EQ(me().getStatesConsts(), States::Idle);
  EXPECT_FALSE(me().isPathMoving());
  EXPECT_EQ(me().getTargetID(), 0);
  EXPECT_EQ(events, (std::vector<std::string>{"no target", "teleport " + std::to_string(static_cast<int>(to.x))}));
  step(60);
  EXPECT_EQ(me().getPosition(), to) << "no step of the old walk follows";
}

// The end of a stun takes the oldest queued command: an attack is played
// with its stored skill, target and point; a walk that cannot start, an
// unknown id or an empty queue leave the player standing. Taken commands go
// back to the pool.
TEST_F(MainPlayerCommandTest, TheEndOfAStunRunsTheNextQueuedCommand) {
  using Q = scene::CommandQueueUtil;
  addMonster(101, 10, 13);
  step(3);
  const core::Point at = view->actorVo(101)->getPosition();
  struct Case {
    std::string id;
    std::vector<Value> data;
    bool queued;
    int state;
  } cases[] = {
      {Q::Atk, {Value(0), Value(101), Value::table({{"x", at.x}, {"y", at.y}})}, true, States::Attack},
      {Q::Move, {Value(0), Value(at.x), Value(at.y), Value(0)}, true, States::Idle},
      {"Talk", {}, true, States::Idle},
      {"", {}, false, States::Idle},
  };
  auto& queue = Q::instance();
  queue.clear();
  for (const Case& c : cases) {
    me().doForceIdle();
    if (c.queued) queue.addCommand(c.id, c.data);
    me().doDizzy();
    ASSERT_EQ(me().getStatesConsts(), States::Dizzy);
    me().stopDizzy();
    EXPECT_EQ(me().getStatesConsts(), c.state) << "command " << c.id;
    EXPECT_EQ(queue.size(), 0u) << "command " << c.id;
  }
  queue.addCommand(Q::Atk, {Value(0), Value(101)});
  queue.addCommand(Q::Move, {});
  Q::Command* first = queue.getCommand();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->getId(), Q::Atk) << "the oldest first";
  EXPECT_EQ(first->getData().size(), 2u);
  queue.returnToPool(first);
  queue.clear();
  EXPECT_EQ(queue.getCommand(), nullptr);
}

// Attacks on another player: refused at the fight level and below, in peace
// mode, and in good-and-evil mode against a player without crime, yellow or
// red name; the arenas 505 to 508 check nothing; monsters are never checked.
TEST_F(MainPlayerCommandTest, AttacksOnPlayersFollowTheFightLevelAndMode) {
  namespace PK = GameConsts::PK_MODE;
  namespace ST = ObjectConsts::STATUS_TYPE;
  addPlayer(31, 11, 12);
  addMonster(101, 10, 13);
  step(3);
  struct Case {
    int64_t level, map;
    int mode, targetStatus;
    int64_t target;
    std::string tip;  // empty: the attack is played
  } cases[] = {
      {GameConsts::PK_LEVEL, 1001, PK::PKSAFE_GOOD_EVIL, 0, 31, std::to_string(GameConsts::PK_LEVEL) + "级之前无法发起战斗"},
      {GameConsts::PK_LEVEL + 1, 1001, PK::PKSAFE_PEACE, 0, 31, "您处于和平模式，无法发起战斗"},
      {GameConsts::PK_LEVEL + 1, 1001, PK::PKSAFE_GOOD_EVIL, 0, 31, "您处于善恶模式，无法发起战斗"},
      {GameConsts::PK_LEVEL + 1, 1001, PK::PKSAFE_GOOD_EVIL, ST::STATUS_YELLOWNAME, 31, ""},
      {GameConsts::PK_LEVEL + 1, 1001, PK::PKSAFE_GOOD_EVIL, ST::STATUS_REDNAME, 31, ""},
      {GameConsts::PK_LEVEL, 505, PK::PKSAFE_PEACE, 0, 31, ""},
      {GameConsts::PK_LEVEL, 1001, PK::PKSAFE_PEACE, 0, 101, ""},
  };
  auto& data = game::MainPlayData::instance();
  const int64_t map = data.mapId;
  for (const Case& c : cases) {
    me().doForceIdle();
    data.setAttr("level", Value(c.level));
    data.pkMode = c.mode;
    data.mapId = c.map;
    auto& target = *view->actorVo(c.target);
    target.setStatusMask({c.targetStatus ? std::ldexp(1.0, c.targetStatus) : 0.0});
    const size_t tipsBefore = game::TipController::instance().floatingTips().size();
    const bool played = me().doAttack(0, c.target, target.getPosition());
    const auto tips = game::TipController::instance().floatingTips();
    if (c.tip.empty()) {
      EXPECT_TRUE(played) << "level " << c.level << " mode " << c.mode << " map " << c.map;
      EXPECT_EQ(me().getStatesConsts(), States::Attack);
    } else {
      EXPECT_FALSE(played) << c.tip;
      ASSERT_GT(tips.size(), tipsBefore) << c.tip;
      EXPECT_EQ(tips.back(), c.tip);
      EXPECT_EQ(me().getStatesConsts(), States::Idle) << "nothing is played";
    }
  }
  data.mapId = map;
}

}  // namespace

namespace {

// The map with a half-seen region: cells 20 to 24 of every row carry mask 2.
class TranslucentRegionTest : public SceneViewTest {
 protected:
  void moreTables() override {
    std::vector<std::string> rows(24, std::string(80, '.'));
    for (auto& r : rows)
      for (int c = 20; c <= 24; ++c) r[c] = '2';
    drawMap("wide", rows);
  }
};

// Actors walking into the region are drawn half seen and whole again when
// they leave it; an invisible main player stays half seen out of it.
TEST_F(TranslucentRegionTest, ActorsInTheRegionAreHalfSeen) {
  addMonster(101, 10, 10);
  step(6);
  engine::Node* root = me().getRo()->getNode();
  ASSERT_TRUE(root);
  EXPECT_EQ(root->getOpacity(), 255);
  ASSERT_TRUE(view->playerMoveTo(centre(22, 12).x, centre(22, 12).y));
  step(60 * 5);
  ASSERT_EQ(me().getPosition(), centre(22, 12));
  EXPECT_EQ(me().regionState->getMask().value_or(-1), 2);
  EXPECT_EQ(root->getOpacity(), BattleConsts::ROLE_TRANSLUCENCE_VALUE);
  ASSERT_TRUE(view->playerMoveTo(centre(28, 12).x, centre(28, 12).y));
  step(60 * 5);
  EXPECT_EQ(root->getOpacity(), 255);

  view->onServerEntityMove(101, centre(21, 10).x, centre(21, 10).y, 2, scene::MoveProtocol::MOVEMODE_TELEPORT);
  step(60);
  auto* monster = view->getActor(101);
  ASSERT_TRUE(monster && monster->getRo());
  EXPECT_EQ(monster->getRo()->getNode()->getOpacity(), BattleConsts::ROLE_TRANSLUCENCE_VALUE);

  me().onEnterTransparent();
  view->actorVo(7)->setStatusMask({std::ldexp(1.0, ObjectConsts::STATUS_TYPE::STATUS_INVISIBLE)});
  me().onLeaveTransparent();
  EXPECT_EQ(root->getOpacity(), BattleConsts::ROLE_TRANSLUCENCE_VALUE);
}

}  // namespace

namespace {

// The server's digging status puts a player into digging at the corpse it
// names, with the digging tool in hand; the status's end makes him stand.
TEST_F(MainPlayerCommandTest, TheDiggingStatusDigsAndItsEndStands) {
  addPlayer(31, 12, 12);
  addMonster(101, 13, 12);
  step(40);
  auto& other = *view->actorVo(31);
  other.setStatusInfo(Value::table({{"role_id", 31}, {"status_id", ObjectConsts::STATUS_TYPE::STATUS_BUFF_GRUB},
                                    {"state", 101}, {"timeout", 0}}));
  auto* player = view->getActor(31);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->getStatesConsts(), States::WaJue);
  other.dispatchEvent(ObjectConsts::Events::Wajue, 0);
  EXPECT_EQ(player->getStatesConsts(), States::Idle);

  // Without the status the event changes nothing.
  view->actorVo(7)->dispatchEvent(ObjectConsts::Events::Wajue, 1);
  EXPECT_EQ(me().getStatesConsts(), States::Idle);
  view->actorVo(7)->setStatusInfo(Value::table({{"role_id", 7}, {"status_id", ObjectConsts::STATUS_TYPE::STATUS_BUFF_GRUB},
                                                {"state", 101}, {"timeout", 0}}));
  EXPECT_EQ(me().getStatesConsts(), States::WaJue);
}

}  // namespace
