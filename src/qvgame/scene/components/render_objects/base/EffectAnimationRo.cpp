/*
 * Plays one effect animation from a set shared through FrameAnimationCache. The constructor reads
 * the effect's record, takes a node and calls prepare(), which either waits for a download or
 * fetches the set. playAnimation() stores the request, and play() starts it at once or when the
 * load or download ends. Callbacks that may outlive the object hold a weak reference to alive_,
 * which destroy() sets to false.
 */
#include "qvgame/scene/components/render_objects/base/EffectAnimationRo.h"

#include <cassert>

#include "core/base/Logging.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/ResourceLoader.h"
#include "core/managers/TimerManager.h"
#include "core/update/DownloadExtLogic.h"
#include "qvgame/scene/components/render_objects/base/TableRows.h"
#include "platform/engine/Sprite.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/view/NodePool.h"

namespace scene {

namespace {
core::Value row(int id) { return optionalTableRow("effect", core::Value(id)); }
}  // namespace

core::Value EffectAnimationRo::effectRecord(int effectId) {
  core::Value r = row(effectId);
  // The division drops the last two digits, so id 120345 without a row of its own uses row 1203.
  if (!r.isTable()) r = row(effectId / 100);
  return r.isTable() ? r : core::Value();
}

std::string EffectAnimationRo::filePath(int effectId) {
  const std::string id = std::to_string(effectId);
  return "effect/" + id + "/" + id + ".csprite";
}

EffectAnimationRo::EffectAnimationRo(int effectId) : effectId_(effectId) {
  init();
  node_ = NodePool::allocAnimation();
  const core::Value record = effectRecord(effectId);
  // Without a record there is a node but no set and no counted reference, so plays are stored and
  // draw nothing.
  if (!record.isTable()) {
    core::log_info("effect has no config:", effectId);
    return;
  }
  hasRecord_ = true;
  path_ = filePath(effectId);
  frames_ = static_cast<int>(record.get("frames").asInt(record.get("totalFrame").asInt(1)));
  // The frame range handed to the cache is {1, frames_}, so it must hold at least one frame.
  if (frames_ < 1) frames_ = 1;
  delay_ = static_cast<float>(record.get("delay").asNumber(0.1));
  prepare();
  AnimationRoReleaseUtil::addRef(AnimationRoReleaseUtil::Type::Effect, effectId_);
}

EffectAnimationRo::~EffectAnimationRo() { EffectAnimationRo::destroy(); }

void EffectAnimationRo::prepare() {
  if (isSplitPackageListed("fenbao_effect", effectId_)) {
    auto& down = core::update::DownloadExtLogic::instance();
    if (!down.isLoad({path_}).first) {
      // Removing the earlier registration first leaves this object with one callback at a time.
      if (waitingDownload_) down.removeCallback(this);
      waitingDownload_ = true;
      std::weak_ptr<bool> alive = alive_;
      down.addDown({path_}, [this, alive](const std::string& path) {
        auto a = alive.lock();
        if (!a || !*a || path != path_) return;
        waitingDownload_ = false;
        core::update::DownloadExtLogic::instance().removeCallback(this);
        // With the file present, this second pass goes on to fetch the set. A play requested
        // during the wait is still in request_.
        prepare();
        if (request_) play();
      }, this);
      return;
    }
  }
  set_ = FrameAnimationCache::getInstance()->getOrCreateAnimationSet(
      effectId_, {path_}, ResourceLoader::PRIORITY_EFFECT, 1, std::to_string(effectId_), {1, frames_}, delay_);
  // The set is shared, so it may have failed to load for an earlier object of this id.
  if (set_->getLoader()->getLoadState() == FrameAnimationLoader::LOAD_FAILED) set_->getLoader()->reload();
  std::weak_ptr<bool> alive = alive_;
  set_->getLoader()->addLoadedCallback([this, alive] {
    auto a = alive.lock();
    if (!a || !*a) return;
    if (AnimationData* d = set_->getAnimationData(0)) d->setDelayPerUnit(delay_);
    if (deferred_) {
      deferred_ = false;
      play();
    }
    if (loadCallback_) loadCallback_();
  });
  if (!destroyed_ && node_) getAnimationNode()->switchTo(set_.get(), 1);
}

void EffectAnimationRo::playAnimation(std::optional<int> dir, bool loop, std::function<void()> onEnd, bool autoRelease) {
  if (!dir) return;
  assert(*dir >= 0 && "an effect's direction is never negative");
  Request r{*dir, loop, std::move(onEnd), autoRelease};
  if (autoRelease) {
    std::weak_ptr<bool> alive = alive_;
    auto inner = std::move(r.onEnd);
    r.onEnd = [this, alive, inner] {
      if (auto a = alive.lock(); !a || !*a) return;
      // An end reported before the frames are loaded does not count, so the object is not released
      // without having been shown.
      if (set_ && set_->getLoader()->getLoadState() != FrameAnimationLoader::LOADED) return;
      if (inner) inner();
      // Destruction waits for the next frame because this code runs from the node's own end
      // callback. The flag is checked again there, since inner() may have destroyed the object.
      core::TimerManager::instance().delayToNextFrame([this, alive](double) {
        if (auto a = alive.lock(); a && *a) destroy();
      });
    };
  }
  request_ = std::move(r);
  if (!set_) {
    if (effectId_ < kNoDeferFrom) deferred_ = true;
    return;
  }
  // Id 99911 waits here for the load, while 99999 and above go straight to play().
  if (effectId_ < kNoDeferFrom && set_->getLoader()->getLoadState() == FrameAnimationLoader::LOADING) {
    deferred_ = true;
    return;
  }
  play();
}

void EffectAnimationRo::play() {
  if (!request_ || !set_ || !node_) return;
  auto* n = getAnimationNode();
  if (n->getAnimationSet() != set_.get()) n->switchTo(set_.get(), 1);
  n->playAnimationInSet(0, request_->loop, request_->onEnd);
  // The blend is set again on each play, so a setAlphaAdd() made earlier still holds.
  if (additive_) n->setBlendFunc(engine::BlendFunc::ADDITIVE);
}

void EffectAnimationRo::setLoadCallback(std::function<void()> callback) {
  loadCallback_ = std::move(callback);
  // If the set is already loaded the callback runs now; otherwise the loaded callback in prepare()
  // runs it.
  if (set_ && set_->getLoader()->getLoadState() == FrameAnimationLoader::LOADED && loadCallback_) loadCallback_();
}

std::optional<engine::Rect> EffectAnimationRo::getBoundingBox() const {
  if (!set_ || set_->getLoader()->getLoadState() != FrameAnimationLoader::LOADED || !node_) return std::nullopt;
  AnimationData* d = getAnimationNode()->getCurrentAnimationData();
  if (!d) return std::nullopt;
  return d->boundingBox;
}

void EffectAnimationRo::setReservedForRemove(bool enable) {
  if (set_) set_->setReservedForRemove(enable);
}

void EffectAnimationRo::setAlphaAdd() {
  additive_ = true;
  if (auto* n = getAnimationNode()) n->setBlendFunc(engine::BlendFunc::ADDITIVE);
}

void EffectAnimationRo::setAnimationFlip(bool flipX) {
  // The size of the scale is kept: 1.5 becomes -1.5 and back, where the base method would write -1
  // or 1.
  if (node_) node_->setScaleX(flipX ? -std::abs(node_->getScaleX()) : std::abs(node_->getScaleX()));
}

void EffectAnimationRo::destroy() {
  if (destroyed_) return;
  destroyed_ = true;
  *alive_ = false;
  if (auto* n = getAnimationNode()) {
    // The node goes back to the pool, so its blend and set are cleared while node_ still points to
    // it.
    n->setBlendFunc(engine::BlendFunc());
    n->switchTo(nullptr);
  }
  set_ = nullptr;
  // Only objects with a record added a reference in the constructor, so only they release one.
  if (hasRecord_) AnimationRoReleaseUtil::releaseRef(AnimationRoReleaseUtil::Type::Effect, effectId_, this);
  BaseRo::destroy();
  if (waitingDownload_) core::update::DownloadExtLogic::instance().removeCallback(this);
  waitingDownload_ = false;
}

// The direction only has to be present, since play() uses index 0 of the set for every direction.
EffectBodyRo::EffectBodyRo(int effectId) : EffectAnimationRo(effectId) { playAnimation(std::optional<int>(1), true); }

void EffectBodyRo::setParent(engine::Node* parent, std::optional<int>) {
  BaseRo::setParent(parent);
  if (node_) node_->setLocalZOrder(RenderObjectConsts::ZOrders::Body);
}

}  // namespace scene
