// A model drawn as a frame animation whose frames are split by action and
// loaded on first use: making one reads the model's frame record and binds
// the action sets other objects already hold; an action's packed-sprite files
// load when it is first played (or preloaded). Five directions are stored,
// the three left-hand ones are drawn mirrored. The sets are shared by every
// object of a model and layer; the last one destroyed lets the release
// utility remove them after its delay.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/base/Value.h"
#include "platform/native/AnimationNode.h"
#include "platform/native/FrameAnimationCache.h"
#include "qvgame/scene/components/render_objects/AnimationRoReleaseUtil.h"
#include "qvgame/scene/components/render_objects/base/BaseRo.h"

namespace scene {

// The model tables a split model reads; the client's tables by default.
class ModelFrames {
 public:
  virtual ~ModelFrames() = default;
  // The model's frame record (scale, frame: name -> {dir_1..dir_5, delay, fileNum}), nil when none.
  virtual core::Value getResFrameConfig(long long modelId) const;
  // Rows of the per-model file-count, frames-per-direction and offset tables; nil when none.
  virtual core::Value getFrameEx(long long modelId) const;
  virtual core::Value getFrameExEx(long long modelId) const;
  virtual core::Value getFrameOffset(long long modelId) const;
  // Whether the model's files come from a split package.
  virtual bool isSplitPackageModel(long long modelId) const;
};
ModelFrames& modelFrames();
void setModelFrames(std::shared_ptr<ModelFrames> frames);

class SplitModelAnimationRo : public BaseRo, public AnimationKeys {
 public:
  // The two models that store all eight directions (animated shadows).
  static bool isEightDirectionModel(long long modelId) { return modelId == 2010991 || modelId == 2010992; }
  // The cache key, file stem and files of one action (front: the mount's front layer).
  static int cacheKey(long long modelId, int action, bool front);
  static std::string fileStem(long long modelId, int action, bool front);
  static std::vector<std::string> files(long long modelId, int action, int fileCount, bool front);
  // The stored slot (1-based) a direction plays and whether it is a mirrored facing.
  static int slotOf(int dir, bool eightDirections, bool* mirrored = nullptr);

  // Fails with "resFrameConfig is nil!<id>" without a frame record and with
  // "dir_N config is nil!" for an action missing a stored direction.
  SplitModelAnimationRo(long long configId, bool frontPart = false, std::function<void(ComponentsContainer*)> onDownload = {},
                        ComponentsContainer* owner = nullptr);
  ~SplitModelAnimationRo() override;

  void destroy() override;
  void playAnimation(int action, int dir, bool loop, std::function<void()> onEnd = {}, bool delay = false,
                     bool force = false, std::optional<bool> flipX = std::nullopt) override;
  // Starts loading an action without playing it; the set, or nothing.
  AnimationSet* initAnimationByAction(int action, bool unused);
  void initAnimationByAction(int action) override { initAnimationByAction(action, false); }
  void preloadAllAnimations(std::function<void(int action)> callback);
  void addLoadedCallback(std::function<void()> callback, int action);

  void setAnimationFlip(bool flipX) override;
  double getFlipScale() const { return sign_; }
  void setScale(double sx, std::optional<double> sy = std::nullopt) override;
  void setVisible(bool visible) override;
  void setShader(const std::optional<std::string>& name);
  void setEffect(std::optional<int> effectType);
  void setReservedForRemove(bool enable) override;
  bool hasStateAnimation() const override { return true; }

  AnimationData* getAnimationByActionAndDir(int action, int dir) const;
  AnimationData* getCurrentAnimationData() const;
  // The sprite frame shown now: its offset, its untrimmed size (frames are
  // stored whole) and its rectangle in the sheet; none before it has loaded.
  struct FrameBox {
    engine::Vec2 offset;
    engine::Size original;
    engine::Rect rect;
  };
  std::optional<FrameBox> getCurrentFrame() const;
  // Runs whenever the frame shown or its mirroring changes.
  void setFrameListener(std::function<void()> listener);
  std::vector<int> getAnimationCacheIDs() const override;
  long long getRealConfigId() const { return modelId_; }
  AnimationNode* getAnimationNode() const { return static_cast<AnimationNode*>(node_.get()); }
  bool hasBound(int action) const { return bound_.count(action) != 0; }
  std::optional<int> getLastAction() const { return lastAction_; }
  std::optional<int> getLastDir() const { return lastDir_; }
  bool isMirroredFacing() const { return mirrored_; }

 private:
  struct Action {
    std::vector<int> ranges;
    float delay = 0.1f;
    int fileCount = 0;
    double scale = 1;
  };
  struct Recipe {
    int key = 0;
    std::vector<std::string> files;
    int directions = 5;
    std::string header;
    bool reserved = false;
    std::vector<std::function<void()>> queued;
  };
  struct Request {
    int action, dir;
    bool loop;
  };
  void bind(int action, AnimationSet* set);
  void downloadDone();

  long long modelId_ = 0;
  bool front_ = false;
  std::function<void(ComponentsContainer*)> onDownload_;
  std::map<int, Action> actions_;
  std::map<int, Recipe> recipes_;
  std::map<int, engine::RefPtr<AnimationSet>> bound_;
  AnimationSet* current_ = nullptr;
  std::optional<double> modelScale_;
  double appliedScale_ = 1;
  double sign_ = 1;
  double offsetRowX_ = 0;
  bool mirrorShifted_ = false;
  std::optional<int> lastAction_, lastDir_;
  bool lastLoop_ = false, lastDelay_ = false, mirrored_ = false;
  std::function<void()> lastEnd_;
  std::optional<Request> hidden_;
  std::optional<std::string> shader_;
  std::function<void(int)> preload_;
  std::function<void()> frameListener_;
  bool waitingDownload_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace scene
