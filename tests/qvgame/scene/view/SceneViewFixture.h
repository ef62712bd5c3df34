// The scene view on the real scene model, against fixture maps: a wide map
// 1001 (80 x 24 cells with a wall at column 40, one gap) with the main
// player "阿青" (id 7) at cell (10, 12), a view stepped by hand, and helpers
// that add monsters, players and NPCs, tap the map and read what is drawn.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Node.h"
#include "platform/native/SceneNode.h"
#include "platform/qv/WidgetManager.h"
#include "qvgame/ModuleDefine.h"
#include "qvgame/hud/HudController.h"
#include "qvgame/global/model/MainPlayData.h"
#include "qvgame/scene/SceneWorldFixture.h"
#include "qvgame/scene/model/vo/SceneInfoVo.h"
#include "qvgame/scene/scene_objects/MainPlayerSo.h"
#include "qvgame/scene/view/SceneView.h"

class SceneViewTest : public SceneWorld {
 protected:
  void SetUp() override {
    SceneWorld::SetUp();
    writeTable("MapData", "{ [1001] = { id = 1001, mapdoc = \"wide\", type = 1, is_safe = 1, flag = 0, client_flag = 0 } }");
    writeTable("MonsterTypeData", "{ [3001] = { id = 3001, look = 3132, level = 10, radius = 1, type = 1, name = \"稻草人\" } }");
    writeTable("NpcData", "{ [10101] = { look = 5001, name = \"老兵\" } }");
    writeTable("PortalData", "{ [1001] = { posx = 78, posy = 2, name = \"东门\" } }");
    writeTable("RegionData", "{}");
    writeTable("SceneEffectConfig", "{}");
    writeTable("ItemTypeData", "{}");
    // 80 cells wide (3840 px), 24 rows; a wall at column 40 with one gap.
    std::vector<std::string> rows(24, std::string(80, '.'));
    for (int r = 0; r < 24; ++r)
      if (r != 12) rows[r][40] = '#';
    drawMap("wide", rows);
    game::MainPlayData::instance().mapId = 1001;
    game::MainPlayData::instance().playerId = 7;
    game::MainPlayData::instance().isInScene = false;
    world_ = engine::Node::create();
    world_->retain();
    scene::SceneView::Env env;
    env.worldLayer = [this] { return world_; };
    env.scheduleOnEngine = false;
    env.showTip = [this](const std::string& t) { tips.push_back(t); };
    env.autoPlayOn = [this] { return autoOn; };
    env.stopAutoPlay = [this] { ++autoStops; };
    env.stopAutoEscort = [this] { ++escortStops; };
    env.alwaysSkillCheck = [this](double dt) { alwaysDts.push_back(dt); };
    moreEnv(env);
    view = std::make_unique<scene::SceneView>(env);
    moreTables();
    model->setMainPlayerData(core::Value::table({{"role_id", 7}, {"name", "阿青"}, {"look", 11}, {"pos_x", 10}, {"pos_y", 12}}));
    model->enterScene(1001, centre(10, 12).x, centre(10, 12).y);
  }
  void TearDown() override {
    model->leaveScene();
    view.reset();
    if (world_) world_->release();
    // Nodes are handed out autoreleased and no director drains here.
    engine::AutoreleasePool::instance().drain();
    SceneWorld::TearDown();
  }
  // Tables a derived fixture adds before the map is entered.
  virtual void moreTables() {}
  // What a derived fixture changes of the view's surroundings before it is made.
  virtual void moreEnv(scene::SceneView::Env&) {}
  core::Point centre(int gx, int gy) const {
    if (model->getSceneInfo()) return model->getSceneInfo()->getPixelByGrid(gx, gy);
    return {(gx + 0.5) * 48, (24 - gy - 0.5) * 32};
  }
  void step(int n = 1) {
    for (int i = 0; i < n; ++i) {
      frame();
      view->update(1.0 / 60);
    }
  }
  void addMonster(int64_t id, int gx, int gy) {
    model->addMonster(core::Value::table({{"role_id", id}, {"monster_type", 3001}, {"pos_x", gx}, {"pos_y", gy}}));
  }
  void addPlayer(int64_t id, int gx, int gy) {
    model->addPlayer(core::Value::table({{"role_id", id}, {"name", "路人"}, {"look", 22}, {"pos_x", gx}, {"pos_y", gy}}));
  }
  void addNpc(int64_t id, int gx, int gy) {
    model->initNPC(core::Value::table({{"role_id", id}, {"npc_type", 10101}, {"pos_x", gx}, {"pos_y", gy}}));
  }
  bool drawn(int64_t actorId) const {
    scene::BaseSo* so = view->getActor(actorId);
    return so && so->getRo();
  }
  // The screen point that shows a map point.
  core::Value touch(core::EventId phase, core::Point mapPoint) const {
    const engine::Vec2 s = view->sceneObjectLayer()->convertToWorldSpace(
        engine::Vec2(static_cast<float>(mapPoint.x), static_cast<float>(mapPoint.y)));
    return core::Value::table({{"etype", static_cast<long long>(phase)}, {"x", s.x}, {"y", s.y}, {"id", 0}});
  }
  void tap(core::Point mapPoint) {
    view->onTouchMap(touch(core::Event::Touch_began, mapPoint));
    view->onTouchMap(touch(core::Event::Touch_ended, mapPoint));
  }
  scene::MainPlayerSo& me() const { return *view->getMainPlayer(); }

  engine::Node* world_ = nullptr;
  std::unique_ptr<scene::SceneView> view;
  // Automatic play as the view meets it.
  bool autoOn = false;
  int autoStops = 0, escortStops = 0;
  std::vector<double> alwaysDts;
  std::vector<std::string> tips;
};

// The same, with the main screen's controller up: the heads' widgets come
// from its scene-UI skin.
class SceneViewHudTest : public SceneViewTest {
 protected:
  void SetUp() override {
    qv::WidgetManager::getSingleton().addSearchPath(CLIENT_RES_DIR);
    SceneViewTest::SetUp();
    hud_ = core::create<game::HudController>(game::ModuleId::Hud);
    hud_->init();
  }
  void TearDown() override {
    SceneViewTest::TearDown();
    hud_->withdraw();
    hud_.reset();
  }
  std::shared_ptr<game::HudController> hud_;
};
