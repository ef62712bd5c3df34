// Frame animations made of packed sprites. An animation set is one effect, or
// one action of one model in all its directions: a list of packed-sprite
// files whose frames, counted from 1 across the files, are cut into one
// animation per direction by first and last frame. Sets load in the
// background through the resource thread pool, each with a loader that
// reports its state, reloads after a failure and calls back when loaded.
// The cache shares one set per key. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Ref.h"
#include "platform/native/CSpriteRuntimeCache.h"

class AnimationSet;

// One direction of a set.
struct AnimationData {
  int firstFrame = 0;  // 1-based, across the set's files
  int lastFrame = 0;
  float delayPerUnit = 0;  // seconds per frame
  float duration = 0;
  engine::Rect boundingBox;
  int frameCount() const { return lastFrame >= firstFrame ? lastFrame - firstFrame + 1 : 0; }
  void setDelayPerUnit(float d) {
    delayPerUnit = d;
    duration = d * static_cast<float>(frameCount());
  }
};

class FrameAnimationLoader {
 public:
  // Load states the loader reports.
  static constexpr int NONE = 0;
  static constexpr int LOADING = 1;
  static constexpr int LOADED = 2;
  static constexpr int LOAD_FAILED = 3;

  int getLoadState() const { return state_; }
  // Loads again after a failure (nothing otherwise).
  void reload();
  // Runs when the set has loaded; at once when it already has.
  void addLoadedCallback(std::function<void()> callback);

 private:
  friend class AnimationSet;
  AnimationSet* set_ = nullptr;
  int state_ = NONE;
  std::vector<std::function<void()>> callbacks_;
};

class AnimationSet : public engine::Ref {
 public:
  struct Recipe {
    int key = 0;
    std::vector<std::string> files;
    int priority = 0;
    int directions = 1;
    std::string name;
    std::vector<int> ranges;  // first, last of each direction, flattened
    float delay = 0.1f;
  };

  static AnimationSet* create(const Recipe& recipe);
  bool init(const Recipe& recipe);
  ~AnimationSet() override;

  int getKey() const { return recipe_.key; }
  const Recipe& getRecipe() const { return recipe_; }
  FrameAnimationLoader* getLoader() { return &loader_; }
  int getAnimationCount() const { return static_cast<int>(data_.size()); }
  // nullptr for an index out of range.
  AnimationData* getAnimationData(int index);
  // The packed sprite and frame of a 1-based frame number (loaded sets only).
  bool frameAt(int frame, CSprite** sprite, int* indexInSprite) const;

  void setReservedForRemove(bool on) { reserved_ = on; }
  bool isReservedForRemove() const { return reserved_; }

  // Starts loading (the cache does this when it makes the set).
  void load();

 private:
  friend class FrameAnimationLoader;
  void finish(bool ok);

  Recipe recipe_;
  FrameAnimationLoader loader_;
  std::vector<AnimationData> data_;
  std::vector<engine::RefPtr<CSprite>> sprites_;
  bool reserved_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  int generation_ = 0;
};

class FrameAnimationCache {
 public:
  static FrameAnimationCache* getInstance();

  AnimationSet* getAnimationSet(int key) const;
  // The set under the key; a new one is made from the recipe and starts to
  // load. A key already present returns the existing set unchanged.
  AnimationSet* getOrCreateAnimationSet(int key, const std::vector<std::string>& files, int priority,
                                        int directions, const std::string& name, const std::vector<int>& ranges,
                                        float delay);
  // Removes the set; without `force` a reserved set stays.
  void removeAnimationSet(int key, bool force = false);
  // Drops the sets that nobody holds, except reserved ones (map change).
  void removeUnusedAnimationSets();
  void removeAllAnimationSets();
  std::size_t size() const { return sets_.size(); }

 private:
  FrameAnimationCache() = default;
  std::map<int, engine::RefPtr<AnimationSet>> sets_;
};
