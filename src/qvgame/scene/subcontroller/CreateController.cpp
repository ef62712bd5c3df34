#include "qvgame/scene/subcontroller/CreateController.h"

namespace scene {

void CreateController::enterScene() {
  if (tipTime_ == 0 && env_.serverTime) tipTime_ = env_.serverTime() + kFirstTipDelay;
}

void CreateController::addCreateSo(BaseSo* so) {
  if (!so || !so->voPtr()) return;
  for (int index : so->getCreateIndex()) queue_[index].push_back(so->getAoiID());
}

size_t CreateController::queued() const {
  size_t n = 0;
  for (const auto& [index, list] : queue_) n += list.size();
  return n;
}

void CreateController::update(double dt, const SceneLayers& layers) {
  bool firstOnly = false;
  const int mapId = env_.mapId ? env_.mapId() : kGuardedMapsBelow;
  if (mapId < kGuardedMapsBelow) {
    const double fps = env_.fps ? env_.fps() : 0;
    const double now = env_.serverTime ? env_.serverTime() : 0;
    if (fps <= kTipFps) {
      if (now > tipTime_) startTip_ += dt;
      if (startTip_ > kTipAfter) {
        startTip_ = 0;
        tipTime_ = now + kTipPause;
        if (env_.showTip) env_.showTip("显示优化，已帮您调整到流畅模式");
      }
      firstOnly = fps <= kFirstOnlyFps;
    } else {
      startTip_ = 0;
    }
  }
  // At a low rate the later steps wait while a first-priority step waits (a
  // body whose object is not there yet), and go on once none does: still one
  // build a frame, so a slow machine shows its monsters too.
  for (auto& [index, list] : queue_) {
    if (list.empty()) continue;
    if (firstOnly && index != CreateIndex::PlayerBody) {
      const auto first = queue_.find(CreateIndex::PlayerBody);
      if (first != queue_.end() && !first->second.empty()) return;
    }
    size_t i = 0;
    std::vector<int64_t> kept;
    bool built = false;
    for (; i < list.size(); ++i) {
      const int64_t id = list[i];
      if (!env_.voExists(id)) continue;
      BaseSo* so = env_.soByAoi(id);
      if (!so) {
        kept.push_back(id);
        continue;
      }
      if (so->runCreateStep(index, layers)) {
        built = true;
        ++i;
        break;
      }
    }
    kept.insert(kept.end(), list.begin() + static_cast<std::ptrdiff_t>(i), list.end());
    list = std::move(kept);
    if (built) return;
  }
}

}  // namespace scene
