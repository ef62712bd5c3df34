// SummonSo: a creature called by a skill, or a player's clone (a summon that
// carries a name of its own). It shows "<owner>的<name>" (nothing in maps
// that hide identities) and a red HP bar; its death waits for the server's
// kill, after which it leaves the area-of-interest grid. Tapping another
// player's summon makes it the main player's target.
#pragma once

#include "qvgame/scene/scene_objects/CompanionSo.h"

class SummonVo;

namespace scene {

class SummonSo : public CompanionSo {
 public:
  explicit SummonSo(std::shared_ptr<ObjectVo> vo);

  bool createBodyRenderObject() override;
  void removeBody() override;
  bool isOwn() const override;
  bool isHideAll() const override;
  void destroyRenderObject() override;
  bool onTouch(const core::Value& event) override;
  void say(const std::string&) {}
  std::optional<int> getJob() const override;
  void doReady(Callback cb = {}) override;
  void doDied(Callback cb = {}) override;
  // Drawn at once inside a window (skill previews).
  void createByUI(engine::Node* parent) override;

  SummonVo& summon() const;

 protected:
  std::string titleName() const override;
  SceneDisplay::Kind kind() const override { return SceneDisplay::Kind::Summon; }
  bool& kindFlag() const override;
  std::optional<std::string> hpStyle() const override;
  void onBodyLoaded() override;
};

}  // namespace scene
