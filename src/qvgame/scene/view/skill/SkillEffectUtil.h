// Geometry of the skill effects.
#pragma once

#include "core/utils/Math.h"
#include "platform/engine/Node.h"

namespace scene::SkillEffectUtil {

// Turns a holder so that its drawing, drawn pointing right (+x), points from
// `from` to `to` (pixels, y up). A zero-length line leaves it unturned.
void point2PointEffect(engine::Node& node, core::Point from, core::Point to);

}  // namespace scene::SkillEffectUtil
