/*
 * Counts live objects and holds the pool of deferred references. autorelease hands over the
 * caller's reference without raising the count, and drain gives it back through release, which may
 * delete the object.
 */
#include "platform/engine/Ref.h"

#include <algorithm>
#include <atomic>
#include <cassert>

namespace engine {

namespace {
std::atomic<std::int64_t> liveRefs{0};
}

Ref::Ref() { ++liveRefs; }

Ref::~Ref() {
  --liveRefs;
  liveness_.reset();
}

void Ref::destroy() { delete this; }

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

std::weak_ptr<void> Ref::livenessToken() const {
  // Made on first request, so an object nobody watches needs no token; the destructor's reset
  // expires the weak handles.
  if (!liveness_) liveness_ = std::make_shared<char>(0);
  return liveness_;
}

std::int64_t Ref::liveCount() { return liveRefs.load(); }

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  if (draining_) return;
  draining_ = true;
  // Releasing may free objects whose destructors autorelease others; keep
  // going until the pool is empty.
  while (!objects_.empty()) {
    // Swapped out first, because a destructor may add to objects_ while this loop runs.
    std::vector<Ref*> batch;
    batch.swap(objects_);
    for (Ref* object : batch) object->release();
  }
  draining_ = false;
}

bool AutoreleasePool::contains(const Ref* object) const {
  return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

}  // namespace engine
