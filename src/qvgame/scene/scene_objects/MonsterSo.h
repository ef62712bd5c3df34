// MonsterSo: a monster, built in one step when it comes near the screen:
// shadow, body, name and the default hit box. A tap on it makes it the main
// player's target and attacks it, walking into reach first. The display
// setting that hides monsters and the quick hide take the body and shadow
// of every monster but the bosses; name and bars stay.
#pragma once

#include <functional>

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

  // --- display settings ---
  // Quick hide on and no boss.
  bool isHideMonster() const;
  // The setting for all monsters (true hides), then this one re-applied.
  void setShowState(bool hide);
  // Re-applies the setting and the quick hide to this monster (bosses keep their body).
  void setShowStateAll(bool value) override;
  // Whether it is drawn with its body and shadow.
  bool isShowBody() const;
  // Whether monsters are shown (the setting that hides them is off).
  static bool isShow();
  // Told the config id of every monster whose drawing is built, that is
  // when it comes near the screen (automatic play's quest monster; the
  // wiring sets it).
  static std::function<void(int64_t configId)>& drawnHook();

 private:
  void createBody();
  void removeBody();
  static bool& showFlag();
  // Body and shadow made (the body part itself needs a drawable model).
  bool bodyShown_ = false;
};

}  // namespace scene
