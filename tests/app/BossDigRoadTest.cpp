// Digging a boss corpse in the client booted as main boots it, against the
// stand-in game server: a boss killed beside the player lies as a corpse; the
// tap on it sends the dig, the stand-in puts its digging status on the player,
// and the player digs with the digging tool in the hand under the main
// screen's digging bar until the status ends, then stands with its own weapon.
#include <gtest/gtest.h>

#include "app/ClientBootFixture.h"
#include "core/base/Event.h"
#include "qvgame/AI/AIController.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/components/actor_states/ActorStates.h"
#include "qvgame/scene/model/consts/StateConsts.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/scene_objects/MonsterSo.h"
#include "qvgame/scene/view/SceneView.h"
#include "tools/gameserver/Dig.h"

namespace {

class BossDigRoadTest : public apptest::ClientBootFixture {
 protected:
  BossDigRoadTest() : ClientBootFixture("digacc", {0, "掘客", 11, 60, 1}) {}
};

TEST_F(BossDigRoadTest, ATappedCorpseIsDugWithTheToolUntilTheDiggingStatusEnds) {
  ASSERT_NO_FATAL_FAILURE(bootIntoWorld());
  constexpr int64_t kBossType = 1020301;  // its row carries the dig flag
  int64_t boss = 0;
  server.withWorld([&](gameserver::World& w) {
    const gameserver::World::Player* p = w.playerByRole(roadRole);
    if (!p) return;
    for (int dx = -1; dx <= 1 && !boss; ++dx)
      for (int dy = -1; dy <= 1 && !boss; ++dy)
        if (dx || dy) boss = w.placeStayingMonster(p->mapId, kBossType, {p->cell.x + dx, p->cell.y + dy});
    for (auto& mo : w.mutableMap(p->mapId)->monsters)
      if (mo.actorId == boss) mo.hp = 40;
  });
  ASSERT_NE(boss, 0) << "no cell for the boss beside the player";
  auto* scene = game::SceneController::instance();
  ASSERT_TRUE(until([&] { return scene->getActorVo(boss) != nullptr; }, 10)) << "the boss is not in view";
  game::AIController::setAIState(game::AI_STATA_KILLLMONSTER);
  bool dead = false;
  ASSERT_TRUE(realTime([&] {
    server.withWorld([&](gameserver::World& w) {
      auto [map, mo] = w.findMonster(boss);
      dead = mo && !mo->alive;
    });
    return dead;
  }, 60)) << "the boss was not killed";
  game::AIController::setAIState(game::AI_STATA_NONE);

  // The corpse, drawn dead; the main player as it stands.
  auto* view = scene::SceneView::instance();
  scene::MonsterSo* corpse = nullptr;
  ASSERT_TRUE(until([&] {
    corpse = dynamic_cast<scene::MonsterSo*>(view->getActor(boss));
    return corpse && corpse->getRo() && corpse->vo().isDie();
  }, 10)) << "the corpse is not drawn";
  scene::MainPlayerSo* me = view->getMainPlayer();
  ASSERT_NE(me, nullptr);
  auto& look = dynamic_cast<PlayerVo&>(me->vo());
  ASSERT_TRUE(until([&] { return me->getStatesConsts() == StateConsts::States::Idle; }, 10));
  const int64_t weapon = look.getWeapon();
  ASSERT_NE(weapon, scene::WaJueState::kDiggingTool);

  // The tap on the corpse digs it.
  corpse->onTouch(core::Value::table({{"etype", static_cast<long long>(core::Event::Touch_began)}}));
  corpse->onTouch(core::Value::table({{"etype", static_cast<long long>(core::Event::Touch_ended)}}));
  auto* hud = game::HudController::instance();
  ASSERT_NE(hud, nullptr);
  ASSERT_TRUE(until([&] { return me->getStatesConsts() == StateConsts::States::WaJue; }, 10))
      << "the player does not dig";
  EXPECT_EQ(look.getWeapon(), scene::WaJueState::kDiggingTool) << "the digging tool is in the hand";
  EXPECT_TRUE(hud->isInCaiji()) << "the digging bar runs";
  ASSERT_TRUE(until([&] { return server.module(roadRole, gameserver::Dig::kRecordType).has_value(); }, 5));

  // The status ends: the player stands with its own weapon, the bar is gone.
  ASSERT_TRUE(until([&] { return me->getStatesConsts() == StateConsts::States::Idle; },
                    gameserver::Dig::kDiggingMs / 1000.0 + 3))
      << "the dig did not end";
  EXPECT_EQ(look.getWeapon(), weapon) << "the own weapon is back";
  EXPECT_FALSE(hud->isInCaiji());
  EXPECT_TRUE(corpse->monster().getHaveWa()) << "the corpse is marked dug";
}

}  // namespace
