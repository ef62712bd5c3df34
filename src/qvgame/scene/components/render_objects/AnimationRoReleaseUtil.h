// Counts, per kind of animation render object and per id, the live render
// objects that use the id's animation sets; when the count falls to zero the
// sets are removed from the frame-animation cache some seconds later (2 s on
// iOS, 20 s elsewhere), unless a new user of the id appears first. One
// endless 2 s timer on the game-wide scheduler serves every id.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "core/managers/TimerManager.h"

namespace scene {

class AnimationKeys {
 public:
  virtual ~AnimationKeys() = default;
  // The cache keys this object's release removes.
  virtual std::vector<int> getAnimationCacheIDs() const = 0;
};

namespace AnimationRoReleaseUtil {

enum class Type { Effect = 1, Model = 2, SplitModel = 3 };

inline constexpr double kTick = 2.0;
// Seconds an id without users stays cached on this platform.
double remainTime(Type type);

void addRef(Type type, long long id);
// `keys`: what the release removes, reported by the object whose release
// brought the count to zero.
void releaseRef(Type type, long long id, const AnimationKeys* ro);
void releaseAnimationSet(const std::vector<int>& keys);
void update(double deltaTime);
// Registers the 2 s timer on the current scheduler (again after a restart).
void start();

// For tests and reports.
int refCount(Type type, long long id);
std::optional<double> pendingTime(Type type, long long id);
size_t pendingCount();
// Forgets every count and pending release (a restart of the runtime).
void reset();

}  // namespace AnimationRoReleaseUtil
}  // namespace scene
