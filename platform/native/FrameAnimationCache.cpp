/*
 * Builds animation sets from recipes, loads their files through the thread pool and shares the
 * sets by key. load() sends one request per file; each answer fills its own slot, and the last one
 * calls finish(), which computes the bounding boxes and runs the waiting callbacks. A failed load
 * drops the sprites but keeps those callbacks, so a later successful reload still runs them.
 */
#include "platform/native/FrameAnimationCache.h"

#include "platform/engine/TextureCache.h"

#include <algorithm>

#include "platform/base/Guard.h"
#include "platform/native/ResourceThreadPool.h"

void FrameAnimationLoader::reload() {
  if (state_ == LOAD_FAILED && set_) set_->load();
}

void FrameAnimationLoader::addLoadedCallback(std::function<void()> callback) {
  if (!callback) return;
  if (state_ == LOADED) {
    platform::guarded(callback);
    return;
  }
  callbacks_.push_back(std::move(callback));
}

AnimationSet* AnimationSet::create(const Recipe& recipe) { return engine::makeAutoreleased<AnimationSet>(recipe); }

bool AnimationSet::init(const Recipe& recipe) {
  recipe_ = recipe;
  loader_.set_ = this;
  int dirs = std::max(1, recipe.directions);
  data_.resize(static_cast<std::size_t>(dirs));
  for (int d = 0; d < dirs; ++d) {
    AnimationData& a = data_[static_cast<std::size_t>(d)];
    std::size_t i = static_cast<std::size_t>(d) * 2;
    // Direction d reads ranges[2d] and ranges[2d + 1], so direction 2 takes entries 4 and 5. A
    // missing first frame becomes 1, and a missing last frame makes a one-frame animation.
    a.firstFrame = i < recipe.ranges.size() ? recipe.ranges[i] : 1;
    a.lastFrame = i + 1 < recipe.ranges.size() ? recipe.ranges[i + 1] : a.firstFrame;
    // Must follow the frame range, because the duration is computed from it: frames 1 to 8 at 0.1
    // give 0.8 seconds.
    a.setDelayPerUnit(recipe.delay);
  }
  return true;
}

AnimationSet::~AnimationSet() {
  *alive_ = false;
  // The sheet pictures go with the set when nothing else shows them.
  auto* textures = engine::TextureCache::getInstance();
  for (const auto& s : sprites_) {
    if (!s) continue;
    std::string picture = s->getPath();
    const std::string ext = ".csprite";
    if (picture.size() <= ext.size() || picture.compare(picture.size() - ext.size(), ext.size(), ext) != 0) continue;
    picture.replace(picture.size() - ext.size(), ext.size(), ".png");
    const std::string key = textures->keyFor(picture);
    // A count of 1 means that only the texture cache still holds the picture.
    if (engine::Texture2D* t = textures->getTextureForKey(key); t && t->getReferenceCount() == 1)
      textures->removeTextureForKey(key);
  }
}

AnimationData* AnimationSet::getAnimationData(int index) {
  if (index < 0 || index >= static_cast<int>(data_.size())) return nullptr;
  return &data_[static_cast<std::size_t>(index)];
}

void AnimationSet::load() {
  if (loader_.state_ == FrameAnimationLoader::LOADING || loader_.state_ == FrameAnimationLoader::LOADED) return;
  loader_.state_ = FrameAnimationLoader::LOADING;
  // Each load gets a new number, and answers carrying an older one are ignored.
  int generation = ++generation_;
  // One slot per file, in recipe order: answers may arrive in any order, yet frame numbers depend
  // on the order of the files.
  sprites_.assign(recipe_.files.size(), nullptr);
  if (recipe_.files.empty()) {
    finish(false);
    return;
  }
  // Starts at the full count, so an answer that comes while requests are still being sent cannot
  // finish the load early. The counter and flag are plain values shared by the callbacks, which
  // must therefore run on one thread.
  auto left = std::make_shared<std::size_t>(recipe_.files.size());
  auto failed = std::make_shared<bool>(false);
  std::weak_ptr<bool> alive = alive_;
  for (std::size_t i = 0; i < recipe_.files.size(); ++i) {
    ResourceThreadPool::getInstance()->asyncLoadCSprite(
        recipe_.files[i], recipe_.priority, [this, alive, i, left, failed, generation](CSprite* s) {
          auto a = alive.lock();
          if (!a || !*a || generation != generation_) return;  // the set is gone or reloaded
          if (s)
            sprites_[i] = s;
          else
            *failed = true;
          // Failures count down too, so finish() waits for every file even after one has failed.
          if (--*left == 0) finish(!*failed);
        });
  }
}

void AnimationSet::finish(bool ok) {
  // A callback below may remove this set from the cache; this reference keeps it alive until the
  // function returns.
  engine::RefPtr<AnimationSet> keep(this);
  if (!ok) {
    loader_.state_ = FrameAnimationLoader::LOAD_FAILED;
    sprites_.clear();
    return;
  }
  // Bounding box of each direction: the union of its frames, centred on the
  // frame offsets.
  for (auto& a : data_) {
    bool first = true;
    for (int f = a.firstFrame; f <= a.lastFrame; ++f) {
      CSprite* s = nullptr;
      int idx = 0;
      if (!frameAt(f, &s, &idx)) continue;
      const CSprite::Frame& fr = s->getFrame(idx);
      // A 40 by 20 frame with offset (5, 0) gives a box from (-15, -10) to (25, 10).
      engine::Rect r(fr.offset.x - fr.rect.size.width / 2, fr.offset.y - fr.rect.size.height / 2,
                     fr.rect.size.width, fr.rect.size.height);
      a.boundingBox = first ? r : a.boundingBox.unionWithRect(r);
      first = false;
    }
  }
  loader_.state_ = FrameAnimationLoader::LOADED;
  // The state is already LOADED and the list is moved out first, so a callback that adds another
  // has it run at once and does not disturb this loop.
  auto callbacks = std::move(loader_.callbacks_);
  loader_.callbacks_.clear();
  for (auto& cb : callbacks) platform::guarded(cb);
}

bool AnimationSet::frameAt(int frame, CSprite** sprite, int* indexInSprite) const {
  if (frame < 1) return false;
  int n = frame - 1;
  for (const auto& s : sprites_) {
    // Without this sprite's frame count, no later frame can be located.
    if (!s) return false;
    if (n < s->getFrameCount()) {
      *sprite = s.get();
      *indexInSprite = n;
      return true;
    }
    // With files of 3 and 4 frames, frame 5 starts as n = 4 and becomes index 1 of the second
    // file.
    n -= s->getFrameCount();
  }
  return false;
}

FrameAnimationCache* FrameAnimationCache::getInstance() {
  static FrameAnimationCache* instance = new FrameAnimationCache();
  return instance;
}

AnimationSet* FrameAnimationCache::getAnimationSet(int key) const {
  auto it = sets_.find(key);
  return it == sets_.end() ? nullptr : it->second.get();
}

AnimationSet* FrameAnimationCache::getOrCreateAnimationSet(int key, const std::vector<std::string>& files,
                                                           int priority, int directions, const std::string& name,
                                                           const std::vector<int>& ranges, float delay) {
  // A set whose load failed is returned as it is; retrying is left to its loader's reload().
  if (AnimationSet* s = getAnimationSet(key)) return s;
  AnimationSet::Recipe r{key, files, priority, directions, name, ranges, delay};
  AnimationSet* s = AnimationSet::create(r);
  sets_[key] = s;
  s->load();
  return s;
}

void FrameAnimationCache::removeAnimationSet(int key, bool force) {
  auto it = sets_.find(key);
  if (it == sets_.end()) return;
  if (!force && it->second->isReservedForRemove()) return;
  sets_.erase(it);
}

void FrameAnimationCache::removeUnusedAnimationSets() {
  for (auto it = sets_.begin(); it != sets_.end();) {
    if (it->second->getReferenceCount() == 1 && !it->second->isReservedForRemove())
      it = sets_.erase(it);
    else
      ++it;
  }
}

void FrameAnimationCache::removeAllAnimationSets() { sets_.clear(); }
