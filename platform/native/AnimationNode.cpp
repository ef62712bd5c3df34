#include "platform/native/AnimationNode.h"

#include <cmath>

#include "platform/base/Guard.h"
#include "platform/engine/TextureCache.h"

AnimationNode* AnimationNode::create() { return engine::makeAutoreleased<AnimationNode>(); }

void AnimationNode::switchTo(AnimationSet* set, int frame) {
  set_ = set;
  frame_ = set ? frame : 0;
  playing_ = false;
  elapsed_ = 0;
  shownSheet_ = nullptr;
  showFrame();
}

void AnimationNode::showFrame() {
  if (!set_ || set_->getLoader()->getLoadState() != FrameAnimationLoader::LOADED) return;
  CSprite* sheet = nullptr;
  int index = 0;
  if (!set_->frameAt(frame_, &sheet, &index)) return;
  if (sheet != shownSheet_) {
    shownSheet_ = sheet;
    std::string picture = sheet->getPath();
    const std::string ext = ".csprite";
    if (picture.size() > ext.size() && picture.compare(picture.size() - ext.size(), ext.size(), ext) == 0)
      picture.replace(picture.size() - ext.size(), ext.size(), ".png");
    engine::Texture2D* t = engine::TextureCache::getInstance()->addImage(picture);
    setTexture(t);
  }
  if (getTexture()) {
    const CSprite::Frame& f = sheet->getFrame(index);
    setTextureRect(f.rect);
    offset_ = f.offset;
    applyOffset();
  }
  if (onFrameShown_) onFrameShown_();
}

void AnimationNode::setAnchorPoint(const engine::Vec2& a) {
  baseAnchor_ = a;
  applyOffset();
}

void AnimationNode::applyOffset() {
  const engine::Size& size = getContentSize();
  engine::Vec2 a = baseAnchor_;
  offsetFlipped_ = isFlippedX();
  if (size.width > 0) a.x -= (offsetFlipped_ ? -offset_.x : offset_.x) / size.width;
  if (size.height > 0) a.y -= (isFlippedY() ? -offset_.y : offset_.y) / size.height;
  Sprite::setAnchorPoint(a);
}

void AnimationNode::playAnimationInSet(int index, bool loop, std::function<void()> onEnd) {
  index_ = index;
  loop_ = loop;
  onEnd_ = std::move(onEnd);
  elapsed_ = 0;
  playing_ = set_ != nullptr;
  paused_ = false;
  if (AnimationData* d = set_ ? set_->getAnimationData(index) : nullptr) frame_ = d->firstFrame;
  showFrame();
}

void AnimationNode::stop() {
  playing_ = false;
  elapsed_ = 0;
}

AnimationData* AnimationNode::getCurrentAnimationData() const {
  if (!set_ || set_->getLoader()->getLoadState() != FrameAnimationLoader::LOADED) return nullptr;
  return set_->getAnimationData(index_);
}

void AnimationNode::resetForReuse() {
  set_ = nullptr;
  shownSheet_ = nullptr;
  index_ = 0;
  frame_ = 0;
  playing_ = loop_ = paused_ = false;
  elapsed_ = 0;
  onEnd_ = nullptr;
  onFrameShown_ = nullptr;
  offset_ = engine::Vec2();
  offsetFlipped_ = false;
  Sprite::resetForReuse();
}

void AnimationNode::onEnter() {
  Sprite::onEnter();
  scheduleUpdate();
}

void AnimationNode::onExit() {
  unscheduleUpdate();
  Sprite::onExit();
}

void AnimationNode::update(float dt) {
  if (offsetFlipped_ != isFlippedX()) applyOffset();  // a mirror asked for since the frame was shown
  if (!playing_ || paused_) return;
  AnimationData* d = getCurrentAnimationData();
  if (!d) return;  // still loading: the clock starts when it has loaded
  int count = d->frameCount();
  if (count <= 0 || d->delayPerUnit <= 0) return;
  elapsed_ += dt;
  auto step = static_cast<long>(std::floor(elapsed_ / d->delayPerUnit + 1e-6));
  if (!loop_ && step >= count) {
    frame_ = d->lastFrame;
    playing_ = false;
    showFrame();
    if (onEnd_) {
      auto cb = std::move(onEnd_);
      onEnd_ = nullptr;
      engine::RefPtr<AnimationNode> keep(this);
      platform::guarded(cb);
    }
    return;
  }
  const int frame = d->firstFrame + static_cast<int>(step % count);
  if (frame == frame_ && shownSheet_) return;
  frame_ = frame;
  showFrame();
}
