// NpcSo: an NPC standing on the map, built in one step near the screen. A
// tap walks the main player next to it and then asks for its dialogue.
#pragma once

#include <optional>

#include "platform/engine/Geometry.h"
#include "qvgame/scene/scene_objects/BaseSo.h"

class NPCVo;

namespace scene {

class NpcSo : public BaseSo {
 public:
  // The name's height over the feet for a model whose head height is unknown.
  static constexpr double kNameY = 62;
  // The quest mark's lift over the name line.
  static constexpr double kMarkOverName = 12;
  explicit NpcSo(std::shared_ptr<ObjectVo> vo);

  std::vector<int> getCreateIndex() const override;
  void createRenderObject(const SceneLayers& layers) override;
  bool onTouch(const core::Value& event) override;
  NPCVo& npc() const;
  // Replaces the name line (at the height it was drawn at).
  void upateNpcName(const std::string& text);
  const std::string& shownName() const { return shownName_; }

  // The quest mark over the head by mark status: 0 a quest to accept, 1 one
  // in progress, 2 one to hand in; 4 or nothing removes it. Nothing happens
  // before the NPC is drawn.
  void upadteQuestionMarkImg(std::optional<int> status);
  // The mark from the HUD's tracker: every entry that concerns this NPC
  // replaces it, the last one visited deciding.
  void seek_is_have_task();
  // A nearby chat line by the NPC plays its talk sound (no bubble).
  void say();
  // The first talk sound of the NPC's entry in the current map's scene
  // record, on the second sound channel; nothing without one. Answers the
  // sound's name, or empty.
  std::string playNpcAudioEffect();
  // Whether a quest mark shows; nothing before the NPC is drawn.
  std::optional<bool> hasState() const;
  std::optional<int> questMark() const { return mark_; }
  // The drawn NPC of a configuration id on the current map, or null.
  static NpcSo* find(int64_t configId);
  // The mark status one tracker entry gives an NPC (Algorithm of the quest
  // marks): a value to set, "remove" (4), or nothing when it leaves the mark.
  static std::optional<int> markFor(int64_t npcId, int64_t taskId, int state);
  // Whether a model id names an effect drawn as the body, and the title's
  // height over such a body.
  static bool isEffectModel(long long modelId);
  static double titleHeight(long long modelId);
  // The colour NPC names are drawn in.
  static engine::Color3B nameColour();

 private:
  void sizeByBody();
  std::shared_ptr<int> life_ = std::make_shared<int>(0);
  std::string shownName_;
  std::optional<int> mark_;
};

}  // namespace scene
