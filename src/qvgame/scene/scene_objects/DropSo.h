// DropSo: an item lying on the ground: its icon on the drop layer, its name
// in its quality colour above it, a looping shine, a short bounce when it has
// just fallen from an actor in view, and, for drops that fly to the player,
// a flight into the player that hands the drop to the batch pickup.
//
// Drop objects are pooled by the drop controller: one is bound to a drop
// (createFromVo), drawn (createRenderObject) and, when the drop goes,
// destroyed, which returns it to the pool hidden with its nodes kept for the
// next drop. It is not one of the scene view's registered objects.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/managers/TimerManager.h"
#include "core/utils/Math.h"
#include "platform/engine/Ref.h"
#include "qvgame/drop/DropController.h"

class DropVo;
namespace engine {
class Label;
class Node;
class Sprite;
}  // namespace engine

namespace scene {

class EffectAnimationRo;

class DropSo : public game::PooledDropObject, public std::enable_shared_from_this<DropSo> {
 public:
  // Bounce: the starting height and the heights it falls and rises to, in order.
  static constexpr double kBounceStart = 76;
  static constexpr double kBounceTargets[5] = {0, 35, 0, 15, 0};
  static constexpr double kBounceSpeed = 240, kBounceSpeedLoss = 30;
  // Seconds over which a fallen drop grows and fades in.
  static constexpr double kRampTime = 0.166;
  static constexpr double kBodyScale = 0.55;
  static constexpr double kLabelRise = 15;
  // Flight: the anchor above the player's feet, the arrival distance and the
  // recoil speed; the approach slows far away (see approachFactor).
  static constexpr double kAnchorRise = 45, kArriveWithin = 5, kRecoilSpeed = 200;
  static constexpr double kMinApproachFactor = 0.1;
  // Sounds of a drop shown and gone.
  static constexpr int kSoundShown = 204, kSoundGone = 205;


  // The speed factor of the approach at distance d from the anchor:
  // ((1000 - d) / 900)^2, never below kMinApproachFactor, so a drop that
  // starts a long way off still arrives.
  static double approachFactor(double d);
  // Seconds a flying drop without its own delay waits in a map.
  static double flyDelayTime(int mapId);

  // A new, unbound object (the pool's supply).
  static std::shared_ptr<DropSo> make();
  ~DropSo() override;

  // Binds the object to a drop.
  void createFromVo(std::shared_ptr<DropVo> vo);
  // Draws the bound drop; the label goes to `front` when one is given.
  void createRenderObject(engine::Node* parent, engine::Node* front, engine::Node* back, engine::Node* dropLayer);
  void setVisible(bool visible) override;
  void updatePos();
  // The scene view's frame step: nothing (bounce and flight run on the scheduler).
  void update(double dt) { (void)dt; }
  // The drop goes: its value object is destroyed and the object returns to the pool.
  void destroy();

  // --- reads ---
  DropVo* getVo() const { return vo_.get(); }
  int64_t getId() const;
  core::Point getPosition() const;
  engine::Sprite* getRo() const { return body_.get(); }
  engine::Label* nameLabel() const { return nameLabel_.get(); }
  EffectAnimationRo* bodyEffect() const { return bodyEffect_.get(); }
  bool isnil() const { return isnil_; }
  bool isBouncing() const { return bouncing_; }
  bool isFlying() const { return flying_; }
  bool flightPending() const { return delayTimer_ != core::kNoTimer; }
  double bounceHeight() const { return h_; }
  const std::string& iconName() const { return icon_; }

  // Starts the flight into the player at once.
  void startFly();

  // --- labels of drops lying close together ---
  // How far the name label sits above its usual place (15 px over the drop).
  double labelLift() const { return labelLift_; }
  void setLabelLift(double lift);
  // Lifts the name labels of the given drops so that no two overlap: the
  // lowest label (then the leftmost) keeps its place, every other one climbs
  // just above the labels it would cover. Hidden labels take no room.
  static void arrangeLabels(const std::vector<DropSo*>& drops);

 private:
  DropSo();
  void stopUpdate();
  void cancelDelay();
  void startBounce();
  core::FrameResult bounceStep(double dt);
  core::FrameResult flyStep(double dt);
  std::optional<core::Point> anchor() const;
  void destroyBody();

  std::shared_ptr<DropVo> vo_;
  engine::RefPtr<engine::Sprite> body_;
  engine::RefPtr<engine::Label> nameLabel_;
  std::shared_ptr<EffectAnimationRo> bodyEffect_;
  int64_t effectId_ = 0;
  std::string icon_;
  bool isnil_ = true;
  core::TimerId delayTimer_ = core::kNoTimer;
  core::TimerId updateId_ = core::kNoTimer;
  bool bouncing_ = false, flying_ = false;
  // Bounce state.
  double baseX_ = 0, baseY_ = 0, h_ = 0, speed_ = 0, moveRate_ = -1, scaleDt_ = 0;
  size_t step_ = 0;
  // Flight state.
  double len_ = 0, flySpeed_ = 0;
  double labelLift_ = 0;
  // Bumped on every binding, so a callback of an earlier binding does nothing.
  uint64_t binding_ = 0;
};

}  // namespace scene
