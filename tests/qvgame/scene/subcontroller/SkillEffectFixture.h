// Skill effects drawn for real: a search path with a few effect sheets (four
// frames of 0.1 s each), the effect table naming them, an effect view with
// two layers on the running scene, and the combat world of FakeCombat.
#pragma once

#include <memory>
#include <string>

#include "qvgame/scene/components/SceneRenderFixture.h"
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"
#include "qvgame/scene/subcontroller/FakeCombat.h"
#include "qvgame/scene/view/skill/SkillView.h"

namespace combat_test {

class SkillEffectTest : public scene_test::SceneRenderTest {
 protected:
  static constexpr double kDt = 1.0 / 60;
  // Effect ids with sheets; the direction drawings of 5003 and 100032 share their rows.
  static constexpr int kTerrain = 5001, kHit = 5002, kDir = 5003, kFly = 3201;

  void SetUp() override {
    SceneRenderTest::SetUp();
    std::string table = "-- workbook: CfgEffect\n-- keys: id id\n{\n";
    for (int id : effectRows()) table += "  [" + std::to_string(id) + "] = { id = " + std::to_string(id) + ", frames = 4, delay = 0.1 },\n";
    write("config/effect.txt", table + "}\n");
    for (int id : effectSheets()) write(scene::EffectAnimationRo::filePath(id), kSheet);
    world = std::make_shared<FakeCombat>();
    scene::setCombatWorld(world);
    back = engine::Node::create();
    front = engine::Node::create();
    scene()->addChild(back.get());
    scene()->addChild(front.get());
    view = std::make_unique<scene::SkillView>();
    view->setNode(back.get(), front.get());
  }
  void TearDown() override {
    view.reset();
    scene::setCombatWorld(nullptr);
    SceneRenderTest::TearDown();
  }
  virtual std::vector<int> effectRows() const { return {kTerrain, kHit, kDir, kFly, 3108, 3109, 3209, 3211, 3401}; }
  virtual std::vector<int> effectSheets() const {
    std::vector<int> ids = {kTerrain, kHit, kFly, 3109, 3209, 3211, 3401};
    for (int d : {0, 4, 5, 6, 7}) ids.push_back(kDir * 100 + d);
    return ids;
  }
  void frame() {
    core::TimerManager::instance().update(kDt);
    pool()->runQueued();
    tick(static_cast<float>(kDt));
  }
  void frames(double seconds) {
    for (double t = 0; t + 1e-9 < seconds; t += kDt) frame();
  }
  static bool started(const scene::BaseEffect& e) {
    return e.animation() && e.animation()->isVisible();
  }

  static constexpr const char* kSheet =
      "CSPRITE 1\nsize 40 10\nframe 0 0 10 10 0 0\nframe 10 0 10 10 0 0\nframe 20 0 10 10 0 0\nframe 30 0 10 10 0 0\n";

  std::shared_ptr<FakeCombat> world;
  engine::RefPtr<engine::Node> back, front;
  std::unique_ptr<scene::SkillView> view;
};

}  // namespace combat_test
