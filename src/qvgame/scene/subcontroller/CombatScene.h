// What the combat sub-controllers (skill presentation, target choice) and the
// skill effect view need of the world: the scene model's value objects and
// map facts (CombatWorld) and the scene view's displayed actors (CombatView,
// SkillActor).
//
// The scene view implements CombatView beside its scene-controller port: the
// production world (SceneCombatWorld) finds the view as the scene
// controller's view and uses it when that object also is a CombatView. Until
// a view exists no actor is displayed, so casts show no actions and no
// effects, while the rules that only read value objects keep working.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/Math.h"
#include "platform/engine/Node.h"
#include "platform/native/AoiGridManager.h"

class ObjectVo;
class ActorVo;
class MainPlayerVo;

namespace scene {

// A displayed actor (its scene object), as the skill presentation uses it.
class SkillActor {
 public:
  virtual ~SkillActor() = default;
  virtual int64_t getId() const = 0;
  // The feet, in pixels of the layer (or the preview node) it is drawn in.
  virtual core::Point getPosition() const = 0;
  // The facing, 0 down and then clockwise (BattleConsts directions).
  virtual int getDirStateConst() const = 0;
  // The offset pair of its body model's frame record, or (0, 0).
  virtual core::Point getBodyOffset() const = 0;
  // Whether it is drawn (has its render object); the three below need it.
  virtual bool hasRo() const = 0;
  // The touch rectangle of its render object, in pixels.
  virtual engine::Rect getCheckRect() const = 0;
  // The root node of its render object (effects on its body go there).
  virtual engine::Node* getRoNode() const = 0;
  // Plays an effect once on its render node and lets it go by itself.
  virtual void playTempEffect(int effectId) = 0;
  // Plays the attack state with the skill toward the point (nothing while paralysed).
  virtual void doAttack(int64_t magicType, int64_t targetId, core::Point point) = 0;
  // Shows that it was hit.
  virtual void doHurt() = 0;
  // Whether its map-region state is in a safe area.
  virtual bool getIsInSafeArea() const = 0;
  // The main player's current target (other actors: none).
  virtual std::optional<int64_t> getTargetID() const { return std::nullopt; }
};

// The scene view's displayed actors. The pointers are valid until the view
// next runs its frame; callers never keep them.
class CombatView {
 public:
  virtual ~CombatView() = default;
  // The scene object of an actor (preview actors included), or nullptr.
  virtual SkillActor* getActorSo(int64_t actorId) = 0;
  // The scene object of an area-of-interest id, or nullptr.
  virtual SkillActor* getActorByAoiid(cc::AoiId aoiId) = 0;
};

// The scene model and the map, as the combat rules read them.
class CombatWorld {
 public:
  virtual ~CombatWorld() = default;
  virtual std::shared_ptr<ObjectVo> getActorVo(int64_t actorId) const { (void)actorId; return nullptr; }
  virtual std::shared_ptr<MainPlayerVo> getMainPlayerVo() const { return nullptr; }
  // The actors in view by kind (the players include the main player).
  virtual std::vector<std::shared_ptr<ActorVo>> getAllMonstersVo() const { return {}; }
  virtual std::vector<std::shared_ptr<ActorVo>> getAllPlayersVoList() const { return {}; }
  virtual std::vector<std::shared_ptr<ActorVo>> getAllCarVo() const { return {}; }
  // The pixel centre of a cell of the current map.
  virtual core::Point getPixelByGrid(int gx, int gy) const { return {double(gx), double(gy)}; }
  // Whether the cell of a pixel position of the current map is a safe cell.
  virtual bool isSafetyPixs(core::Point p) const { (void)p; return false; }
  // Whether a player occupies the cell of a pixel position.
  virtual bool isPlayerBlock(core::Point p) const { (void)p; return false; }
  // The nearest object of the kinds within the range, or 0.
  virtual cc::AoiId queryNearestObject(core::Point p, double range, uint32_t mask) const {
    (void)p, (void)range, (void)mask;
    return 0;
  }
  // The displayed actors; nullptr while no scene view exists.
  virtual CombatView* view() const { return nullptr; }
};

// The world the combat rules use: a quiet one (nothing in view) until the
// wiring installs the scene's.
CombatWorld& combatWorld();
void setCombatWorld(std::shared_ptr<CombatWorld> world);

// The production world: the scene controller's model and view, the current
// map's cells and the area-of-interest grid.
class SceneCombatWorld : public CombatWorld {
 public:
  std::shared_ptr<ObjectVo> getActorVo(int64_t actorId) const override;
  std::shared_ptr<MainPlayerVo> getMainPlayerVo() const override;
  std::vector<std::shared_ptr<ActorVo>> getAllMonstersVo() const override;
  std::vector<std::shared_ptr<ActorVo>> getAllPlayersVoList() const override;
  std::vector<std::shared_ptr<ActorVo>> getAllCarVo() const override;
  core::Point getPixelByGrid(int gx, int gy) const override;
  bool isSafetyPixs(core::Point p) const override;
  bool isPlayerBlock(core::Point p) const override;
  cc::AoiId queryNearestObject(core::Point p, double range, uint32_t mask) const override;
  CombatView* view() const override;
};

}  // namespace scene
