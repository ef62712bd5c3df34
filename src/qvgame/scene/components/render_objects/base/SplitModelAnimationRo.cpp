/*
 * Draws a model whose frames are split into files by action. The constructor turns the frame
 * tables into actions_ (ranges, delay, scale) and recipes_ (how to make each action's set), and
 * binds the sets the cache already holds. Other sets are made by initAnimationByAction() on the
 * first play or on a preload. playAnimation() then picks the set, the direction slot and the
 * scale. When split-package files are missing, the last play is remembered and downloadDone()
 * repeats it. Callbacks check alive_ before they touch the object.
 */
#include "qvgame/scene/components/render_objects/base/SplitModelAnimationRo.h"

#include <map>
#include <stdexcept>
#include <utility>
#include <vector>

#include "core/base/Shader.h"
#include "core/managers/ConfigManager.h"
#include "core/managers/ResManager.h"
#include "core/managers/ResourceLoader.h"
#include "core/update/DownloadExtLogic.h"
#include "qvgame/scene/components/render_objects/base/TableRows.h"
#include "qvgame/scene/model/consts/BattleConsts.h"
#include "qvgame/scene/view/NodePool.h"

namespace scene {

namespace {

std::shared_ptr<ModelFrames>& framesSlot() {
  static std::shared_ptr<ModelFrames> f;
  return f;
}

core::Value optionalRow(std::string_view table, long long id) { return optionalTableRow(table, core::Value(id)); }

// The stored directions' first and last frames of one action entry, worked
// out once per entry: every object of every model that shares the frame
// record reuses them. The cache keeps the entry alive, so its address names
// it for as long as the process runs.
const std::vector<int>& directionRanges(const core::Value& entry, bool eight) {
  struct Worked {
    core::Value entry;
    std::vector<int> ranges;
  };
  static std::map<std::pair<const void*, bool>, Worked> cache;
  // The flag is part of the key because one entry read as five directions gives a different list
  // than when read as eight.
  const auto key = std::make_pair(static_cast<const void*>(entry.tablePtr()), eight);
  if (auto it = cache.find(key); it != cache.end()) return it->second.ranges;
  // The list is flat, a first and a last frame per direction: dir_1 = {1, 8} and dir_2 = {9, 16}
  // give 1, 8, 9, 16. A missing direction throws, so a partial list is never cached.
  std::vector<int> ranges;
  for (int d = 1; d <= (eight ? 8 : 5); ++d) {
    const core::Value range = entry.get("dir_" + std::to_string(d));
    if (!range.isTable()) throw std::runtime_error("dir_" + std::to_string(d) + " config is nil!");
    ranges.push_back(static_cast<int>(range.get(1).asInt()));
    ranges.push_back(static_cast<int>(range.get(2).asInt()));
  }
  return cache.emplace(key, Worked{entry, std::move(ranges)}).first->second.ranges;
}

}  // namespace

core::Value ModelFrames::getResFrameConfig(long long modelId) const {
  // A frame source installed in ResManager replaces the table entirely, even when it has no record
  // for the model.
  if (ResManager::sources().getFrame) return ResManager::sources().getFrame(modelId);
  return optionalRow("ModelFrameData", modelId);
}
core::Value ModelFrames::getFrameEx(long long modelId) const { return optionalRow("frameEx", modelId); }
core::Value ModelFrames::getFrameExEx(long long modelId) const { return optionalRow("frameExEx", modelId); }
core::Value ModelFrames::getFrameOffset(long long modelId) const { return optionalRow("frameOffeset", modelId); }
bool ModelFrames::isSplitPackageModel(long long modelId) const {
  return isSplitPackageListed("fenbao_model", static_cast<int64_t>(modelId));
}

ModelFrames& modelFrames() {
  static ModelFrames tables;
  // The built-in tables serve until setModelFrames() installs others, and again after it is given
  // null.
  return framesSlot() ? *framesSlot() : tables;
}
void setModelFrames(std::shared_ptr<ModelFrames> frames) { framesSlot() = std::move(frames); }

int SplitModelAnimationRo::cacheKey(long long modelId, int action, bool front) {
  // Model 1001 with action 5 gives -1001005, and its front part -1001105. The minus sign keeps
  // these keys apart from the effects, which use their positive ids in the same cache. Keys stay
  // distinct while actions are below 100.
  return static_cast<int>(-((modelId * 10 + (front ? 1 : 0)) * 100 + action));
}

std::string SplitModelAnimationRo::fileStem(long long modelId, int action, bool front) {
  const std::string m = std::to_string(modelId);
  // For model 1001, action 3 gives "100103" and action 12 gives "100112". The front part puts a 2
  // before the action without padding, so action 3 gives "100123".
  if (front) return m + "2" + std::to_string(action);
  return action < 10 ? m + "0" + std::to_string(action) : m + std::to_string(action);
}

std::vector<std::string> SplitModelAnimationRo::files(long long modelId, int action, int fileCount, bool front) {
  const std::string dir = "model/" + std::to_string(modelId) + "/" + fileStem(modelId, action, front);
  // Two files for model 1001 and action 3 give "model/1001/100103_1.csprite" and
  // "model/1001/100103_2.csprite". A front part is one file without a suffix, whatever the count
  // says.
  if (fileCount > 1 && !front) {
    std::vector<std::string> out;
    for (int i = 1; i <= fileCount; ++i) out.push_back(dir + "_" + std::to_string(i) + ".csprite");
    return out;
  }
  return {dir + ".csprite"};
}

int SplitModelAnimationRo::slotOf(int dir, bool eight, bool* mirrored) {
  const bool m = dir >= 1 && dir <= 3;
  if (mirrored) *mirrored = m;
  // Directions 4, 5, 6, 7 and 0 use slots 1 to 5. With eight stored directions, 1, 2 and 3 have
  // slots 6, 7 and 8. With five they borrow slots 4, 3 and 2, the pictures of directions 7, 6 and
  // 5, to be shown mirrored.
  if (m) return eight ? dir + 5 : 5 - dir;
  if (dir == 0) return 5;
  return dir - 3;
}

SplitModelAnimationRo::SplitModelAnimationRo(long long configId, bool frontPart,
                                             std::function<void(ComponentsContainer*)> onDownload,
                                             ComponentsContainer* owner) {
  init();
  modelId_ = configId;
  front_ = frontPart;
  onDownload_ = std::move(onDownload);
  owner_ = owner;
  const ModelFrames& tables = modelFrames();
  const core::Value record = tables.getResFrameConfig(configId);
  // This is thrown before a node is taken or a reference counted, so nothing has to be given back.
  if (!record.isTable()) throw std::runtime_error("resFrameConfig is nil!" + std::to_string(configId));
  const core::Value frameEx = tables.getFrameEx(configId);
  const core::Value frameExEx = tables.getFrameExEx(configId);
  // The table holds a percentage: 120 becomes 1.2, and a missing or zero value means full size.
  const double scale = record.get("scale").asNumber() > 0 ? record.get("scale").asNumber() / 100 : 1;
  const bool eight = isEightDirectionModel(configId);
  const core::Value frame = record.get("frame");
  for (const auto& [name, action] : BattleConsts::MODEL_RES_ACTION_NAME()) {
    const core::Value entry = frame.get(name);
    // An action without an entry gets no recipe, so it can never be bound to a set.
    if (!entry.isTable()) continue;
    Action a;
    a.ranges = directionRanges(entry, eight);
    a.fileCount = static_cast<int>(entry.get("fileNum").asInt());
    // A frameEx row for the model overrides the file count of every action.
    if (frameEx.isTable()) a.fileCount = static_cast<int>(frameEx.get(action).asInt());
    if (frameExEx.isTable()) {
      const int n = static_cast<int>(frameExEx.get(action).asInt());
      if (n > 0) {
        // Here n is the frame count per direction, and the ranges are laid end to end: n = 8 gives
        // 1-8, 9-16, 17-24, 25-32 and 33-40.
        a.ranges.clear();
        for (int i = 1; i <= 5; ++i) {
          a.ranges.push_back((i - 1) * n + 1);
          a.ranges.push_back(i * n);
        }
      }
    }
    a.delay = static_cast<float>(entry.get("delay").asNumber(0.1));
    a.scale = scale;
    actions_[action] = a;
  }
  auto* cache = FrameAnimationCache::getInstance();
  for (const auto& [action, a] : actions_) {
    Recipe r;
    r.key = cacheKey(configId, action, front_);
    if (AnimationSet* set = cache->getAnimationSet(r.key)) {
      if (set->getLoader()->getLoadState() == FrameAnimationLoader::LOAD_FAILED) set->getLoader()->reload();
      // A set found in the cache is bound at once and its recipe keeps an empty file list, which
      // tells initAnimationByAction() there is nothing to make. The recipe still carries the key
      // for getAnimationCacheIDs().
      bind(action, set);
    } else {
      r.files = files(configId, action, a.fileCount, front_);
      // Two numbers per direction, so ten entries mean five directions.
      r.directions = static_cast<int>(a.ranges.size() / 2);
      r.header = fileStem(configId, action, front_);
    }
    recipes_[action] = std::move(r);
  }
  node_ = NodePool::allocAnimation();
  const core::Value offset = tables.getFrameOffset(configId);
  if (offset.isTable()) {
    // The row's own x is kept apart from offsetX_ because setAnimationFlip() decides by it whether
    // to shift the node.
    offsetRowX_ = offset.get("x").asNumber();
    setOffset(offsetRowX_, offset.get("y").asNumber());
  }
  // destroy() releases this reference, and its alive_ check makes sure that happens once.
  AnimationRoReleaseUtil::addRef(AnimationRoReleaseUtil::Type::SplitModel, configId);
}

SplitModelAnimationRo::~SplitModelAnimationRo() { SplitModelAnimationRo::destroy(); }

void SplitModelAnimationRo::destroy() {
  if (!alive_ || !*alive_) return;
  *alive_ = false;
  frameListener_ = nullptr;
  // The listener and the set are taken off while the node is still held. BaseRo::destroy() comes
  // last because it clears node_.
  if (auto* n = getAnimationNode()) {
    n->setFrameShownCallback(nullptr);
    n->switchTo(nullptr);
  }
  bound_.clear();
  current_ = nullptr;
  AnimationRoReleaseUtil::releaseRef(AnimationRoReleaseUtil::Type::SplitModel, modelId_, this);
  if (waitingDownload_) core::update::DownloadExtLogic::instance().removeCallback(this);
  waitingDownload_ = false;
  BaseRo::destroy();
}

void SplitModelAnimationRo::bind(int action, AnimationSet* set) { bound_[action] = set; }

// Returns null when the object is destroyed, the action is already bound or has no files to load,
// or its files are still being downloaded. Only a set made by this call is returned.
AnimationSet* SplitModelAnimationRo::initAnimationByAction(int action, bool) {
  if (!alive_ || !*alive_ || bound_.count(action)) return nullptr;
  auto rit = recipes_.find(action);
  if (rit == recipes_.end() || rit->second.files.empty()) return nullptr;
  Recipe& r = rit->second;
  if (modelFrames().isSplitPackageModel(modelId_)) {
    auto& down = core::update::DownloadExtLogic::instance();
    auto [present, missing] = down.isLoad(r.files);
    // A new wait replaces the earlier one, so only the files asked for last are watched. During a
    // preload the replaced actions are tried again when downloadDone() repeats it.
    if (waitingDownload_) down.removeCallback(this);
    waitingDownload_ = false;
    if (!present) {
      // The set of missing files is shared, so copies of the callback count down the same one.
      auto left = std::make_shared<std::set<std::string>>(missing.begin(), missing.end());
      std::weak_ptr<bool> alive = alive_;
      waitingDownload_ = true;
      down.addDown(missing, [this, alive, left](const std::string& path) {
        auto a = alive.lock();
        // With two files missing, the first to arrive stops here because one is left, and the
        // second carries on. Files that were not awaited fail the erase and are ignored.
        if (!a || !*a || !left->erase(path) || !left->empty()) return;
        waitingDownload_ = false;
        core::update::DownloadExtLogic::instance().removeCallback(this);
        downloadDone();
      }, this);
      return nullptr;
    }
  }
  const Action& a = actions_[action];
  AnimationSet* set = FrameAnimationCache::getInstance()->getOrCreateAnimationSet(
      r.key, r.files, ResourceLoader::PRIORITY_ROLE, r.directions, r.header, a.ranges, a.delay);
  // The flag may have been set before this set existed, so the recipe kept it until now.
  if (r.reserved) set->setReservedForRemove(true);
  if (set->getLoader()->getLoadState() == FrameAnimationLoader::LOAD_FAILED) set->getLoader()->reload();
  bind(action, set);
  std::weak_ptr<bool> alive = alive_;
  set->getLoader()->addLoadedCallback([this, alive, action] {
    auto live = alive.lock();
    if (!live || !*live) return;
    if (preload_) preload_(action);
    auto it = recipes_.find(action);
    if (it != recipes_.end()) {
      // The list is emptied before the callbacks run, so each runs once and none can change the
      // list being walked.
      auto queued = std::move(it->second.queued);
      it->second.queued.clear();
      for (auto& cb : queued) cb();
    }
    if (shader_) core::Shader::setShader(node_.get(), shader_);
  });
  return set;
}

void SplitModelAnimationRo::downloadDone() {
  // The action and direction equal the last ones, so without force the call would return early and
  // the picture would never appear.
  if (lastAction_ && lastDir_) playAnimation(*lastAction_, *lastDir_, lastLoop_, lastEnd_, lastDelay_, true);
  if (preload_) preloadAllAnimations(preload_);
  if (owner_ && onDownload_) onDownload_(owner_);
}

void SplitModelAnimationRo::playAnimation(int action, int dir, bool loop, std::function<void()> onEnd, bool delay,
                                          bool force, std::optional<bool>) {
  if (dir < 0) throw std::runtime_error("dir is under 0 or nil!");
  if (!node_) return;
  // A repeat of the current action and direction leaves the animation running, and the new onEnd
  // is neither stored nor called.
  if (lastAction_ == action && lastDir_ == dir && !force) return;
  // A hidden model does not load a set just to play it unseen. The request is kept, the latest
  // replacing any earlier one, until setVisible() shows the model. A play with an onEnd goes
  // ahead, since its caller waits for the end.
  if (!node_->isVisible() && !onEnd && !bound_.count(action)) {
    hidden_ = Request{action, dir, loop};
    return;
  }
  double scale = 1.0;
  if (modelScale_)
    scale = *modelScale_;
  else if (auto it = actions_.find(action); it != actions_.end())
    scale = it->second.scale;
  appliedScale_ = scale;
  // The sign applies to x only and comes from setAnimationFlip(). The mirroring slotOf() reports
  // is just stored in mirrored_ and does not turn the picture here.
  node_->setScale(static_cast<float>(scale * sign_), static_cast<float>(scale));
  const int slot = slotOf(dir, isEightDirectionModel(modelId_), &mirrored_);
  lastLoop_ = loop;
  lastEnd_ = onEnd;
  lastDelay_ = delay;
  AnimationSet* set = nullptr;
  if (auto it = bound_.find(action); it != bound_.end()) {
    set = it->second.get();
    if (set->getLoader()->getLoadState() == FrameAnimationLoader::LOAD_FAILED) set->getLoader()->reload();
  } else {
    set = initAnimationByAction(action, false);
  }
  auto* n = getAnimationNode();
  // Without a set, as during a download, the node keeps the one it had and the play below goes to
  // that.
  if (set) {
    current_ = set;
    n->switchTo(set, 1);
  }
  // Slots count from 1 and the set's animations from 0. The callback can be moved away here
  // because lastEnd_ already holds a copy.
  n->playAnimationInSet(slot - 1, loop, std::move(onEnd));
  if (shader_) core::Shader::setShader(node_.get(), shader_);
  // These are stored even when no set was found, since downloadDone() needs them to repeat the
  // play.
  lastAction_ = action;
  lastDir_ = dir;
}

void SplitModelAnimationRo::preloadAllAnimations(std::function<void(int)> callback) {
  preload_ = std::move(callback);
  for (const auto& [action, a] : actions_) {
    // Bound actions are reported at once. For the others the loaded callback in
    // initAnimationByAction() makes the report, which is why preload_ is stored first.
    if (bound_.count(action) && preload_) preload_(action);
    initAnimationByAction(action, false);
  }
}

void SplitModelAnimationRo::addLoadedCallback(std::function<void()> callback, int action) {
  // A bound action hands the callback to its loader. An unbound one queues it in the recipe until
  // its set is made and loaded, and an action the model does not have drops it.
  if (auto it = bound_.find(action); it != bound_.end()) {
    it->second->getLoader()->addLoadedCallback(std::move(callback));
    return;
  }
  if (auto it = recipes_.find(action); it != recipes_.end()) it->second.queued.push_back(std::move(callback));
}

void SplitModelAnimationRo::setAnimationFlip(bool flipX) {
  sign_ = flipX ? -1 : 1;
  if (!node_) return;
  // The offset row's x mirrors with the picture; clearing the mirror puts
  // the node back where its position and offset say.
  if (flipX && offsetRowX_ > 0) {
    // With position 100 and offset 6 the node normally stands at 106; mirrored it stands at 94.
    node_->setPositionX(static_cast<float>(posX_ - offsetX_));
    mirrorShifted_ = true;
  } else if (!flipX && mirrorShifted_) {
    mirrorShifted_ = false;
    place();
  }
  node_->setScaleX(static_cast<float>(appliedScale_ * sign_));
  // A flip changes the picture without a new frame being shown, so the listener is called by hand.
  if (frameListener_) frameListener_();
}

void SplitModelAnimationRo::setFrameListener(std::function<void()> listener) {
  frameListener_ = std::move(listener);
  if (auto* n = getAnimationNode()) n->setFrameShownCallback(frameListener_);
}

// The whole-model scale wins over the per-action scale from the next play on;
// the action playing now keeps its scale.
void SplitModelAnimationRo::setScale(double sx, std::optional<double>) { modelScale_ = sx; }

void SplitModelAnimationRo::setVisible(bool visible) {
  // Read before the base call changes it, because only a change from hidden to shown starts the
  // stored play.
  const bool wasHidden = node_ && !node_->isVisible();
  BaseRo::setVisible(visible);
  if (!wasHidden || !visible || !hidden_) return;
  // The request is copied and cleared before playing. Only a looping one is started; a one-shot
  // asked for while hidden is dropped.
  const Request r = *hidden_;
  hidden_.reset();
  if (r.loop) playAnimation(r.action, r.dir, true);
}

void SplitModelAnimationRo::setShader(const std::optional<std::string>& name) {
  shader_ = name;
  if (!node_) return;
  if (name) {
    core::Shader::setShader(node_.get(), name);
  } else if (auto* n = getAnimationNode()) {
    n->setEffect(core::Shader::SHADER_EFFECT_TYPE_NONE);
  }
}

void SplitModelAnimationRo::setEffect(std::optional<int> effectType) {
  // A shader set by name has priority, and effect changes are ignored until it is cleared.
  if (shader_) return;
  if (auto* n = getAnimationNode()) n->setEffect(effectType.value_or(core::Shader::SHADER_EFFECT_TYPE_NONE));
}

void SplitModelAnimationRo::setReservedForRemove(bool enable) {
  for (auto& [action, set] : bound_) set->setReservedForRemove(enable);
  // Recipes take the flag too, so sets made later receive it.
  for (auto& [action, r] : recipes_) r.reserved = enable;
}

AnimationData* SplitModelAnimationRo::getAnimationByActionAndDir(int action, int dir) const {
  auto it = bound_.find(action);
  // The direction goes to the set unchanged, without the mapping slotOf() does for
  // playAnimation().
  return it == bound_.end() ? nullptr : it->second->getAnimationData(dir);
}

AnimationData* SplitModelAnimationRo::getCurrentAnimationData() const {
  auto* n = getAnimationNode();
  return n ? n->getCurrentAnimationData() : nullptr;
}

std::optional<SplitModelAnimationRo::FrameBox> SplitModelAnimationRo::getCurrentFrame() const {
  AnimationNode* n = getAnimationNode();
  AnimationSet* set = n ? n->getAnimationSet() : nullptr;
  // There is no frame to describe until the set has loaded.
  if (!set || set->getLoader()->getLoadState() != FrameAnimationLoader::LOADED) return std::nullopt;
  CSprite* sheet = nullptr;
  int index = 0;
  if (!set->frameAt(n->getCurrentFrame(), &sheet, &index) || !sheet) return std::nullopt;
  const CSprite::Frame& f = sheet->getFrame(index);
  return FrameBox{f.offset, f.rect.size, f.rect};
}

std::vector<int> SplitModelAnimationRo::getAnimationCacheIDs() const {
  std::vector<int> keys;
  // Keys of actions whose sets have not been made yet are included.
  for (const auto& [action, r] : recipes_) keys.push_back(r.key);
  return keys;
}

}  // namespace scene
