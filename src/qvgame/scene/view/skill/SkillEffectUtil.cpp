#include "qvgame/scene/view/skill/SkillEffectUtil.h"

#include <cmath>
#include <numbers>

namespace scene::SkillEffectUtil {

void point2PointEffect(engine::Node& node, core::Point from, core::Point to) {
  const double dx = to.x - from.x, dy = to.y - from.y;
  if (dx == 0 && dy == 0) return;
  // Node rotation turns clockwise on screen; the line's angle is counter-clockwise from +x.
  node.setRotation(static_cast<float>(-std::atan2(dy, dx) * 180.0 / std::numbers::pi));
}

}  // namespace scene::SkillEffectUtil
