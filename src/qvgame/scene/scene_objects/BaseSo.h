// BaseSo: the displayed object of one value object of the scene model. It
// lives as long as its value object stays in the model; its drawn parts (the
// render-object component) are made only once it has come near the screen,
// through the creation queue, and follow the value object's position every
// frame, with the drawing depth refreshed at most every 0.2 s. The kinds
// (actors, NPCs, portals) build on it.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "core/uiutil/EffectShows.h"
#include "qvgame/scene/components/ActorHost.h"

class ObjectVo;
namespace engine {
class Node;
}

namespace scene {

class RenderObjectsComponent;

// The scene's four layers a drawing is built into.
struct SceneLayers {
  engine::Node* object = nullptr;
  engine::Node* front = nullptr;
  engine::Node* back = nullptr;
  engine::Node* drop = nullptr;
};

// The value object as the components read it.
class VoModel : public ActorModel {
 public:
  explicit VoModel(ObjectVo* vo) : vo_(vo) {}
  int64_t getId() const override;
  core::Point getPosition() const override;
  void setPosition(double x, double y) override;
  double getSpeed() const override;
  bool isMainPlayer() const override;
  int getProfession() const override;
  double getHp() const override;
  // A player's shown weapon; others have none.
  int getWeapon() const override;
  void setWeapon(int weapon) override;
  // The gathering skill of the object's configuration record, 0 for none.
  int getCollectId() const override;
  int getInitDir() const override;

 private:
  ObjectVo* vo_;
};

class BaseSo : public ActorHost {
 public:
  // Seconds between two depth refreshes.
  static constexpr double UpdateZOrderTime = 0.2;

  explicit BaseSo(std::shared_ptr<ObjectVo> vo);
  ~BaseSo() override;

  // The kind's own teardown, then the drawing; the object is unusable after.
  virtual void destroy();
  bool isDestroyed() const { return destroyed_; }

  ObjectVo& vo() const { return *vo_; }
  const std::shared_ptr<ObjectVo>& voPtr() const { return vo_; }
  ActorModel& getVo() override { return model_; }
  RenderObjectsComponent* getRo() const { return roc_; }

  virtual void createRenderObject(const SceneLayers& layers);
  virtual void destroyRenderObject();
  // The frame step: the drawing follows the value object; depth refreshes.
  virtual void update(double dt);
  virtual void updatePos();
  // Creation steps of the queue, by step index; none: never queued.
  virtual std::vector<int> getCreateIndex() const { return {}; }
  // Runs the step of an index; true when it built something.
  virtual bool runCreateStep(int index, const SceneLayers& layers);
  // The single-step kinds' one step.
  bool createAll(const SceneLayers& layers);
  bool isCreated() const { return created_; }
  // Built at once inside a window, the window's node standing for every
  // layer (skill previews). The kinds with a window form draw only what a
  // preview shows; any other kind draws its whole render object.
  virtual void createByUI(engine::Node* parent);

  virtual void setShowStateAll(bool value) { (void)value; }
  bool isHideAll() const;
  void setRootVisibleOnRemove();
  // Shows or hides the whole drawing (kinds without a render object hide what they draw instead).
  virtual void setRootVisible(bool visible);
  void setChoosed(bool flag, std::optional<int> effect = std::nullopt);
  void setDefCheckBox();
  virtual bool getIsInSafeArea() const { return false; }

  // A touch on the object (the event of the map touch); false: it has none.
  virtual bool onTouch(const core::Value& event) {
    (void)event;
    return false;
  }

  int64_t getAoiID() const;
  uint32_t getObjType() const;
  core::Point getServerPosition() const;
  bool isStatic() const;

  bool isMonsterType() const override;
  bool isPlayerType() const override;
  bool isMainPlayerType() const override;
  bool isThingType() const override;
  bool isPetType() const;
  bool isNpcType() const;
  bool isCollectType() const;
  bool isOtherType() const;
  // The main player's own pet, the main player's own escort cart.
  bool isMainPetType() const;
  bool isMainCarType() const;
  bool isExitType() const;
  bool isJumpPointType() const;
  bool isSceneEffectType() const;
  // No area-of-interest kind stands for robots here: always false.
  bool isRobotType() const { return false; }

  double zorderClock() const { return updateZOrderTime_; }

  // Stand-in figures of each kind, drawn for a model this client has no pictures for.
  static constexpr long long kStandInBody = core::EffectShows::kStandInBody,
                             kStandInMonster = core::EffectShows::kStandInMonster,
                             kStandInNpc = core::EffectShows::kStandInNpc,
                             kStandInWeapon = core::EffectShows::kStandInWeapon,
                             kStandInWing = core::EffectShows::kStandInWing;
  // The model when its pictures are known, else the stand-in when that one's
  // are, else none (the part is not drawn).
  static std::optional<long long> drawableModel(long long modelId, long long standIn);
  // How far above the feet a drawn model's head reaches, from its frame
  // record (scaled by `scale`); none for a model without one.
  static std::optional<double> headHeight(long long modelId, double scale = 1);
  // The name and title rows start this far over the head.
  static constexpr double kOverHead = 8;
  // How high over the feet the plain name line stands (0 without one).
  double nameHeight() const { return nameLabel_ ? nameHeight_ : 0; }

 protected:
  // The kind's teardown before the drawing goes (run once by destroy()).
  virtual void onDestroy() {}
  // A name line above the head, in the scene's title layer.
  void showName(const std::string& text, double height, uint8_t r = 255, uint8_t g = 255, uint8_t b = 255);
  void removeName();

  std::shared_ptr<ObjectVo> vo_;
  VoModel model_;
  RenderObjectsComponent* roc_ = nullptr;
  double updateZOrderTime_ = 0;
  bool created_ = false;
  bool destroyed_ = false;
  engine::Node* nameLabel_ = nullptr;
  double nameHeight_ = 0;
};

}  // namespace scene
