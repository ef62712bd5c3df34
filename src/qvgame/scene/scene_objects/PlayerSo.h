// PlayerSo: another player on the map, drawn step by step through the
// creation queue: the body with its shadow first, then the name, the weapon
// and the wings. It follows the server's steps (ActorSo).
#pragma once

#include "qvgame/scene/scene_objects/ActorSo.h"

class PlayerVo;

namespace scene {

class PlayerSo : public ActorSo {
 public:
  explicit PlayerSo(std::shared_ptr<ObjectVo> vo) : ActorSo(std::move(vo)) {}

  std::vector<int> getCreateIndex() const override;
  bool runCreateStep(int index, const SceneLayers& layers) override;
  std::optional<int> getJob() const override;

  bool createBody(const SceneLayers& layers);
  bool createName();
  bool createWeap();
  bool createWing();
  // Only the body, weapon and wings, at once, inside a window.
  void createByUI(engine::Node* parent);

 protected:
  PlayerVo& player() const;
  // Model ids as this kind shows them (the main player shows its preview looks).
  virtual int64_t bodyModel() const;
  virtual int64_t weaponModel() const;
  virtual int64_t wingModel() const;
  void triggerStateCreateRo();
  bool bodyMade_ = false, nameMade_ = false, weapMade_ = false, wingMade_ = false;
};

}  // namespace scene
