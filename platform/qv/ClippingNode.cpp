/*
 * Tests and measures the area of a stencil that is held apart from the child list. The stencil's
 * own transform is combined with this node's by hand: stencilBounds goes from stencil space to
 * this node's space, while stencilContains takes a world point back into stencil space. Both read
 * the figures of a DrawNode and treat other nodes as their content rectangle.
 */
#include "platform/qv/ClippingNode.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Layer.h"

namespace qv {

namespace {

// Even-odd rule; points on an edge may fall either way.
bool insidePolygon(const std::vector<engine::Vec2>& pts, const engine::Vec2& p) {
  bool in = false;
  // j trails i by one and starts at the last point, which closes the outline. With no points the
  // loop does not run.
  for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
    const auto& a = pts[i];
    const auto& b = pts[j];
    // The first test holds only when the edge's ends lie on different sides of p.y, so b.y - a.y
    // is not zero in the division. For a square from 0 to 10 and the point (5, 5), the edge at x =
    // 10 flips the flag and the one at x = 0 does not, giving inside.
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
  }
  return in;
}

// The two corners may come in either order; the border counts as inside.
bool insideRect(const engine::Vec2& o, const engine::Vec2& d, const engine::Vec2& p) {
  return p.x >= std::min(o.x, d.x) && p.x <= std::max(o.x, d.x) && p.y >= std::min(o.y, d.y) &&
         p.y <= std::max(o.y, d.y);
}

}  // namespace

ClippingNode* ClippingNode::create(engine::Node* stencil) {
  auto* n = new ClippingNode();
  n->setStencil(stencil);
  // The caller must retain the node or add it to a parent to keep it.
  n->autorelease();
  return n;
}

engine::Rect ClippingNode::stencilBounds() const {
  const engine::Node* s = stencil_.get();
  if (!s) return engine::Rect();
  const engine::AffineTransform toHere = s->getNodeToParentTransform();
  if (const auto* draw = dynamic_cast<const engine::DrawNode*>(s)) {
    bool any = false;
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const auto& f : draw->getFigures()) {
      for (const auto& pt : f.points) {
        const engine::Vec2 p = toHere.apply(pt);
        const float r = f.kind == engine::DrawNode::Figure::Kind::Dot ? f.size : 0;
        // The first point sets the box, so the zeros above do not pull the origin into it.
        if (!any) {
          x0 = p.x - r, y0 = p.y - r, x1 = p.x + r, y1 = p.y + r;
          any = true;
        } else {
          x0 = std::min(x0, p.x - r), y0 = std::min(y0, p.y - r);
          x1 = std::max(x1, p.x + r), y1 = std::max(y1, p.y + r);
        }
      }
    }
    return any ? engine::Rect(x0, y0, x1 - x0, y1 - y0) : engine::Rect();
  }
  return toHere.applyRect(engine::Rect(engine::Vec2::ZERO, s->getContentSize()));
}

bool ClippingNode::stencilContains(const engine::Vec2& worldPoint) const {
  const engine::Node* s = stencil_.get();
  if (!s || !s->isVisible()) return false;
  const engine::AffineTransform toWorld = getNodeToWorldTransform().after(s->getNodeToParentTransform());
  // The figures are stored in stencil space, so moving the point there once spares transforming
  // their points.
  const engine::Vec2 p = toWorld.inverted().apply(worldPoint);
  if (const auto* draw = dynamic_cast<const engine::DrawNode*>(s)) {
    for (const auto& f : draw->getFigures()) {
      using K = engine::DrawNode::Figure::Kind;
      switch (f.kind) {
        case K::Polygon:
          if (f.points.size() >= 3 && insidePolygon(f.points, p)) return true;
          break;
        case K::Rect:
          // Points 0 and 2 are taken as opposite corners.
          if (f.points.size() >= 3 && insideRect(f.points[0], f.points[2], p)) return true;
          break;
        case K::Dot:
          if (!f.points.empty() && std::hypot(p.x - f.points[0].x, p.y - f.points[0].y) <= f.size) return true;
          break;
        default: break;
      }
    }
    return false;
  }
  const engine::Size size = s->getContentSize();
  return p.x >= 0 && p.y >= 0 && p.x <= size.width && p.y <= size.height;
}

}  // namespace qv
