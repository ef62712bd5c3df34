// The skill preview keeps its actors to itself: numbering them from 1 in
// its own space, drawing them into the page's widget, and removing only
// them, while real actors with the same numbers stay in the world's scene
// untouched.
#include "qvgame/legendSkill/view/SkillPreviewStage.h"

#include <gtest/gtest.h>

#include "platform/qv/Widget.h"
#include "platform/engine/Ref.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/vo/MonsterVo.h"
#include "qvgame/scene/model/vo/PlayerVo.h"

namespace {

class SkillPreviewStageTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    writeTable("MapData", "{ [1001] = { id = 1001, mapdoc = \"town\", type = 1, is_safe = 0, flag = 0, client_flag = 0 } }");
    writeTable("PortalData", "{ }");
    writeTable("RegionData", "{ }");
    writeTable("SceneEffectConfig", "{ }");
    writeTable("effect", "{ }");
    writeTable("MonsterTypeData", "{ [3001] = { id = 3001, look = 3132, level = 10, radius = 1, type = 1, name = \"稻草人\" } }");
    drawMap("town", {"..........", "..........", "..........", ".........."});
    game::MainPlayData::instance().mapId = 1001;
    model->enterScene(1001, 24, 16);
    // Real actors whose numbers the stage's own actors also use.
    model->addPlayer(core::Value::table({{"role_id", 1}, {"name", "路人"}, {"look", 22}, {"pos_x", 2}, {"pos_y", 2}}));
    for (int64_t id : {2, 3, 11})
      model->addMonster(core::Value::table({{"role_id", id}, {"monster_type", 3001}, {"pos_x", 3}, {"pos_y", 1}}));
    frame();
  }
};

TEST_F(SkillPreviewStageTest, TheStageNeverTouchesTheWorldsActorsThatShareItsNumbers) {
  auto& wm = qv::WidgetManager::getSingleton();
  qv::Widget* page = wm.createWidget("Widget", "page");
  page->setSize(400, 300);
  qv::Widget* holder = page->createChild("imgLeftShow", "Picturebox");
  holder->setSize(320, 240);
  qv::Widget* own = holder->createChild("frame", "Picturebox");  // the page's own picture in the holder

  game::SkillPreviewStage stage;
  stage.start(holder, 10008);
  ASSERT_TRUE(stage.running());
  ASSERT_EQ(stage.actors().size(), 1u + game::SkillPreviewStage::kMonsters);
  EXPECT_EQ(stage.actors().begin()->first, 1) << "the stage's player copy is its own number 1";
  EXPECT_EQ(stage.actors().count(11), 1u) << "its targets are its own numbers 11 to 15";
  EXPECT_EQ(stage.actors().count(15), 1u);
  EXPECT_EQ(stage.actors().at(1).kind, game::SkillPreviewStage::Kind::Player);
  EXPECT_EQ(holder->getChildWidgets().size(), 2u + game::SkillPreviewStage::kMonsters);
  EXPECT_EQ(stage.casts(), 1);
  stage.cast();
  EXPECT_EQ(stage.casts(), 2);

  // The world's player 1 and monsters 2, 3 and 11 are where they were, as they were.
  auto player = model->getPlayer(1);
  ASSERT_NE(player, nullptr);
  EXPECT_EQ(player->getName(), "路人");
  for (int64_t id : {2, 3, 11}) EXPECT_NE(model->getMonster(id), nullptr) << id;
  EXPECT_EQ(model->getMonster(4), nullptr) << "no stage actor entered the world";

  // A second preview replaces the first; stopping removes the stage's actors only.
  stage.start(holder, 10009);
  EXPECT_EQ(holder->getChildWidgets().size(), 2u + game::SkillPreviewStage::kMonsters);
  stage.stop();
  EXPECT_FALSE(stage.running());
  EXPECT_TRUE(stage.actors().empty());
  ASSERT_EQ(holder->getChildWidgets().size(), 1u);
  EXPECT_EQ(holder->getChildWidgets().front(), own);
  EXPECT_NE(model->getPlayer(1), nullptr);
  for (int64_t id : {2, 3, 11}) EXPECT_NE(model->getMonster(id), nullptr) << id;
  page->destroy();
  engine::AutoreleasePool::instance().drain();  // what a frame's end does: the released widgets go
}

// Each cast puts the player copy and the targets where the skill wants them.
TEST_F(SkillPreviewStageTest, EachSkillPlacesThePlayerAndTheTargets) {
  auto& wm = qv::WidgetManager::getSingleton();
  qv::Widget* holder = wm.createWidget("Picturebox", "stage");
  holder->setSize(320, 300);
  using P = std::pair<float, float>;
  const float away = game::SkillPreviewStage::kAway;
  struct Case {
    int64_t skill;
    P player, first, fifth;
  } cases[] = {
      {10008, {50, 50}, {away, away}, {away, away}},     // an ordinary skill: the targets stand off the stage
      {200041, {220, 150}, {away, away}, {away, away}},  // a skill centred on the caster
      {200021, {220, 150}, {away, away}, {away, away}},
      {200011, {50, 50}, {250, 100}, {170, 250}},        // chained lightning: four in a column, the fifth apart
      {300011, {50, 50}, {250, 100}, {170, 250}},
      {100051, {200, 150}, {away, away}, {away, away}},  // the charge ends beside the targets' place
  };
  for (const Case& c : cases) {
    game::SkillPreviewStage stage;
    stage.start(holder, c.skill);
    const auto& a = stage.actors();
    EXPECT_EQ(P(a.at(1).x, a.at(1).y), c.player) << c.skill;
    EXPECT_EQ(P(a.at(11).x, a.at(11).y), c.first) << c.skill;
    EXPECT_EQ(P(a.at(15).x, a.at(15).y), c.fifth) << c.skill;
    if (c.skill == 200011) EXPECT_EQ(P(a.at(14).x, a.at(14).y), P(250, 250));
    qv::Widget* target = holder->getChild("previewActor11");
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->isVisible(), c.first.first < away) << c.skill << ": a target off the stage is drawn";
    stage.stop();
  }
  holder->destroy();
  engine::AutoreleasePool::instance().drain();
}

// The fire walls and the shield are kept from cast to cast of their own
// skill, and another skill takes them away.
TEST_F(SkillPreviewStageTest, TheFireWallsAndTheShieldLastWhileTheirSkillIsCast) {
  auto& wm = qv::WidgetManager::getSingleton();
  qv::Widget* holder = wm.createWidget("Picturebox", "stage");
  holder->setSize(320, 300);
  game::SkillPreviewStage stage;
  stage.start(holder, 200061);
  EXPECT_EQ(stage.fireWalls(), 4u);
  stage.cast();
  EXPECT_EQ(stage.fireWalls(), 4u) << "the walls are made once, not at every cast";
  EXPECT_EQ(stage.shield(), 0);
  stage.start(holder, 200041);
  EXPECT_EQ(stage.fireWalls(), 0u) << "another skill leaves the walls standing";
  EXPECT_EQ(stage.shield(), 201042);
  stage.cast();
  EXPECT_EQ(stage.shield(), 201042);
  stage.start(holder, 200041, 2);
  EXPECT_EQ(stage.shield(), 202042) << "the second level has its own shield";
  stage.start(holder, 10008);
  EXPECT_EQ(stage.shield(), 0) << "another skill leaves the shield standing";
  EXPECT_EQ(stage.strikes(), 0);
  stage.start(holder, 100031);
  stage.cast();
  EXPECT_EQ(stage.strikes(), 2) << "the five-direction strike shows its effect at every cast";
  stage.stop();
  holder->destroy();
  engine::AutoreleasePool::instance().drain();
}

}  // namespace
