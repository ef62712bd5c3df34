// The model parts of an actor: body, weapon, wing, animated shadow body,
// mount layers and the three figures beside a player. Each is a split model
// animation that only adds where it sits in the stack of parts.
#pragma once

#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"

namespace scene {

class ActorHost;

class ModelPartRo : public SplitModelAnimationRo {
 public:
  using SplitModelAnimationRo::SplitModelAnimationRo;
  void setParent(engine::Node* parent, std::optional<int> zOrder = std::nullopt) override;
  void playAnimation(int action, int dir, bool loop, std::function<void()> onEnd = {}, bool delay = false,
                     bool force = false, std::optional<bool> flipX = std::nullopt) override;

 protected:
  // The z-order given with the parent; none: the caller's.
  virtual std::optional<int> parentZOrder() const { return std::nullopt; }
  // The part type whose pose decides the z-order at each play; none: fixed.
  virtual std::optional<int> dynamicType() const { return std::nullopt; }
};

// The body; fails with "BodyRo init configId is nil" without a model id.
class BodyRo : public ModelPartRo {
 public:
  explicit BodyRo(std::optional<long long> configId, std::function<void(ComponentsContainer*)> onDownload = {});
  // Plays in a window, leaving the z-order as the parent call set it.
  void playInUI(int action, int dir, bool loop, std::function<void()> onEnd = {}, bool delay = false, bool force = false);

 protected:
  std::optional<int> parentZOrder() const override;
  std::optional<int> dynamicType() const override;
};

class WeaponRo : public ModelPartRo {
 public:
  explicit WeaponRo(long long configId, std::function<void(ComponentsContainer*)> onDownload = {})
      : ModelPartRo(configId, false, std::move(onDownload)) {}

 protected:
  std::optional<int> parentZOrder() const override;
  std::optional<int> dynamicType() const override;
};

class WingRo : public ModelPartRo {
 public:
  explicit WingRo(long long configId, std::function<void(ComponentsContainer*)> onDownload = {})
      : ModelPartRo(configId, false, std::move(onDownload)) {}
  void playAnimation(int action, int dir, bool loop, std::function<void()> onEnd = {}, bool delay = false,
                     bool force = false, std::optional<bool> flipX = std::nullopt) override;
  void updateDirPos(int dir, bool flipX);
};

// Plays in the actor's own facing among all eight and is never mirrored.
class ShadowBodyRo : public ModelPartRo {
 public:
  ShadowBodyRo(long long configId, ActorHost* so, std::function<void(ComponentsContainer*)> onDownload = {});
  void setAnimationFlip(bool) override {}
  void playAnimation(int action, int dir, bool loop, std::function<void()> onEnd = {}, bool delay = false,
                     bool force = false, std::optional<bool> flipX = std::nullopt) override;

 protected:
  std::optional<int> parentZOrder() const override;

 private:
  ActorHost* so_;
};

// A mount layer; keeps the z-order its parent call gives.
class DefRo : public ModelPartRo {
 public:
  explicit DefRo(long long configId, std::function<void(ComponentsContainer*)> onDownload = {})
      : ModelPartRo(configId, false, std::move(onDownload)) {}
};

class FigureRo : public ModelPartRo {
 public:
  FigureRo(long long configId, int zOrder, std::function<void(ComponentsContainer*)> onDownload = {})
      : ModelPartRo(configId, false, std::move(onDownload)), z_(zOrder) {}

 protected:
  std::optional<int> parentZOrder() const override { return z_; }

 private:
  int z_;
};

}  // namespace scene
