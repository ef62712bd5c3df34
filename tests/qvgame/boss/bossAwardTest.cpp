// The award window of a boss in view: its drops, the participation group
// only for a boss that gives something for taking part, the belonger ("无主"
// for none) and the attack on him only while another player owns the boss;
// a change of owner reaches the window without reopening it, a second boss
// takes the window over, and a boss leaving view leaves it standing.
#include "qvgame/boss/view/bossAward.h"

#include <gtest/gtest.h>

#include "app/ClientWiring.h"
#include "app/GameMode.h"
#include "core/UI.h"
#include "core/base/EventBus.h"
#include "platform/qv/WidgetManager.h"
#include "platform/qv/Widgets.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/boss/bossController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneController.h"
#include "qvgame/scene/model/SceneModel.h"
#include "qvgame/scene/model/consts/ObjectConsts.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "support/HeadlessHost.h"
#include "tests/qvgame/scene/SceneHelpersFixture.h"

namespace {

using core::Value;
constexpr int64_t kMe = 7;
constexpr int64_t kPlainBoss = 1020301;  // drops, nothing for taking part
constexpr int64_t kGuard = 9190101;      // drops and participation rewards

class bossAwardTest : public testhost::HeadlessTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    game = core::create<GameMode>();
    game->init();
    wiring::installProductionWiring(*game);
    game->initController(game::ModuleId::Scene);
    game->initController(game::ModuleId::boss);
    auto& me = game::MainPlayData::instance();
    me.playerId = kMe;
    me.mapId = 101;
    model = SceneModel::current();
    ASSERT_NE(model, nullptr);
    game::SceneController::services().makeView = [] {
      auto v = std::make_shared<RecordingSceneView>();
      v->mainPlayer = true;
      return v;
    };
    model->setMainPlayerData(Value::table({{"role_id", kMe}, {"name", "阿丽"}, {"look", 21}, {"pos_x", 5}, {"pos_y", 1}}));
    core::EventBus::instance().dispatchEvent(core::Event::EnterGameEnd, Value::table({{"isRelogin", false}}));
    host.tick();
  }
  void TearDown() override {
    game::bossController::closeAwardWin();
    host.tick(0.1);
    game::SceneController::services().makeView = nullptr;
  }

  std::shared_ptr<MonsterVo> monster(int64_t id, int64_t type) {
    model->addMonster(Value::table({{"role_id", id}, {"monster_type", type}, {"pos_x", 8}, {"pos_y", 1}, {"direction", 0}}));
    return std::dynamic_pointer_cast<MonsterVo>(model->getActor(id));
  }
  game::bossAward* window() {
    return dynamic_cast<game::bossAward*>(core::UI::instance().getOpenedUI("bossAward"));
  }
  std::string text(const char* name) { return window()->widget(name)->getText(); }
  bool iconShown(const std::string& tile) {
    qv::Widget* t = window()->widget(tile);
    qv::Widget* icon = t ? t->getChild("icon") : nullptr;
    return icon && icon->isVisible();
  }
  bool attackOffered() { return window()->widget("s_pkBtn")->isEnabled(); }

  std::shared_ptr<GameMode> game;
  SceneModel* model = nullptr;
};

TEST_F(bossAwardTest, DropsAndTheParticipationGroupFollowTheBossesRow) {
  struct Case {
    int64_t actor, type;
    bool participation;
    bool thirdDrop;
  };
  const Case cases[] = {{900001, kPlainBoss, false, true}, {900002, kGuard, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(monster(c.actor, c.type));
    game::bossController::showAwardWin(c.actor);
    ASSERT_NE(window(), nullptr);
    EXPECT_EQ(window()->actorId(), c.actor);
    EXPECT_TRUE(iconShown("drop1"));
    EXPECT_EQ(iconShown("drop3"), c.thirdDrop);
    EXPECT_EQ(window()->widget("canyuGroup")->isVisible(), c.participation);
    if (c.participation) {
      EXPECT_TRUE(iconShown("canyu1"));
      EXPECT_TRUE(iconShown("canyu2"));
      EXPECT_FALSE(iconShown("canyu3")) << "two participation rewards, the third tile empty";
    }
  }
  EXPECT_EQ(core::UI::instance().getOpenedUI("bossAward"), window()) << "one window, moved to the second boss";
}

TEST_F(bossAwardTest, TheAttackIsOfferedOnlyWhileAnotherPlayerOwnsTheBoss) {
  auto boss = monster(900001, kGuard);
  ASSERT_TRUE(boss);
  struct Case {
    const char* name;
    int64_t owner;
    const char* shown;
    bool attack;
  };
  const Case cases[] = {
      {"", 0, "无主", false},
      {"阿丽", kMe, "阿丽", false},
      {"路人<甲>", 800001, "路人<甲>", true},  // a plain label: the name as written
      {"", 0, "无主", false},                   // the owner lost it again
  };
  boss->setBelonger(cases[0].name, cases[0].owner);
  game::bossController::showAwardWin(900001);
  ASSERT_NE(window(), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    boss->setBelonger(c.name, c.owner);
    // The owner's change reaches the open window at once, without a frame.
    EXPECT_EQ(text("belonger"), c.shown);
    EXPECT_EQ(attackOffered(), c.attack);
  }

  // A second boss takes the window over; the first one's owner no longer shows.
  auto second = monster(900002, kPlainBoss);
  second->setBelonger("", 0);
  boss->setBelonger("路人甲", 800001);
  game::bossController::showAwardWin(900002);
  EXPECT_EQ(text("belonger"), "无主");
  boss->setBelonger("路人乙", 800002);
  EXPECT_EQ(text("belonger"), "无主") << "the first boss is no longer followed";
  second->setBelonger("路人丙", 800003);
  EXPECT_EQ(text("belonger"), "路人丙");
  EXPECT_TRUE(attackOffered());
  second->setBelonger("", 0);
  EXPECT_FALSE(attackOffered());

  // The boss leaves view: the window keeps its last lines and follows nothing.
  model->removeEntity(900002);
  host.advance(1.2);
  EXPECT_EQ(text("belonger"), "无主");
  EXPECT_FALSE(attackOffered());

  // A closed window leaves nothing on the boss: a later change finds no listener.
  game::bossController::showAwardWin(900001);
  const void* shown = window();
  ASSERT_TRUE(boss->hasEventListener(ObjectConsts::Events::BelongerChange, core::HandlerKey::token(shown)));
  game::bossController::closeAwardWin();
  host.tick(0.1);
  ASSERT_EQ(window(), nullptr);
  boss->setBelonger("路人丁", 800004);
  EXPECT_FALSE(boss->hasEventListener(ObjectConsts::Events::BelongerChange, core::HandlerKey::token(shown)));
}

}  // namespace
