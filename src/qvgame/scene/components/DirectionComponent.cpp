/*
 * Keeps the logical facing, the drawn facing and the mirror flag in step: setStateDirect filters
 * the request, recompute derives the drawn pair, and the event goes out last, so listeners read
 * finished values.
 */
#include "qvgame/scene/components/DirectionComponent.h"

#include "qvgame/scene/components/ActorHost.h"

namespace scene {

using namespace StateConsts;

int DirectionComponent::viewDirOf(int dir) {
  switch (dir) {
    case Directions::LeftDown: return Directions::RightDown;
    case Directions::Left: return Directions::Right;
    case Directions::LeftUp: return Directions::RightUp;
    default: return dir;
  }
}

// With flipping allowed, Left gives Right plus mirror; with it forbidden, Left still gives Right
// but unmirrored.
void DirectionComponent::recompute() {
  viewDir_ = viewDirOf(dir_);
  viewFlipX_ = canFlipX_ && flipOf(dir_);
}

void DirectionComponent::setStateDirect(int dir) {
  if (dir < 0 || dir > 7 || lock_) return;
  if (auto* host = dynamic_cast<ActorHost*>(_owner); host && host->isThingType()) return;
  if (dir == dir_) return;
  dir_ = dir;
  recompute();
  dispatchEvent(Events::DirectionChanged, core::Value(dir));
}

void DirectionComponent::setCanFlipX(bool enable) {
  if (enable == canFlipX_) return;
  canFlipX_ = enable;
  recompute();
}

}  // namespace scene
