/*
 * Finds which child of a node a touch lands on, walking the direct children in reverse order and
 * returning the first match's id.
 */
#include "platform/native/SceneNode.h"

SceneNode* SceneNode::create() { return engine::makeAutoreleased<SceneNode>(); }

void SceneNode::resetForReuse() {
  checkId_ = 0;
  mask_ = 0;
  rect_ = engine::Rect();
  Node::resetForReuse();
}

int64_t SceneNode::checkForChildren(const engine::Vec2& point, uint32_t mask) const {
  // The reverse walk needs sorted children, or the first match might not be the front one.
  sortAllChildren();
  const auto& children = getChildren();
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    auto* c = dynamic_cast<const SceneNode*>(*it);
    // Id 0 means "no hit", so such children are skipped.
    if (!c || !c->isVisible() || c->checkId_ == 0 || (c->mask_ & mask) == 0) continue;
    const engine::Vec2 local = point - c->getPosition();
    const engine::Rect& r = c->rect_;
    if (local.x >= r.origin.x && local.x <= r.origin.x + r.size.width && local.y >= r.origin.y &&
        local.y <= r.origin.y + r.size.height)
      return c->checkId_;
  }
  return 0;
}
