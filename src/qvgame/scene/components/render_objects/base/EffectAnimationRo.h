// One frame animation of the effect table on a pooled animation node: an
// aura, a hit flash, a mark, a ring. Making one starts loading its
// animation; every object of an effect id shares one animation set, which
// the release utility removes some seconds after the last object of the id
// is destroyed. A play asked before the load ends starts when it has loaded.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/base/Value.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "qvgame/scene/components/render_objects/AnimationRoReleaseUtil.h"
#include "qvgame/scene/components/render_objects/base/BaseRo.h"

namespace scene {

class EffectAnimationRo : public BaseRo, public AnimationKeys, public std::enable_shared_from_this<EffectAnimationRo> {
 public:
  // Plays at or above this id go to the node even while the set loads.
  static constexpr int kNoDeferFrom = 99999;
  // The effect's record (frames, delay in seconds), falling back to the row
  // of the id divided by 100; nil when none.
  static core::Value effectRecord(int effectId);
  static std::string filePath(int effectId);
  // Called by the scene view once per frame: every effect starts loading when
  // it is made, so no effect ever waits in a queue here.
  static void loadList(double dt) { (void)dt; }

  explicit EffectAnimationRo(int effectId);
  ~EffectAnimationRo() override;

  // dir: none plays nothing and stores nothing. autoRelease: destroyed on a
  // later frame once a play has ended.
  void playAnimation(std::optional<int> dir, bool loop = false, std::function<void()> onEnd = {},
                     bool autoRelease = false);
  void playAnimation(int action, int dir, bool loop, std::function<void()> onEnd, bool delay, bool force,
                     std::optional<bool> flipX) override {
    (void)action, (void)delay, (void)force, (void)flipX;
    playAnimation(std::optional<int>(dir), loop, std::move(onEnd));
  }
  void setLoadCallback(std::function<void()> callback);
  std::optional<engine::Rect> getBoundingBox() const;
  void setReservedForRemove(bool enable) override;
  void setAlphaAdd();
  int getAnimationCacheID() const { return effectId_; }
  std::vector<int> getAnimationCacheIDs() const override { return {effectId_}; }
  void destroy() override;
  bool isDestroyed() const { return destroyed_; }
  void setAnimationFlip(bool flipX) override;
  int getEffectId() const { return effectId_; }
  bool hasRecord() const { return hasRecord_; }
  AnimationNode* getAnimationNode() const { return static_cast<AnimationNode*>(node_.get()); }
  AnimationSet* getAnimationSet() const { return set_.get(); }

 private:
  struct Request {
    int dir;
    bool loop;
    std::function<void()> onEnd;
    bool autoRelease;
  };
  void prepare();
  void play();

  int effectId_;
  bool hasRecord_ = false;
  std::string path_;
  int frames_ = 1;
  float delay_ = 0.1f;
  engine::RefPtr<AnimationSet> set_;
  std::function<void()> loadCallback_;
  std::optional<Request> request_;
  bool deferred_ = false, additive_ = false, destroyed_ = false, waitingDownload_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// An object whose whole look is a looping effect, or the mark of an actor
// that cannot be attacked; both sit at the body's z-order.
class EffectBodyRo : public EffectAnimationRo {
 public:
  explicit EffectBodyRo(int effectId);
  void setParent(engine::Node* parent, std::optional<int> zOrder = std::nullopt) override;
  void setZOrder(int order) {
    if (node_) node_->setLocalZOrder(order);
  }
};

class UnatkableRo : public EffectBodyRo {
 public:
  using EffectBodyRo::EffectBodyRo;
  // Moves the node vertically, leaving the stored position alone.
  void setMyPositionY(double y) {
    if (node_) node_->setPositionY(static_cast<float>(y));
  }
};

}  // namespace scene
