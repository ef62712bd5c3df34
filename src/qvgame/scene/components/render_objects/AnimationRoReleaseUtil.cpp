/*
 * Tracks users of cached animation sets and delays their removal. addRef cancels a pending
 * removal, releaseRef queues one at count zero, and the timer drives update, which ages the queue
 * and passes expired keys to the cache. All callers share one static Books.
 */
#include "qvgame/scene/components/render_objects/AnimationRoReleaseUtil.h"

#include <memory>

#include "core/sdk/Sdk.h"
#include "platform/native/FrameAnimationCache.h"

namespace scene::AnimationRoReleaseUtil {

namespace {

struct Pending {
  double left = 0;
  std::vector<int> keys;
};

struct Books {
  std::map<std::pair<int, long long>, int> counts;
  std::map<std::pair<int, long long>, Pending> pending;
  core::TimerId timer = core::kNoTimer;
  std::weak_ptr<void> timerOwner;
};

Books& books() {
  static Books b;
  return b;
}

std::pair<int, long long> key(Type t, long long id) { return {static_cast<int>(t), id}; }

}  // namespace

double remainTime(Type) { return core::sdk::Sdk::isIos() ? 2.0 : 20.0; }

void addRef(Type type, long long id) {
  start();
  ++books().counts[key(type, id)];
  books().pending.erase(key(type, id));
}

// A release of an id never counted is ignored, and the count stops at zero. With no ro the entry
// still expires but removes nothing.
void releaseRef(Type type, long long id, const AnimationKeys* ro) {
  auto it = books().counts.find(key(type, id));
  if (it == books().counts.end()) return;
  if (--it->second <= 0) {
    it->second = 0;
    books().pending[key(type, id)] = Pending{remainTime(type), ro ? ro->getAnimationCacheIDs() : std::vector<int>{}};
  }
}

void releaseAnimationSet(const std::vector<int>& keys) {
  for (int k : keys) FrameAnimationCache::getInstance()->removeAnimationSet(k, true);
}

// Only a negative rest expires, so the tick that reaches exactly zero keeps the entry: 20 s ends
// on the eleventh 2 s tick, 2 s on the second.
void update(double deltaTime) {
  auto& pending = books().pending;
  for (auto it = pending.begin(); it != pending.end();) {
    it->second.left -= deltaTime;
    if (it->second.left < 0) {
      // Moved out first, since erase destroys the entry holding the keys.
      const std::vector<int> keys = std::move(it->second.keys);
      it = pending.erase(it);
      releaseAnimationSet(keys);
    } else {
      ++it;
    }
  }
}

void start() {
  auto& timers = core::TimerManager::instance();
  Books& b = books();
  // One timer per scheduler: a rebuilt runtime gets its own.
  if (b.timer != core::kNoTimer && !b.timerOwner.expired() && timers.hasTimer(b.timer)) return;
  b.timer = timers.addTimer([](double) { update(kTick); }, kTick);
  b.timerOwner = timers.lifeToken();
}

int refCount(Type type, long long id) {
  auto it = books().counts.find(key(type, id));
  return it == books().counts.end() ? 0 : it->second;
}

std::optional<double> pendingTime(Type type, long long id) {
  auto it = books().pending.find(key(type, id));
  if (it == books().pending.end()) return std::nullopt;
  return it->second.left;
}

size_t pendingCount() { return books().pending.size(); }

// The timer stays registered and ticks over an empty queue.
void reset() {
  books().counts.clear();
  books().pending.clear();
}

}  // namespace scene::AnimationRoReleaseUtil
