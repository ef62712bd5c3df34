// NpcSo: an NPC standing on the map, built in one step near the screen. A
// tap walks the main player next to it and then asks for its dialogue.
#pragma once

#include "qvgame/scene/scene_objects/BaseSo.h"

class NPCVo;

namespace scene {

class NpcSo : public BaseSo {
 public:
  // The name's height over the feet for a model whose head height is unknown.
  static constexpr double kNameY = 62;
  explicit NpcSo(std::shared_ptr<ObjectVo> vo);

  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;
  bool onTouch(const core::Value& event) override;
  NPCVo& npc() const;
  // Replaces the name line (at the height it was drawn at).
  void upateNpcName(const std::string& text);
  const std::string& shownName() const { return shownName_; }

 private:
  std::string shownName_;
};

}  // namespace scene
