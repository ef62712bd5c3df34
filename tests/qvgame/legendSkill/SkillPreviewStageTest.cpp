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
  EXPECT_EQ(stage.actors().begin()->first, 1) << "the stage numbers from 1 in its own space";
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

}  // namespace
