// PetSo: a player's combat pet, whoever owns it (the main player's own pet
// included). It follows the server's steps like every actor, shows its name
// with its owner's and an HP bar, dies when its HP runs out, and redraws
// itself after a level or skin change. A tap on it ends there.
#pragma once

#include "platform/qv/ColourValue.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/scene_objects/CompanionSo.h"

class PetVo;

namespace scene {

class PetSo : public CompanionSo {
 public:
  // Played once on the body when the main player has just called its pet.
  static constexpr int kCallEffect = 99987;

  explicit PetSo(std::shared_ptr<ObjectVo> vo);
  ~PetSo() override;

  bool createBodyRenderObject() override;
  void removeBody() override;
  bool isOwn() const override;
  // The actor the main player last walked to for a skill (what the main
  // player's pet closes in on); 0 without a main player.
  int64_t getRushTargetId() const;
  bool isHideAll() const override;
  // The owner's pet-soul prefix arrived: the name is set again.
  void updateYinhui();
  void onLevelChange();
  std::optional<qv::ColourValue> getNameColor() const override;
  bool onTouch(const core::Value&) override { return true; }
  std::optional<int> getJob() const override { return 1; }
  std::optional<double> getTotalTime() const override { return 0.75; }

  PetVo& pet() const;
  bool isShowCall() const { return isShowCall_; }

 protected:
  std::string titleName() const override;
  SceneDisplay::Kind kind() const override { return SceneDisplay::Kind::Pet; }
  bool& kindFlag() const override;
  void onHpChange() override;
  void onBodyLoaded() override;

 private:
  bool isShowCall_ = false;
  mutable std::optional<qv::ColourValue> nameColor_;
};

// MainPetSo: a form of the pet for the main player's own, half seen while
// the invisible status holds and leaving afterimages of its body as it
// dashes. The world shows every pet, the own one included, as a PetSo; this
// form is offered for a caller that wants it.
class MainPetSo : public PetSo {
 public:
  // How long an afterimage takes to fade, and how opaque it starts.
  static constexpr float kGhostFade = 0.6f;
  static constexpr uint8_t kGhostOpacity = 200;

  using PetSo::PetSo;
  ~MainPetSo() override;

  // The pet's drawing, then the value object's buff records are followed.
  bool createBodyRenderObject() override;
  // A buff record came: half seen with the invisible status, else whole.
  void onAddBuff();
  void onEnterTransparent() override;
  void onLeaveTransparent() override;
  // Whether the state machine may turn to walking now.
  bool getCanChangeToMove() const;
  void doShowGhost() { createPartShadow(RenderObjectConsts::Parts::Body); }
  // An afterimage of a part: the first picture of its current animation,
  // mirrored as the pet faces, left where the part stands in the render
  // object's parent to fade out; nothing when the pet or the part is not
  // drawn or the picture has not loaded.
  engine::Node* createPartShadow(int part);

 private:
  bool followsBuffs_ = false;
};

}  // namespace scene
