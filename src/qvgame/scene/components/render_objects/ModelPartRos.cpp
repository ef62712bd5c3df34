/*
 * Adds stacking order to the split model animations that make up an actor. setParent gives a part
 * its starting order, and playAnimation replaces it where the part type has an entry for the
 * action and direction. Subclasses steer both through parentZOrder and dynamicType, while the wing
 * and the shadow body override the play itself.
 */
#include "qvgame/scene/components/render_objects/ModelPartRos.h"

#include <stdexcept>

#include "qvgame/scene/components/ActorHost.h"
#include "qvgame/scene/components/DirectionComponent.h"
#include "qvgame/scene/model/consts/DynamicZOrderConsts.h"
#include "qvgame/scene/model/consts/RenderObjectConsts.h"
#include "qvgame/scene/model/consts/StateConsts.h"

namespace scene {

using namespace RenderObjectConsts;

// The part's own order wins over the caller's; with neither, none is set here.
void ModelPartRo::setParent(engine::Node* parent, std::optional<int> zOrder) {
  if (!node_) return;
  BaseRo::setParent(parent);
  const std::optional<int> z = parentZOrder() ? parentZOrder() : zOrder;
  if (z) node_->setLocalZOrder(*z);
}

void ModelPartRo::playAnimation(int action, int dir, bool loop, std::function<void()> onEnd, bool delay, bool force,
                                std::optional<bool> flipX) {
  if (!node_) return;
  if (auto t = dynamicType())
    if (auto z = DynamicZOrderConsts::getZOrder(action, dir, *t)) node_->setLocalZOrder(*z);
  SplitModelAnimationRo::playAnimation(action, dir, loop, std::move(onEnd), delay, force, flipX);
}

namespace {
// Runs while the base constructor's arguments are evaluated, so a missing id throws before any
// part of the body is built.
long long requireId(std::optional<long long> id) {
  if (!id) throw std::runtime_error("BodyRo init configId is nil");
  return *id;
}
}  // namespace

BodyRo::BodyRo(std::optional<long long> configId, std::function<void(ComponentsContainer*)> onDownload)
    : ModelPartRo(requireId(configId), false, std::move(onDownload)) {}
std::optional<int> BodyRo::parentZOrder() const { return ZOrders::Body; }
std::optional<int> BodyRo::dynamicType() const { return DynamicZOrderConsts::Type::Body; }
void BodyRo::playInUI(int action, int dir, bool loop, std::function<void()> onEnd, bool delay, bool force) {
  if (node_) SplitModelAnimationRo::playAnimation(action, dir, loop, std::move(onEnd), delay, force);
}

std::optional<int> WeaponRo::parentZOrder() const { return ZOrders::Weapon; }
std::optional<int> WeaponRo::dynamicType() const { return DynamicZOrderConsts::Type::Weapon; }

void WingRo::playAnimation(int action, int dir, bool loop, std::function<void()> onEnd, bool delay, bool force,
                           std::optional<bool> flipX) {
  if (!node_) return;
  SplitModelAnimationRo::playAnimation(action, dir, loop, std::move(onEnd), delay, force);
  updateDirPos(dir, flipX.value_or(false));
  // The wing has no dynamicType, so it looks up its order here and falls back to 1 without an
  // entry.
  node_->setLocalZOrder(
      DynamicZOrderConsts::getZOrder(action, dir, DynamicZOrderConsts::Type::WingLeft).value_or(1));
}

void WingRo::updateDirPos(int dir, bool flipX) {
  // The position is looked up by remainder: ids 30012 and 60012 both use 12. Mirroring negates it,
  // so 15 becomes -15.
  const int x = StateConsts::WingFrongDirPos(dir, static_cast<int>(getRealConfigId() % 30000));
  setOffset(flipX ? -x : x, 0);
}

ShadowBodyRo::ShadowBodyRo(long long configId, ActorHost* so, std::function<void(ComponentsContainer*)> onDownload)
    : ModelPartRo(configId, false, std::move(onDownload), so), so_(so) {}
std::optional<int> ShadowBodyRo::parentZOrder() const { return ZOrders::Shadow + 1; }
// The passed direction is ignored for the actor's own. The actor is a plain pointer read at each
// play, so it must still exist then.
void ShadowBodyRo::playAnimation(int action, int, bool loop, std::function<void()> onEnd, bool delay, bool force,
                                 std::optional<bool>) {
  if (!node_ || !so_ || !so_->dirState) return;
  SplitModelAnimationRo::playAnimation(action, so_->dirState->getDir(), loop, std::move(onEnd), delay, force);
}

}  // namespace scene
