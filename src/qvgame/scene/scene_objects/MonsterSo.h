// MonsterSo: a monster, built in one step when it comes near the screen:
// shadow, body, name and the default hit box. A tap on it makes it the main
// player's target and attacks it, walking into reach first.
#pragma once

#include "qvgame/scene/scene_objects/ActorSo.h"

class MonsterVo;

namespace scene {

class MonsterSo : public ActorSo {
 public:
  explicit MonsterSo(std::shared_ptr<ObjectVo> vo) : ActorSo(std::move(vo)) {}

  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;
  std::optional<double> getTotalTime() const override { return 0.75; }
  bool isBoss() const override;
  bool onTouch(const core::Value& event) override;
  MonsterVo& monster() const;
};

}  // namespace scene
