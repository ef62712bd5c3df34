// The skill effect objects of the effect view: one effect animation in a
// holder node from the node pool, placed in its container (a scene effect
// layer, a preview node or an actor's body), started after its delay and
// reported to the view when it has played. BaseEffect is the terrain kind's
// whole behaviour; the hit, direction and fly kinds change how they are
// placed and played.
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "core/managers/TimerManager.h"
#include "platform/engine/Ref.h"
#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/render_objects/base/BaseRo.h"

namespace scene {

class SkillView;
class BaseEffect;
class EffectAnimationRo;

// What an effect is made from.
struct EffectData {
  int effectId = 0;
  bool bLoop = false;
  // Start delay in milliseconds.
  double iDelay = 0;
  // Without a container: the back layer (true) or the front layer.
  bool bBack = false;
  // Run at completion, given the effect (the view frees it there).
  std::function<void(BaseEffect&)> completeFunc;
  // A container that replaces both layers (a preview node, an actor's body).
  engine::RefPtr<engine::Node> parent;
  // Direction effects: the facing, the horizontal mirroring, the z-order in the container.
  int dir = 1;
  bool flipX = false;
  std::optional<int> zOrders;
};

class BaseEffect : public BaseRo, public FlyingEffect {
 public:
  // An effect not completed this long after its start is completed anyway
  // (its container left the running scene, so its animation never ends).
  static constexpr double kMaxLife = 10;

  static EffectData dataFactor(int effectId, bool bLoop = false, double iDelay = 0, bool bBack = false,
                               std::function<void(BaseEffect&)> completeFunc = {}, engine::Node* parent = nullptr);

  // Made for the view: the animation starts loading at once.
  BaseEffect(SkillView& view, EffectData data);
  ~BaseEffect() override;

  // Terrain and direction effects: placed at (x, y) of the container.
  virtual void play(double x, double y);
  // Releases the animation, the holder and a pending start.
  void destroy() override;
  // Hides the animation and runs the completion action (once).
  void completeCallback();

  const EffectData& data() const { return data_; }
  EffectAnimationRo* animation() const { return effect_.get(); }
  bool isStartPending() const { return delayId_ != core::kNoTimer; }
  bool isCompleted() const { return completed_; }
  bool isDestroyed() const { return destroyed_; }

  // FlyingEffect: callers may move the holder (the jump keeps its effect above the actor).
  bool hasNode() const override { return getNode() != nullptr; }
  void setPosition(double x, double y) override { BaseRo::setPosition(x, y); }

 protected:
  // The container: the given one, else the front or the back layer.
  engine::Node* container() const;
  // Adds the holder to the container when the container exists.
  virtual void addTo();
  // Runs `start` after the delay, or at once without one.
  void afterDelay(std::function<void()> start);
  // Shows and plays the animation; completion at its end.
  void startAnimation(bool loop);
  // The guard against an effect that never ends, for the given seconds of play.
  void guard(double seconds);

  SkillView* view_;
  engine::RefPtr<engine::Node> back_, front_;
  EffectData data_;
  std::shared_ptr<EffectAnimationRo> effect_;
  core::TimerId delayId_ = core::kNoTimer;
  core::TimerId guardId_ = core::kNoTimer;
  bool completed_ = false;
  bool destroyed_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scene
